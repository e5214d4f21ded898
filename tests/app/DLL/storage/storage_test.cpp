// The storage, the object dictionary and the SQL connections on real SQLite databases: the
// definitions database as the build makes it plus the test rows, and a write database.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "relva/system/errors.h"

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using namespace dovanic_storage;
using kelt_objects::clsgestorObjetos;
using kelt_objects::colObjetos;
using kelt_objects::Currency;
using kelt_objects::ValoresObjeto;
using kelt_objects::Variant;
using kelt_sql::clsGestorConexSQL;
using relva::forms::ScriptedResponder;

namespace {

// Reads the whole file through its stream buffer. A file that cannot be opened gives an empty
// string, not an error.
std::string Leer(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs a file of statements separated by ";" at line ends.
void Ejecutar(relva::db::Database& db, const fs::path& fichero) {
  // Lines are gathered in actual until one ends in ";", then the gathered text runs as one piece
  // and the buffer starts again. Text after the last such line is not run.
  std::string texto = Leer(fichero), actual;
  std::istringstream in(texto);
  std::string linea;
  while (std::getline(in, linea)) {
    // Only a "--" in the first column drops the line. A comment that is indented or follows a
    // statement goes on to SQLite with the rest.
    if (linea.rfind("--", 0) == 0) continue;
    actual += linea + "\n";
    // The ";" has to be the very last character. With a blank after it the statement stays open
    // and is joined to the lines that follow, while a ";" in mid-line does not split anything.
    if (!linea.empty() && linea.back() == ';') {
      // A failed ASSERT leaves only this function, so the caller goes on. The message carries the
      // statement and the engine's description.
      ASSERT_TRUE(db.execute(actual)) << actual << db.lastError().description;
      actual.clear();
    }
  }
}

// Gives each test its own temporary directory with a copy of the definitions database and a newly
// made write database, so tests share no rows. The object dictionary and the connections are
// loaded through lectura_, and the generated statements are run on escritura. The message boxes
// raised meanwhile are recorded in cajas_, where tests read their number, titles and prompts.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, which is why it gets the string's own writable
    // buffer. After the call tmpl holds the name of the directory made.
    std::string tmpl = (fs::temp_directory_path() / "relva-obj-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    definiciones_ = (dir_ / "RelvaR05.MDB").string();
    escritura_ = (dir_ / "RelvaW05.MDB").string();
    // Test rows are added to the definitions below, so the work is done on a copy and the
    // installed file keeps its contents.
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", definiciones_);
    {
      // The block ends this object's life before booConectar opens the same file below. The write
      // database is handled the same way.
      relva::db::Database db;
      ASSERT_TRUE(db.open(definiciones_, false, false));
      Ejecutar(db, fs::path(RELVA_FIXTURES_DIR) / "objects" / "definiciones.sql");
    }
    {
      relva::db::Database db;
      ASSERT_TRUE(db.create(escritura_));
      Ejecutar(db, fs::path(RELVA_FIXTURES_DIR) / "objects" / "escritura.sql");
    }
    // The connection comes first because both loaders read their rows through lectura_.
    ASSERT_TRUE(lectura_.booConectar(definiciones_, false, true));
    ASSERT_TRUE(gestor_.booCargarGestorObjetos(lectura_));
    ASSERT_TRUE(conex_.booCargarConexiones(lectura_));
    ASSERT_TRUE(escritura.booConectar(escritura_, false, false));
  }
  void TearDown() override {
    // The fixture's members are destroyed only after TearDown, so both databases are closed by
    // hand here. Otherwise the directory would be removed while its files were still open.
    escritura.CerrarBD();
    lectura_.CerrarBD();
    fs::remove_all(dir_);
  }

  // Builds an object set with one PERCEPTOR record. NIFDECL and NUMERO form the key in the
  // generated statements, so a different numero gives a row that does not clash. The percentage
  // and the residence mark are not set here, yet the INSERT expected below writes 15.00 and 'S'
  // for them. The date is given day first: "5/3/2005" is written as '2005-03-05'.
  colObjetos Perceptor(const std::string& nombre, std::int32_t numero = 1) {
    ValoresObjeto r;
    EXPECT_TRUE(gestor_.booCrearObjeto("PERCEPTOR", r));
    gestor_.AsignarValor("PERCEPTOR", "NIFDECL", "11111111H", r);
    gestor_.AsignarValor("PERCEPTOR", "NUMERO", Variant(numero), r);
    gestor_.AsignarValor("PERCEPTOR", "NIFPERC", "22222222J", r);
    gestor_.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", nombre, r);
    gestor_.AsignarValor("PERCEPTOR", "BASERET", Variant(*Currency::Parse("1234.5")), r);
    gestor_.AsignarValor("PERCEPTOR", "FECHA", "5/3/2005", r);
    colObjetos set;
    // The record is moved into the set, so later changes must go through set.Item("PERCEPTOR") and
    // not through r.
    set.Add(std::move(r), "PERCEPTOR");
    return set;
  }

  // Reads rows back from the write database. The last argument asks for fields that can be reached
  // by column name, which the tests use as Item("NOMBRE"). The check is an EXPECT because an
  // ASSERT cannot be used in a function that returns a value.
  kelt_objects::Filas Filas(const std::string& sql) {
    kelt_objects::Filas f;
    EXPECT_TRUE(escritura.booRecuperarDatosSQL(sql, f, true));
    return f;
  }

  // Declared first, so it is built before the storages and destroyed after them, and a box raised
  // at any point of their lives finds it in place.
  ScriptedResponder cajas_;
  fs::path dir_;
  std::string definiciones_, escritura_;
  clsInterfazAlmacDAO36 lectura_, escritura;
  clsgestorObjetos gestor_;
  clsGestorConexSQL conex_;
};

// Takes one record through its whole life, with a name full of characters that mean something in
// SQL. Each step checks both the shown text and what the database holds afterwards, since the text
// alone does not prove what was stored.
TEST_F(StorageTest, RecordMappedToTwoTablesGoesThroughInsertUpdateSelectDelete) {
  colObjetos set = Perceptor("O'BRIEN 100% [X]");
  kelt_objects::ListaSentencias sql;
  ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", set, gestor_, sql));
  ASSERT_EQ(sql.Count(), 2u);
  // The columns come in alphabetical order, not in the order in which Perceptor assigns the
  // values. The quote in the name is doubled, while "%" and "[X]" stay as they are.
  EXPECT_EQ(sql.Item(1)->strSQL,
            "INSERT INTO [PERCEPTORES] ([NIF], [NIF_DECLARANTE], [NOMBRE], [NUMERO]) VALUES ('22222222J', "
            "'11111111H', 'O''BRIEN 100% [X]', 1)");
  EXPECT_EQ(sql.Item(2)->strSQL,
            "INSERT INTO [PERCEPTORES_IMPORTES] ([BASE], [FECHA], [NIF_DECLARANTE], [NUMERO], [PORCENTAJE], "
            "[RESIDENTE]) VALUES (1234.50, '2005-03-05', '11111111H', 1, 15.00, 'S')");
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));

  auto f = Filas("SELECT NOMBRE FROM PERCEPTORES");
  ASSERT_EQ(f.Count(), 1u);
  EXPECT_EQ(*f.Item(1)->Item("NOMBRE"), "O'BRIEN 100% [X]");
  f = Filas("SELECT BASE, FECHA, PORCENTAJE, RESIDENTE FROM PERCEPTORES_IMPORTES");
  // The statement showed 1234.50 and 15.00, but the columns give back numbers, so the closing
  // zeros are gone. The date comes back as the same text that was written.
  EXPECT_EQ(*f.Item(1)->Item("BASE"), "1234.5");
  EXPECT_EQ(*f.Item(1)->Item("FECHA"), "2005-03-05");
  EXPECT_EQ(*f.Item(1)->Item("PORCENTAJE"), "15");

  // Changed with UPDATE, read back with the generated SELECT into a new record.
  ValoresObjeto& r = *set.Item("PERCEPTOR");
  // r refers to the record inside set, so the UPDATE generated next sees the new name.
  gestor_.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", "50%_ 'QUOTED' ]; DROP TABLE X", r);
  sql.Clear();
  ASSERT_TRUE(conex_.booGenerarUPDATE("PERCEPTOR", set, gestor_, sql));
  // NIF is not part of this table's key, so it is among the columns set. Only NIF_DECLARANTE and
  // NUMERO go into the WHERE. The "]" and the ";" stay inside the quoted literal.
  EXPECT_EQ(sql.Item(1)->strSQL,
            "UPDATE [PERCEPTORES] SET [NIF]='22222222J', [NOMBRE]='50%_ ''QUOTED'' ]; DROP TABLE X' WHERE "
            "[NIF_DECLARANTE]='11111111H' AND [NUMERO]=1");
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));
  // The list changed one row in each of two tables, and the answer is 1, not 2: the count is that
  // of the last statement and not a sum.
  EXPECT_EQ(escritura.lngRegistrosAfectados(), 1);

  sql.Clear();
  ASSERT_TRUE(conex_.booGenerarSELECT("PERCEPTOR_LISTA", set, gestor_, sql));
  kelt_objects::Filas filas;
  ASSERT_TRUE(escritura.booRecuperarDatosSQL(*sql.Item(1), filas));
  ASSERT_EQ(filas.Count(), 1u);
  colObjetos leido;
  ValoresObjeto nuevo;
  gestor_.booCrearObjeto("PERCEPTOR", nuevo);
  leido.Add(std::move(nuevo), "PERCEPTOR");
  // booBAS_MEM takes the row's values by position, so the row must come from the SELECT of the
  // same connection. The name is accepted here with blanks around it and in lower case.
  ASSERT_TRUE(conex_.booBAS_MEM(" perceptor_lista ", *filas.Item(1), leido, gestor_));
  std::string nombre;
  std::int32_t numero = 0;
  gestor_.RecuperarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", nombre, *leido.Item("PERCEPTOR"));
  gestor_.RecuperarValor("PERCEPTOR", "NUMERO", numero, *leido.Item("PERCEPTOR"));
  EXPECT_EQ(nombre, "50%_ 'QUOTED' ]; DROP TABLE X");
  EXPECT_EQ(numero, 1);

  // Deleted from both tables.
  sql.Clear();
  ASSERT_TRUE(conex_.booGenerarDELETE("PERCEPTOR", set, gestor_, sql));
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));
  // Counts cannot be negative, so a sum of 0 means that both tables are empty.
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES").Count() + Filas("SELECT * FROM PERCEPTORES_IMPORTES").Count(), 0u);
}

