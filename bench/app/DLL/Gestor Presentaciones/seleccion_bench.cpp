// The selection window over a write database of n declarants, beside its baselines of the same
// run: opening it (set-up, the declarations read through the saved query, the list filled),
// selecting all rows, and starting a run with them (the selection built, the controls disabled
// and restored, the host called). The baselines: the same statement read with the database layer
// and its rows put straight into a list widget; that widget's own select-all; and walking its
// selected rows.
// Both must stay linear: four times the declarants may take at most eight times as long.
//   bench_kelt_filing_seleccion [declarants]   (default 5000; also 2x and 4x that)

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/f_seleccion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kelt_filing;

namespace {

using relva::bench::Nif;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Inserts everything in one transaction; a failed insert returns before the commit. Every
// declarant gets one recipient of its own. The two number ranges start 50 million apart, so they
// stay separate for any n up to that.
bool Llenar(const std::string& ruta, long n) {
  relva::db::Database d;
  if (!d.open(ruta, true, false) || !d.beginTrans()) return false;
  const char* apellidos[] = {"ARANA", "GARCÍA", "IBÁÑEZ", "MUÑOZ", "NÚÑEZ", "ÑARRO", "PÉREZ", "ZUBIRI"};
  for (long i = 0; i < n; ++i) {
    std::string nif = Nif(10000000 + i), perc = Nif(60000000 + i);
    // The surnames run through 64 pairs and the index keeps each name unique: i = 9 gives "GARCÍA
    // GARCÍA, 9". Names therefore do not follow the order of insertion, which leaves the ORDER BY
    // NOMBRE of the query real sorting to do.
    std::string nombre = std::string(apellidos[i % 8]) + " " + apellidos[(i / 8) % 8] + ", " + std::to_string(i);
    // Every third declarant (i = 0, 3, 6) gets DESTINO "P" and the others a default Value. The
    // withholding is 15% of the base: i = 100 gives 1100 and 165.
    if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, ?, 48, 'BIZKAIA')", {nif, nombre}) ||
        !d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'PERCEPTOR')", {perc}) ||
        !d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO, DESTINO) VALUES (?, 2005, ?)",
                   {nif, i % 3 ? relva::db::Value() : relva::db::Value("P")}) ||
        !d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET, RETINGR) "
                   "VALUES (?, ?, 0, ?, ?, ?)",
                   {nif, perc, static_cast<long long>(i + 2), 1000.0 + i, 150.0 + i * 0.15}))
      return false;
  }
  return d.commitTrans();
}

// Stands in for the host application: it notes how many declarations the window hands over and
// does no other work, so the time of a started run is not the host's.
class Host : public IPresentacionHost {
 public:
  // Starts at -1 so that a host that was never called differs from one that was given an empty
  // selection.
  long filas = -1;
  bool booValidarSeleccion(ColeccionDeclaraciones& p, const std::string&, ColeccionTextos&) override {
    filas = static_cast<long>(p.Count());
    return true;
  }
  bool booRealizarPresentacion(ColeccionDeclaraciones&, const std::string&, bool&, clsGesPresentacion&) override {
    return false;
  }
};

// Times of one size in milliseconds, each beside its baseline. ok stays false on every early
// return of Medir, so a half-filled result is never reported as a measurement.
struct Medida {
  double abrir = 0, abrirBase = 0, todas = 0, todasBase = 0, seleccion = 0, seleccionBase = 0;
  bool ok = false;
};

