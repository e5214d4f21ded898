// Recipients saved through the recipient controller into a write database, and the recipient
// list of a declarant that holds them, beside their baselines of the same run.
//   bench_relva_records [recipients]   (default 10000)
// 1. Each save on its own, as the entry window saves (one transaction each), beside the same
//    rows written with one plain INSERT statement each, also one transaction each.
// 2. The same count saved inside one transaction, as the import host saves a file, beside the
//    plain INSERTs inside one transaction.
// 3. The declarant's recipients as the declarant list's NIF change reads them (booObtenerPerceptores)
//    beside the plain query of the list's view; and the declarant's recipient list window opened
//    (loaded, its first page shown) beside the same plain query.
// The controller must reach 2,000 recipients a second inside one transaction; each workstation
// save on its own waits for the disk twice, which the plain baseline of step 1 shows.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva_records/controladores.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

namespace prueba {
bool CargarGestores(const std::string& carpeta);
}

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using relva::bench::Nif;

double Segundos(Clock::time_point desde) { return std::chrono::duration<double>(Clock::now() - desde).count(); }

// One new recipient of the declarant, as the entry window hands it over.
kelt_objects::colObjetos Perceptor(const std::string& declarante, long i) {
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::ValoresObjeto p, d;
  g.booCrearObjeto("PERCEPTOR", p);
  g.booCrearObjeto("DECLARANTE", d);
  g.AsignarValor("DECLARANTE", "NIF", declarante, d);
  bool representado = i % 10 == 9;
  g.AsignarValor("PERCEPTOR", "NIFPERC", representado ? std::string("87654321X") : Nif(30000000 + i), p);
  g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", "PERCEPTOR " + std::to_string(i), p);
  g.AsignarValor("PERCEPTOR", "COD_REPRESENTADO", std::string(representado ? "1" : "0"), p);
  if (representado) g.AsignarValor("PERCEPTOR", "NOMBRE_REPRESENTADO", "REPRESENTADO " + std::to_string(i), p);
  g.AsignarValor("PERCEPTOR", "NUM_PERCEPCION", relva::sys::Variant(std::int32_t{1}), p);
  g.AsignarValor("PERCEPTOR", "DESC_PROV_PERC", std::string("BIZKAIA"), p);
  g.AsignarValor("PERCEPTOR", "CODPROV_PERC", relva::sys::Variant(std::int32_t{48}), p);
  g.AsignarValor("PERCEPTOR", "MODALIDAD", relva::sys::Variant(std::int32_t{1}), p);
  g.AsignarValor("PERCEPTOR", "BASERET", relva::sys::Variant(*relva::sys::Currency::Parse("1000")), p);
  g.AsignarValor("PERCEPTOR", "PORCRET", relva::sys::Variant(*relva::sys::Currency::Parse("15")), p);
  g.AsignarValor("PERCEPTOR", "RETINGR", relva::sys::Variant(*relva::sys::Currency::Parse("150")), p);
  kelt_objects::colObjetos set;
  set.Add(std::move(p), "PERCEPTOR");
  set.Add(std::move(d), "DECLARANTE");
  return set;
}

bool Declarante(relva::db::Database& d, const std::string& nif) {
  return d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, "DECLARANTE " + nif}) &&
         d.execute("INSERT INTO DECLARANTE (NIF) VALUES (?)", {nif});
}

// The plain baseline: a person row and a recipient row per recipient (numbered below zero, apart
// from the controller's).
double Base(relva::db::Database& d, const std::string& declarante, long desde, long n, bool unaTransaccion) {
  auto t = Clock::now();
  if (unaTransaccion && !d.beginTrans()) return -1;
  for (long i = desde; i < desde + n; ++i) {
    std::string nif = Nif(40000000 + i);
    if (!unaTransaccion && !d.beginTrans()) return -1;
    if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, ?, 48, 'BIZKAIA')",
                   {nif, "PERCEPTOR " + std::to_string(i)}) ||
        !d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, "
                   "BASERET, PORCRET, RETINGR) VALUES (?, ?, 0, ?, 1, 1000, 15, 150)",
                   {declarante, nif, static_cast<long long>(-1 - i)}))
      return -1;
    if (!unaTransaccion && !d.commitTrans()) return -1;
  }
  if (unaTransaccion && !d.commitTrans()) return -1;
  return Segundos(t);
}