// An UPDATE or DELETE that touches no row succeeds, as the engine answers, whether it comes as a
// generated statement or as a text; only the count of rows tells. A generated SELECT whose key
// is empty finds no row, quietly.
TEST_F(StorageTest, StatementsThatTouchNoRowSucceed) {
  // This record is never inserted, so its key matches nothing in either table.
  colObjetos set = Perceptor("NADIE");
  kelt_objects::ListaSentencias upd, del;
  ASSERT_TRUE(conex_.booGenerarUPDATE("PERCEPTOR", set, gestor_, upd));
  ASSERT_TRUE(conex_.booGenerarDELETE("PERCEPTOR", set, gestor_, del));
  cajas_.clear();
  for (const kelt_objects::ListaSentencias* l : {&upd, &del}) {
    const kelt_objects::SentenciaSQL& s = *l->Item(1);
    EXPECT_TRUE(escritura.booEjecutarSQL(s, true, true)) << s.strSQL;
    EXPECT_EQ(escritura.lngUltimoError(), 0);
    EXPECT_EQ(escritura.lngRegistrosAfectados(), 0);
    // The same statement again, now as plain text with its values written in and not as a
    // statement with parameters. Both ways must give the same answer.
    EXPECT_TRUE(escritura.booEjecutarSQL(s.strSQL, true, true)) << s.strSQL;
    EXPECT_EQ(escritura.lngRegistrosAfectados(), 0);
    EXPECT_TRUE(escritura.booEjecutarLista(*l, true, true));
  }
  EXPECT_TRUE(cajas_.calls().empty());

  // An empty key: the SELECT is made and reads nothing; the changing statements are refused.
  ValoresObjeto& r = *set.Item("PERCEPTOR");
  gestor_.AsignarValor("PERCEPTOR", "NIFDECL", "", r);
  kelt_objects::ListaSentencias sel;
  ASSERT_TRUE(conex_.booGenerarSELECT("PERCEPTOR_LISTA", set, gestor_, sel));
  EXPECT_TRUE(cajas_.calls().empty());
  // In SQL a comparison with NULL is never true, not even for a NULL column, so this condition
  // selects nothing.
  EXPECT_NE(sel.Item(1)->strSQL.find("[NIF_DECLARANTE]=NULL"), std::string::npos) << sel.Item(1)->strSQL;
  colObjetos otro = Perceptor("ALGUIEN");  // a row in the table, which the SELECT must not find
  kelt_objects::ListaSentencias ins;
  ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", otro, gestor_, ins));
  ASSERT_TRUE(escritura.booEjecutarLista(ins, true, true));
  kelt_objects::Filas filas;
  // The row put in beforehand shows that a read empties its output first. Without that, a count of
  // 0 could not be told from rows left untouched.
  filas.Add(kelt_objects::Fila());
  EXPECT_TRUE(escritura.booRecuperarDatosSQL(*sel.Item(1), filas));
  EXPECT_EQ(filas.Count(), 0u);
  EXPECT_TRUE(cajas_.calls().empty());
  for (auto gen : {&clsGestorConexSQL::booGenerarINSERT, &clsGestorConexSQL::booGenerarUPDATE,
                   &clsGestorConexSQL::booGenerarDELETE}) {
    kelt_objects::ListaSentencias l;
    cajas_.clear();
    EXPECT_FALSE((conex_.*gen)("PERCEPTOR", set, gestor_, l));
    // Exactly one box for each refusal: the failure must not be reported a second time on its way
    // up.
    EXPECT_EQ(cajas_.calls().size(), 1u);
  }
}

