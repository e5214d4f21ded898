// The write database's design: every design the project has shipped is told by what it holds and
// comes up to the current one with its rows, as a new database holding the same rows; a failed or
// interrupted upgrade leaves the file as it was; a newer design and a foreign file are refused.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <thread>

#include "comun.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_schema/diseno_bd.h"

namespace {

using namespace prueba_diseno;
using relva::db::Database;
using relva::forms::ScriptedResponder;

// A temporary folder that lives as long as the object. The tests declare it before the databases
// they open in it, so those close before it is removed. A forked child that leaves through _exit
// or is killed runs no destructor, and so can't remove the folder its parent is still using.
class Carpeta {
 public:
  Carpeta() {
    char plantilla[] = "/tmp/relva_diseno_XXXXXX";
    ruta_ = ::mkdtemp(plantilla);
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta_, ec);
  }
  // An empty name gives the folder itself, which is how its permissions are changed further down.
  std::string F(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  fs::path ruta_;
};

// A copy of the shipped empty database holding the rows.
std::string Nueva(const Carpeta& c, const std::string& nombre = "nueva.MDB") {
  const std::string ruta = c.F(nombre);
  // copy_file throws when the target exists, so a name serves once in each folder.
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta);
  // The rows go in as statements run against the current design, so whatever that design derives
  // from them is already in the file the upgraded ones are compared with.
  Ejecutar(ruta, Datos());
  return ruta;
}

