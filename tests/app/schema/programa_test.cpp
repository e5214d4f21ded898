// The three doors through which a database of another design comes in: the start of the program,
// a restored backup and the previous year's data. An older design comes up to the current one
// first; a newer one is refused with its reason and changes nothing.

#include <QTimer>

#include "comun.h"
#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/bd_anterior.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/recuperacion.h"
#include "relva_shell/relva_main.h"

// Restauracion::SetUp calls this to register the backup component before it starts the program.
void relva_registrar_backup(relva::Componentes& c);

namespace {

using namespace prueba_diseno;
namespace rf = relva::forms;
using rf::ScriptedDialogs;
using rf::ScriptedResponder;

// Queues the answer to the welcome window, so it must be called before relva::Main(), which shows
// that window while it runs. The ASSERT leaves just the handler, not the test: a window of another
// name is reported and its button is not pressed.
void CerrarBienvenida(ScriptedDialogs& d) {
  d.pushModal([](rf::Form& f) {
    ASSERT_EQ(f.Name(), "F_ESCUDO");
    f.FindAs<rf::CommandButton>("cmd")->Press();
  });
}

// The call must be qualified: this function hides the one of the same name that the
// using-directive brings in. A database that cannot be opened is reported, but the function still
// goes on to read it, as ASSERT is not available where a value is returned.
std::vector<std::string> Filas(const std::string& ruta) {
  relva::db::Database bd;
  EXPECT_TRUE(bd.open(ruta, false, true)) << bd.lastError().description;
  return prueba_diseno::Filas(bd);
}

class Puertas : public ::testing::Test {
 protected:
  // The components are one object for the whole program. Clearing it before and after keeps what
  // one test registers, such as the backup in Restauracion, from reaching the next.
  void SetUp() override { relva::ComponentesPrograma() = relva::Componentes(); }
  void TearDown() override { relva::ComponentesPrograma() = relva::Componentes(); }
  // A database of the current design holding the rows, to compare with.
  std::string Referencia(const std::string& nombre = "referencia.MDB") {
    const std::string ruta = e_.R(nombre);
    // Overwriting lets a test ask for the same name again and get a fresh file, where a plain
    // copy_file would throw.
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta, fs::copy_options::overwrite_existing);
    Ejecutar(ruta, Datos());
    return ruta;
  }
  // The same rows as in Referencia, put into an empty database of the older design. Once brought
  // up, its rows can therefore be compared one to one with those of a Referencia file.
  std::string Vieja(int diseno, const std::string& nombre) {
    const std::string ruta = e_.R(nombre);
    Crear(ruta, Fixture(diseno));
    Ejecutar(ruta, Datos());
    return ruta;
  }
  prueba::Entorno e_;
};

TEST_F(Puertas, TheProgramStartsOnAWorkDatabaseOfEveryShippedDesignBroughtUpFirst) {
  e_.YaInstalado();
  const std::string trabajo = e_.P("RelvaW05.MDB");
  // Read once from a database that needed no change; all the designs in the loop must end with
  // these same rows.
  const std::vector<std::string> filas = Filas(Referencia());
  // The turn after the last older design uses a database of the current one, which must come
  // through the start with its rows unchanged.
  for (int d = 1; d <= kDisenosAnteriores + 1; ++d) {
    SCOPED_TRACE("design " + std::to_string(d));
    // copy_file throws if its target exists, so the file of the turn before, or the installed one,
    // goes first.
    fs::remove(trabajo);
    if (d > kDisenosAnteriores)
      fs::copy_file(Referencia("actual.MDB"), trabajo);
    else
      fs::copy_file(Vieja(d, "vieja" + std::to_string(d) + ".MDB"), trabajo);
    {
      ScriptedResponder cajas;
      ScriptedDialogs dialogos;
      CerrarBienvenida(dialogos);
      ASSERT_TRUE(relva::Main());
      // Bringing a database up to date is silent: the user is asked and told nothing.
      EXPECT_TRUE(cajas.calls().empty());
    }
    // The program has to be closed before its database is examined here and removed by the next
    // turn.
    relva::VentanaPrincipal()->Unload();
    EXPECT_EQ(VersionSqlite3(trabajo), std::to_string(relva::kDisenoEscritura));
    EXPECT_EQ(Filas(trabajo), filas);
  }
}