// The same two INSERTs are run again with the first rows still stored. The failure is checked
// through the return value, booClaveDuplicada, the number 3022 and the boxes, and then through the
// rows that a failed list leaves.
TEST_F(StorageTest, DuplicateKeyIsReportedAs3022AndTheListIsUndone) {
  colObjetos set = Perceptor("UNO");
  kelt_objects::ListaSentencias sql;
  ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", set, gestor_, sql));
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));
  cajas_.clear();
  // The first table's row exists: the list fails with a duplicate key, without a box.
  kelt_objects::ListaSentencias otra;
  ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", set, gestor_, otra));
  EXPECT_FALSE(escritura.booEjecutarLista(otra, true, false));
  EXPECT_TRUE(escritura.booClaveDuplicada());
  EXPECT_EQ(escritura.lngUltimoError(), 3022);
  EXPECT_TRUE(cajas_.calls().empty());
  // With the duplicate box asked for, the box shows the statement.
  EXPECT_FALSE(escritura.booEjecutarSQL(*otra.Item(2), true, true));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_NE(cajas_.calls()[0].prompt.find("\r\n\r\nINSERT INTO [PERCEPTORES_IMPORTES]"), std::string::npos);
  // A later good statement clears the answer.
  EXPECT_TRUE(escritura.booEjecutarSQL("DELETE FROM PERCEPTORES_IMPORTES", false, false));
  EXPECT_FALSE(escritura.booClaveDuplicada());
  // A failing list leaves nothing of its own behind.
  kelt_objects::ListaSentencias mezcla;
  colObjetos dos = Perceptor("DOS", 2);
  ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", dos, gestor_, mezcla));
  // The duplicate is put last on purpose: the two INSERTs of record 2 have already succeeded when
  // it fails, so finding no row with NUMERO 2 proves that they were undone.
  mezcla.Add(*otra.Item(1));
  EXPECT_FALSE(escritura.booEjecutarLista(mezcla, false, false));
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES WHERE NUMERO = 2").Count(), 0u);
}

