// Timed driver of the screen engine, offscreen, each stage beside a baseline measured in the same
// run:
//  - a window of 60 bound controls (typed boxes with amounts and numbers, text boxes, dates,
//    check boxes, combos) written from its object set and read back (booMEM_PAN + booPAN_MEM),
//    against writing and reading the same screen texts by property name without the engine;
//  - a grid list loaded by the grid controller (query, records, grid lines, one refresh), against
//    the same query read by the storage and the same lines put into the grid.
//   bench_kelt_screens [grid rows] [window round trips]   (default 10000 and 2000)
// A full run fails when the window takes twice its baseline or more, or when the grid of 10,000
// rows or more takes 100 ms or longer.

#include <QApplication>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_controlador_grid.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva_textbox/ctl_textbox.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

double Segundos(Clock::time_point desde) { return std::chrono::duration<double>(Clock::now() - desde).count(); }

// Prints the database's error text together with the statement and returns false, so that the
// loops below can stop at the first failed insert.
bool Ejecutar(relva::db::Database& bd, const std::string& sql, const relva::db::Params& p = {}) {
  if (bd.execute(sql, p)) return true;
  std::fprintf(stderr, "%s\n%s\n", bd.lastError().description.c_str(), sql.c_str());
  return false;
}

// The kinds of the 60 fields, in turn.
struct Clase {
  // Stored in OBJETOS.TIPO; the values assigned in main must be of the matching kind, such as a
  // Currency for CUR and an int32 for LNG.
  const char* tipo;  // memory type
  int num, decimales;
  // Written to the definitions and also compared by Ventana to choose the control class. A name
  // Ventana does not know falls through to its last branch and becomes a combo.
  const char* control;  // TIPOCONTROL
  const char* formato;
};
// Definiciones and Ventana both index this table with i % 6, so definition and control agree for
// each field. The switch in main repeats the same order by number: moving a row here means moving
// its case there. Field 7, for example, is row 1: a STR of 30 in a TEXTBOX with format TEXTO.
const Clase kClases[] = {
    {"CUR", 15, 2, "CUSTOM_TEXTBOX", "IMPORTE"}, {"STR", 30, 0, "TEXTBOX", "TEXTO"},
    {"LNG", 10, 0, "CUSTOM_TEXTBOX", "NUMERO_MILES"}, {"STR", 10, 0, "TEXTBOX", "FECHA"},
    {"STR", 1, 0, "CHECK", ""}, {"LNG", 2, 0, "COMBO", ""},
};
constexpr int kCampos = 60;

