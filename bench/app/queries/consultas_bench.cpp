// Timed driver of the recipients' query window over N recipients of one declarant (the shipped
// definitions and write database), at each size given: a search with the declarant's condition
// and the totals, a search with a name condition, a change of the saved sort order (the query run
// again with ORDER BY) and a click on an amount column. For each search: the time to the first
// rows shown (the first block listed and painted) and to the end of the load (every row listed,
// the totals in the status line). Beside them, in the same run, the same statements read plainly
// through the database layer: the first row and every row.
// Goals: the first rows under 100 ms at every size; the whole load linear: its cost a row at the
// largest size within 1.2 times the smallest size's (each search), printed beside the same ratio
// for what the window adds to the plain read. The peak resident size of the process and its own
// (anonymous) memory with every row listed are printed after each size.
//   bench_relva_consultas [recipients ...]   (default 100000 1000000)

#include <sys/resource.h>

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/dialogs.h"
#include "relva_queries/f_consulta_per.h"
#include "relva_queries/f_ordenar_consulta.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"
#include "relva_textbox/ctl_textbox.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point desde) { return std::chrono::duration<double, std::milli>(Clock::now() - desde).count(); }

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool Cargar(const std::string& dir) {
  relva::ObjetosGlobales& g = relva::Globales();
  g.strCarpetaTrabajo = dir;
  g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
  g.colListas = std::make_unique<dovanic_storage::colListas>();
  return g.objBDLectura->booConectar(dir + "/RelvaR05.MDB", false, true) &&
         g.objBDEscritura->booConectar(dir + "/RelvaW05.MDB", false, false) &&
         g.objGestorMensajes->booInicializar(dir + "/RelvaR05.MDB", "CON", "CON") &&
         g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura) &&
         g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura) && relva::booCargarListas();
}

struct Tiempos {
  std::vector<double> primeras, todo;
};

// One search from the window: the time to its first painted rows and to its end.
bool Buscar(relva::F_CONSULTA_PER& v, Tiempos& t, const std::function<void()>& accion, int esperadas) {
  Clock::time_point inicio = Clock::now();
  double primeras = -1;
  v.Lis[0]->RowsAppended = [&](int primera, int) {
    if (primera != 1) return;
    v.Lis[0]->View()->viewport()->repaint();
    primeras = Ms(inicio);
  };
  accion();
  t.todo.push_back(Ms(inicio));
  t.primeras.push_back(primeras);
  v.Lis[0]->RowsAppended = nullptr;
  return primeras >= 0 && v.Lis[0]->Count() == esperadas;
}

// The same statement read plainly: its first row and all its rows.
void Plano(relva::db::Database& d, const relva::SentenciaConsulta& s, Tiempos& t) {
  relva::db::Cursor c;
  Clock::time_point inicio = Clock::now();
  d.openCursor(s.sql, c, s.parametros);
  t.primeras.push_back(Ms(inicio));
  while (!c.eof()) c.moveNext();
  t.todo.push_back(Ms(inicio));
}

constexpr double kPrimerasMeta = 100;  // ms
constexpr double kLinealMeta = 1.2;

void Linea(const char* que, const Tiempos& motor, const Tiempos& plano, long n) {
  std::printf("  %-30s first rows %8.2f (goal %.0f)  all %9.2f  %6.2f us a row   | plain: first row %8.2f  all %9.2f\n",
              que, Mediana(motor.primeras), kPrimerasMeta, Mediana(motor.todo), 1000 * Mediana(motor.todo) / n,
              Mediana(plano.primeras), Mediana(plano.todo));
}

double PicoResidenteMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;
}

