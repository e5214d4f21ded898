// Text columns compare, sort and match the Spanish way on every connection (COLLATE SPANISH,
// LIKE), and an index that the build tool makes serves the programs' queries in that order.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dbtest.h"
#include "relva/database/database.h"

using namespace relva::db;

namespace {

const char* kPersonas =
    "CREATE TABLE PERSONAS (NIF TEXT NOT NULL PRIMARY KEY COLLATE SPANISH, NOMBRE TEXT COLLATE SPANISH)";
const char* kIndice = "CREATE INDEX PERSONAS_NOMBRE ON PERSONAS (NOMBRE)";

// In the order the rules give.
const std::vector<std::string> kOrden = {
    "ABAD",   "ÁLVAREZ", "alvarez rubio", "CANO", "CAÑA", "CAÑO",  "CAOBA", "GARCIA",
    "GARCÍA", "GÜELL",   "GUERRA",        "MUNOZ", "MUÑIZ", "MUÑOZ", "NÚÑEZ", "ÑANDÚ",
    "OCAÑA",  "PEREZ",   "PÉREZ",         "PERFIL", "ZUBIRI"};

std::vector<std::string> Column(Database& db, const std::string& sql, const Params& p = {}) {
  Recordset rs;
  EXPECT_TRUE(db.openRecordset(sql, rs, p)) << sql << ": " << db.lastError().description;
  std::vector<std::string> out;
  for (const auto& row : rs.rows()) out.push_back(row.at(0).text());
  return out;
}

std::string Plan(Database& db, const std::string& sql) {
  std::string plan;
  Recordset rs;
  EXPECT_TRUE(db.openRecordset("EXPLAIN QUERY PLAN " + sql, rs)) << db.lastError().description;
  for (const auto& row : rs.rows()) plan += row.at(3).text() + "\n";
  return plan;
}

void Fill(Database& db) {
  // Inserted backwards, so that only the collation can put them in order.
  for (std::size_t i = kOrden.size(); i-- > 0;)
    ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {Value("NIF" + std::to_string(i)), Value(kOrden[i])}))
        << db.lastError().description;
}

}  // namespace

TEST_F(DbTest, TextColumnsSortAndCompareTheSpanishWay) {
  Database db;
  ASSERT_TRUE(db.open(makeDb("W.MDB", {kPersonas, kIndice}), false, false));
  Fill(db);
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE"), kOrden);
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE < 'b' ORDER BY NOMBRE DESC"),
            (std::vector<std::string>{"alvarez rubio", "ÁLVAREZ", "ABAD"}));

  // Equality: case ignored for every Windows-1252 letter, accents kept.
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE = ?", {Value("garcía")}),
            std::vector<std::string>{"GARCÍA"});
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE = 'muñoz'"), std::vector<std::string>{"MUÑOZ"});
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE IN ('ñandú', 'perez')"),
            (std::vector<std::string>{"ÑANDÚ", "PEREZ"}));
  EXPECT_EQ(Column(db, "SELECT 'GARCÍA' = 'garcía' COLLATE SPANISH, 'GARCIA' = 'GARCÍA' COLLATE SPANISH"),
            (std::vector<std::string>{"1"}));
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT 'GARCIA' = 'GARCÍA' COLLATE SPANISH", rs));
  EXPECT_EQ(rs.field(0).text(), "0");

  // A key that differs only in case is the same key; one that differs in an accent is not.
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES ('nif0', 'X')"));
  EXPECT_TRUE(db.duplicateKey());
  EXPECT_TRUE(db.execute("CREATE UNIQUE INDEX PERSONAS_UNICO ON PERSONAS (NOMBRE)"));
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES ('X1', 'álvarez')"));
  EXPECT_TRUE(db.duplicateKey());
  EXPECT_TRUE(db.execute("INSERT INTO PERSONAS VALUES ('X2', 'ALVAREZ')"));
}