TEST(Diseno, TheShippedDatabaseCarriesTheCurrentDesign) {
  const std::string ruta = (fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB").string();
  // The header's number and the design told from the tables are checked apart, because a file can
  // carry a number its tables don't match; the last entry of Ajenas() is such a file.
  EXPECT_EQ(VersionSqlite3(ruta), std::to_string(relva::kDisenoEscritura));
  Database bd;
  ASSERT_TRUE(bd.open(ruta, false, true));
  EXPECT_EQ(relva::intDisenoEscritura(bd), relva::kDisenoEscritura) << "the shipped designs' tables lack this one's";
}

TEST(Diseno, EveryEarlierDesignIsToldByWhatItHoldsAndComesUpAsANewDatabaseWithTheSameRows) {
  Carpeta c;
  Database nueva;
  ASSERT_TRUE(nueva.open(Nueva(c), false, true));
  // The reference is read once, before the loop: every upgraded design has to end with this same
  // schema and these same rows, whichever it started from.
  const std::vector<std::string> esquema = Esquema(nueva), filas = Filas(nueva);
  // Without rows here, an upgrade that lost everything would compare equal.
  ASSERT_FALSE(filas.empty());
  for (int d = 1; d <= kDisenosAnteriores; ++d) {
    SCOPED_TRACE("design " + std::to_string(d));
    const std::string ruta = c.F("diseno" + std::to_string(d) + ".MDB");
    Crear(ruta, Fixture(d));
    Ejecutar(ruta, Datos());
    // The files made before the design was written in them carry none.
    ASSERT_EQ(VersionSqlite3(ruta), d <= 10 ? "0" : std::to_string(d));
    {
      // The block closes the connection before the sqlite3 tool and md5sum read the file from
      // outside.
      Database bd;
      ASSERT_TRUE(bd.open(ruta, false, false));
      EXPECT_EQ(relva::intDisenoEscritura(bd), d);
      // Stands in for the message boxes while it lives and records them; an upgrade that succeeds
      // must show none.
      ScriptedResponder cajas;
      ASSERT_TRUE(relva::booActualizarDisenoEscritura(bd, "C"));
      EXPECT_TRUE(cajas.calls().empty());
      EXPECT_EQ(relva::intDisenoEscritura(bd), relva::kDisenoEscritura);
      // Esquema compares definitions without comments, blanks or letter case, so a table rebuilt
      // with another layout of its text still matches.
      EXPECT_EQ(Esquema(bd), esquema);
      EXPECT_EQ(Filas(bd), filas);
      relva::db::Recordset rs;
      ASSERT_TRUE(bd.openRecordset("PRAGMA integrity_check", rs));
      EXPECT_EQ(rs.field(std::size_t{0}).text(), "ok");
      // SQLite keeps this setting per connection, so it has to be asked of the connection that ran
      // the upgrade; a new one would only show its own.
      ASSERT_TRUE(bd.openRecordset("PRAGMA foreign_keys", rs));
      EXPECT_EQ(rs.field(std::size_t{0}).integer(), 1) << "the foreign keys are checked again afterwards";
    }
    EXPECT_EQ(VersionSqlite3(ruta), std::to_string(relva::kDisenoEscritura));
    // A second opening finds nothing to do and writes nothing.
    const std::string md5 = Md5(ruta);
    // Calls the overload that takes a path. An unchanged checksum shows that not even the header
    // was rewritten.
    ASSERT_TRUE(relva::booActualizarDisenoEscritura(ruta, "C"));
    EXPECT_EQ(Md5(ruta), md5);
  }
}

TEST(Diseno, ARowTheCurrentDesignRefusesFailsTheUpgradeAndLeavesTheFileAsItWas) {
  // Two persons whose NIFs differ only in the case of an accented letter: apart when texts compared
  // without accents folded, one key in the Spanish comparison.
  Carpeta c;
  const std::string ruta = c.F("viejo.MDB");
  Crear(ruta, Fixture(2));
  Ejecutar(ruta, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('Á0000001', 'UNO'), ('á0000001', 'DOS')"});
  const std::string md5 = Md5(ruta);
  // Both languages run on the same file: the second attempt meets the same refusal only because
  // the first one left the file untouched.
  for (const char* idioma : {"C", "E"}) {
    ScriptedResponder cajas;
    EXPECT_FALSE(relva::booActualizarDisenoEscritura(ruta, idioma));
    // Fatal, because the box is indexed just below.
    ASSERT_EQ(cajas.calls().size(), 1u);
    const std::string& texto = cajas.calls()[0].prompt;
    if (std::string(idioma) == "C") {
      EXPECT_EQ(cajas.calls()[0].title, "Diseño de la base de datos");
      // rfind from position 0 yields 0 only when the text begins with the phrase. Beginning and
      // end are pinned, while the reason between them is left open.
      EXPECT_EQ(texto.rfind("No se ha podido actualizar la base de datos '" + ruta + "' del diseño 2 al " +
                                std::to_string(relva::kDisenoEscritura) + ":\r\n",
                            0),
                0u)
          << texto;
      EXPECT_NE(texto.find("\r\nLa base de datos queda como estaba."), std::string::npos) << texto;
    } else {
      EXPECT_EQ(cajas.calls()[0].title, "Datu-basearen diseinua");
      EXPECT_NE(texto.find("Datu-basea lehen zegoen bezala geratzen da."), std::string::npos) << texto;
    }
    EXPECT_EQ(Md5(ruta), md5);
  }
  Database bd;
  ASSERT_TRUE(bd.open(ruta, false, true));
  EXPECT_EQ(relva::intDisenoEscritura(bd), 2);
}

TEST(Diseno, AnUpgradeStoppedHalfwayLeavesTheFileAsItWas) {
  Carpeta c;
  const std::string ruta = c.F("grande.MDB");
  Crear(ruta, Fixture(3));
  {
    Database bd;
    ASSERT_TRUE(bd.open(ruta, false, false));
    relva::db::Transaction tr(bd);
    // The 60000 recipients make the upgrade long enough to be caught between its first write to
    // the file and its commit. 7919 shares no factor with 60000, so i * 7919 % 60000 gives each
    // number from 0 to 59999 once, out of order: 1 gives 7919, 2 gives 15838 and 8 gives 3352. The
    // names are therefore distinct and not stored already sorted.
    Ejecutar(bd, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B00000000', 'EMPRESA GRANDE, SA')",
                  "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B00000000', 2005)",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                  "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) SELECT printf('%08dA', i), printf('PERSONA %06d', "
                  "(i * 7919) % 60000), 'BIZKAIA' FROM n",
                  "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET) "
                  "SELECT 'B00000000', NIF, rowid, rowid * 1.5 FROM PERSONAS WHERE NIF <> 'B00000000'"});
    ASSERT_TRUE(tr.commit());
  }
  // Taken once the block above has closed its connection, so it covers the committed rows.
  const std::string md5 = Md5(ruta);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  // The child opens its own connection after the fork, since an SQLite connection must not be
  // carried across one. It leaves through _exit on every path, so it never returns into the test
  // runner.
  if (hijo == 0) {
    // The killed upgrade's own temporaries stay in the test's folder, and go with it.
    const std::string temporal = c.F("tmp");
    if (::mkdir(temporal.c_str(), 0700) != 0 || ::setenv("TMPDIR", temporal.c_str(), 1) != 0) ::_exit(2);
    Database bd;
    if (!bd.open(ruta, false, false)) ::_exit(2);
    relva::OpcionesDiseno o;
    // A threshold of 2^40 rows, far above the 60000 recipients, keeps the progress window from
    // being shown in the child.
    o.lngFilasAvance = 1L << 40;
    relva::booActualizarDisenoEscritura(bd, "C", o);
    ::_exit(0);
  }
  // Stopped once it has begun to write the database file itself, before it is done.
  struct stat antes {};
  ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
  // Size and modification time down to the nanosecond are cheap enough to ask for every 100
  // microseconds; a checksum of the whole file could miss the moment.
  auto cambiado = [&] {
    struct stat ahora {};
    return ::stat(ruta.c_str(), &ahora) == 0 &&
           (ahora.st_size != antes.st_size || ahora.st_mtim.tv_sec != antes.st_mtim.tv_sec ||
            ahora.st_mtim.tv_nsec != antes.st_mtim.tv_nsec);
  };
  // The limit keeps a child that never writes from hanging the test; the checks after the kill
  // then tell what happened.
  auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!cambiado() && std::chrono::steady_clock::now() < hasta) std::this_thread::sleep_for(std::chrono::microseconds(100));
  ::kill(hijo, SIGKILL);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  // These three checks prove that the kill fell in the right moment: the child died by the signal
  // instead of finishing, the file's bytes had already changed, and the journal that undoes them
  // was still there. Otherwise the recovery below would pass without having recovered anything.
  ASSERT_TRUE(WIFSIGNALED(estado)) << "the upgrade ended before it was stopped";
  ASSERT_NE(Md5(ruta), md5) << "stopped before it wrote the file";
  ASSERT_TRUE(fs::exists(ruta + "-journal"));
  {
    // The next opening rolls the half-made change back.
    Database bd;
    // Opened for writing, because SQLite has to write the journal's pages back into the file
    // before it can read it. The file is told as design 3 again, and the checksum after the block
    // shows that it is byte for byte the one from before.
    ASSERT_TRUE(bd.open(ruta, false, false));
    EXPECT_EQ(relva::intDisenoEscritura(bd), 3);
  }
  EXPECT_FALSE(fs::exists(ruta + "-journal"));
  EXPECT_EQ(Md5(ruta), md5);
  // And it comes up whole afterwards.
  ScriptedResponder cajas;
  ASSERT_TRUE(relva::booActualizarDisenoEscritura(ruta, "C"));
  Database bd;
  ASSERT_TRUE(bd.open(ruta, false, true));
  relva::db::Recordset rs;
  // COUNT of a column skips nulls, so two equal counts mean that no recipient was left without its
  // NOMBRE_LISTA.
  ASSERT_TRUE(bd.openRecordset("SELECT COUNT(*), COUNT(NOMBRE_LISTA), MIN(PROVINCIA_LISTA) FROM PERCEPTOR", rs));
  EXPECT_EQ(rs.row(0)[0].integer(), 60000);
  EXPECT_EQ(rs.row(0)[1].integer(), 60000);
  EXPECT_EQ(rs.row(0)[2].text(), "BIZKAIA");
}

