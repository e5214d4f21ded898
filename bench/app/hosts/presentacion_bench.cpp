// The main road from the write database to the Internet file: D declarants with R recipients
// each, selected in the selection window and run by the program's host through the real print
// module, beside the print module's own run on the same data file, measured in the same run.
// The host's share (the whole run less the print module's) must stay within 2.3 times the print
// module's, and the selection window's opening and the run must grow in proportion with the
// recipients.
//   bench_relva_hosts [declarants [recipients]]     (10 and 10000 by hand, 100 and 1000 for many
//                                                   declarants; 3 and 20 at the small size)
// Also runs a tenth of the recipients, to show the time grows in proportion, and the same recipients
// under ten times the declarants, to compare the host's cost a recipient at a tenth of the recipients
// a declarant with the run's fixed costs alike. The print module's own run is the best of three.
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/f_seleccion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/ini.h"
#include "relva_hosts/cls_presentacion.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace prueba {
bool CargarGestores(const std::string& carpeta);
}

namespace fs = std::filesystem;
namespace rf = relva::forms;
using Reloj = std::chrono::steady_clock;

namespace {

using relva::bench::Nif;
using relva::bench::Cif;

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// Processor time (user and system) of this process, and of its children that ended.
double Cpu(int quien) {
  struct rusage u {};
  ::getrusage(quien, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The write database as the record controllers leave it (their rows written straight, so that
// the filling stays off the clock): a presenter and D declarants of R recipients each, their
// returns accepted with the amounts withheld.
bool Llenar(const std::string& ruta, long declarantes, long perceptores) {
  relva::db::Database d;
  if (!d.open(ruta, true, false) || !d.beginTrans()) return false;
  const char* apellidos[] = {"ARANA", "GARCIA", "IBAÑEZ", "MUÑOZ", "NUÑEZ", "PEREZ", "URIARTE", "ZUBIRI"};
  const char* nombres[] = {"JON", "ANE", "MIKEL", "MAITE", "IÑAKI", "NEREA", "OSCAR", "MIREN"};
  bool ok = d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) "
                      "VALUES (?, 'ASESORES DEL NORTE SL', 'AV', 'GASTEIZ', 12, 'VITORIA-GASTEIZ', 1, 'ALAVA', '01008')",
                      {Cif(7654321)}) &&
            d.execute("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
                      "VALUES ('PRESENTADOR', ?, 'O', 'ETXEBERRIA LARRAÑAGA MIKEL', 945111222)",
                      {Cif(7654321)});
  long numero = 1;
  for (long i = 0; ok && i < declarantes; ++i) {
    const std::string nif = Cif(1000000 + i);
    ok = d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) "
                   "VALUES (?, ?, 'CL', 'MAYOR', 5, 'VITORIA-GASTEIZ', 1, 'ALAVA', '01001')",
                   {nif, "CONSTRUCCIONES " + std::to_string(i) + " SL"});
    long long retenido = 0;
    for (long j = 0; ok && j < perceptores; ++j) {
      const std::string perc = Nif(30000000 + i * perceptores + j);
      const long long base = 100000 + 100 * j;  // cents
      const long long ret = base * 15 / 100;
      retenido += ret;
      std::string nombre = std::string(apellidos[j % 8]) + " " + apellidos[(j / 8) % 8] + ", " + nombres[(j / 64) % 8];
      ok = d.execute("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, ?, 48, 'BIZKAIA')",
                     {perc, nombre}) &&
           (j > 0 || d.execute("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, EJERCICIO, "
                               "RETEN_115, ACCESO) VALUES (?, 'O', 'LOPEZ MARTIN ANA', 945000001, 2005, 'S', 'S')",
                               {nif})) &&
           d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, "
                     "BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, 0, ?, 1, ?, 15, ?, 2005)",
                     {nif, perc, static_cast<long long>(++numero), base / 100.0, ret / 100.0});
    }
    ok = ok && d.execute("UPDATE DECLARANTE SET IMP_RESUMEN_12 = ?, IMP_RESUMEN_TOTAL = ? WHERE NIF = ?",
                         {retenido / 100.0, retenido / 100.0, nif});
  }
  return ok && d.commitTrans();
}

