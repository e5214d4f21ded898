/*
 * Tests two ways of reading a query's rows: a Recordset, which takes its records on opening and
 * moves freely among them, and a Cursor, which goes forward one record at a time and needs its
 * database open. The fixture builds a small table on disk and opens it before each test, so a test
 * may close the connection without disturbing the next. Both readers give null fields once they
 * stand on no record. The last test sets them side by side while a second connection tries to
 * write.
 */
#include "relva/database/recordset.h"

#include "dbtest.h"

using namespace relva::db;

namespace {

// Ordered by NUM, position p holds NUM p + 2, so positions 0 to 3 hold 2 to 5. The expected
// positions below rest on this, and on the NIF shared by positions 1 and 3.
class RecordsetTest : public DbTest {
 protected:
  void SetUp() override {
    // Must come first: it sets dir_, from which makeDb builds the path.
    DbTest::SetUp();
    path_ = makeDb("W.MDB", {"CREATE TABLE PERCEPTOR (NIF TEXT COLLATE SPANISH, NUM INTEGER, "
                             "IMPORTE NUMERIC, FECHA TEXT, NOTA TEXT)",
                             "INSERT INTO PERCEPTOR VALUES ('11111111H', 2, 100.5, '2005-01-31', NULL),"
                             " ('22222222J', 3, 7, '2005-02-28', ''),"
                             " ('abc', 4, -0.25, NULL, ' x '),"
                             " ('22222222J', 5, 7, '2005-03-31', 'y')"});
    ASSERT_TRUE(db_.open(path_, false, true));
  }
  std::string path_;
  Database db_;
};

}  // namespace

TEST_F(RecordsetTest, SnapshotKeepsQueryOrderTypesAndNull) {
  Recordset rs;
  ASSERT_TRUE(db_.openRecordset("SELECT NOTA, [NUM], IMPORTE AS I, NIF FROM PERCEPTOR ORDER BY NUM", rs));
  EXPECT_EQ(rs.fieldNames(), (std::vector<std::string>{"NOTA", "NUM", "I", "NIF"}));
  EXPECT_EQ(rs.fieldIndex("i"), 2);
  EXPECT_EQ(rs.fieldIndex("[nif]"), 3);
  EXPECT_EQ(rs.fieldIndex("OTRO"), -1);
  ASSERT_EQ(rs.recordCount(), 4);
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_TRUE(rs.field("NOTA").isNull());
  EXPECT_EQ(rs.field("NUM").type(), Value::Type::Integer);
  EXPECT_EQ(rs.field("I").type(), Value::Type::Real);
  EXPECT_EQ(rs.field("I").text(), "100.5");
  rs.moveNext();
  EXPECT_EQ(rs.field("NOTA").type(), Value::Type::Text);
  // An empty text stays a Text value, distinct from the null NOTA of the record before.
  EXPECT_EQ(rs.field("NOTA").text(), "");
  // The column's NUMERIC affinity stores 7 as an integer, so its text has no decimal part.
  EXPECT_EQ(rs.field("I").text(), "7");
  rs.moveNext();
  EXPECT_EQ(rs.field("NOTA").text(), " x ");
  EXPECT_EQ(rs.field("I").text(), "-0.25");
  // The snapshot outlives its database.
  db_.close();
  // Two moves from position 0 leave the snapshot on NUM 4, and closing the database does not shift
  // it.
  EXPECT_EQ(rs.field(3).text(), "abc");
  EXPECT_TRUE(rs.field("OTRO").isNull());
}

TEST_F(RecordsetTest, Moves) {
  Recordset rs;
  ASSERT_TRUE(db_.openRecordset("SELECT NUM FROM PERCEPTOR ORDER BY NUM", rs));
  auto num = [&] { return rs.field(0).integer(); };
  rs.moveLast();
  EXPECT_EQ(num(), 5);
  EXPECT_EQ(rs.absolutePosition(), 3);
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  // Past the end there is no current record: the position is -1 and fields read as null.
  EXPECT_EQ(rs.absolutePosition(), -1);
  EXPECT_TRUE(rs.field(0).isNull());
  EXPECT_TRUE(rs.current().empty());
  rs.moveNext();  // stays at eof
  EXPECT_TRUE(rs.eof());
  rs.moveFirst();
  rs.move(2);
  EXPECT_EQ(num(), 4);
  rs.move(-1);
  EXPECT_EQ(num(), 3);
  // From position 1 this would land on -4; the move stops before the first record instead.
  rs.move(-5);
  EXPECT_TRUE(rs.bof());
  rs.move(10);
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.setAbsolutePosition(1));
  EXPECT_EQ(num(), 3);
  // With four records the last position is 3. A refused position leaves the current one alone, as
  // the next check shows.
  EXPECT_FALSE(rs.setAbsolutePosition(4));
  EXPECT_EQ(num(), 3);
  // From position 1 the first step reaches position 0, where bof() is still false; the second
  // passes it.
  rs.movePrevious();
  rs.movePrevious();
  EXPECT_TRUE(rs.bof());

  Recordset none;
  ASSERT_TRUE(db_.openRecordset("SELECT NUM FROM PERCEPTOR WHERE NUM > 100", none));
  EXPECT_TRUE(none.eof());
  // An empty result is at both ends at once, yet still knows its field names.
  EXPECT_TRUE(none.bof());
  EXPECT_EQ(none.recordCount(), 0);
  EXPECT_EQ(none.fieldNames(), std::vector<std::string>{"NUM"});
  none.moveLast();
  EXPECT_TRUE(none.eof());
}