TEST(Diseno, ANewerDesignAndAFileThatIsNoWriteDatabaseAreRefusedWithTheirReason) {
  Carpeta c;
  const std::string nueva = Nueva(c);
  // Only the number in the header is raised; the tables stay those of the current design, so the
  // refusal rests on the number alone.
  Ejecutar(nueva, {"PRAGMA user_version = " + std::to_string(relva::kDisenoEscritura + 3)});
  const std::string ajena = c.F("RelvaN05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaN05.MDB", ajena);
  const std::string md5 = Md5(nueva), md5Ajena = Md5(ajena);
  // One responder gathers the boxes of the four calls in order: 0 and 1 are the newer design in
  // "C" and "E", 2 and 3 the foreign file in the same two languages.
  ScriptedResponder cajas;
  EXPECT_FALSE(relva::booActualizarDisenoEscritura(nueva, "C"));
  EXPECT_FALSE(relva::booActualizarDisenoEscritura(nueva, "E"));
  EXPECT_FALSE(relva::booActualizarDisenoEscritura(ajena, "C"));
  EXPECT_FALSE(relva::booActualizarDisenoEscritura(ajena, "E"));
  const std::string s = std::to_string(relva::kDisenoEscritura + 3), n = std::to_string(relva::kDisenoEscritura);
  ASSERT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos '" + nueva + "' es de un diseño más reciente (" + s +
                                         ") que el de este programa (" + n +
                                         "): no se puede abrir con esta versión del programa.");
  EXPECT_EQ(cajas.calls()[1].prompt, "'" + nueva + "' datu-basea programa honena (" + n + ") baino diseinu berriagokoa da (" +
                                         s + "): ezin da programaren bertsio honekin ireki.");
  EXPECT_EQ(cajas.calls()[2].prompt, "'" + ajena + "' no es una base de datos de este programa.");
  EXPECT_EQ(cajas.calls()[3].prompt, "'" + ajena + "' ez da programa honen datu-base bat.");
  // Exact equality also rules out a box with buttons to choose from: vbExclamation alone offers
  // just OK.
  for (const auto& caja : cajas.calls()) EXPECT_EQ(caja.buttons, relva::forms::vbExclamation);
  EXPECT_EQ(Md5(nueva), md5);
  EXPECT_EQ(Md5(ajena), md5Ajena);
}