int Proceso(const std::string& programa, const std::string& argumento) {
  std::string orden = "'" + programa + "' '" + argumento + "' >/dev/null 2>&1";
  int st = std::system(orden.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Medida {
  double abrir = 0, ejecucion = 0, modulo = 0;
  // Processor time of the run: the host's own, the print module's inside it, and the print
  // module's own run (the best of three).
  double cpuAnfitrion = 0, cpuModuloEnRun = 0, cpuModulo = 0;
  bool ok = false;
};

Medida Medir(const fs::path& raiz, long declarantes, long perceptores) {
  Medida m;
  const fs::path programa = raiz / (std::to_string(declarantes) + "x" + std::to_string(perceptores));
  const fs::path instalado = RELVA_INSTALL_DIR;
  fs::create_directories(programa / "MODIMP");
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(instalado / f, programa / f);
  fs::copy_file(instalado / "MODIMP" / "Mirkan", programa / "MODIMP" / "Mirkan");
  fs::create_directory_symlink(instalado / "MODIMP" / "_PRN", programa / "MODIMP" / "_PRN");
  fs::create_directory_symlink(instalado / "MODIMP" / "_WMF", programa / "MODIMP" / "_WMF");
  if (!Llenar((programa / "RelvaW05.MDB").string(), declarantes, perceptores)) return m;
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
  if (!prueba::CargarGestores(programa.string())) return m;

  auto host = std::make_shared<relva::ClsPresentacion>();
  kelt_filing::clsGesPresentacion g;
  g.strIdioma = "C";
  g.strModelo = "180";
  g.strBD = (programa / "RelvaW05.MDB").string();
  g.strCaption = "Impresión y presentación por Internet - Modelo 180";
  g.strConsulta = "LST04";
  g.strFicConfiguracion = (programa / "Relva_2005.INI").string();
  g.objPresentacion = host;
  rf::ScriptedDialogs guion;
  // The print options accepted as they come (the printer "PDF"), no online filing afterwards.
  guion.pushModal([](rf::Form& f) {
    auto* impresoras = f.FindAs<rf::ComboBox>("cboImpresoras");
    for (int i = 0; i < impresoras->ListCount(); ++i)
      if (impresoras->List(i) == "PDF") impresoras->setListIndex(i);
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  });
  guion.pushModal([](rf::Form& k) { k.FindAs<rf::CommandButton>("cmd", 1)->Press(); });
  auto t0 = Reloj::now();
  if (!g.booCargarConfiguracion((programa / "RelvaR05.MDB").string())) return m;
  QTimer::singleShot(0, [&] {
    m.abrir = Segundos(t0);
    kelt_filing::F_SELECCION& v = *g.frmSeleccion();
    v.Formulario()->FindAs<rf::CommandButton>("cmdSelAll")->Press();
    auto t1 = Reloj::now();
    const double propia = Cpu(RUSAGE_SELF), hijos = Cpu(RUSAGE_CHILDREN);
    v.Formulario()->FindAs<rf::CommandButton>("cmd", 2)->Press();
    m.ejecucion = Segundos(t1);
    m.cpuAnfitrion = Cpu(RUSAGE_SELF) - propia;
    m.cpuModuloEnRun = Cpu(RUSAGE_CHILDREN) - hijos;
    v.Unload();
  });
  g.booMostrarPantallaSeleccion();
  g.Cerrar();
  const std::string internet = (programa / "INTERNET" / "2005A00cE000001.180").string();
  bool estampados = false;
  {
    relva::db::Database d;
    relva::db::Recordset r;
    estampados = d.open((programa / "RelvaW05.MDB").string(), false, true) &&
                 d.openRecordset("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO = 'I'", r) &&
                 r.row(0)[0].integer() == declarantes;
  }
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");
  if (!fs::exists(internet) || !estampados) {
    std::fprintf(stderr, "%ld x %ld: the run filed nothing\n", declarantes, perceptores);
    return m;
  }

  // The print module's own run on the same data file, as a process started the same way.
  const std::string par = (programa / "PAR_MODULO.TXT").string();
  const std::string datos = (programa / "QRMDAT.TXT").string();
  fs::copy_file(programa / "QRMPAR.TXT", par);
  relva::sys::WriteProfileString(par, "Parametros", "FICHERODATOS", datos);
  relva::sys::WriteProfileString(par, "Parametros", "FICHEROERRORES", (programa / "ERRORES_MODULO.TXT").string());
  relva::sys::WriteProfileString(par, "Parametros", "FICHEROINTERNET", (programa / "MODULO.180").string());
  relva::sys::WriteProfileString(par, "QRM", "FicheroMarcasImportacion", (programa / "QRMMAR.TXT").string());
  // The best of three (one at the small size), as the print module's own benchmark times it.
  int rc = 0;
  for (int i = 0; i < (relva::bench::Smoke() ? 1 : 3) && rc == 0; ++i) {
    fs::remove(programa / "MODULO.180");
    auto t2 = Reloj::now();
    const double hijos = Cpu(RUSAGE_CHILDREN);
    rc = Proceso((programa / "MODIMP" / "Mirkan").string(), par);
    const double s = Segundos(t2), cpu = Cpu(RUSAGE_CHILDREN) - hijos;
    if (i == 0 || s < m.modulo) m.modulo = s;
    if (i == 0 || cpu < m.cpuModulo) m.cpuModulo = cpu;
  }
  m.ok = rc == 0 && fs::exists(programa / "MODULO.180");
  // The run's data file and Internet file kept for comparing runs of two builds.
  if (const char* guardar = std::getenv("RELVA_BENCH_GUARDAR"); guardar && *guardar) {
    const fs::path destino = fs::path(guardar) / programa.filename();
    fs::create_directories(destino);
    for (const fs::path& f : {programa / "QRMDAT.TXT", fs::path(internet)})
      fs::copy_file(f, destino / f.filename(), fs::copy_options::overwrite_existing);
  }
  if (!m.ok) std::fprintf(stderr, "%ld x %ld: the print module's own run ended with %d\n", declarantes, perceptores, rc);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  long d = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(10L, 3L);
  long r = argc > 2 ? std::atol(argv[2]) : relva::bench::Size(10000L, 20L);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  fs::path raiz = fs::path(tmp && *tmp ? tmp : "/tmp") / ("bench_anfitriones_" + std::to_string(::getpid()));
  fs::create_directories(raiz / "windows");
  fs::create_directories(raiz / "pdf");
  fs::create_directories(raiz / "estado");
  setenv("WINDIR", (raiz / "windows").c_str(), 1);
  setenv("RELVA_PRINT_DIR", (raiz / "pdf").c_str(), 1);
  setenv("XDG_STATE_HOME", (raiz / "estado").c_str(), 1);
  setenv("LD_LIBRARY_PATH", RELVA_INSTALL_DIR, 1);
  setenv("RELVA_MSGBOX_LOG", (raiz / "cajas_modulo.txt").c_str(), 1);
  int cajas = 0;
  rf::SetMsgBoxResponder([&](const rf::MsgBoxCall& c) {
    std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++cajas;
    return rf::vbOK;
  });
  // Declarants and recipients of each: a tenth of the recipients, the same recipients under ten times
  // the declarants, and the row itself last.
  std::vector<std::pair<long, long>> tamanos{{d, r}};
  if (!relva::bench::Smoke()) tamanos = {{d, r / 10}, {d * 10, r / 10}, {d, r}};
  std::vector<Medida> medidas;
  for (auto [dd, n] : tamanos) {
    Medida m = Medir(raiz, dd, n);
    if (!m.ok || cajas) {
      std::fprintf(stderr, "the run failed\n");
      fs::remove_all(raiz);
      return 2;
    }
    const double anfitrion = m.ejecucion - m.modulo;
    std::printf("%4ld declarants x %5ld recipients: selection window opened %6.3f s; run %7.3f s, of which the print "
                "module's own run on the same data file %7.3f s and the host %7.3f s (%.2f times the print module's; "
                "%.1f us a recipient); processor time: the host %7.3f s, the print module in the run %7.3f s and on its "
                "own %7.3f s (%.2f times)\n",
                dd, n, m.abrir, m.ejecucion, m.modulo, anfitrion, anfitrion / m.modulo, 1e6 * anfitrion / (dd * n),
                m.cpuAnfitrion, m.cpuModuloEnRun, m.cpuModulo, m.cpuAnfitrion / m.cpuModulo);
    medidas.push_back(m);
  }
  fs::remove_all(raiz);
  if (!relva::bench::Smoke()) {
    const Medida& a = medidas.front();
    const Medida& c = medidas[1];
    const Medida& b = medidas.back();
    // The host's cost a recipient at ten times the recipients a declarant, beside the run of as many
    // recipients under ten times the declarants.
    const double total = static_cast<double>(d) * static_cast<double>(r);
    const double porC = (c.ejecucion - c.modulo) / total, porB = (b.ejecucion - b.modulo) / total;
    const double cpuPorC = c.cpuAnfitrion / total, cpuPorB = b.cpuAnfitrion / total;
    std::printf("the host's cost a recipient at %ld recipients a declarant is %.2f times its cost at %ld (processor "
                "time %.2f times)\n",
                r, porB / porC, r / 10, cpuPorB / cpuPorC);
    // The children's peak would count the host's pages each one shared before it started the
    // print module, so only the host's own is told.
    struct rusage propio {};
    ::getrusage(RUSAGE_SELF, &propio);
    std::printf("peak resident size of the host: %ld MB\n", propio.ru_maxrss / 1024);
    const std::string fila = "presentation host at " + std::to_string(d) + " declarants x " + std::to_string(r) +
                             " recipients";
    // A share's goal, with room for a loaded machine's noise.
    constexpr double kMetaAnfitrion = 2.3;
    relva::bench::Figure(fila + ": host / print module", (b.ejecucion - b.modulo) / b.modulo, kMetaAnfitrion);
    relva::bench::Figure(fila + ": host / print module, processor time", b.cpuAnfitrion / b.cpuModulo, kMetaAnfitrion);
    const std::string crece = "presentation host: cost a recipient at " + std::to_string(r) +
                              " recipients a declarant / at " + std::to_string(r / 10) + " (" +
                              std::to_string(d * r) + " recipients each)";
    relva::bench::Figure(crece, porB / porC, 1.2);
    relva::bench::Figure(crece + ", processor time", cpuPorB / cpuPorC, 1.2);
    // On a loaded machine the processor times are the steadier measure of the two shares.
    const double anfitrion = std::min(b.ejecucion - b.modulo, b.cpuAnfitrion);
    if (anfitrion > kMetaAnfitrion * std::min(b.modulo, b.cpuModulo)) {
      std::fprintf(stderr, "the host took more than %g times the print module's time\n", kMetaAnfitrion);
      return 3;
    }
    if (b.ejecucion > 20 * a.ejecucion || b.abrir > 20 * a.abrir) {
      std::fprintf(stderr, "not linear: ten times the recipients took more than twenty times as long\n");
      return 3;
    }
  }
  return 0;
}