TEST_F(RecordsetTest, FindFirstComparesByType) {
  Recordset rs;
  ASSERT_TRUE(db_.openRecordset("SELECT NIF, NUM, IMPORTE, FECHA FROM PERCEPTOR ORDER BY NUM", rs));
  // The type of the stored value decides the comparison: "100.50" matches 100.5 as a number and
  // 7.0 matches the integer 7, while "7,0" is no number because of its comma.
  struct Case {
    std::vector<std::pair<std::string, Value>> criteria;
    long position;  // -1: no match
  } cases[] = {
      {{{"NIF", "ABC"}}, 2},                            // text ignores case
      {{{"NIF", "abc "}}, -1},                          // but not blanks
      {{{"NUM", 4}}, 2},
      {{{"NUM", "4"}}, 2},                              // a number given as text
      {{{"IMPORTE", "100.50"}}, 0},
      {{{"IMPORTE", 7.0}}, 1},
      {{{"IMPORTE", "7,0"}}, -1},
      {{{"NIF", "22222222j"}, {"FECHA", "2005-03-31"}}, 3},  // all criteria must hold
      {{{"FECHA", Value()}}, -1},                            // null matches nothing
      {{{"NO_HAY", 1}}, -1},
  };
  for (const Case& c : cases) {
    // Starting from position 1 shows that findFirst searches from the first record: the "100.50"
    // case must go back to position 0. It also gives a failed search a position to keep.
    rs.setAbsolutePosition(1);
    bool found = rs.findFirst(c.criteria);
    EXPECT_EQ(found, c.position >= 0) << c.criteria[0].first;
    EXPECT_EQ(rs.noMatch(), c.position < 0);
    EXPECT_EQ(rs.absolutePosition(), c.position >= 0 ? c.position : 1) << "no match keeps the position";
  }
  ASSERT_TRUE(rs.findFirst("NIF", "22222222J"));
  EXPECT_EQ(rs.absolutePosition(), 1);
  // The search starts after the current record; starting on it would find position 1 again.
  ASSERT_TRUE(rs.findNext({{"NIF", "22222222J"}}));
  EXPECT_EQ(rs.absolutePosition(), 3);
  EXPECT_FALSE(rs.findNext({{"NIF", "22222222J"}}));
  EXPECT_EQ(rs.absolutePosition(), 3);
}

