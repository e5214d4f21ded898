// Timed start-up of the main program, from Main to the main window shown, on a program folder
// whose write database holds 1,000 declarants with 100 recipients each. Vesk is timed apart: the
// start-up runs with a Vesk that ends at once, and the real Vesk archives the same database on
// its own. Baselines of the same run: reading every definitions table the start-up loads with
// plain statements, and copying the write database's file.
//   bench_relva_shell [declarants] [recipients each]   (default 1000 100)

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_smoke.h"
#include "relva/database/database.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/process.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point desde) { return std::chrono::duration<double, std::milli>(Clock::now() - desde).count(); }

bool Llenar(const std::string& bd, int declarantes, int perceptores) {
  relva::db::Database d;
  if (!d.open(bd, false, false) || !d.beginTrans()) return false;
  char nif[16];
  long numero = 0;
  for (int i = 0; i < declarantes; ++i) {
    std::snprintf(nif, sizeof nif, "D%08d", i);
    if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {std::string(nif), "DECLARANTE " + std::to_string(i)}) ||
        !d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {std::string(nif)}))
      return false;
  }
  for (int p = 0; p < perceptores; ++p) {
    char perc[16];
    std::snprintf(perc, sizeof perc, "P%08d", p);
    if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {std::string(perc), "PERCEPTOR " + std::to_string(p)}))
      return false;
  }
  for (int i = 0; i < declarantes; ++i) {
    std::snprintf(nif, sizeof nif, "D%08d", i);
    for (int p = 0; p < perceptores; ++p) {
      char perc[16];
      std::snprintf(perc, sizeof perc, "P%08d", p);
      if (!d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET, PORCRET, RETINGR) "
                     "VALUES (?, ?, ?, 1000, 15, 150)",
                     {std::string(nif), std::string(perc), ++numero}))
        return false;
    }
  }
  return d.commitTrans();
}

// What the start-up reads of the definitions, with plain statements: the floor of its loading.
double LecturaBase(const std::string& bdl) {
  auto t = Clock::now();
  relva::db::Database d;
  if (!d.open(bdl, false, true)) return -1;
  for (const char* sql :
       {"SELECT * FROM MENSAJES WHERE OBJETO = 'CON'", "SELECT * FROM DEFINICIONES_PAN", "SELECT * FROM OBJETOS",
        "SELECT * FROM INTERFACES_BAS", "SELECT * FROM LISTA_SIGLAS", "SELECT * FROM LISTA_PROVINCIAS",
        "SELECT * FROM LISTA_MUNICIPIOS", "SELECT * FROM LISTA_ERRORES", "SELECT * FROM LISTA_PERIODOS",
        "SELECT * FROM LISTA_MESES", "SELECT * FROM MAESTRO_OBJETOS"}) {
    relva::db::Recordset rs;
    if (!d.openRecordset(sql, rs)) return -1;
  }
  return Ms(t);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int declarantes = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(1000, 20);
  const int perceptores = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(100, 10);

  // A program folder of its own, already installed (single user).
  std::string plantilla = relva::sys::TempFolder() + "bench_relva_shell_XXXXXX";
  const fs::path raiz = mkdtemp(plantilla.data());
  const fs::path programa = raiz / "programa";
  fs::create_directories(programa / "MODIMP" / "_PRN");
  fs::create_directories(raiz / "windows");
  setenv("WINDIR", (raiz / "windows").c_str(), 1);
  const fs::path origen = RELVA_INSTALL_DIR;
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB", "RelvaN05.MDB", "Vesk"}) fs::copy_file(origen / f, programa / f);
  fs::copy_file(origen / "MODIMP/_PRN/F_ENT.TXT", programa / "MODIMP/_PRN/F_ENT.TXT");
  std::FILE* ini = std::fopen((programa / "Relva_2005.INI").c_str(), "wb");
  std::fputs("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n", ini);
  std::fclose(ini);
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
  const std::string bd = (programa / "RelvaW05.MDB").string();
  auto t = Clock::now();
  if (!Llenar(bd, declarantes, perceptores)) {
    std::fprintf(stderr, "could not fill the write database\n");
    return 1;
  }
  std::printf("write database: %d declarants x %d recipients, %.0f MB, filled in %.0f ms\n", declarantes, perceptores,
              static_cast<double>(fs::file_size(bd)) / 1e6, Ms(t));

  // Vesk on its own, against copying the file and against the zip tool deflating it.
  int codigo = -1;
  std::FILE* vini = std::fopen((raiz / "vesk.INI").c_str(), "wb");
  std::fprintf(vini, "[Vesk]\r\nArchivoVesk=%s\r\n[Vesk_AGREGAR]\r\nArchivo=%s\r\n", (raiz / "a.Vesk").c_str(), bd.c_str());
  std::fclose(vini);
  t = Clock::now();
  if (!relva::sys::RunAndWait((programa / "Vesk").string(), {(raiz / "vesk.INI").string()}, &codigo) || codigo != 0) {
    std::fprintf(stderr, "Vesk failed (%d)\n", codigo);
    return 1;
  }
  double vesk = Ms(t);
  t = Clock::now();
  fs::copy_file(bd, raiz / "copia.MDB");
  double copia = Ms(t);
  t = Clock::now();
  bool zip = relva::sys::RunAndWait("zip", {"-q", "-j", (raiz / "b.zip").string(), bd}, &codigo) && codigo == 0;
  double zipMs = Ms(t);
  std::printf("Vesk (archive the write database): %8.1f ms   baselines: copying its file %6.1f ms, zip %s %6.1f ms\n",
              vesk, copia, zip ? "" : "(failed)", zipMs);

  // The start-up with a Vesk that ends at once.
  fs::remove(programa / "Vesk");
  std::FILE* stub = std::fopen((programa / "Vesk").c_str(), "wb");
  std::fputs("#!/bin/sh\nexit 0\n", stub);
  std::fclose(stub);
  ::chmod((programa / "Vesk").c_str(), 0755);
  const int vueltas = relva::bench::Size(5, 1);
  double mejor = 1e9, peor = 0;
  for (int v = 0; v < vueltas; ++v) {
    relva::forms::ScriptedResponder cajas;
    relva::forms::ScriptedDialogs dialogos;  // the welcome window is closed as it opens
    t = Clock::now();
    bool ok = relva::Main();
    double ms = Ms(t);
    if (!ok || !relva::VentanaPrincipal()) {
      std::fprintf(stderr, "the start-up failed\n");
      for (const auto& c : cajas.calls()) std::fprintf(stderr, "  box: %s\n", c.prompt.c_str());
      return 1;
    }
    if (!relva::VentanaPrincipal()->Unload()) return 1;
    mejor = std::min(mejor, ms);
    peor = std::max(peor, ms);
  }
  double base = LecturaBase((programa / "RelvaR05.MDB").string());
  std::printf("start-up to the main window (Vesk apart): best %6.1f ms, worst %6.1f ms of %d   "
              "baseline, reading its definitions: %5.1f ms\n",
              mejor, peor, vueltas, base);
  fs::remove_all(raiz);
  if (!relva::bench::Smoke() && mejor > 1000) {
    std::fprintf(stderr, "the start-up took more than 1 s\n");
    return 1;
  }
  return 0;
}