TEST_F(Puertas, AForeignWorkDatabaseStopsTheStartAndIsLeftAsItWas) {
  e_.YaInstalado();
  const std::string trabajo = e_.P("RelvaW05.MDB");
  for (const Ajena& a : Ajenas()) {
    SCOPED_TRACE(a.que);
    fs::remove(trabajo);
    HacerAjena(trabajo, a);
    // Taken once the foreign file is complete and before the start, so any write by the program
    // shows as a difference.
    const std::string md5 = Md5(trabajo);
    ScriptedResponder cajas;
    // No welcome window is scripted, because the start must stop before reaching it.
    ScriptedDialogs dialogos;
    EXPECT_FALSE(relva::Main());
    // First the reason, then the general notice that the start failed. ASSERT, since the lines
    // below index both boxes.
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[0].prompt, "'" + trabajo + "' no es una base de datos de este programa.");
    EXPECT_EQ(cajas.calls()[1].prompt,
              "No se pudo iniciar correctamente la carga de la aplicación 'Retenciones e ingresos a cuenta-2005'.");
    EXPECT_EQ(relva::VentanaPrincipal(), nullptr);
    EXPECT_EQ(Md5(trabajo), md5);
  }
}

TEST_F(Puertas, AWorkDatabaseOfANewerDesignStopsTheStartWithItsReason) {
  e_.YaInstalado();
  const std::string trabajo = e_.P("RelvaW05.MDB");
  // Just the version number is raised, well above kDisenoEscritura; tables and rows stay those of
  // the installed database. The refusal must therefore come from the number alone, and the message
  // quotes it.
  Ejecutar(trabajo, {"PRAGMA user_version = 99"});
  const std::string md5 = Md5(trabajo);
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  EXPECT_FALSE(relva::Main());
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos '" + trabajo + "' es de un diseño más reciente (99) que el de este "
                                         "programa (" + std::to_string(relva::kDisenoEscritura) +
                                         "): no se puede abrir con esta versión del programa.");
  EXPECT_EQ(cajas.calls()[1].prompt,
            "No se pudo iniciar correctamente la carga de la aplicación 'Retenciones e ingresos a cuenta-2005'.");
  EXPECT_EQ(relva::VentanaPrincipal(), nullptr);
  EXPECT_EQ(Md5(trabajo), md5);
}