TEST(Diseno, AFileWhoseTablesAreNotThoseOfAShippedDesignIsRefusedAndLeftAsItWas) {
  Carpeta c;
  int n = 0;
  for (const Ajena& a : Ajenas()) {
    SCOPED_TRACE(a.que);
    // Each case needs a file name of its own, since HacerAjena creates or copies a new file there.
    const std::string ruta = c.F("ajena" + std::to_string(++n) + ".MDB");
    HacerAjena(ruta, a);
    const std::string md5 = Md5(ruta);
    {
      Database bd;
      ASSERT_TRUE(bd.open(ruta, false, true));
      // 0 is the answer for tables that match no shipped design. In an Ajena's `diseno` the same 0
      // means something else: made from the shipped database.
      EXPECT_EQ(relva::intDisenoEscritura(bd), 0);
    }
    ScriptedResponder cajas;
    EXPECT_FALSE(relva::booActualizarDisenoEscritura(ruta, "C"));
    // The reading path must refuse the same files as the upgrade does, and afterwards offer no
    // path to read from.
    relva::LecturaDiseno lectura;
    EXPECT_FALSE(lectura.booPreparar(ruta, "E"));
    EXPECT_EQ(lectura.strRuta(), "");
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[0].prompt, "'" + ruta + "' no es una base de datos de este programa.");
    EXPECT_EQ(cajas.calls()[1].prompt, "'" + ruta + "' ez da programa honen datu-base bat.");
    EXPECT_EQ(Md5(ruta), md5);
  }
}

TEST(Diseno, TheMarksTableIsLeftToTheStartsMarksCheckWithItsRows) {
  // The start makes the marks table where it is missing and mends one without its column; the
  // upgrade carries the rest and leaves such a table as it found it.
  Carpeta c;
  for (const bool falta : {true, false}) {
    SCOPED_TRACE(falta ? "missing" : "with a column of its own");
    const std::string ruta = c.F(falta ? "sin_marcas.MDB" : "otras_marcas.MDB");
    Crear(ruta, Fixture(9));
    // Both cases drop the table. The second then puts another in its place, with one row and
    // without the IDENTIFICADOR column.
    Ejecutar(ruta, {"DROP TABLE MARCAS_IMPORTACION"});
    if (!falta) Ejecutar(ruta, {"CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)", "INSERT INTO MARCAS_IMPORTACION VALUES ('fila')"});
    ScriptedResponder cajas;
    ASSERT_TRUE(relva::booActualizarDisenoEscritura(ruta, "C"));
    EXPECT_TRUE(cajas.calls().empty());
    Database bd;
    ASSERT_TRUE(bd.open(ruta, false, true));
    EXPECT_EQ(relva::intDisenoEscritura(bd), relva::kDisenoEscritura);
    relva::db::Recordset rs;
    ASSERT_TRUE(bd.openRecordset("SELECT * FROM MARCAS_IMPORTACION", rs));
    // A missing table comes out of the upgrade created and empty, with its IDENTIFICADOR column;
    // the one that was there keeps its own column and its row.
    EXPECT_EQ(rs.fieldName(0), falta ? "IDENTIFICADOR" : "OTRA");
    EXPECT_EQ(rs.recordCount(), falta ? 0u : 1u);
  }
}