// Measures one size: fills a database, times the plain read and widget, then drives the real
// window over the same file and checks that both saw all n declarants.
Medida Medir(const fs::path& raiz, long n) {
  Medida m;
  // Each size has its own directory with fresh copies of the databases, so the rows of a smaller
  // size do not add to those of the next.
  fs::path dir = raiz / std::to_string(n);
  fs::create_directories(dir / "windows");
  setenv("WINDIR", (dir / "windows").c_str(), 1);
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(fs::path(RELVA_INSTALL_DIR) / f, dir / f);
  const std::string escritura = (dir / "RelvaW05.MDB").string();
  if (!Llenar(escritura, n)) return m;

  // Baseline: the statement the manager runs, read and put into a list widget.
  auto b0 = Clock::now();
  // Declared outside the block below because its rows are still needed for the two selection
  // baselines.
  QTreeWidget arbol;
  {
    // The block ends before the clock is read, so the baseline includes destroying the recordset
    // and the database, and neither is still alive when the manager opens the same file.
    relva::db::Database d;
    relva::db::Recordset rs;
    if (!d.open(escritura, false, true) ||
        !d.openRecordset("SELECT NIF,NOMBRE,EJERCICIO,PROVINCIA,TOTAL_PERC,IMPORTEBASE,RETENCIONES,ESTADO_CAS,FECHA,"
                         "HORA,FECHA_ORDEN,ESTADO,PROVINCIA_COD FROM LST04 ORDER BY NOMBRE,NIF",
                         rs))
      return m;
    arbol.setColumnCount(9);
    // Repainting is held back while the rows go in, and they are added in one call, which keeps
    // the baseline close to the least a list can cost.
    arbol.setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> items;
    // The statement returns 13 columns but only the first 9 are shown; the rest are read all the
    // same, as part of the query's cost.
    for (const auto& r : rs.rows()) {
      QStringList t;
      for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8}) t << QString::fromStdString(r[c].text());
      // Created without a parent; addTopLevelItems passes ownership to the tree, which deletes
      // them.
      items << new QTreeWidgetItem(t);
    }
    arbol.addTopLevelItems(items);
    arbol.setUpdatesEnabled(true);
  }
  m.abrirBase = Ms(b0, Clock::now());
  // A tree widget starts in single selection mode, where selectAll() does nothing, so the mode
  // must change first. It is set before the clock starts.
  arbol.setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto t0 = Clock::now();
  arbol.selectAll();
  auto s0 = Clock::now();
  m.todasBase = Ms(t0, s0);
  // Filled by asking each row whether it is selected; its size is checked against n at the end.
  std::vector<QTreeWidgetItem*> elegidos;
  for (int i = 0; i < arbol.topLevelItemCount(); ++i)
    if (arbol.topLevelItem(i)->isSelected()) elegidos.push_back(arbol.topLevelItem(i));
  m.seleccionBase = Ms(s0, Clock::now());

  // The manager and its window.
  auto host = std::make_shared<Host>();
  clsGesPresentacion g;
  g.strIdioma = "C";
  g.strModelo = "180";
  g.strBD = escritura;
  g.strCaption = "Presentación";
  g.strConsulta = "LST04";
  g.strFicConfiguracion = (dir / "Relva_2005.INI").string();
  g.objPresentacion = host;
  // The clock for opening starts before the configuration is loaded, so the set-up counts as part
  // of the opening time.
  auto a0 = Clock::now();
  if (!g.booCargarConfiguracion((dir / "RelvaR05.MDB").string())) return m;
  long mostradas = 0;
  // Must be queued before the window is shown: the callback fires once events are processed during
  // booMostrarPantallaSeleccion(), and it reads the opening time first. It writes to locals of
  // this function by reference.
  QTimer::singleShot(0, [&] {
    m.abrir = Ms(a0, Clock::now());
    F_SELECCION& v = *g.frmSeleccion();
    auto* todas = v.Formulario()->FindAs<relva::forms::CommandButton>("cmdSelAll");
    auto* imprimir = v.Formulario()->FindAs<relva::forms::CommandButton>("cmd", 1);
    mostradas = v.Formulario()->FindAs<relva::forms::ListView>("lstPresentacion")->ListItems.Count();
    // The two presses are timed back to back, t1 ending the first and starting the second. The
    // second one depends on the first, as it works on the rows that are now selected.
    auto t0 = Clock::now();
    todas->Press();
    auto t1 = Clock::now();
    imprimir->Press();
    m.todas = Ms(t0, t1);
    m.seleccion = Ms(t1, Clock::now());
    // Comes last, since the controls found above belong to this window and the times must be taken
    // before it goes away.
    v.Unload();
  });
  g.booMostrarPantallaSeleccion();
  // Three counts must equal n: the rows listed, the declarations given to the host and the rows
  // selected in the baseline. A host that was not called still holds -1 and fails the check.
  m.ok = mostradas == n && host->filas == n && static_cast<long>(elegidos.size()) == n;
  if (!m.ok)
    std::fprintf(stderr, "%ld declarants: the window listed %ld and handed %ld to the host\n", n, mostradas, host->filas);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(5000L, 300L);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  int cajas = 0;
  // Answers each message box with OK so that the run cannot hang on one, prints it and counts it.
  // One box is enough to make the run fail.
  relva::forms::SetMsgBoxResponder([&](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++cajas;
    return relva::forms::vbOK;
  });
  const char* tmp = std::getenv("TMPDIR");
  // The process id keeps simultaneous runs apart. An empty TMPDIR is treated like an unset one.
  fs::path raiz = fs::path(tmp && *tmp ? tmp : "/tmp") / ("bench_seleccion_" + std::to_string(::getpid()));
  // With the default of 5000 this gives 5000, 10000 and 20000. The small run has a single size,
  // which leaves nothing to compare for linearity.
  std::vector<long> tamanos = relva::bench::Smoke() ? std::vector<long>{n} : std::vector<long>{n, 2 * n, 4 * n};
  std::vector<Medida> medidas;
  for (long t : tamanos) {
    Medida m = Medir(raiz, t);
    // The scratch directory is removed on this way out too. Exit code 2 means a failed run, 3
    // means one that was not linear.
    if (!m.ok || cajas) {
      fs::remove_all(raiz);
      std::fprintf(stderr, "the run failed\n");
      return 2;
    }
    std::printf("%6ld declarants: window opened %7.1f ms (plain query and list %7.1f ms, %.2fx); select all %6.1f ms "
                "(the widget's own %6.1f ms); a run started with them %6.1f ms (walking the selected rows %5.1f ms)\n",
                t, m.abrir, m.abrirBase, m.abrir / m.abrirBase, m.todas, m.todasBase, m.seleccion, m.seleccionBase);
    relva::bench::Figure("selection window opened, " + std::to_string(t) + " declarants / plain read",
                         m.abrir / m.abrirBase, 2);
    medidas.push_back(m);
  }
  fs::remove_all(raiz);
  if (!relva::bench::Smoke()) {
    const Medida &a = medidas.front(), &b = medidas.back();
    // Compares the largest size with the smallest, 4n against n. If n opens in 100 ms, linear
    // growth gives about 400 ms and the check fails above 800 ms. Selecting and starting are
    // judged by their sum, which steadies two short times.
    if (b.abrir > 8 * a.abrir || b.todas + b.seleccion > 8 * (a.todas + a.seleccion)) {
      std::fprintf(stderr, "not linear: four times the declarants took more than eight times as long\n");
      return 3;
    }
  }
  return 0;
}
