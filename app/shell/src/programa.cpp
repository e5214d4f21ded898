/*
 * Answers where the program lives and what it is called, and builds the INI and Vesk paths from
 * the two. What EstablecerPrograma fixed wins; an empty value means not fixed, and then the
 * running process is asked on each call.
 */
#include "relva_shell/programa.h"

#include <unistd.h>

#include <climits>

#include "kestro_external/xgl_fic.h"
#include "relva/system/folders.h"

namespace relva {

namespace {

std::string& CarpetaFijada() {
  static std::string s;
  return s;
}
std::string& NombreFijado() {
  static std::string s;
  return s;
}

// "/opt/x//" becomes "/opt/x", while a lone "/" stays.
std::string SinBarra(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string strCarpetaPrograma() {
  if (!CarpetaFijada().empty()) return CarpetaFijada();
  return SinBarra(relva::sys::ProgramFolder());
}

std::string strNombrePrograma() {
  if (!NombreFijado().empty()) return NombreFijado();
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "Relva_2005";
  // readlink writes no terminating zero, so the length it returned bounds the string.
  std::string exe(buf, static_cast<std::size_t>(n));
  std::size_t cut = exe.find_last_of('/');
  if (cut != std::string::npos) exe = exe.substr(cut + 1);
  std::size_t dot = exe.find_last_of('.');
  // "relva.bin" gives "relva"; a name whose only dot comes first stays whole.
  if (dot != std::string::npos && dot > 0) exe = exe.substr(0, dot);
  return exe;
}

std::string strFicheroINIPrograma() {
  return kestro_external::strComponerRuta(strCarpetaPrograma(), strNombrePrograma() + ".INI");
}

std::string strRutaVesk() { return kestro_external::strComponerRuta(strCarpetaPrograma(), "Vesk"); }

void EstablecerPrograma(const std::string& carpeta, const std::string& nombre) {
  CarpetaFijada() = SinBarra(carpeta);
  NombreFijado() = nombre;
}

}  // namespace relva