TEST_F(DbTest, LikeFoldsAsTheCollationDoes) {
  Database db;
  ASSERT_TRUE(db.open(makeDb("W.MDB", {kPersonas}), false, false));
  Fill(db);
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES ('P1', '100% ALGODÓN'), ('P2', '1000 ALGODONES'), "
                         "('P3', NULL)"));
  auto like = [&](const std::string& where, const Params& p = {}) {
    return Column(db, "SELECT NOMBRE FROM PERSONAS WHERE " + where + " ORDER BY NOMBRE", p);
  };
  EXPECT_EQ(like("NOMBRE LIKE ?", {Value("%muñoz%")}), std::vector<std::string>{"MUÑOZ"});
  EXPECT_EQ(like("NOMBRE LIKE 'MU_O%'"), (std::vector<std::string>{"MUNOZ", "MUÑOZ"}));
  EXPECT_EQ(like("NOMBRE LIKE '%ÁL%'"), (std::vector<std::string>{"ÁLVAREZ"}));
  EXPECT_EQ(like("NOMBRE LIKE 'ñ%'"), std::vector<std::string>{"ÑANDÚ"});
  EXPECT_EQ(like("NOMBRE LIKE '%algodón%'"), std::vector<std::string>{"100% ALGODÓN"});
  EXPECT_EQ(like("NOMBRE LIKE '100!%%' ESCAPE '!'"), std::vector<std::string>{"100% ALGODÓN"});
  EXPECT_EQ(like("NOMBRE NOT LIKE '%a%'"), (std::vector<std::string>{"GÜELL", "MUNOZ", "MUÑIZ", "MUÑOZ", "NÚÑEZ", "PEREZ",
                                                                      "PÉREZ", "PERFIL", "ZUBIRI"}));
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT NULL LIKE 'a', 'a' LIKE NULL, 'a' LIKE 'a' ESCAPE NULL", rs));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(rs.field(i).isNull()) << i;
  EXPECT_FALSE(db.openRecordset("SELECT 'a' LIKE 'a' ESCAPE 'xy'", rs));
  EXPECT_FALSE(db.openRecordset("SELECT 'a' LIKE ?", rs, {Value(std::string(60000, '%'))}));  // SQLite's own limit
}

// The write database and the definitions database are made at build time by relva_sqlbuild;
// the programs then read their indexes. Here the tool builds a small one from SQL, and a
// program's connection finds the index in its plan and the rows in Spanish order through it.
TEST_F(DbTest, AnIndexTheBuildToolMakesServesTheProgramsQueries) {
  std::string src = file("personas.sql"), out = file("R.MDB");
  {
    std::ofstream sql(src);
    sql << kPersonas << ";\n" << kIndice << ";\n";
    for (std::size_t i = kOrden.size(); i-- > 0;)
      sql << "INSERT INTO PERSONAS VALUES ('N" << i << "', '" << kOrden[i] << "');\n";
  }
  std::string cmd = std::string("'") + RELVA_SQLBUILD + "' '" + out + "' '" + src + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Database db;
  ASSERT_TRUE(db.open(out, false, true)) << db.lastError().description;
  EXPECT_NE(Plan(db, "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE").find("INDEX PERSONAS_NOMBRE"), std::string::npos);
  EXPECT_EQ(Plan(db, "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE").find("TEMP B-TREE"), std::string::npos);
  EXPECT_NE(Plan(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE = 'garcía'").find("INDEX PERSONAS_NOMBRE (NOMBRE=?)"),
            std::string::npos);
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE"), kOrden);
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE = 'garcía'"), std::vector<std::string>{"GARCÍA"});
  EXPECT_EQ(Column(db, "SELECT NOMBRE FROM PERSONAS WHERE NOMBRE >= 'ñ' ORDER BY NOMBRE"),
            (std::vector<std::string>{"ÑANDÚ", "OCAÑA", "PEREZ", "PÉREZ", "PERFIL", "ZUBIRI"}));
  // SQLite checks every index entry against the table in the connection's collation.
  EXPECT_EQ(Column(db, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(DbTest, TheBuildToolStopsAtTheFirstFailingStatementAndLeavesNoFile) {
  std::string src = file("mal.sql"), out = file("R.MDB");
  {
    std::ofstream sql(src);
    sql << "CREATE TABLE T (A TEXT COLLATE SPANISH);\n\nINSERT INTO T VALUES ('a');\nINSERT INTO X VALUES (1);\n"
        << "CREATE TABLE U (B);\n";
  }
  std::string log = file("log.txt");
  std::string cmd = std::string("'") + RELVA_SQLBUILD + "' '" + out + "' '" + src + "' 2>'" + log + "'";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
  std::ifstream in(log);
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("mal.sql:4: no such table: X"), std::string::npos) << message;
  // An existing file is never built over.
  std::ofstream(out) << "mine";
  std::ofstream(src) << "CREATE TABLE T (A);\n";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  std::ifstream kept(out);
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "mine");
}
