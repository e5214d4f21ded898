// Prepared statements are kept per connection and reused by SQL text: reuse must give the
// results and errors of a fresh statement.

#include <algorithm>
#include <string>

#include "dbtest.h"

using namespace relva::db;

namespace {

const char* kT = "CREATE TABLE T (K INTEGER PRIMARY KEY, A TEXT)";
const char* kIns = "INSERT INTO T (K, A) VALUES (?, ?)";

long Count(Database& db, const std::string& sql = "SELECT count(*) FROM T") {
  Recordset rs;
  EXPECT_TRUE(db.openRecordset(sql, rs)) << db.lastError().description;
  return rs.eof() ? -1 : static_cast<long>(rs.field(std::size_t{0}).integer());
}

}  // namespace

TEST_F(DbTest, ReusedStatementsGiveTheSameResultsAndErrors) {
  Database db;
  ASSERT_TRUE(db.open(makeDb("A.MDB", {kT}), false, false));
  {
    Transaction tr(db);
    for (int k = 1; k <= 200; ++k) ASSERT_TRUE(db.execute(kIns, {Value(k), Value("v" + std::to_string(k))}));
    EXPECT_EQ(db.recordsAffected(), 1);
    // A duplicate key after many reuses is still 3022, and the statement still works after it.
    EXPECT_FALSE(db.execute(kIns, {Value(7), Value("again")}));
    EXPECT_EQ(db.lastError().number, err::kDuplicateKey);
    EXPECT_TRUE(db.execute(kIns, {Value(201), Value("x")})) << db.lastError().description;
    ASSERT_TRUE(tr.commit());
  }
  EXPECT_EQ(Count(db), 201);
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT A FROM T WHERE K = ?", rs, {Value(7)}));
  EXPECT_EQ(rs.field("A").text(), "v7");

  // Values of one use never reach the next: too few values fail as on a fresh statement.
  const char* named = "SELECT A FROM T WHERE K = :K";
  ASSERT_TRUE(db.openRecordset(named, rs, Params().set("K", Value(3))));
  EXPECT_EQ(rs.recordCount(), 1);
  EXPECT_FALSE(db.openRecordset(named, rs, {}));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  EXPECT_FALSE(db.execute(kIns, {Value(300)}));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  // A null bound where the last use bound a text.
  ASSERT_TRUE(db.execute(kIns, {Value(301), Value()}));
  ASSERT_TRUE(db.openRecordset("SELECT A FROM T WHERE K = ?", rs, {Value(301)}));
  EXPECT_TRUE(rs.field("A").isNull());
  EXPECT_EQ(Count(db, "SELECT count(*) FROM T WHERE K = 300"), 0);

  // Far more texts than the cache holds, then the first ones again.
  for (int k = 0; k < 150; ++k) EXPECT_EQ(Count(db, "SELECT count(*) FROM T WHERE K < " + std::to_string(k)), std::max(0, k - 1));
  EXPECT_EQ(Count(db), 202);
}

TEST_F(DbTest, ReusedStatementsFollowSchemaChanges) {
  std::string p = makeDb("A.MDB", {kT});
  Database db, other;
  ASSERT_TRUE(db.open(p, false, false));
  ASSERT_TRUE(other.open(p, false, false));
  ASSERT_TRUE(db.execute(kIns, {Value(1), Value("a")}));
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT * FROM T", rs));
  EXPECT_EQ(rs.fieldCount(), 2u);

  // Changed through this connection: a column more, seen by the same SELECT text.
  ASSERT_TRUE(db.execute("ALTER TABLE T ADD COLUMN B TEXT"));
  ASSERT_TRUE(db.openRecordset("SELECT * FROM T", rs));
  EXPECT_EQ(rs.fieldCount(), 3u);

  // Changed through another connection: the table is gone, then back with another design.
  ASSERT_TRUE(other.execute("DROP TABLE T"));
  EXPECT_FALSE(db.execute(kIns, {Value(2), Value("b")}));
  EXPECT_EQ(db.lastError().number, err::kNoSuchTable);
  EXPECT_FALSE(db.openRecordset("SELECT * FROM T", rs));
  EXPECT_EQ(db.lastError().number, err::kNoSuchTable);
  ASSERT_TRUE(other.execute("CREATE TABLE T (K INTEGER PRIMARY KEY, A TEXT NOT NULL, C TEXT)"));
  ASSERT_TRUE(db.execute(kIns, {Value(2), Value("b")})) << db.lastError().description;
  EXPECT_FALSE(db.execute(kIns, {Value(3), Value()}));
  EXPECT_EQ(db.lastError().number, err::kRequiredField);
  ASSERT_TRUE(db.openRecordset("SELECT * FROM T", rs));
  EXPECT_EQ(rs.fieldCount(), 3u);
  EXPECT_EQ(rs.recordCount(), 1);
}