// The definitions: the shipped ones plus the 60-field window and the grid list.
bool Definiciones(const std::string& bdl) {
  relva::db::Database bd;
  // Both groups of inserts share one transaction. A failed insert returns before the commit, and
  // main then ends the run.
  if (!bd.open(bdl, false, false) || !bd.beginTrans()) return false;
  for (int i = 0; i < kCampos; ++i) {
    const Clase& c = kClases[i % 6];
    std::string p = "P" + std::to_string(i);
    // The values follow the order of the question marks in the statement. ORDEN goes up in tens,
    // so P3 gets 30.
    relva::db::Params o{std::string(p), static_cast<long long>(i * 10), std::string("Campo ") + p,
                        std::string("Eremua ") + p, std::string(c.tipo), static_cast<long long>(c.num),
                        static_cast<long long>(c.decimales)};
    if (!Ejecutar(bd, "INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, "
                      "DECIMALES) VALUES ('BENCH', ?, ?, ?, ?, ?, 'N', '', ?, ?)", o))
      return false;
    // The number i is the control index: the row for P7 names control 'ctl' with index 7, the pair
    // under which Ventana adds it.
    relva::db::Params b{std::string(p), static_cast<long long>(i), std::string(c.control), std::string(c.formato)};
    if (!Ejecutar(bd, "INSERT INTO INTERFACES_PAN VALUES ('F_BENCH', 'BENCH', ?, 'ctl', ?, ?, ?, '')", b)) return false;
  }
  // Each row gives the column's name, its memory type, its length and the kind written to
  // INTERFACES_BAS. The names must be those of the DOCUMENTOS table that Datos creates.
  const char* lista[][4] = {{"SECUENCIA", "LNG", "6", "NUM"}, {"NIF", "STR", "9", "TXT"}, {"NOMBRE", "STR", "40", "TXT"},
                            {"IMPORTE", "CUR", "15", "NUM"},  {"FECHA", "STR", "10", "FEC"}, {"TIPO", "LNG", "2", "NUM"}};
  // Runs parallel to lista: entry 3 is the format of IMPORTE and entry 4 that of FECHA.
  const char* formatos[] = {"", "", "", "IMPORTE", "FECHA", ""};
  for (int i = 0; i < 6; ++i) {
    relva::db::Params o{std::string(lista[i][0]), static_cast<long long>(i * 10), std::string(lista[i][0]),
                        std::string(lista[i][0]), std::string(lista[i][1]), std::atoll(lista[i][2]),
                        static_cast<long long>(i == 3 ? 2 : 0)};
    if (!Ejecutar(bd, "INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, "
                      "DECIMALES) VALUES ('LST_BENCH', ?, ?, ?, ?, ?, 'N', '', ?, ?)", o))
      return false;
    // Column positions count from 1 here, while lista counts from 0: NIF, at index 1, gets
    // position 2.
    relva::db::Params b{std::string(lista[i][0]), static_cast<long long>(i + 1), std::string(formatos[i])};
    if (!Ejecutar(bd, "INSERT INTO INTERFACES_PAN VALUES ('LST_BENCH', 'LST_BENCH', ?, 'col', ?, 'LABEL', ?, '')", b))
      return false;
    // SECUENCIA alone is marked "S"; it is also the primary key of DOCUMENTOS.
    relva::db::Params s{std::string(lista[i][0]), std::string(i == 0 ? "S" : "N"), std::string(lista[i][0]),
                        std::string(lista[i][3])};
    if (!Ejecutar(bd, "INSERT INTO INTERFACES_BAS VALUES ('LISTA_BENCH', 'DOCUMENTOS', ?, ?, 'LST_BENCH', ?, ?)", s))
      return false;
  }
  return bd.commitTrans();
}

bool Datos(const std::string& ruta, int filas) {
  relva::db::Database bd;
  if (!bd.create(ruta)) return false;
  if (!Ejecutar(bd, "CREATE TABLE DOCUMENTOS (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT COLLATE SPANISH, NOMBRE TEXT "
                    "COLLATE SPANISH, IMPORTE NUMERIC, FECHA TEXT, TIPO INTEGER)"))
    return false;
  // One transaction around the inserts spares a commit for each row, which would make preparing
  // the table far slower.
  bd.beginTrans();
  for (int i = 1; i <= filas; ++i) {
    char nif[16], nombre[48], importe[24], fecha[16];
    std::snprintf(nif, sizeof nif, "%08dX", 10000000 + i * 7);
    // 7919 shares no factor with 100000, so surnames do not repeat within 100,000 rows and their
    // order differs from the key order. Row 12 gets APELLIDO95028 and row 13 APELLIDO02947, which
    // leaves the ordering by NOMBRE real work to do.
    std::snprintf(nombre, sizeof nombre, "APELLIDO%05d NOMBRE%05d", (i * 7919) % 100000, i);
    // Row 101 gives 3737.01: 101 * 37 before the point and 101 % 100, padded to two digits, after
    // it.
    std::snprintf(importe, sizeof importe, "%d.%02d", (i * 37) % 1000000, i % 100);
    // Days stop at 28 so that each month yields a valid date; row 30 gives 2005-07-03.
    std::snprintf(fecha, sizeof fecha, "2005-%02d-%02d", 1 + i % 12, 1 + i % 28);
    relva::db::Params p{static_cast<long long>(i), std::string(nif), std::string(nombre), std::string(importe),
                        std::string(fecha), static_cast<long long>(i % 20)};
    if (!Ejecutar(bd, "INSERT INTO DOCUMENTOS VALUES (?, ?, ?, ?, ?, ?)", p)) return false;
  }
  return bd.commitTrans();
}