TEST_F(RecordsetTest, CursorReadsForwardAndEndsWithItsDatabase) {
  Cursor cur;
  ASSERT_TRUE(db_.openCursor("SELECT NUM, NOTA FROM PERCEPTOR WHERE NUM >= ? ORDER BY NUM", cur, {3}));
  EXPECT_EQ(cur.fieldNames(), (std::vector<std::string>{"NUM", "NOTA"}));
  std::vector<std::int64_t> seen;
  // A cursor stands on its first record as soon as it opens, so the field is read before the first
  // moveNext().
  for (; !cur.eof(); cur.moveNext()) seen.push_back(cur.field("num").integer());
  EXPECT_EQ(seen, (std::vector<std::int64_t>{3, 4, 5}));
  EXPECT_FALSE(cur.moveNext());
  // Reaching the end is not an error. The number stays 0, which tells a finished read from a
  // broken one.
  EXPECT_EQ(cur.errorNumber(), 0);

  // Each row's values are its own, whatever the row before held in the same column: a longer
  // text, another type or NULL.
  Cursor mixed;
  // The second column changes type with each record: a long text for NUM 2, an integer for 3, a
  // blob for 4 and the NIF for 5.
  ASSERT_TRUE(db_.openCursor("SELECT NOTA, CASE NUM WHEN 2 THEN 'a text longer than any small string buffer' "
                             "WHEN 3 THEN 42 WHEN 4 THEN x'00ff' ELSE NIF END FROM PERCEPTOR ORDER BY NUM",
                             mixed));
  struct Seen {
    Value::Type type0;
    std::string text0;
    Value::Type type1;
    std::string text1;
  };
  std::vector<Seen> rows;
  for (; !mixed.eof(); mixed.moveNext())
    rows.push_back({mixed.field(0).type(), mixed.field(0).text(), mixed.field(1).type(), mixed.field(1).text()});
  using T = Value::Type;
  ASSERT_EQ(rows.size(), 4u);
  // The blob's text is built with an explicit length because a plain C string would end at its
  // leading zero byte.
  const Seen expected[] = {{T::Null, "", T::Text, "a text longer than any small string buffer"},
                           {T::Text, "", T::Integer, "42"},
                           {T::Text, " x ", T::Blob, std::string("\0\xff", 2)},
                           {T::Text, "y", T::Text, "22222222J"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].type0, expected[i].type0) << i;
    EXPECT_EQ(rows[i].text0, expected[i].text0) << i;
    EXPECT_EQ(rows[i].type1, expected[i].type1) << i;
    EXPECT_EQ(rows[i].text1, expected[i].text1) << i;
  }

  Cursor empty;
  ASSERT_TRUE(db_.openCursor("SELECT NUM FROM PERCEPTOR WHERE 0", empty));
  EXPECT_TRUE(empty.eof());
  EXPECT_EQ(empty.fieldCount(), 1u);

  Cursor open;
  ASSERT_TRUE(db_.openCursor("SELECT NUM FROM PERCEPTOR", open));
  EXPECT_FALSE(open.eof());
  // Closing the database under a cursor that still has a record puts it at its end.
  db_.close();
  EXPECT_TRUE(open.eof());
  EXPECT_FALSE(open.moveNext());
  EXPECT_TRUE(open.field(0).isNull());
  // The database closed for real: it can now be taken exclusively.
  Database ex;
  EXPECT_TRUE(ex.open(path_, true, false));
}

TEST_F(RecordsetTest, CursorStopsAtAFailingRecord) {
  Cursor cur;
  // abs() of the smallest integer overflows on the row that holds it.
  ASSERT_TRUE(db_.openCursor(
      "SELECT abs(CASE WHEN NUM = 4 THEN -9223372036854775807 - 1 ELSE NUM END) FROM PERCEPTOR",
      cur));
  // NUM 2 and 3 are read and counted. The step to NUM 4 overflows, so moveNext() returns false and
  // the count stays at 2.
  int rows = 0;
  while (!cur.eof()) {
    ++rows;
    if (!cur.moveNext()) break;
  }
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(cur.eof());
  // eof() is also true after a failure, so only the error number shows that the read was cut
  // short.
  EXPECT_NE(cur.errorNumber(), 0);
  EXPECT_FALSE(cur.errorText().empty());
  Recordset rs;
  // A Recordset reads its records while opening, so the same overflow makes the opening itself
  // fail and leaves no records.
  EXPECT_FALSE(db_.openRecordset("SELECT abs(-9223372036854775807 - 1)", rs));
  EXPECT_EQ(rs.recordCount(), 0);
}

// What the layer's header promises other connections: a snapshot holds nothing once opened; an
// open cursor holds off their writes (3218 after the wait) until it reaches its end.
TEST_F(DbTest, OnlyAnOpenCursorHoldsOffAnotherConnectionsWrites) {
  std::string path = makeDb("W.MDB", {"CREATE TABLE T (A INTEGER)", "INSERT INTO T VALUES (1), (2)"});
  Database reader, writer;
  ASSERT_TRUE(reader.open(path, false, false));
  ASSERT_TRUE(writer.open(path, false, false));
  Recordset snapshot;
  ASSERT_TRUE(reader.openRecordset("SELECT A FROM T", snapshot));
  EXPECT_TRUE(writer.execute("INSERT INTO T VALUES (3)")) << writer.lastError().description;
  EXPECT_EQ(snapshot.recordCount(), 2);  // a snapshot keeps what it read

  Cursor cursor;
  ASSERT_TRUE(reader.openCursor("SELECT A FROM T", cursor));
  // The cursor must stand on a record here; at its end it would no longer hold off the writer.
  ASSERT_FALSE(cursor.eof());
  EXPECT_TRUE(reader.execute("INSERT INTO T VALUES (4)"));  // its own connection may write
  EXPECT_FALSE(writer.execute("INSERT INTO T VALUES (5)"));
  EXPECT_EQ(writer.lastError().number, err::kLocked);
  while (!cursor.eof()) cursor.moveNext();
  EXPECT_TRUE(writer.execute("INSERT INTO T VALUES (6)")) << writer.lastError().description;
}