// The process's own memory now, without the pages of files it maps (the database read through a
// mapping is in the resident size above, as often as it is mapped).
double AnonimaMB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char linea[256];
  double kb = 0;
  while (std::fgets(linea, sizeof linea, f))
    if (std::sscanf(linea, "RssAnon: %lf", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024;
}

// What one size gives: each search's median times, in the order they are printed.
struct Medida {
  long n = 0;
  double primeras[3] = {}, todo[3] = {}, propio[3] = {};  // ms; all and own: ms a row
};

// Runs the searches over a fresh database of n recipients; false when a result is wrong.
bool Tamano(long n, int vueltas, Medida& m) {
  fs::path dir = fs::temp_directory_path() / ("relva-bench-consultas-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
  relva::EstablecerPrograma(dir.string(), "Relva_2005");
  {
    relva::db::Database d;
    if (!d.open((dir / "RelvaW05.MDB").string(), false, false)) return false;
    relva::db::Transaction t(d);
    const std::string generar =
        "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(n - 1) + ") ";
    for (const std::string& sql :
         {std::string("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ALDAI MENDIZABAL UNAI')"),
          std::string("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"),
          generar + "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) SELECT printf('%08dT', i), "
                    "CASE i % 4 WHEN 0 THEN 'MUÑOZ' WHEN 1 THEN 'GARCÍA' WHEN 2 THEN 'PEÑA' ELSE 'ZUBIA' END || ' ' "
                    "|| printf('%06d', (i * 7919) % 1000000), 48, 'BIZKAIA' FROM s",
          generar + "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, MODALIDAD, BASERET, PORCRET, "
                    "RETINGR, EJERDEV) SELECT '11111111H', printf('%08dT', i), i + 1, 1 + i % 2, "
                    "((i * 37) % 200001 - 100000) / 100.0, 15, ((i * 13) % 50000) / 100.0, 2005 FROM s"})
      if (!d.execute(sql)) {
        std::fprintf(stderr, "%s\n", d.lastError().description.c_str());
        return false;
      }
    if (!t.commit()) return false;
  }
  if (!Cargar(dir.string())) {
    std::fprintf(stderr, "cannot load the managers\n");
    return false;
  }
  relva::db::Database plano;
  // Opened as the query window opens its own.
  if (!plano.open((dir / "RelvaW05.MDB").string(), false, true) || !plano.execute("PRAGMA cache_size = -65536"))
    return false;
  plano.mapForReading();

  bool bien = true;
  Tiempos todo, nombreM, orden, plTodo, plNombre, plOrden;
  std::vector<double> columna, columnaBase;
  double anonima = 0;
  const int cuarto = static_cast<int>((n + 3) / 4);
  for (int vuelta = 0; vuelta < vueltas; ++vuelta) {
    fs::remove(dir / "Relva_2005.INI");  // no saved sort order from the run before
    relva::F_CONSULTA_PER v;  // a new window each time: nothing read before
    v.strBDLectura = (dir / "RelvaR05.MDB").string();
    v.strBDEscritura = (dir / "RelvaW05.MDB").string();
    v.booDesarrollo = false;
    v.Show(relva::forms::vbModeless);
    QApplication::processEvents();
    relva::clsConsultas& c = v.objConsultas();
    // The declarant's recipients, all of them, with the totals.
    bien = Buscar(v, todo, [&] { v.cmd_Click(0); }, static_cast<int>(n)) && bien;
    bien = bien && c.lngNumRegistros() == n && !v.lblEstado[0]->Caption().empty();
    anonima = std::max(anonima, AnonimaMB());  // every row listed
    Plano(plano, c.UltimaSentencia(), plTodo);
    // A name condition: one recipient in four.
    v.txt[1]->setText("muñoz");
    bien = Buscar(v, nombreM, [&] { v.cmd_Click(0); }, cuarto) && bien;
    bien = bien && c.lngNumRegistros() == cuarto;
    Plano(plano, c.UltimaSentencia(), plNombre);
    v.cmd_Click(3);
    // A new sort order chosen in the dialog: the base, descending; Aceptar runs the query again.
    bien = Buscar(v, orden,
                  [&] {
                    relva::forms::ScriptedDialogs guion;
                    guion.pushModal([](relva::forms::Form& w) {
                      auto& d = dynamic_cast<relva::F_ORDENAR_CONSULTA&>(w);
                      d.Orden.Clear();
                      d.Orden.Add(relva::NuevoElementoOrden("BASERET", "DESC"));
                      d.booAceptar = true;
                      d.Unload();
                    });
                    v.cmd_Click(4);
                  },
                  static_cast<int>(n)) &&
           bien;
    bien = bien && c.UltimaSentencia().sql.find("ORDER BY [BASERET] DESC") != std::string::npos;
    Plano(plano, c.UltimaSentencia(), plOrden);
    // A click on the withholding column: every row sorted by its amount.
    Clock::time_point t = Clock::now();
    v.Lis_ColumnClick(9);
    columna.push_back(Ms(t));
    std::vector<double> valores;
    valores.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) valores.push_back(static_cast<double>((i * 13) % 50000) / 100.0);
    t = Clock::now();
    std::stable_sort(valores.begin(), valores.end(), std::greater<double>());
    columnaBase.push_back(Ms(t));
    v.Unload();
  }
  relva::LiberarObjetosGlobales();
  plano.close();
  fs::remove_all(dir);

  std::printf("recipients' query, %ld recipients of one declarant, median of %d runs (ms)\n", n, vueltas);
  Linea("declarant, totals", todo, plTodo, n);
  Linea("declarant and name (1 in 4)", nombreM, plNombre, cuarto);
  Linea("sort change: base descending", orden, plOrden, n);
  std::printf("  %-30s %8.2f   | baseline: %ld amounts sorted in memory %8.2f\n", "column click: withholding",
              Mediana(columna), n, Mediana(columnaBase));
  std::printf("  peak resident size so far: %.1f MB; the process's own memory with every row listed: %.1f MB\n",
              PicoResidenteMB(), anonima);
  m.n = n;
  const Tiempos* t[3] = {&todo, &nombreM, &orden};
  const Tiempos* p[3] = {&plTodo, &plNombre, &plOrden};
  for (int k = 0; k < 3; ++k) {
    const double filas = k == 1 ? cuarto : n;
    m.primeras[k] = Mediana(t[k]->primeras);
    m.todo[k] = Mediana(t[k]->todo) / filas;
    m.propio[k] = (Mediana(t[k]->todo) - Mediana(p[k]->todo)) / filas;
  }
  if (!bien) std::fprintf(stderr, "wrong results at %ld recipients\n", n);
  return bien;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> tamanos;
  for (int i = 1; i < argc; ++i) tamanos.push_back(std::atol(argv[i]));
  if (tamanos.empty()) tamanos = relva::bench::Smoke() ? std::vector<long>{2000, 8000} : std::vector<long>{100000, 1000000};
  const int vueltas = relva::bench::Smoke() ? 1 : 5;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qargc = 1;
  char nombre[] = "bench_relva_consultas";
  char* qargv[] = {nombre, nullptr};
  QApplication app(qargc, qargv);
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "box: %s | %s\n", c.title.c_str(), c.prompt.c_str());
    return relva::forms::DefaultButton(c.buttons);
  });

  const char* nombres[3] = {"declarant, totals", "declarant and name (1 in 4)", "sort change: base descending"};
  bool bien = true, metas = true;
  std::vector<Medida> medidas;
  for (long n : tamanos) {
    Medida m;
    bien = Tamano(n, vueltas, m) && bien;
    medidas.push_back(m);
    for (int k = 0; k < 3; ++k) {
      metas = metas && m.primeras[k] < kPrimerasMeta;
      relva::bench::Figure("recipients' query of " + std::to_string(n) + ", " + nombres[k] + ": first rows (ms)",
                           m.primeras[k], kPrimerasMeta);
    }
  }
  if (medidas.size() > 1) {
    std::printf("whole load, cost a row at %ld against %ld recipients (goal %.1f); beside it the same for the\n"
                "load less the plain read of its statement (what the window adds to the database's work):\n",
                medidas.back().n, medidas.front().n, kLinealMeta);
    for (int k = 0; k < 3; ++k) {
      const double r = medidas.back().todo[k] / medidas.front().todo[k];
      std::printf("  %-30s %5.2f   | the window's own: %5.2f\n", nombres[k], r,
                  medidas.back().propio[k] / medidas.front().propio[k]);
      metas = metas && r <= kLinealMeta;
      relva::bench::Figure("recipients' query, " + std::string(nombres[k]) + ": whole load's cost a row at " +
                               std::to_string(medidas.back().n) + " / at " + std::to_string(medidas.front().n),
                           r, kLinealMeta);
    }
  }
  if (!bien) return 1;
  if (!relva::bench::Smoke() && !metas) {
    std::fprintf(stderr, "a goal was missed\n");
    return 2;
  }
  return 0;
}
