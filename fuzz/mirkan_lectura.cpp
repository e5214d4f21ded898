// Fuzz target: the print module's data-file reader and record dispatch. Every input is a data
// file read by the run controller (definitions loaded once) and ended as a paper run without
// printed copies: a presentation that passes is copied to the diskette folder. The error file
// must begin with the start note and end with one closing note; a run that ended without its
// outputs ("103") must list a serious error, and a run that lists one must never close as done
// ("102"), which also means that its diskette file was written.
#include <QApplication>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/cls_main.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;

namespace {

std::string g_carpeta, g_datos, g_errores;
mirkan::clsMain* g_main = nullptr;
kestro_progress::clsGestorProgreso* g_progreso = nullptr;

void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_carpeta = relva::fuzz::ScratchFolder();
  for (const char* d : {"MODIMP", "tmp", "print", "windows", "home", "unidad"}) fs::create_directories(g_carpeta + "/" + d);
  ::setenv("TMPDIR", (g_carpeta + "/tmp").c_str(), 1);
  ::setenv("RELVA_PRINT_DIR", (g_carpeta + "/print").c_str(), 1);
  ::setenv("WINDIR", (g_carpeta + "/windows").c_str(), 1);
  ::setenv("HOME", (g_carpeta + "/home").c_str(), 1);
  fs::create_directory_symlink(std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN", g_carpeta + "/MODIMP/_PRN");
  fs::create_directory_symlink(std::string(RELVA_INSTALL_DIR) + "/MODIMP/_WMF", g_carpeta + "/MODIMP/_WMF");
  static QApplication app(*argc, *argv);
  // Boxes are part of the module's answer to odd data: answered as nobody at the screen would.
  relva::fuzz::SilenceBoxes();
  // As an unattended run answers them: the button that backs out, so that no box loops.
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) { return relva::forms::BackOutButton(c.buttons); });
  g_datos = g_carpeta + "/DATOS.TXT";
  g_errores = g_carpeta + "/ERRORES.TXT";
  Escribir(g_carpeta + "/PAR.INI", "[Parametros]\r\nFICHERODATOS=" + g_datos + "\r\nFICHEROERRORES=" + g_errores +
                                       "\r\nFICHEROINTERNET=\r\nCOPIASINTERESADO=0\r\nCOPIASADMINISTRACION=0\r\n"
                                       "IMPRESORA=PDF\r\nIDIOMA=C\r\nQRM=N\r\nUNIDAD=" + g_carpeta + "/unidad\r\n");
  g_main = new mirkan::clsMain(g_carpeta + "/MODIMP");
  g_main->strLineaComandos = g_carpeta + "/PAR.INI";
  if (!g_main->booInicializarAplicacion()) {
    std::fprintf(stderr, "mirkan_lectura: the definitions did not load\n");
    std::abort();
  }
  g_progreso = new kestro_progress::clsGestorProgreso();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Escribir(g_datos, std::string(reinterpret_cast<const char*>(data), size));
  fs::remove(g_errores);
  const fs::path unidad = g_carpeta + "/unidad";
  for (const auto& e : fs::directory_iterator(unidad)) fs::remove(e.path());
  g_main->booLeerFicheroDatos(*g_progreso);
  // The error file: records of 110 characters and CR LF; the first is the start note, the last
  // the one closing note.
  std::string errores = Leer(g_errores);
  if (errores.size() < 112 || errores.compare(20, 3, "094") != 0) {
    std::fprintf(stderr, "mirkan_lectura: the error file does not begin with 094\n");
    std::abort();
  }
  int cierres = 0;
  bool grave = false;
  std::string ultimo;
  for (std::size_t p = 0; p + 110 <= errores.size(); p += 112) {
    const std::string codigo = errores.substr(p + 20, 3);
    if (codigo == "102" || codigo == "103" || codigo == "111") ++cierres;
    if (errores.compare(p + 24, 3, "GRV") == 0) grave = true;
    ultimo = codigo;
  }
  if (cierres != 1 || (ultimo != "102" && ultimo != "103")) {
    std::fprintf(stderr, "mirkan_lectura: the error file does not end with one closing note\n");
    std::abort();
  }
  if (ultimo == "103" && !grave) {
    std::fprintf(stderr, "mirkan_lectura: a run without outputs lists no serious error\n");
    std::abort();
  }
  if (ultimo == "102" && grave) {
    std::fprintf(stderr, "mirkan_lectura: a run that lists a serious error closes as done\n");
    std::abort();
  }
  if (ultimo == "102" && fs::is_empty(unidad)) {
    std::fprintf(stderr, "mirkan_lectura: a run closed as done wrote no diskette file\n");
    std::abort();
  }
  return 0;
}
