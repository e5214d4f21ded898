// Fuzz target: the print module's data-file reader and record dispatch. Every input is a data
// file read by the run controller (definitions loaded once), checked and closed without
// outputs; the error file must begin with the start note, and a run that ended without outputs
// must list a serious error.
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
  g_main->booLeerFicheroDatos(*g_progreso, true);
  // The error file: records of 110 characters; the first is the start note; a run that ended
  // without outputs ("103") lists a serious error.
  std::string errores = Leer(g_errores);
  if (errores.size() < 112 || errores.compare(20, 3, "094") != 0) {
    std::fprintf(stderr, "mirkan_lectura: the error file does not begin with 094\n");
    std::abort();
  }
  bool cierre103 = false, grave = false;
  for (std::size_t p = 0; p + 110 <= errores.size(); p += 112) {
    if (errores.compare(p + 20, 3, "103") == 0) cierre103 = true;
    if (errores.compare(p + 24, 3, "GRV") == 0) grave = true;
  }
  if (cierre103 && !grave) {
    std::fprintf(stderr, "mirkan_lectura: a run without outputs lists no serious error\n");
    std::abort();
  }
  return 0;
}