TEST_F(StorageTest, BulkSaveOfManyRecordsInOneList) {
  kelt_objects::ListaSentencias sql;
  // Each record adds one INSERT for each of the two tables, so the list holds 300 statements whose
  // texts alternate.
  for (int i = 1; i <= 150; ++i) {
    colObjetos set = Perceptor("PERCEPTOR " + std::to_string(i), i);
    ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR", set, gestor_, sql));
  }
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));
  auto f = Filas("SELECT COUNT(*) AS N, SUM(BASE) AS S FROM PERCEPTORES_IMPORTES");
  EXPECT_EQ(*f.Item(1)->Item("N"), "150");
  // 150 rows of 1234.5 add up to 185175.
  EXPECT_EQ(*f.Item(1)->Item("S"), "185175");
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES WHERE NOMBRE = 'PERCEPTOR 150'").Count(), 1u);
  // One duplicate among many of the same shape: nothing of the list stays, and the
  // duplicate itself is the statement reported.
  ASSERT_TRUE(escritura.booEjecutarSQL("DELETE FROM PERCEPTORES_IMPORTES", false, false));
  // Only record 7 is left in PERCEPTORES. When the list runs again, the 12 statements of records 1
  // to 6 succeed and the 13th is the duplicate.
  ASSERT_TRUE(escritura.booEjecutarSQL("DELETE FROM PERCEPTORES WHERE NUMERO <> 7", false, false));
  cajas_.clear();
  EXPECT_FALSE(escritura.booEjecutarLista(sql, true, true));
  EXPECT_TRUE(escritura.booClaveDuplicada());
  ASSERT_EQ(cajas_.calls().size(), 1u);
  // NOMBRE and NUMERO are the last two columns, so this is the end of the VALUES list of record 7
  // and of no other record.
  EXPECT_NE(cajas_.calls()[0].prompt.find("'PERCEPTOR 7', 7)"), std::string::npos);
  // The row that remains is the one kept by the DELETE above. The six inserted before the failure
  // are gone, and so are their amounts.
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES").Count(), 1u);
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES_IMPORTES").Count(), 0u);
}

