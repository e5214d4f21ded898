// Reading an import file of recipients in the import wizard (step 1: conversion, identification,
// format checks, the host's check, counters, grids and log), beside the baseline of reading the
// same file line by line and splitting each line into its fields with the record engine; and
// handing the accepted records on (step 3). Two sizes, for the growth from one to the other.
//   bench_kelt_import [recipients]   (default 100,000; also a tenth of it)

#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_smoke.h"
#include "kelt_import/app_importacion.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;

namespace {

double Ahora() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string Campo(const std::string& v, std::size_t n) { return (v + std::string(n, ' ')).substr(0, n); }
std::string Num(long long v, std::size_t n) {
  std::string t = std::to_string(v);
  return std::string(n > t.size() ? n - t.size() : 0, '0') + t;
}

std::string Declarante(const std::string& nif) {
  return "11802005" + Campo(nif, 9) + Campo("EMPRESA DE PRUEBA SA", 40) + " " + Num(944000000, 9) +
         Campo("LASA GOIKOA, IKER", 40) + Campo("", 13) + "  " + Num(1000, 9) + " " + Num(0, 15) + Num(0, 15) + " " +
         Campo("", 13) + Campo("", 74);
}
std::string Perceptor(const std::string& nifDecl, long i) {
  long long base = 100000 + i;
  return "21802005" + Campo(nifDecl, 9) + Campo(Num(10000000 + i % 90000000, 8) + "Z", 9) + Campo("", 9) +
         Campo("PERCEPTOR " + std::to_string(i), 40) + Num(48, 2) + "1" + " " + Num(base, 13) + Num(1500, 4) +
         Num(base * 15 / 100, 13) + Num(2005, 4) + Campo("", 137);
}

// The host of the measure: it checks what the program's host compares (a recipient's declarant
// NIF against its declarant's) and stores nothing.
class Anfitrion : public kelt_import::IAppImportacion {
 public:
  void CargarFormato(std::string&) override {}
  bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) override { return false; }
  bool booValidar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::clsGesImportacion&, std::string&,
                  std::string&, bool& rechazar, bool&, kelt_import::colModificaciones&) override {
    if (o == "PERCEPTOR") {
      const std::string* a = d.Item("PERCEPTOR")->Item("K_39");
      const std::string* b = d.Item("DECLARANTE")->Item("K_24");
      rechazar = !a || !b || relva::sys::Trim(*a) != relva::sys::Trim(*b);
    }
    return true;
  }
  bool booIniciarGrupo() override { return true; }
  bool booImportar(kelt_import::colDatosRegistro&, const std::string&, kelt_import::colDatosRegistro&, std::string&,
                   bool&, bool&, bool, kelt_import::colTextos&) override {
    ++importados;
    return true;
  }
  bool booFinalizarGrupo(bool c) override { return c; }
  long importados = 0;
};

struct Medida {
  double base = 0, proceso = 0, importacion = 0, lectura = 0;
  long aceptados = 0, importados = 0, fallos = 0;
};

Medida Medir(long perceptores, const fs::path& carpeta) {
  Medida m;
  const std::string fichero = (carpeta / "datos.txt").string();
  {
    std::ofstream f(fichero, std::ios::binary | std::ios::trunc);
    std::string nif;
    for (long i = 0; i < perceptores; ++i) {
      // A declarant every thousand recipients.
      if (i % 1000 == 0) {
        nif = Num(20000000 + i / 1000, 8) + "A";
        f << Declarante(nif) << "\r\n";
      }
      f << Perceptor(nif, i) << "\r\n";
    }
  }
  const long registros = perceptores + (perceptores + 999) / 1000;
  const std::string formatos = std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_ENT.TXT";

  // The baseline: the file read line by line and each line split into its fields.
  {
    kelt_records::clsProcesadorFicheros proc;
    if (!proc.booFormatos_Cargar(formatos)) ++m.fallos;
    double t0 = Ahora();
    relva::sys::TextReader r;
    r.Open(fichero);
    std::string linea, formato;
    kelt_records::clsProcesadorFicheros::Textos mac;
    long n = 0;
    while (r.ReadLine(linea)) {
      ++n;
      formato.clear();
      if (!proc.booFTO_MAC(linea, mac, formato)) ++m.fallos;
    }
    m.base = Ahora() - t0;
    if (n != registros) ++m.fallos;
    t0 = Ahora();
    r.Open(fichero);
    while (r.ReadLine(linea)) {
    }
    m.lectura = Ahora() - t0;
  }

  // The wizard.
  auto anfitrion = std::make_shared<Anfitrion>();
  kelt_import::clsGesImportacion gestor;
  gestor.StrFicheroINI = (carpeta / "Relva_2005.INI").string();
  gestor.strCarpetaTrabajo = carpeta.string();
  gestor.objAppImportacion = anfitrion;
  if (!gestor.booInicializar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB")) ++m.fallos;
  if (!gestor.booAgregarFormato("LUM2002", formatos, "Formato", false)) ++m.fallos;
  {
    kelt_import::F_IMPORTAR w;
    w.objGesImportacion = &gestor;
    w.Show(relva::forms::vbModeless);
    w.txt[0]->setText(fichero);
    w.intPaso = 1;
    w.MostrarPaso();
    double t0 = Ahora();
    w.CargarDatosImportar();
    w.ProcesarFichero();
    m.proceso = Ahora() - t0;
    m.aceptados = static_cast<long>(w.colDatosImp.Count());
    if (m.aceptados != registros) ++m.fallos;
    w.intPaso = 3;
    t0 = Ahora();
    w.RealizarImportacion();
    m.importacion = Ahora() - t0;
    m.importados = anfitrion->importados;
    if (m.importados != registros || w.lngRegistrosGrabados() != registros) ++m.fallos;
    w.booOcupado = false;
    w.Unload();
  }
  fs::remove(fichero);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  relva::forms::ScriptedResponder cajas;
  fs::path carpeta = fs::temp_directory_path() / ("bench_kelt_import_" + std::to_string(getpid()));
  fs::create_directories(carpeta);

  const long pequeno = n / 10 > 0 ? n / 10 : 1;
  Medida a = Medir(pequeno, carpeta);
  Medida b = Medir(n, carpeta);
  fs::remove_all(carpeta);

  auto informe = [](long perceptores, const Medida& m) {
    std::printf(
        "%8ld recipients: baseline %7.3f s (%9.0f rec/s; reading alone %7.3f s), processing %7.3f s "
        "(%9.0f rec/s, %.2f x baseline), import run %7.3f s (%9.0f rec/s)\n",
        perceptores, m.base, perceptores / m.base, m.lectura, m.proceso, perceptores / m.proceso, m.proceso / m.base,
        m.importacion, perceptores / m.importacion);
  };
  informe(pequeno, a);
  informe(n, b);
  const double crecimiento = (b.proceso / n) / (a.proceso / pequeno);
  std::printf("time per record at %ld beside %ld: %.2f (1.00 is linear)\n", n, pequeno, crecimiento);
  const long fallos = a.fallos + b.fallos + static_cast<long>(cajas.calls().size());
  if (!cajas.calls().empty()) std::printf("box: %s\n", cajas.calls().front().prompt.c_str());
  std::printf("failures %ld\n", fallos);
  if (fallos) return 1;
  if (!relva::bench::Smoke()) {
    if (b.proceso > 5 * b.base) {
      std::printf("processing is more than 5 times the baseline\n");
      return 1;
    }
    if (crecimiento > 1.5) {
      std::printf("processing does not grow linearly\n");
      return 1;
    }
  }
  return 0;
}