struct Ventana : relva::forms::Form {
  Ventana() : Form("F_BENCH") {
    Move(0, 0, 12000, 9000);
    for (int i = 0; i < kCampos; ++i) {
      const Clase& c = kClases[i % 6];
      std::string k = c.control;
      relva::forms::Control* ctl = nullptr;
      if (k == "CUSTOM_TEXTBOX") ctl = Add<relva::ctlTextBox>("ctl", i);
      else if (k == "TEXTBOX") ctl = Add<relva::forms::TextBox>("ctl", i);
      else if (k == "CHECK") ctl = Add<relva::forms::CheckBox>("ctl", i);
      else {
        auto* cbo = Add<relva::forms::ComboBox>("ctl", i);
        // The item data run from 0 to 19, the range of the i % 20 values that main assigns to the
        // combo fields.
        for (int d = 0; d < 20; ++d) {
          cbo->AddItem("Tipo " + std::to_string(d));
          // NewIndex is read right after AddItem, so the number goes to the entry just added.
          cbo->setItemData(cbo->NewIndex(), d);
        }
        ctl = cbo;
      }
      // Four columns by fifteen rows. The last control, 59, lands at 8800, 7800 and ends at 11600,
      // 8200, inside the 12000 by 9000 form.
      ctl->Move(100 + (i % 4) * 2900, 100 + (i / 4) * 550, 2800, 400);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int filas = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(10000, 1000);
  const int vueltas = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(2000, 20);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt reads QT_QPA_PLATFORM while the application is built, so the variable has to be set before
  // this line. The zero passed to setenv keeps a platform already chosen in the environment.
  QApplication app(argc, argv);
  relva::forms::ScriptedResponder cajas;  // any box is a failure of the run

  // mkdtemp overwrites the six X's in this string's own buffer, which is why it must be a
  // modifiable string ending in them.
  std::string plantilla = relva::sys::TempFolder() + "bench_pantallas_XXXXXX";
  std::string dir = ::mkdtemp(plantilla.data());
  std::string bdl = dir + "/RelvaR05.MDB";
  // Definiciones adds its rows to this copy, so the installed definitions stay as they were.
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", bdl);
  // The definitions must be complete before the managers below load from the same file.
  if (!Definiciones(bdl) || !Datos(dir + "/Datos.MDB", filas)) return 1;

  dovanic_storage::clsInterfazAlmacDAO36 definiciones, datos;
  kelt_objects::clsgestorObjetos objetos;
  kelt_sql::clsGestorConexSQL conexiones;
  kelt_screens::clsGestorPantallas pantallas;
  if (!definiciones.booConectar(bdl, false, true) || !objetos.booCargarGestorObjetos(definiciones) ||
      !conexiones.booCargarConexiones(definiciones) || !pantallas.booCargarGestorPantallas(definiciones) ||
      !datos.booConectar(dir + "/Datos.MDB", false, true))
    return 1;

  // --- the 60-field window ---
  Ventana v;
  pantallas.InicializarInterfaz(v, objetos, "F_BENCH", "C");
  kelt_objects::ValoresObjeto r;
  objetos.booCrearObjeto("BENCH", r);
  for (int i = 0; i < kCampos; ++i) {
    std::string p = "P" + std::to_string(i);
    switch (i % 6) {
      // The LL suffix makes the product 64 bits wide: field 54 needs 123456789 * 55, about 6.8
      // thousand million, beyond a 32-bit integer.
      case 0: objetos.AsignarValor("BENCH", p, Variant(Currency::FromTicks(123456789LL * (i + 1))), r); break;
      case 1: objetos.AsignarValor("BENCH", p, Variant("Texto del campo " + p), r); break;
      case 2: objetos.AsignarValor("BENCH", p, Variant(std::int32_t{1234567 + i}), r); break;
      case 3: objetos.AsignarValor("BENCH", p, Variant("05-03-2005"), r); break;
      case 4: objetos.AsignarValor("BENCH", p, Variant("S"), r); break;
      default: objetos.AsignarValor("BENCH", p, Variant(std::int32_t{i % 20}), r); break;
    }
  }
  kelt_objects::colObjetos conjunto;
  conjunto.Add(std::move(r), "BENCH");
  kelt_screens::clsInterfazPantalla& pantalla = *pantallas.Interfaz("F_BENCH");
  // This first fill, outside the clock, puts the values on the screen. It must come before the
  // loop below, which captures them for the baseline.
  if (!pantalla.booMEM_PAN(v, conjunto, objetos, "C")) return 1;
  // The baseline writes and reads the same screen texts by name, as the engine finally does.
  std::vector<std::pair<const char*, relva::forms::Value>> textos;
  // Entry k of textos belongs to the k-th control. The baseline walks Controls() in the same
  // order, so no control may be added to or removed from v in between.
  for (relva::forms::Control* c : v.Controls()) {
    relva::forms::Value x;
    const char* prop = c->TypeName() == "CheckBox" ? "Value" : c->TypeName() == "ComboBox" ? "ListIndex" : "Text";
    c->GetProperty(prop, x);
    textos.emplace_back(prop, x);
  }
  // Baseline and engine in turns, the best block of each kept: the machine's other work falls
  // on both alike.
  auto base_bloque = [&](int n) {
    auto t = Clock::now();
    for (int i = 0; i < n; ++i) {
      std::size_t k = 0;
      for (relva::forms::Control* c : v.Controls()) c->SetProperty(textos[k].first, textos[k].second), ++k;
      k = 0;
      for (relva::forms::Control* c : v.Controls()) {
        relva::forms::Value x;
        c->GetProperty(textos[k++].first, x);
      }
    }
    return Segundos(t);
  };
  bool ok = true;
  auto motor_bloque = [&](int n) {
    auto t = Clock::now();
    for (int i = 0; i < n; ++i) {
      // The call stands to the left of &&, so it still runs after an earlier failure: each block
      // does the same work, and one failure keeps ok false to the end.
      ok = pantalla.booMEM_PAN(v, conjunto, objetos, "C") && ok;
      ok = pantalla.booPAN_MEM(v, conjunto, objetos, "C") && ok;
    }
    return Segundos(t);
  };
  constexpr int kTurnos = 7;
  // Integer division: 2000 trips give 285 a turn, 1995 in all. Fewer than 7 would give 0, so at
  // least one is run.
  const int porTurno = std::max(1, vueltas / kTurnos);
  double base = 1e9, motor = 1e9;
  for (int turno = 0; turno < kTurnos; ++turno) {
    base = std::min(base, base_bloque(porTurno));
    motor = std::min(motor, motor_bloque(porTurno));
  }
  auto t0 = Clock::now();
  // Both blocks ran the same number of trips, so their times can be divided directly.
  const double ventana = motor / base;
  std::printf("window of %d fields, %d round trips a turn, best of %d turns (screen and back): engine %.1f us each, "
              "baseline (same texts by property name) %.1f us each, %.2f times (goal: within 2 times)%s\n",
              kCampos, porTurno, kTurnos, motor / porTurno * 1e6, base / porTurno * 1e6, ventana, ok ? "" : " (FAILED)");
  relva::bench::Figure("window of " + std::to_string(kCampos) + " fields, screen and back / by property name", ventana, 2);

  // --- the grid list, at a tenth and at full size ---
  relva::forms::Form w("F_LISTA_BENCH");
  w.Move(0, 0, 12000, 6000);
  auto* grid = w.Add<relva::forms::FlexGrid>("grdLista");
  grid->Move(60, 60, 11800, 5000);
  // With no fixed columns, column 0 holds data too, and the six columns match the six rows of
  // lista.
  grid->setFixedCols(0);
  grid->setCols(6);
  auto* cmd = w.Add<relva::forms::CommandButton>("cmd", 0);
  (void)cmd;
  kelt_screens::clsControladorGrid c;
  bool aTiempo = ventana < 2.0;
  if (!aTiempo) std::fprintf(stderr, "the window took 2 times its baseline or more\n");
  c.AddControlDependiente("cmd", 0);
  c.Inicializar(pantallas, conexiones, datos, objetos, w, "LISTA_BENCH", "LST_BENCH", "C", *grid);
  w.Show();
  kelt_objects::ListaTextos orden;
  orden.Add("NOMBRE");
  // By default 1000 rows and then 10000, so the printed time per row shows whether the cost grows
  // in step with the size.
  for (int n : {filas / 10, filas}) {
    kelt_objects::ListaTextos ninguno;
    c.ValoresSeleccion_RESET();
    // Limit the list by the sequence so that both sizes read the same table.
    c.RemoveCondicionConsulta("SECUENCIA");
    // Sequences run from 1 without gaps, so this condition selects exactly n rows; the check on
    // lngFilas below counts on that.
    c.AddCondicionConsulta("SECUENCIA", "<=", Variant(std::int32_t{n}), "SECUENCIA");
    double mejor = 1e9, mejorBase = 1e9;
    for (int intento = 0; intento < 3; ++intento) {
      t0 = Clock::now();
      c.CargarGrid(orden);
      mejor = std::min(mejor, Segundos(t0));
      // Baseline: the storage reads the same statement's rows; the grid takes the same lines.
      kelt_objects::colObjetos consulta;
      kelt_objects::ValoresObjeto q;
      objetos.booCrearObjeto("LST_BENCH", q);
      objetos.AsignarValor("LST_BENCH", "SECUENCIA", Variant(std::int32_t{n}), q);
      consulta.Add(std::move(q), "LST_BENCH");
      // The condition holds just the field and the operator; the limit n travels in the LST_BENCH
      // object placed in consulta.
      kelt_sql::ListaCondiciones condiciones;
      kelt_sql::Condicion cond;
      cond.Add(Variant("SECUENCIA"), "CAMPO");
      cond.Add(Variant("<="), "OPERADOR");
      condiciones.Add(std::move(cond));
      std::vector<std::string> lineas;
      // The lines are copied from what the controller has just shown, so CargarGrid must run
      // first. Row 0 is the heading and is skipped. The copying stays outside the baseline's
      // clock.
      for (int f = 1; f <= grid->Rows() - 1; ++f) {
        std::string l;
        for (int col = 0; col < 6; ++col) l += (col ? "\t" : "") + grid->TextMatrix(f, col);
        lineas.push_back(std::move(l));
      }
      t0 = Clock::now();
      kelt_objects::SentenciaSQL sql;
      conexiones.booGenerarCONSULTA("LISTA_BENCH", consulta, orden, condiciones, objetos, sql);
      kelt_objects::Filas leidas;
      datos.booRecuperarDatosSQL(sql, leidas);
      // The grid is cut to the heading and one spare row, the lines go in at row 1, and the spare
      // row, pushed to the end, is removed. With 1000 lines that makes 2 + 1000 - 1 = 1001 rows.
      grid->setRows(2);
      grid->AddItems(lineas, 1);
      grid->RemoveItem(grid->Rows() - 1);
      mejorBase = std::min(mejorBase, Segundos(t0));
    }
    std::printf("grid of %d rows: controller %.1f ms (%.2f us a row), baseline (same query read, same lines "
                "put in) %.1f ms, %.2f times; %d rows shown\n",
                n, mejor * 1e3, mejor / n * 1e6, mejorBase * 1e3, mejor / mejorBase, c.lngFilas());
    ok = c.lngFilas() == n && ok;
    // Judged by the best of the three loads, and just from 10,000 rows up: in a default run the
    // pass of 1000 rows is shown but not held to the 100 ms.
    if (n >= 10000 && mejor >= 0.1) aTiempo = false;
  }
  for (const auto& k : cajas.calls()) std::fprintf(stderr, "box: [%s] %s\n", k.title.c_str(), k.prompt.c_str());
  fs::remove_all(dir);
  if (!aTiempo && !relva::bench::Smoke()) std::fprintf(stderr, "a goal was missed\n");
  // The whole && chain is the condition of the ?: operator. A smoke run waives the time goals, but
  // a failed transfer, a wrong row count or a message box still gives exit code 1.
  return ok && cajas.calls().empty() && (aTiempo || relva::bench::Smoke()) ? 0 : 1;
}