// Statements of one text in a row (a one-table connection's INSERTs) run as one prepared
// statement; the one that fails is still the one reported, and nothing of the list stays.
TEST_F(StorageTest, ARunOfStatementsOfOneTextIsSavedAndUndoneAsAList) {
  kelt_objects::ListaSentencias sql;
  for (int i = 1; i <= 40; ++i) {
    colObjetos set = Perceptor("PERCEPTOR " + std::to_string(i), i);
    // PERCEPTOR_LISTA covers one table, so the 40 statements have the same text with parameters
    // and follow one another without a break.
    ASSERT_TRUE(conex_.booGenerarINSERT("PERCEPTOR_LISTA", set, gestor_, sql));
  }
  ASSERT_EQ(sql.Count(), 40u);
  ASSERT_TRUE(escritura.booEjecutarLista(sql, true, true));
  EXPECT_EQ(escritura.lngRegistrosAfectados(), 1);
  EXPECT_EQ(escritura.lngUltimoError(), 0);
  auto f = Filas("SELECT COUNT(*) AS N, SUM(NUMERO) AS S, MAX(NOMBRE) AS M FROM PERCEPTORES");
  EXPECT_EQ(*f.Item(1)->Item("N"), "40");
  // 1 + 2 + ... + 40 = 40 * 41 / 2 = 820, which shows that each run of the statement took its own
  // values.
  EXPECT_EQ(*f.Item(1)->Item("S"), "820");
  // Names are compared as text, so "PERCEPTOR 9" is greater than "PERCEPTOR 40".
  EXPECT_EQ(*f.Item(1)->Item("M"), "PERCEPTOR 9");
  // Row 23 remains, so the failure falls in the middle of the run, after 22 statements have
  // succeeded.
  ASSERT_TRUE(escritura.booEjecutarSQL("DELETE FROM PERCEPTORES WHERE NUMERO <> 23", false, false));
  cajas_.clear();
  EXPECT_FALSE(escritura.booEjecutarLista(sql, true, true));
  EXPECT_TRUE(escritura.booClaveDuplicada());
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_NE(cajas_.calls()[0].prompt.find("'PERCEPTOR 23', 23)"), std::string::npos) << cajas_.calls()[0].prompt;
  EXPECT_EQ(Filas("SELECT * FROM PERCEPTORES").Count(), 1u);
}

// A number bound from a generated statement is the value SQLite reads from the same number
// written as a literal: the same storage class and the same value, bit for bit.
TEST_F(StorageTest, BoundNumbersAreTheValuesOfTheirLiterals) {
  // X has no declared type, so SQLite stores each value in the class it arrives with. A typed
  // column could convert both sides and hide a difference.
  ASSERT_TRUE(escritura.booEjecutarSQL("CREATE TABLE N (ID INTEGER PRIMARY KEY, X)", true, true));
  ASSERT_TRUE(escritura.booEjecutarSQL("CREATE TABLE L (ID INTEGER PRIMARY KEY, X)", true, true));
  // The values sit at the edges of number reading. 9223372036854775807 is the largest 64-bit
  // integer, and the next one is read as a real. 4503599627370497.5 lies halfway between two
  // doubles and goes to the even one, 4503599627370498.
  const char* numeros[] = {"0",    "7",      "-12",  "007",  "1234.50", "0.1", "0.3", "-0.5", "2.675",
                           "123456789012345",  "1234567890123456",     "9223372036854775807",
                           "9223372036854775808", "-9223372036854775809", "12345678901234.5",
                           "99999999999999.99", "1.0000000000000002",  "0.000000000000001",
                           "0.00000000000000000000001", "4503599627370497.5"};
  kelt_objects::ListaSentencias lista;
  int id = 0;
  for (const char* n : numeros) {
    ++id;
    kelt_objects::SentenciaSQL s;
    s.clase = kelt_objects::SentenciaSQL::Insert;
    // The id is written into the text, so each statement run alone has a text of its own. X is the
    // only parameter.
    s.strParametrizada = "INSERT INTO N (ID, X) VALUES (" + std::to_string(id) + ", ?)";
    s.strSQL = "INSERT INTO N (ID, X) VALUES (" + std::to_string(id) + ", " + n + ")";
    s.parametros.push_back({kelt_objects::ParametroSQL::Numero, n});
    ASSERT_TRUE(escritura.booEjecutarSQL("INSERT INTO L (ID, X) VALUES (" + std::to_string(id) + ", " + n + ")",
                                         true, true));
    // Half of them alone, half in a run of one text.
    if (id % 2) {
      ASSERT_TRUE(escritura.booEjecutarSQL(s, true, true)) << n;
    } else {
      // In the list the id becomes a parameter too, so that the statements share one text and form
      // a run. It is inserted at the front because parameters are matched to the "?" marks in
      // order.
      s.strParametrizada = "INSERT INTO N (ID, X) VALUES (? + 0, ?)";
      s.parametros.insert(s.parametros.begin(), {kelt_objects::ParametroSQL::Numero, std::to_string(id)});
      lista.Add(s);
    }
  }
  ASSERT_TRUE(escritura.booEjecutarLista(lista, true, true));
  // The types are compared apart from the values because in SQLite 1 = 1.0 is true. The LEFT JOIN
  // keeps a row of L that has no partner in N; its comparisons are then NULL and not 1, and the
  // test fails.
  auto f = Filas(
      "SELECT L.ID AS ID, typeof(L.X) = typeof(N.X) AS T, L.X = N.X AS V FROM L LEFT JOIN N ON N.ID = L.ID "
      "ORDER BY L.ID");
  ASSERT_EQ(f.Count(), std::size(numeros));
  for (std::size_t i = 0; i < std::size(numeros); ++i) {
    EXPECT_EQ(*f.Item(i + 1)->Item("T"), "1") << numeros[i];
    EXPECT_EQ(*f.Item(i + 1)->Item("V"), "1") << numeros[i];
  }
}

