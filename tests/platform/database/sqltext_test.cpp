/*
 * Tests the passage between plain text and SQL: values and names turned into literals, the VAL and
 * ISNUMERIC functions inside queries, and a script split into statements. Some tests only compare
 * strings, while others run the resulting SQL against a real database, so that SQLite itself
 * confirms the reading. Input that does not fit its kind is refused with an empty optional, not
 * repaired.
 */
#include "relva/database/sqltext.h"

#include "dbtest.h"

using namespace relva::db;

TEST(SqlLiteral, TextNumbersAndDates) {
  struct Case {
    const char* value;
    LiteralKind kind;
    // No value means refused. Numbers lose outer blanks but keep their digits as typed (" -12.50 "
    // gives -12.50), and a decimal point needs digits on both sides. Dates may come year first or
    // day first and leave year first; the day must exist, so 29 February passes for 2004 and not
    // for 2005.
    std::optional<std::string> literal;
  } cases[] = {
      {"ANA", LiteralKind::Text, "'ANA'"},
      {"O'Brien", LiteralKind::Text, "'O''Brien'"},
      {"''", LiteralKind::Text, "''''''"},
      {"", LiteralKind::Text, "''"},
      {"12", LiteralKind::Number, "12"},
      {" -12.50 ", LiteralKind::Number, "-12.50"},
      {"0", LiteralKind::Number, "0"},
      {"1,5", LiteralKind::Number, std::nullopt},
      {"1 OR 1=1", LiteralKind::Number, std::nullopt},
      {"12.", LiteralKind::Number, std::nullopt},
      {".5", LiteralKind::Number, std::nullopt},
      {"1e3", LiteralKind::Number, std::nullopt},
      {"", LiteralKind::Number, std::nullopt},
      {"-", LiteralKind::Number, std::nullopt},
      {"2005-12-31", LiteralKind::Date, "'2005-12-31'"},
      {"31-12-2005", LiteralKind::Date, "'2005-12-31'"},
      {"29/02/2004", LiteralKind::Date, "'2004-02-29'"},
      {"29/02/2005", LiteralKind::Date, std::nullopt},
      {"2005-13-01", LiteralKind::Date, std::nullopt},
      {"2005-1-1", LiteralKind::Date, std::nullopt},
      {"2005-12-31' OR '1", LiteralKind::Date, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SqlLiteral(c.value, c.kind), c.literal) << c.value;
  // The explicit length keeps the zero byte inside the value; as a C string it would be just "a".
  EXPECT_EQ(SqlLiteral(std::string("a\0b", 3), LiteralKind::Text), std::nullopt);

  EXPECT_EQ(SqlName("LISTA PERIODOS"), "[LISTA PERIODOS]");
  // A "]" would end the bracketed name early and let the rest be read as SQL, so such a name is
  // refused.
  EXPECT_EQ(SqlName("A]; DROP TABLE X; --"), std::nullopt);
  EXPECT_EQ(SqlName(""), std::nullopt);
}

// What a user types, put into a statement by the escaping function, comes back as it was.
TEST_F(DbTest, EscapedTextRoundTrips) {
  std::string p = makeDb("W.MDB", {"CREATE TABLE T (A TEXT)"});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // The backslash is here because SQLite gives it no special meaning in a text: only the quote is
  // doubled.
  for (const char* v : {"O'Brien", "'; DELETE FROM T; --", "\\'", "Ñ'ñ''"}) {
    // Emptying the table leaves one record per value, so a count of 1 speaks for this value alone.
    ASSERT_TRUE(db.execute("DELETE FROM T"));
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES (" + *SqlLiteral(v, LiteralKind::Text) + ")"));
    Recordset rs;
    // The literal is used a second time as a search value, so it must also equal what was stored.
    ASSERT_TRUE(db.openRecordset("SELECT A FROM T WHERE A = " + *SqlLiteral(v, LiteralKind::Text), rs));
    ASSERT_EQ(rs.recordCount(), 1) << v;
    EXPECT_EQ(rs.field(0).text(), v);
  }
}

TEST_F(DbTest, ValAndIsNumericInQueries) {
  std::string p = makeDb("W.MDB", {"CREATE TABLE LISTA_PERIODOS (VALOR TEXT, ORDEN INTEGER)",
                                   "INSERT INTO LISTA_PERIODOS VALUES ('0', 1), ('1', 2), ('2T', 3),"
                                   " ('12', 4), ('ENERO', 5), (NULL, 6), (' 3 ', 7), ('1,5', 8),"
                                   " ('1.234,5', 9), ('&H1F', 10), ('', 11), ('-2', 12), ('1e3', 13)"});
  Database db;
  ASSERT_TRUE(db.open(p, false, true));
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT ORDEN, VAL(VALOR), ISNUMERIC(VALOR) FROM LISTA_PERIODOS ORDER BY ORDEN", rs));
  // Entries follow ORDEN from 1. VAL reads as far as the text makes a number: '2T' gives 2, '1,5'
  // stops at the comma and gives 1, '&H1F' is hexadecimal 31, and 'ENERO' gives 0. ISNUMERIC
  // judges the whole text, so '2T' fails while '1,5' passes.
  struct Expect {
    const char* val;  // VAL as text ("" for null)
    int numeric;
  } expect[] = {{"0", 1}, {"1", 1}, {"2", 0}, {"12", 1}, {"0", 0}, {"", 0}, {"3", 1},
                {"1", 1}, {"1.234", 1}, {"31", 1}, {"0", 0}, {"-2", 1}, {"1000", 1}};
  ASSERT_EQ(rs.recordCount(), 13);
  for (const Expect& e : expect) {
    EXPECT_EQ(rs.field(1).text(), e.val) << "ORDEN " << rs.field(0).integer();
    EXPECT_EQ(rs.field(2).integer(), e.numeric) << "ORDEN " << rs.field(0).integer();
    rs.moveNext();
  }
  // The period queries: a numeric comparison written out, and the non-numeric periods.
  ASSERT_TRUE(db.openRecordset("SELECT ORDEN FROM LISTA_PERIODOS WHERE VAL(VALOR) > 0 ORDER BY ORDEN", rs));
  // Of 13 records, three give 0 (ORDEN 1, 5 and 11), one is negative (12) and one is null (6),
  // which no comparison accepts. That leaves 8.
  EXPECT_EQ(rs.recordCount(), 8);
  ASSERT_TRUE(db.openRecordset("SELECT ORDEN FROM LISTA_PERIODOS WHERE NOT ISNUMERIC(VALOR) ORDER BY ORDEN", rs));
  std::vector<std::int64_t> orders;
  for (; !rs.eof(); rs.moveNext()) orders.push_back(rs.field(0).integer());
  // The null record, 6, is listed because ISNUMERIC answers 0 for null; a null answer would stay
  // null under NOT and drop the record.
  EXPECT_EQ(orders, (std::vector<std::int64_t>{3, 5, 6, 11}));
  // Numbers pass through VAL unchanged.
  ASSERT_TRUE(db.openRecordset("SELECT VAL(2.5), VAL(7), ISNUMERIC(2.5)", rs));
  EXPECT_EQ(rs.field(0).text(), "2.5");
  EXPECT_EQ(rs.field(1).integer(), 7);
  EXPECT_EQ(rs.field(2).integer(), 1);
}

// A script's statements as SQLite itself ends them: a ";" inside a text, a name or a comment ends
// nothing, a trigger's body stays whole, comments between statements go, a last statement without
// its ";" counts.
TEST(SqlStatements, SplitWhereSQLiteEndsAStatement) {
  const std::string script =
      "-- a heading\n"
      "CREATE TABLE [A;B] (X TEXT DEFAULT 'uno; dos');\n"
      "/* between; */ INSERT INTO [A;B] VALUES ('it''s; here') ; ;\n"
      "CREATE TRIGGER T AFTER INSERT ON [A;B] BEGIN\n"
      "  UPDATE [A;B] SET X = X || ';'; -- inside\n"
      "  DELETE FROM [A;B] WHERE 0;\n"
      "END;\n"
      "  SELECT 1  \n";
  // The blank before a closing ";" is kept, the lone ";" after it yields nothing, and a comment
  // inside the trigger stays because it is part of that statement.
  EXPECT_EQ(SqlStatements(script), (std::vector<std::string>{
                                       "CREATE TABLE [A;B] (X TEXT DEFAULT 'uno; dos');",
                                       "INSERT INTO [A;B] VALUES ('it''s; here') ;",
                                       "CREATE TRIGGER T AFTER INSERT ON [A;B] BEGIN\n"
                                       "  UPDATE [A;B] SET X = X || ';'; -- inside\n"
                                       "  DELETE FROM [A;B] WHERE 0;\n"
                                       "END;",
                                       "SELECT 1",
                                   }));
  // Comments and a bare ";" make no statement, so the result is empty and not a list with one
  // empty text.
  EXPECT_TRUE(SqlStatements("  -- nothing\n/* at all */ ;\n").empty());
}