TEST_F(Puertas, ThePreviousYearsDataOfEveryShippedDesignComeAsFromADatabaseOfThisOne) {
  // The same previous year's rows in any design give the same copy as in the current design.
  auto recuperar = [&](const std::string& anterior, const std::string& destino) {
    // A fresh database for each call, so `destino` must be a name not yet used: copy_file would
    // throw on an existing one.
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
    ScriptedResponder cajas;
    EXPECT_TRUE(relva::booRecuperarDatos(anterior, destino, true, "C"));
    EXPECT_TRUE(cajas.calls().empty());
    return Filas(destino);
  };
  const std::string actual = Referencia();
  // Drawn first, because `actual` is itself marked as design 99 at the end of this test and would
  // then be refused.
  const std::vector<std::string> esperadas = recuperar(actual, e_.R("desde_actual.MDB"));
  for (int d = 1; d <= kDisenosAnteriores; ++d) {
    SCOPED_TRACE("design " + std::to_string(d));
    const std::string antigua = Vieja(d, "RelvaW04_" + std::to_string(d) + ".MDB");
    // Taken before the recovery. An older design has to be brought up before it is copied, and
    // this shows that the work is not done on the user's own file.
    const std::string md5 = Md5(antigua);
    const std::string destino = e_.R("desde_" + std::to_string(d) + ".MDB");
    EXPECT_EQ(recuperar(antigua, destino), esperadas);
    EXPECT_EQ(NumerosErroneos(destino), "");
    EXPECT_EQ(Md5(antigua), md5) << "the previous database is only read";
  }
  // rfind with position 0 looks for the prefix at the start of the name alone: it gives 0 for a
  // file called relva_diseno_…, and npos for the others, which is what is expected here.
  for (const auto& f : fs::directory_iterator(e_.tmp))
    EXPECT_EQ(f.path().filename().string().rfind("relva_diseno_", 0), std::string::npos) << f.path() << " left behind";
  // One of a newer design brings nothing.
  Ejecutar(actual, {"PRAGMA user_version = 99"});
  const std::string destino = e_.R("destino.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
  const std::string md5Destino = Md5(destino);
  ScriptedResponder cajas;
  // Called with "E" where the calls above pass "C", so the reason is expected in Basque.
  EXPECT_FALSE(relva::booRecuperarDatos(actual, destino, true, "E"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("diseinu berriagokoa da (99)"), std::string::npos) << cajas.calls()[0].prompt;
  EXPECT_EQ(Md5(destino), md5Destino);
}

TEST_F(Puertas, AForeignPreviousYearsDatabaseBringsNothingAndBothAreLeftAsTheyWere) {
  const std::string destino = e_.R("destino.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
  // One destination serves all the turns. As its sum is taken before the first, a change made by
  // any refused recovery would also show in the turns after it.
  const std::string md5Destino = Md5(destino);
  int n = 0;
  for (const Ajena& a : Ajenas()) {
    SCOPED_TRACE(a.que);
    const std::string anterior = e_.R("ajena" + std::to_string(++n) + ".MDB");
    HacerAjena(anterior, a);
    const std::string md5 = Md5(anterior);
    ScriptedResponder cajas;
    EXPECT_FALSE(relva::booRecuperarDatos(anterior, destino, true, "C"));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "'" + anterior + "' no es una base de datos de este programa.");
    EXPECT_EQ(Md5(anterior), md5);
    EXPECT_EQ(Md5(destino), md5Destino);
  }
}

TEST_F(Puertas, APreviousYearsDatabaseOnAReadOnlyDiscIsFoundAndRecoveredByAnOrdinaryUser) {
  // The rows to expect come from a recovery without restrictions, made before any permission is
  // changed.
  const std::vector<std::string> esperadas = [&] {
    const std::string destino = e_.R("desde_actual.MDB");
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
    EXPECT_TRUE(relva::booRecuperarDatos(Referencia(), destino, true, "C"));
    return Filas(destino);
  }();
  // The disc: the file and its folder read-only, the file of an earlier design.
  fs::create_directory(e_.R("disco"));
  const std::string anterior = Vieja(9, "disco/RelvaW04.MDB");
  // Done while the folder can still be written to: once its mode is 0555, an ordinary user could
  // no longer delete anything in it.
  fs::remove(anterior + ".lck");
  ::chmod(anterior.c_str(), 0444);
  ::chmod(e_.R("disco").c_str(), 0555);
  const std::string md5 = Md5(anterior);
  // The user's own folders, and this year's database in them.
  const fs::path usuario = e_.R("usuario");
  fs::create_directories(usuario / "tmp");
  const std::string destino = (usuario / "RelvaW05.MDB").string();
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
  AbrirAlUsuario(e_.raiz, false);
  // The flag is true just for the user's own places; the root above them was opened with false.
  for (const fs::path& p : {usuario, usuario / "tmp", fs::path(destino)}) AbrirAlUsuario(p, true);
  // The outcome comes back as text and is checked outside the block. The text of any box is added
  // after the verdict, so a recovery that worked but showed a message would also differ from
  // "found; recovered".
  const std::string visto = ComoUsuario([&] {
    ::setenv("TMPDIR", (usuario / "tmp").c_str(), 1);
    ScriptedResponder cajas;
    std::string r = relva::booEsBDAnterior(anterior) ? "found" : "not found";
    r += relva::booRecuperarDatos(anterior, destino, true, "C") ? "; recovered" : "; refused";
    for (const auto& c : cajas.calls()) r += "; " + c.prompt;
    return r;
  });
  EXPECT_EQ(visto, "found; recovered");
  EXPECT_EQ(Filas(destino), esperadas);
  EXPECT_EQ(Md5(anterior), md5);
  // TMPDIR pointed here during the recovery, so a working copy not removed would be found in this
  // folder.
  EXPECT_TRUE(fs::is_empty(usuario / "tmp")) << "the private copy goes with the recovery";
  ::chmod(e_.R("disco").c_str(), 0755);
}

TEST_F(Puertas, APreviousYearsDatabaseLeftWithAJournalIsRecoveredFromACopyRolledBack) {
  // Its program was stopped while writing it: what it had committed comes, its journal stays.
  const std::string anterior = Referencia("RelvaW04.MDB");
  // Leaves a "-journal" file beside the database, the mark of a write that was never finished.
  DejarDiario(anterior);
  const std::string md5 = Md5(anterior), md5Diario = Md5(anterior + "-journal");
  // `testigo` receives the same rows from a database without a journal. If the unfinished write
  // had come across, `destino` would differ from it.
  const std::string destino = e_.R("destino.MDB"), testigo = e_.R("testigo.MDB");
  for (const std::string& d : {destino, testigo}) fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", d);
  ScriptedResponder cajas;
  EXPECT_TRUE(relva::booEsBDAnterior(anterior));
  EXPECT_TRUE(relva::booRecuperarDatos(anterior, destino, true, "C"));
  // The streamed part is evaluated only when the check fails, and then there is at least one box,
  // so reading calls()[0] is valid.
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  EXPECT_EQ(Md5(anterior), md5);
  // Both sums are needed: rolling the journal back in place would change the database, and would
  // also remove or empty the journal.
  EXPECT_EQ(Md5(anterior + "-journal"), md5Diario);
  EXPECT_TRUE(relva::booRecuperarDatos(Referencia(), testigo, true, "C"));
  EXPECT_EQ(Filas(destino), Filas(testigo));
}

// The first column of a query's rows on a database file.
std::vector<std::string> Columna(const std::string& ruta, const std::string& consulta) {
  relva::db::Database bd;
  EXPECT_TRUE(bd.open(ruta, false, true));
  relva::db::Recordset rs;
  EXPECT_TRUE(bd.openRecordset(consulta, rs)) << bd.lastError().description;
  std::vector<std::string> v;
  // A query with several columns loses all but the first, which is why the callers join their
  // columns into one text.
  for (const auto& r : rs.rows()) v.push_back(r[0].text());
  return v;
}

// The schema of a database file as sqlite_master holds it, each object's text as stored, and the
// query planner's figures.
std::vector<std::string> Maestro(const std::string& ruta) {
  // COALESCE is needed because indexes that SQLite makes itself have a NULL sql, and joining NULL
  // would turn the whole text into NULL. The rootpage is left out, as an index made again may lie
  // on another page. ORDER BY 1 sorts both halves together, so the order of creation does not
  // matter.
  return Columna(ruta, "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || COALESCE(sql, '') FROM sqlite_master "
                       "UNION ALL SELECT 'stat ' || idx || ' ' || stat FROM sqlite_stat1 ORDER BY 1");
}

// The rows of the persons, declarants, recipients and presenter.
std::vector<std::string> Cuenta(const std::string& ruta) {
  // One row with the four counts in one text, such as "7005 2 7005 1".
  return Columna(ruta, "SELECT (SELECT COUNT(*) FROM PERSONAS) || ' ' || (SELECT COUNT(*) FROM DECLARANTE) || ' ' || "
                       "(SELECT COUNT(*) FROM PERCEPTOR) || ' ' || (SELECT COUNT(*) FROM PRESENTADOR)");
}

TEST_F(Puertas, ARecoveryMakesTheListsIndexesAgainAndOneStoppedOrFailedMidwayKeepsThemAndNoRow) {
  // A previous year of 7,000 recipients, every third represented, under two declarants.
  const std::string anterior = Referencia("RelvaW04.MDB");
  // For I = 6 the recipient is '00000006X' under 'B00000000', with COD_REPRESENTADO 1, number 106,
  // name 'REPRESENTADO 6', MODALIDAD 1, base 6, rate 6 and withholding 0.6. Odd numbers go to
  // 'C00000000', and those not divisible by three have COD_REPRESENTADO 0 and no represented name.
  // The persons go in first, with the same NIFs.
  Ejecutar(anterior, {"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 7000) "
                      "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) SELECT printf('%08dX', I), 'PERSONA ' || I, 48, "
                      "'BIZKAIA' FROM N",
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 7000) "
                      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                      "MODALIDAD, BASERET, PORCRET, RETINGR) SELECT CASE WHEN I % 2 = 0 THEN 'B00000000' ELSE 'C00000000' END, "
                      "printf('%08dX', I), I % 3 = 0, 100 + I, CASE WHEN I % 3 = 0 THEN 'REPRESENTADO ' || I END, 1 + I % 2, "
                      "I, I % 40, I / 10.0 FROM N"});
  const std::string nueva = (fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB").string();
  // The schema and planner figures of the installed database, untouched: the state in which all
  // the cases must leave theirs, the stopped and failed ones included.
  const std::vector<std::string> maestro = Maestro(nueva);
  struct Caso {
    const char* que;
    // The progress's answer: false stops the copy.
    std::function<bool(relva::FaseRecuperacion, std::int64_t hechas, std::int64_t total)> avance;
    bool falla;  // this year's database holds a recipient of the previous year's number 5100
    // What booRecuperarDatos must return. It also decides which rows are expected afterwards: the
    // previous year's, or those there before the call.
    bool sale;
  };
  // Counted by the third case through its reference capture, and checked after the loop.
  int indices = 0;
  const std::vector<Caso> casos = {
      {"whole", [](relva::FaseRecuperacion, std::int64_t, std::int64_t) { return true; }, false, true},
      {"stopped halfway through the recipients",
       [](relva::FaseRecuperacion f, std::int64_t h, std::int64_t t) {
         // False from the first report past half, with part of the recipients already copied. With
         // a total of 7,000, that is a report above 3,500.
         return !(f == relva::FaseRecuperacion::Perceptores && h > t / 2);
       },
       false, false},
      {"stopped while the indexes are made again",
       [&](relva::FaseRecuperacion f, std::int64_t h, std::int64_t t) {
         // The count goes up only if the two conditions before it hold, as && stops at the first
         // false one. The first two reports of the finished provinces phase are answered true and
         // the third false, so the copy is stopped with the indexes partly made.
         return !(f == relva::FaseRecuperacion::Provincias && h >= t && ++indices == 3);
       },
       false, false},
      {"a recipient refused halfway", [](relva::FaseRecuperacion, std::int64_t, std::int64_t) { return true; }, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string destino = e_.R(std::string("destino ") + c.que + ".MDB");
    fs::copy_file(nueva, destino);
    // The previous year's recipient with I = 5000 has the number 100 + 5000 = 5100, the one stored
    // here. The clash thus comes after thousands of rows have gone in, and those must be undone.
    if (c.falla)
      Ejecutar(destino, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('Z0000000Z', 'DE ESTE AÑO')",
                         "INSERT INTO DECLARANTE (NIF) VALUES ('Z0000000Z')",
                         "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('Z0000000Z', 'Z0000000Z', 5100)"});
    // Counted after the clashing rows are added, so a failed copy is expected to keep them: they
    // belong to this year.
    const std::vector<std::string> antes = Cuenta(destino);
    ScriptedResponder cajas;
    EXPECT_EQ(relva::booRecuperarDatos(anterior, destino, true, "C", c.avance), c.sale);
    // A refused row is explained in one box. A stop asked for through the progress is the caller's
    // own wish and shows none.
    EXPECT_EQ(cajas.calls().size(), c.falla ? 1u : 0u);
    EXPECT_EQ(Maestro(destino), maestro) << "the lists' indexes and their figures, as in a new database";
    // 7005 is the 7,000 added above and five more. After a stop or failure the counts must be the
    // earlier ones, with no partial copy.
    EXPECT_EQ(Cuenta(destino), c.sale ? std::vector<std::string>{"7005 2 7005 1"} : antes);
    relva::db::Database bd;
    ASSERT_TRUE(bd.open(destino, false, true));
    relva::db::Recordset rs;
    // Equal schema texts do not prove that the indexes match their tables. SQLite's own check does
    // compare them, and answers with the single row "ok" when it finds nothing wrong.
    ASSERT_TRUE(bd.openRecordset("PRAGMA integrity_check", rs));
    EXPECT_EQ(rs.field(std::size_t{0}).text(), "ok");
  }
  // Exactly 3 also shows that the progress was not asked again once it had answered false.
  EXPECT_EQ(indices, 3) << "the indexes were made again one by one, the progress told between them";
}

// Runs the action once the restore's contents window (shown without the modal flag) is open.
struct AlAbrirInforme {
  // The window is not modal, so ScriptedDialogs cannot answer it. A timer looks for it every 5 ms
  // while the menu command runs its event loop. The handler keeps its own copy of `accion` but
  // refers to this object, which must therefore stay alive until the command returns.
  explicit AlAbrirInforme(std::function<void(rf::Form&)> accion) {
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [this, accion] {
      for (rf::Form* f : rf::Forms())
        if (f->Name() == "F_INFORME_CS" && f->Loaded()) {
          // Stopped before the action, which may run the event loop again: another tick would act
          // twice on the same window. The return after it matters too, as the action can close the
          // form and change the list being walked.
          t.stop();
          accion(*f);
          return;
        }
    });
    t.start();
  }
  QTimer t;
};

class Restauracion : public Puertas {
 protected:
  // The program started on this year's work database, which `actual` keeps a copy of.
  void SetUp() override {
    // The base goes first because it clears the components; the backup registered below would
    // otherwise be lost. That registration in turn comes before Main.
    Puertas::SetUp();
    e_.YaInstalado();
    relva_registrar_backup(relva::ComponentesPrograma());
    ScriptedDialogs d;
    CerrarBienvenida(d);
    ASSERT_TRUE(relva::Main());
    trabajo = relva::Globales().strCarpetaTrabajo + "/RelvaW05.MDB";
    actual = e_.R("actual.MDB");
    // Copied before any test replaces the work database, so Copia can put back the state just
    // after the start.
    fs::copy_file(trabajo, actual);
    copias = e_.R("copias");
    fs::create_directories(copias);
  }
  void TearDown() override {
    // If the start failed in SetUp there is no window to unload. Where there is one, it is closed
    // while the components are still registered, since the base's TearDown clears them.
    if (relva::VentanaPrincipal()) relva::VentanaPrincipal()->Unload();
    Puertas::TearDown();
  }
  // A backup made of the work database `bd`, with this year's in place again afterwards.
  void Copia(const std::string& bd, const std::string& nombre) {
    // The program holds the work database open, so it is closed before another file takes its
    // place under the same path.
    relva::Globales().objBDEscritura->CerrarBD();
    fs::remove(trabajo);
    fs::copy_file(bd, trabajo);
    {
      ScriptedDialogs d;
      // Queued before the menu command, which shows the dialog and returns once the backup is
      // done. The captured references are still valid then.
      d.pushModal([&](rf::Form& f) {
        f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
        f.FindAs<rf::TextBox>("txtArchivo")->setText(nombre);
        f.FindAs<rf::CommandButton>("cmd", 0)->Press();
      });
      ScriptedResponder cajas({rf::vbOK});
      relva::VentanaPrincipal()->Menu("MnuHacerCopia")->Choose();
    }
    // A failed ASSERT returns from Copia alone: the caller goes on, and the work database is still
    // `bd`.
    ASSERT_TRUE(fs::exists(copias + "/" + nombre + ".QRM"));
    // Closed once more, as the backup command has just worked on this path and the file is about
    // to be swapped back.
    relva::Globales().objBDEscritura->CerrarBD();
    fs::remove(trabajo);
    fs::copy_file(actual, trabajo);
  }
  // The backup restored, its contents accepted; the boxes it showed.
  std::vector<std::string> Restaurar(const std::string& nombre, std::vector<int> respuestas) {
    ScriptedDialogs d;
    d.pushModal([&](rf::Form& f) {
      f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
      EXPECT_TRUE(f.FindAs<rf::FileList>("Archivo")->setFileName(nombre + ".QRM"));
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    // Must exist before the menu command is chosen, because the contents window opens and has to
    // be accepted while that command is still running.
    AlAbrirInforme acepta([](rf::Form& f) { f.FindAs<rf::CommandButton>("Cmd", 0)->Press(); });
    // The answers are used in the order in which the boxes appear, so their order in `respuestas`
    // matters.
    ScriptedResponder cajas(respuestas);
    relva::VentanaPrincipal()->Menu("MnuRecuperarCopia")->Choose();
    // The texts are copied out because the responder that holds them ends with this function.
    std::vector<std::string> textos;
    for (const auto& c : cajas.calls()) textos.push_back(c.prompt);
    return textos;
  }
  std::string trabajo, actual, copias;
};

TEST_F(Restauracion, ABackupOfEveryShippedDesignIsBroughtUpBeforeItReplacesTheWorkDatabase) {
  const std::vector<std::string> filas = Filas(Referencia());
  for (int d = 1; d <= kDisenosAnteriores + 1; ++d) {
    SCOPED_TRACE("design " + std::to_string(d));
    const std::string nombre = "antigua" + std::to_string(d);
    // The last turn backs up a database that is already of the current design. The older ones are
    // stored in the backup as they are, so it falls to the restore to bring them up.
    Copia(d > kDisenosAnteriores ? Referencia("actual_con_filas.MDB") : Vieja(d, nombre + ".MDB"), nombre);
    const std::vector<std::string> cajas = Restaurar(nombre, {rf::vbYes, rf::vbOK});
    // Two boxes in all, the question and the final notice: bringing the backup up to date adds
    // none of its own.
    ASSERT_EQ(cajas.size(), 2u);
    EXPECT_EQ(cajas[1], "Los datos de la copia de seguridad se han recuperado correctamente.");
    EXPECT_EQ(VersionSqlite3(trabajo), std::to_string(relva::kDisenoEscritura));
    EXPECT_EQ(Filas(trabajo), filas);
    EXPECT_EQ(NumerosErroneos(trabajo), "");
  }
}

TEST_F(Restauracion, ABackupOfAForeignDatabaseIsRefusedAndTheWorkDatabaseLeftAsItWas) {
  int n = 0;
  for (const Ajena& a : Ajenas()) {
    SCOPED_TRACE(a.que);
    const std::string nombre = "ajena" + std::to_string(++n);
    HacerAjena(e_.R(nombre + ".MDB"), a);
    Copia(e_.R(nombre + ".MDB"), nombre);
    // Taken after Copia, which swaps the work database twice, so it describes the file as the
    // restore finds it.
    const std::string md5 = Md5(trabajo);
    // One answer more than a successful restore needs, for the additional box a refusal may show.
    const std::vector<std::string> cajas = Restaurar(nombre, {rf::vbYes, rf::vbOK, rf::vbOK});
    // Joined into one text, so the reason is found whichever box carries it; the two kinds of
    // refusal come from different steps.
    std::string todas;
    for (const std::string& c : cajas) todas += c + "\n";
    // Another program's file, without the backup contents' views, is refused by the restore's
    // own look at its contents; a file with them, by its design.
    const std::string motivo = a.diseno < 0 ? "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"
                                            : "' no es una base de datos de este programa.";
    EXPECT_NE(todas.find(motivo), std::string::npos) << todas;
    // The reason alone is not enough: the success notice must also be absent, as a restore could
    // complain and still carry on.
    EXPECT_EQ(todas.find("se han recuperado correctamente"), std::string::npos) << todas;
    EXPECT_EQ(Md5(trabajo), md5);
  }
}

}  // namespace