TEST_F(StorageTest, MissingDatabaseIsRefusedAndNotCreated) {
  clsInterfazAlmacDAO36 s;
  std::string falta = (dir_ / "NoExiste.MDB").string();
  // The answers are used in order: Retry makes a second attempt, which shows a second box, and
  // Cancel ends it with false. Hence two boxes.
  cajas_.push(relva::forms::vbRetry);
  cajas_.push(relva::forms::vbCancel);
  EXPECT_FALSE(s.booConectar(falta, false, false));
  ASSERT_EQ(cajas_.calls().size(), 2u);
  EXPECT_EQ(cajas_.calls()[0].title, "Base de Datos");
  EXPECT_EQ(cajas_.calls()[0].buttons, relva::forms::vbRetryCancel | relva::forms::vbExclamation);
  EXPECT_FALSE(fs::exists(falta));
  // An exclusive open fails silently, also when another connection holds the file.
  cajas_.clear();
  EXPECT_FALSE(s.booConectar(falta, true, false));
  // The fixture's own connection, escritura, has this file open at this moment.
  EXPECT_FALSE(s.booConectar(escritura_, true, false));
  EXPECT_TRUE(cajas_.calls().empty());
}

// The design is the list of tables and columns that the loaded connections use. It is checked
// against the real write database, first whole, then without one column, then without a table.
TEST_F(StorageTest, DesignCheckFindsAMissingTableAndAMissingColumn) {
  kelt_objects::ListaDiseno diseno;
  conex_.DiseñoBaseDatos(diseno);
  ASSERT_EQ(diseno.Count(), 4u);
  EXPECT_EQ(diseno.Item(1)->TABLA, "[PERCEPTORES]");
  EXPECT_EQ(*diseno.Item(1)->CAMPOS.Item(1), "[NIF]");
  EXPECT_TRUE(escritura.booValidarDiseñoBaseDatos(diseno));

  ASSERT_TRUE(escritura.booEjecutarSQL("ALTER TABLE PERCEPTORES_IMPORTES DROP COLUMN FECHA", true, true));
  // The check uses up the list it is given, so the design is asked for again before each check. Of
  // its four entries one is left after the failure: the third failed and was taken off as well.
  conex_.DiseñoBaseDatos(diseno);
  EXPECT_FALSE(escritura.booValidarDiseñoBaseDatos(diseno));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_EQ(cajas_.calls()[0].prompt,
            "No existe el campo '[FECHA]' en la Tabla '[PERCEPTORES_IMPORTES]' de la base de datos.");
  EXPECT_EQ(cajas_.calls()[0].title, "Comprobación del diseño de la Base de Datos");
  EXPECT_EQ(diseno.Count(), 1u);  // the entries after the failing one stay

  cajas_.clear();
  ASSERT_TRUE(escritura.booEjecutarSQL("DROP TABLE PERCEPTORES", true, true));
  conex_.DiseñoBaseDatos(diseno);
  EXPECT_FALSE(escritura.booValidarDiseñoBaseDatos(diseno));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_EQ(cajas_.calls()[0].prompt, "No existe la tabla ni la consulta '[PERCEPTORES]' en la base de datos.");
}