TEST(Diseno, AReadOnlyFileOfAnEarlierDesignIsReadThroughACopyItsUserMayWrite) {
  Carpeta c;
  Database nueva;
  ASSERT_TRUE(nueva.open(Nueva(c), false, true));
  const std::vector<std::string> filas = Filas(nueva);
  // On a disc: the file and its folder read-only.
  const fs::path disco = c.F("disco");
  fs::create_directory(disco);
  const std::string ruta = (disco / "RelvaW04.MDB").string();
  Crear(ruta, Fixture(9));
  Ejecutar(ruta, Datos());
  // Drops the lock file the writes above may have left beside the database, so that the folder
  // holds the database alone.
  fs::remove(ruta + ".lck");
  ::chmod(ruta.c_str(), 0444);
  const std::string md5 = Md5(ruta);
  {
    // The copy is its user's to write, whatever the file's mode.
    ScriptedResponder cajas;
    relva::LecturaDiseno lectura;
    ASSERT_TRUE(lectura.booPreparar(ruta, "C"));
    EXPECT_TRUE(cajas.calls().empty());
    ASSERT_NE(lectura.strRuta(), ruta);
    // The source has mode 0444. A copy that inherited it could not be upgraded by an ordinary
    // user, so the copy must be readable and writable by its owner and closed to everyone else.
    EXPECT_EQ(fs::status(lectura.strRuta()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilasDe(lectura.strRuta()), filas);
  }
  // As an ordinary user, who can write neither.
  AbrirAlUsuario(c.F(""), false);
  ::chmod(disco.c_str(), 0555);
  // mkdtemp makes folders that only their owner may enter, hence the opening of the outer one to
  // the ordinary user. This inner folder is the one place handed over for writing, and TMPDIR
  // sends the copy there.
  const fs::path temporal = c.F("tmp");
  fs::create_directory(temporal);
  AbrirAlUsuario(temporal, true);
  // This runs in a forked child, where a failed expectation would not reach the parent's results,
  // so the outcome travels back as text: whether it was read, any box shown, and whether the rows
  // match. The rows are compared while `lectura` is alive, since the copy disappears with it.
  const std::string visto = ComoUsuario([&] {
    ::setenv("TMPDIR", temporal.c_str(), 1);
    ScriptedResponder cajas;
    relva::LecturaDiseno lectura;
    std::string r = lectura.booPreparar(ruta, "C") ? "read" : "refused";
    for (const auto& caja : cajas.calls()) r += "; " + caja.prompt;
    return r + (FilasDe(lectura.strRuta()) == filas ? "; the same rows" : "; other rows");
  });
  EXPECT_EQ(visto, "read; the same rows");
  EXPECT_EQ(Md5(ruta), md5);
  // `lectura` is destroyed when the lambda returns, before the child leaves through _exit, so its
  // copy must be gone by now.
  EXPECT_TRUE(fs::is_empty(temporal)) << "the copy goes with its reader";
  ::chmod(disco.c_str(), 0755);
}

TEST(Diseno, AFileLeftWithAJournalIsRolledBackInTheCopyNeverInTheFile) {
  Carpeta c;
  Database nueva;
  ASSERT_TRUE(nueva.open(Nueva(c), false, true));
  const std::vector<std::string> filas = Filas(nueva);
  // The current design is tried too: it needs no upgrade, yet opening it directly would roll the
  // journal back into the file, so it also has to be read through a copy.
  for (int d : {9, relva::kDisenoEscritura}) {
    SCOPED_TRACE("design " + std::to_string(d));
    const std::string ruta = c.F("diario" + std::to_string(d) + ".MDB");
    if (d == relva::kDisenoEscritura) {
      // The path returned is not needed, because the name given is the one `ruta` was built from.
      Nueva(c, "diario" + std::to_string(d) + ".MDB");
    } else {
      Crear(ruta, Fixture(d));
      Ejecutar(ruta, Datos());
    }
    DejarDiario(ruta);
    // The journal has its own checksum, because a rollback in place would change or delete it as
    // well as the file.
    const std::string md5 = Md5(ruta), md5Diario = Md5(ruta + "-journal");
    ScriptedResponder cajas;
    relva::LecturaDiseno lectura;
    ASSERT_TRUE(lectura.booPreparar(ruta, "C"));
    EXPECT_TRUE(cajas.calls().empty());
    EXPECT_NE(lectura.strRuta(), ruta);
    EXPECT_EQ(FilasDe(lectura.strRuta()), filas) << "the unfinished change undone";
    EXPECT_EQ(Md5(ruta), md5);
    EXPECT_EQ(Md5(ruta + "-journal"), md5Diario);
  }
}

// The progress of an upgrade, as a window would show it.
class Registro : public relva::AvanceDiseno {
 public:
  // The parameter hides the member of the same name: `total` takes the number of steps announced,
  // while the member `pasos` counts those that arrive through Paso.
  void Mostrar(const std::string& titulo, long pasos) override {
    eventos.push_back("mostrar " + titulo);
    total = pasos;
  }
  void Paso(const std::string& m) override {
    eventos.push_back(m);
    ++pasos;
  }
  void Ocultar() override { eventos.push_back("ocultar"); }
  std::vector<std::string> eventos;
  long total = 0, pasos = 0;
};

TEST(Diseno, AnUpgradeOfALargeDatabaseShowsItsProgressAndASmallOneDoesNot) {
  Carpeta c;
  // Each upgrade needs a new file of design 9, since one already upgraded would have nothing to
  // show.
  auto viejo = [&](const std::string& nombre) {
    const std::string ruta = c.F(nombre);
    Crear(ruta, Fixture(9));
    Ejecutar(ruta, Datos());
    return ruta;
  };
  Registro pequena;
  relva::OpcionesDiseno o;
  o.avance = &pequena;
  ASSERT_TRUE(relva::booActualizarDisenoEscritura(viejo("a.MDB"), "C", o));
  EXPECT_TRUE(pequena.eventos.empty()) << "11 persons, declarants and recipients: below the threshold";

  Registro r;
  o.avance = &r;
  // With the threshold lowered to 11, the same rows that passed in silence above are enough for
  // progress to be reported.
  o.lngFilasAvance = 11;
  ASSERT_TRUE(relva::booActualizarDisenoEscritura(viejo("b.MDB"), "E", o));
  // Fatal, because front and back need events to look at; three is the least for a showing, one
  // step and a hiding.
  ASSERT_GE(r.eventos.size(), 3u);
  EXPECT_EQ(r.eventos.front(), "mostrar Datu-basea eguneratzen");
  EXPECT_EQ(r.eventos.back(), "ocultar");
  // These three texts come from different phases of the work: a table rebuilt, a design's data
  // filled in and an index created. They are in Basque because this upgrade ran with "E".
  EXPECT_NE(std::find(r.eventos.begin(), r.eventos.end(), "PERCEPTOR taula berregiten"), r.eventos.end());
  EXPECT_NE(std::find(r.eventos.begin(), r.eventos.end(), "10. diseinuko datuak betetzen"), r.eventos.end());
  EXPECT_NE(std::find(r.eventos.begin(), r.eventos.end(), "PERCEPTOR_ORDEN_PROVINCIA indizea sortzen"), r.eventos.end());
  EXPECT_LE(r.pasos, r.total) << "the bar never runs past its end";

  // Without a receiver of its own, the progress window shows while the upgrade runs.
  std::string visto;
  // A zero timer fires only when events are processed, and nothing here processes them except the
  // upgrade itself. If it never did, `visto` would stay empty and the check below would fail.
  QTimer::singleShot(0, [&] {
    for (relva::forms::Form* f : relva::forms::Forms())
      if (f->Visible()) visto += f->Name() + ";";
  });
  relva::OpcionesDiseno ventana;
  ventana.lngFilasAvance = 1;
  ASSERT_TRUE(relva::booActualizarDisenoEscritura(viejo("c.MDB"), "C", ventana));
  EXPECT_NE(visto.find("F_AVANCE"), std::string::npos) << visto;
  // Runs after the upgrade has returned, when no form may still be visible.
  for (relva::forms::Form* f : relva::forms::Forms()) EXPECT_FALSE(f->Visible()) << f->Name() << " left open";
}

}  // namespace