double Guardar(const std::string& declarante, long desde, long n, bool unaTransaccion) {
  relva::db::Database& bd = relva::Globales().objBDEscritura->Dtb();
  auto t = Clock::now();
  if (unaTransaccion && !bd.beginTrans()) return -1;
  relva::clsPerceptor c;
  for (long i = desde; i < desde + n; ++i) {
    kelt_objects::colObjetos set = Perceptor(declarante, i);
    if (!c.booMEM_BAS(set, true, "C")) return -1;
  }
  if (unaTransaccion && !bd.commitTrans()) return -1;
  return Segundos(t);
}

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(10000L, 300L);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  fs::path raiz = fs::path(tmp && *tmp ? tmp : "/tmp") / ("bench_registros_" + std::to_string(::getpid()));
  fs::create_directories(raiz);
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(fs::path(RELVA_INSTALL_DIR) / f, raiz / f);
  int cajas = 0;
  relva::forms::SetMsgBoxResponder([&](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++cajas;
    return relva::forms::vbOK;
  });
  if (!prueba::CargarGestores(raiz.string())) return 2;
  relva::db::Database base;
  if (!base.open((raiz / "RelvaW05.MDB").string(), false, false) ||
      !base.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'REPRESENTANTE')") ||
      !Declarante(base, "12345678Z") || !Declarante(base, "11111111H") || !Declarante(base, "22222222J"))
    return 3;

  // 1. One save at a time (a tenth of the count: each waits for the disk).
  long uno = std::max(1L, n / 10);
  double c1 = Guardar("22222222J", 0, uno, false);
  double b1 = Base(base, "11111111H", 0, uno, false);
  // 2. A whole file in one transaction.
  double c2 = Guardar("12345678Z", uno, n, true);
  double b2 = Base(base, "11111111H", uno, n, true);
  if (b1 < 0 || c1 < 0 || b2 < 0 || c2 < 0 || cajas) {
    std::fprintf(stderr, "saving failed\n");
    return 4;
  }
  relva::db::Recordset rs;
  if (!base.openRecordset("SELECT COUNT(*), COUNT(DISTINCT NUM_PERCEPCION) FROM PERCEPTOR WHERE NIFDECL_PERC = "
                          "'12345678Z'",
                          rs) ||
      rs.rows()[0][0].integer() != n || rs.rows()[0][1].integer() != n) {
    std::fprintf(stderr, "the declarant does not hold %ld recipients with distinct numbers\n", n);
    return 5;
  }
  // 3. The declarant's recipients.
  auto t = Clock::now();
  relva::db::Recordset lista;
  if (!base.openRecordset("SELECT C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION, C050_NOMBRE FROM "
                          "LST03 WHERE C030_NIF_DECLARANTE = ? ORDER BY C050_NOMBRE, C110_NUM_PERCEPCION",
                          lista, {std::string("12345678Z")}))
    return 6;
  double b3 = Segundos(t);
  t = Clock::now();
  kelt_objects::Filas filas;
  relva::clsDeclaracion().booObtenerPerceptores("12345678Z", filas);
  double c3 = Segundos(t);
  if (static_cast<long>(filas.Count()) != n || static_cast<long>(lista.rows().size()) != n) return 7;
  double ventana = 0;
  long mostrados = 0;
  {
    relva::F_PERCEPTOR_LISTA v;
    kelt_objects::ValoresObjeto declarante;
    relva::clsDeclarante().booBAS_MEM(declarante, "12345678Z");
    v.Datos.Add(std::move(declarante), "DECLARANTE");
    t = Clock::now();
    v.Show();
    QApplication::processEvents();
    ventana = Segundos(t);
    mostrados = v.grdPerceptores->lngNumRegistros();
    v.Unload();
  }
  if (mostrados != n) {
    std::fprintf(stderr, "the recipient list shows %ld of %ld recipients\n", mostrados, n);
    return 9;
  }

  std::printf("recipients saved one at a time (%ld): controller %.0f/s, plain statements %.0f/s (%.2fx)\n", uno,
              uno / c1, uno / b1, c1 / b1);
  std::printf("recipients saved in one transaction (%ld): controller %.0f/s, plain statements %.0f/s (%.2fx)\n", n,
              n / c2, n / b2, c2 / b2);
  std::printf("the declarant's %ld recipients listed: controller %.1f ms, plain query %.1f ms\n", n, c3 * 1000,
              b3 * 1000);
  std::printf("the recipient list window of a declarant with %ld recipients opened: %.1f ms (plain query %.1f ms)\n", n,
              ventana * 1000, b3 * 1000);
  relva::LiberarObjetosGlobales();
  base.close();
  fs::remove_all(raiz);
  if (!relva::bench::Smoke() && n / c2 < 2000) {
    std::fprintf(stderr, "below 2,000 recipients a second\n");
    return 8;
  }
  return 0;
}