// In a Basque run the same boxes speak Basque.
TEST_F(StorageTest, TheDesignCheckAndTheOpensBoxesSpeakBasqueInABasqueRun) {
  relva::sys::SetLanguage("E");
  kelt_objects::ListaDiseno diseno;
  ASSERT_TRUE(escritura.booEjecutarSQL("ALTER TABLE PERCEPTORES_IMPORTES DROP COLUMN FECHA", true, true));
  conex_.DiseñoBaseDatos(diseno);
  EXPECT_FALSE(escritura.booValidarDiseñoBaseDatos(diseno));
  ASSERT_TRUE(escritura.booEjecutarSQL("DROP TABLE PERCEPTORES", true, true));
  conex_.DiseñoBaseDatos(diseno);
  EXPECT_FALSE(escritura.booValidarDiseñoBaseDatos(diseno));
  clsInterfazAlmacDAO36 s;
  const std::string falta = (dir_ / "NoExiste.MDB").string();
  // Only Cancel is queued, so the open shows one box. With the missing column and the missing
  // table, that makes the three counted below.
  cajas_.push(relva::forms::vbCancel);
  EXPECT_FALSE(s.booConectar(falta, false, false));
  // The language goes back to "C" before the texts are compared, so a failed ASSERT_EQ below
  // cannot leave the later tests in Basque.
  relva::sys::SetLanguage("C");
  ASSERT_EQ(cajas_.calls().size(), 3u);
  // The Basque sentence names the table first and the field second, the reverse of the Spanish
  // one, so the two names cannot be filled in by a fixed order.
  EXPECT_EQ(cajas_.calls()[0].prompt, "Datu-baseko '[PERCEPTORES_IMPORTES]' taulan ez dago '[FECHA]' eremua.");
  EXPECT_EQ(cajas_.calls()[0].title, "Datu-basearen diseinuaren egiaztapena");
  EXPECT_EQ(cajas_.calls()[1].prompt, "Datu-basean ez dago '[PERCEPTORES]' taularik ez kontsultarik.");
  EXPECT_EQ(cajas_.calls()[2].title, "Datu-basea");
  EXPECT_EQ(cajas_.calls()[2].prompt.rfind("Ezin izan da '", 0), 0u) << cajas_.calls()[2].prompt;
}