TEST_F(DbTest, ReusedStatementsFollowAttachAndDetach) {
  const char* kP = "CREATE TABLE P (N TEXT PRIMARY KEY)";
  std::string a = makeDb("A.MDB", {kP}), b = makeDb("B.MDB", {kP}), m = makeDb("M.MDB", {kP});
  Database db;
  ASSERT_TRUE(db.open(m, false, false));
  const char* ins = "INSERT INTO tgt.P (N) VALUES (?)";
  ASSERT_TRUE(db.attach(a, "tgt"));
  ASSERT_TRUE(db.execute(ins, {Value("1")}));
  ASSERT_TRUE(db.detach("tgt"));
  EXPECT_FALSE(db.execute(ins, {Value("2")}));
  ASSERT_TRUE(db.attach(b, "tgt"));
  ASSERT_TRUE(db.execute(ins, {Value("3")})) << db.lastError().description;
  ASSERT_TRUE(db.detach("tgt"));
  db.close();
  for (auto [path, want] : {std::pair{a, "1"}, std::pair{b, "3"}}) {
    Database check;
    ASSERT_TRUE(check.open(path, false, true));
    Recordset rs;
    ASSERT_TRUE(check.openRecordset("SELECT N FROM P", rs));
    ASSERT_EQ(rs.recordCount(), 1) << path;
    EXPECT_EQ(rs.field("N").text(), want);
  }
}

TEST_F(DbTest, ACursorAndAnotherUseOfTheSameTextNeverShareAStatement) {
  Database db;
  ASSERT_TRUE(db.open(makeDb("A.MDB", {kT}), false, false));
  for (int k = 1; k <= 5; ++k) ASSERT_TRUE(db.execute(kIns, {Value(k), Value("v")}));
  const char* sel = "SELECT K FROM T WHERE K >= ? ORDER BY K";
  Cursor cur;
  ASSERT_TRUE(db.openCursor(sel, cur, {Value(2)}));
  EXPECT_EQ(cur.field(std::size_t{0}).integer(), 2);
  Recordset rs;
  ASSERT_TRUE(db.openRecordset(sel, rs, {Value(4)}));
  EXPECT_EQ(rs.recordCount(), 2);
  // A design change while the cursor reads drops the kept statements, not the cursor's.
  ASSERT_TRUE(db.execute("CREATE TABLE U (X TEXT)"));
  ASSERT_TRUE(cur.moveNext());
  EXPECT_EQ(cur.field(std::size_t{0}).integer(), 3);
  cur.close();
  ASSERT_TRUE(db.openRecordset(sel, rs, {Value(3)}));
  EXPECT_EQ(rs.recordCount(), 3);
  // Opened again after an early close, it starts from its first row with the new value.
  ASSERT_TRUE(db.openCursor(sel, cur, {Value(1)}));
  EXPECT_EQ(cur.field(std::size_t{0}).integer(), 1);
  Cursor second;
  ASSERT_TRUE(db.openCursor(sel, second, {Value(5)}));
  EXPECT_EQ(second.field(std::size_t{0}).integer(), 5);
  second.moveNext();
  EXPECT_TRUE(second.eof());
  // Closing the database with a cursor open ends it.
  db.close();
  EXPECT_FALSE(cur.isOpen());
}