TEST_F(StorageTest, CodeListsByCodeAndByTextPrefix) {
  colListas listas;
  // The list is asked for as " provincias " and found as "PROVINCIAS". Its items are keyed by "K_"
  // and the code, so code 48 is Item("K_48").
  ASSERT_TRUE(lectura_.booAgregarLista(" provincias ", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO",
                                       "LISTA_PROVINCIAS", listas));
  ASSERT_TRUE(lectura_.booAgregarLista("Meses", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", listas));
  const ListaCodigos* prov = listas.Item("PROVINCIAS");
  ASSERT_NE(prov, nullptr);
  ASSERT_NE(prov->Item("K_48"), nullptr);
  EXPECT_EQ(*prov->Item("K_48")->Item("DES_CAS"), "Bizkaia");
  EXPECT_EQ(*prov->Item(1)->Item("CODIGO"), "1");  // in code order, numeric codes without zeros
  const ListaCodigos* meses = listas.Item("MESES");
  ASSERT_EQ(meses->Count(), 3u);
  EXPECT_EQ(*meses->Item("K_3")->Item("DES_EUS"), "Martxoa");
  // By text prefix, ignoring case: the first item whose Spanish text starts with it.
  auto porPrefijo = [](const ListaCodigos& l, const std::string& prefijo) -> std::string {
    // Left and Len come from the same library, so the prefix and the start of each text are
    // measured alike. The walk follows the list's order and stops at the first match; with none
    // the answer is an empty string.
    for (const auto& item : l)
      if (relva::sys::EqualsNoCase(relva::sys::Left(*item.Item("DES_CAS"), relva::sys::Len(prefijo)), prefijo))
        return *item.Item("CODIGO");
    return {};
  };
  EXPECT_EQ(porPrefijo(*prov, "gipu"), "20");
  EXPECT_EQ(porPrefijo(*meses, "SEPT"), "9");
  // A second list under the same name fails; a table that is missing fails in the reader.
  EXPECT_FALSE(lectura_.booAgregarLista("MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", listas));
  EXPECT_EQ(cajas_.calls().back().title, "Agregar Lista");
  EXPECT_FALSE(lectura_.booAgregarLista("X", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_NADA", listas));
  EXPECT_EQ(cajas_.calls().back().title, "Consulta SQL");
  // Neither refusal leaves anything in the set: it holds the same two lists as before.
  EXPECT_EQ(listas.Count(), 2u);
}

TEST_F(StorageTest, ResultColumnsOfTheSameNameAreReadByPosition) {
  // Both tables have a NIF column and one row each, so the join without a condition gives one row
  // with two columns of that name.
  ASSERT_TRUE(escritura.booEjecutarSQL("CREATE TABLE TD (NIF TEXT, X TEXT)", true, true));
  ASSERT_TRUE(escritura.booEjecutarSQL("CREATE TABLE TP (NIF TEXT, Y TEXT)", true, true));
  ASSERT_TRUE(escritura.booEjecutarSQL("INSERT INTO TD VALUES ('11111111H', 'x')", true, true));
  ASSERT_TRUE(escritura.booEjecutarSQL("INSERT INTO TP VALUES ('22222222J', 'y')", true, true));
  const std::string sql = "SELECT D.NIF, P.NIF, D.X, P.Y FROM TD D, TP P";
  for (bool indexar : {false, true}) {
    kelt_objects::Filas f;
    ASSERT_TRUE(escritura.booRecuperarDatosSQL(sql, f, indexar));
    ASSERT_EQ(f.Count(), 1u);
    const kelt_objects::Fila& r = *f.Item(1);
    // Indexing by name must not drop the second NIF: it keeps its place as field 2 even though the
    // name leads to field 1.
    ASSERT_EQ(r.Count(), 4u) << indexar;
    EXPECT_EQ(*r.Item(1), "11111111H") << indexar;
    EXPECT_EQ(*r.Item(2), "22222222J") << indexar;
    EXPECT_EQ(*r.Item(3), "x") << indexar;
    EXPECT_EQ(*r.Item(4), "y") << indexar;
    if (indexar) {
      EXPECT_EQ(*r.Item("NIF"), "11111111H");  // the name reaches the first of its columns
      EXPECT_EQ(*r.Item("Y"), "y");
    }
  }
}

// booRecuperarDatos builds its SELECT from lists of columns, tables, conditions and order. Each
// condition is a row with the fields CAMPO, TIPO and VALOR.
TEST_F(StorageTest, StructuredReadIsDistinctSortedAndEscapesConditions) {
  ListaTextos campos, tablas, orden;
  kelt_objects::Filas opciones, datos;
  campos.Add("CODIGO");
  campos.Add("TXT_CAS");
  tablas.Add("LISTA_MESES");
  orden.Add("CODIGO");
  kelt_objects::Fila op;
  op.Add("TXT_CAS", "CAMPO");
  op.Add("TEXTO", "TIPO");
  // No month has this text, so the right answer is a successful read without rows. A quote that
  // was not doubled would break the statement and make the read fail.
  op.Add("O'Marzo", "VALOR");
  opciones.Add(op);
  EXPECT_TRUE(lectura_.booRecuperarDatos(campos, tablas, opciones, orden, datos));
  EXPECT_EQ(datos.Count(), 0u);
  opciones.Clear();
  EXPECT_TRUE(lectura_.booRecuperarDatos(campos, tablas, opciones, orden, datos));
  ASSERT_EQ(datos.Count(), 3u);
  // Rows come in the order of CODIGO, so the third is September, and field 2 is TXT_CAS, the
  // second column asked for.
  EXPECT_EQ(*datos.Item(3)->Item(2), "Septiembre");
  // A "NUMERICO" value that is no number is refused, never written into the statement.
  op = kelt_objects::Fila();
  op.Add("CODIGO", "CAMPO");
  op.Add("NUMERICO", "TIPO");
  op.Add("1 OR 1=1", "VALOR");
  opciones.Add(op);
  EXPECT_FALSE(lectura_.booRecuperarDatos(campos, tablas, opciones, orden, datos));
  EXPECT_EQ(cajas_.calls().back().title, "Construir Where");
}

}  // namespace

namespace {

// The shipped definitions load whole, and the shipped write database has every table and
// column that the shipped connections use.
TEST(ShippedDefinitions, LoadAndMatchTheWriteDatabase) {
  // Built before anything is loaded, so that each box shown during the load is recorded. The loop
  // below turns each one into a test failure with its title and text.
  ScriptedResponder cajas;
  clsInterfazAlmacDAO36 lectura, escritura;
  ASSERT_TRUE(lectura.booConectar((fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB").string(), false, true));
  clsgestorObjetos gestor;
  clsGestorConexSQL conex;
  EXPECT_TRUE(gestor.booCargarGestorObjetos(lectura));
  EXPECT_TRUE(conex.booCargarConexiones(lectura));
  colListas listas;
  EXPECT_TRUE(lectura.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO",
                                      "LISTA_PROVINCIAS", listas));
  for (const auto& c : cajas.calls()) ADD_FAILURE() << c.title << ": " << c.prompt;
  // Without an installed write database the test ends here, having checked the definitions only.
  if (!fs::exists(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB")) return;
  ASSERT_TRUE(escritura.booConectar((fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB").string(), false, true));
  kelt_objects::ListaDiseno diseno;
  conex.DiseñoBaseDatos(diseno);
  // An empty design would pass the check without comparing anything, so it must hold at least one
  // table.
  EXPECT_GT(diseno.Count(), 0u);
  EXPECT_TRUE(escritura.booValidarDiseñoBaseDatos(diseno));
  for (const auto& c : cajas.calls()) ADD_FAILURE() << c.title << ": " << c.prompt;
}

}  // namespace
