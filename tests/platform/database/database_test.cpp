/*
 * Runs the database layer against real SQLite files in a test folder and checks what it leaves
 * behind: results, error numbers and texts, locks and files. Most tests build a file from a list
 * of statements, open it with path, exclusive and read-only arguments, act on it, and read the
 * rows back through a Recordset. Error number, text and duplicate-key flag belong to the
 * connection and a later call replaces them, so they are checked straight after the call under
 * test. Transaction, ReadTransaction and SqlPredicate act by scope, which is why their objects sit
 * in inner blocks. Locks are tested between connections, threads and forked processes.
 */
#include "relva/database/database.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "dbtest.h"
#include "relva/system/errors.h"

using namespace relva::db;

namespace {

// The key carries the Spanish collation, so '11111111h' collides with '11111111H'. The
// duplicate-key tests rest on this.
const char* kPersonas =
    "CREATE TABLE PERSONAS (NIF TEXT COLLATE SPANISH PRIMARY KEY, NOMBRE TEXT COLLATE SPANISH)";
// NIF is the table's own key and also its reference to a person. A change of NIF can therefore
// fail on either side: no such person, or recipients still pointing at the old value.
const char* kDeclarante =
    "CREATE TABLE DECLARANTE (NIF TEXT COLLATE SPANISH PRIMARY KEY REFERENCES PERSONAS(NIF), "
    "TELF TEXT)";
// References DECLARANTE and not PERSONAS, which makes a chain of three tables with DECLARANTE both
// child and parent. Rows must go in from the top of the chain down.
const char* kPerceptor =
    "CREATE TABLE PERCEPTOR (NIFDECL TEXT COLLATE SPANISH REFERENCES DECLARANTE(NIF), "
    "NUM INTEGER, IMPORTE NUMERIC, PRIMARY KEY (NIFDECL, NUM))";

}  // namespace

// ---- open, create, locks

TEST_F(DbTest, OpenNeverCreatesAMissingFile) {
  Database db;
  // Runs the four combinations of the two flags. SQLite's plain open makes a missing file when it
  // may write, so the writable combinations are the ones that could leave one behind.
  for (bool exclusive : {false, true})
    for (bool readOnly : {false, true}) {
      EXPECT_FALSE(db.open(file("NADA.MDB"), exclusive, readOnly));
      EXPECT_EQ(db.lastError().number, err::kFileNotFound);
      // The expected text is the system's description of 3024 with the path filled in, so the
      // layer must pass the path along and not just the number.
      EXPECT_EQ(db.lastError().description, relva::sys::ErrorDescription(3024, file("NADA.MDB")));
    }
  EXPECT_FALSE(std::filesystem::exists(file("NADA.MDB")));
  EXPECT_FALSE(db.open(file("no/such/folder.mdb"), false, false));
  // SQLite takes an empty name as a request for a private temporary database and would succeed, so
  // the layer has to refuse it beforehand. The reason is a bad path, as for a folder below, and
  // not a missing file.
  EXPECT_FALSE(db.open("", false, false));
  EXPECT_EQ(db.lastError().number, err::kInvalidPath);
  EXPECT_FALSE(db.open(dir_.string(), false, false));
  EXPECT_EQ(db.lastError().number, err::kInvalidPath);
}

TEST_F(DbTest, CreateMakesARealDatabaseAndNeverOverwrites) {
  std::string p = file("VISOR.MDB");
  {
    // The inner scope ends this connection before the file is read as raw bytes and opened again.
    // No transaction is open, so both statements are already committed by then.
    Database db;
    ASSERT_TRUE(db.create(p)) << db.lastError().description;
    EXPECT_TRUE(db.isOpen());
    EXPECT_FALSE(db.isReadOnly());
    ASSERT_TRUE(db.execute("CREATE TABLE T (A TEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES ('x')"));
  }
  // The file carries the SQLite header, so any other reader knows it.
  std::ifstream in(p, std::ios::binary);
  std::string header(16, '\0');
  in.read(header.data(), 16);
  // The header is 15 visible characters and a zero byte. The explicit length of 16 keeps that zero
  // in the string; without it the constructor would stop at the zero and compare 15.
  EXPECT_EQ(header, std::string("SQLite format 3\0", 16));

  Database again;
  EXPECT_FALSE(again.create(p));
  EXPECT_EQ(again.lastError().number, err::kDatabaseExists);
  // The same object opens the file after its create was refused, so a failed create leaves the
  // object usable.
  ASSERT_TRUE(again.open(p, false, true));
  Recordset rs;
  ASSERT_TRUE(again.openRecordset("SELECT A FROM T", rs));
  EXPECT_EQ(rs.recordCount(), 1);  // the first content is still there

  // create makes no folders on the way: a missing parent is reported as an invalid path, and the
  // object stays closed.
  EXPECT_FALSE(again.create(file("missing/dir/X.MDB")));
  EXPECT_EQ(again.lastError().number, err::kInvalidPath);
  EXPECT_FALSE(again.isOpen());

  // An empty database made by create opens at once.
  Database fresh;
  ASSERT_TRUE(fresh.create(file("COPIA.MDB")));
  fresh.close();
  // Opened exclusively, which would fail if the connection that created the file still held its
  // lock after close().
  EXPECT_TRUE(fresh.open(file("COPIA.MDB"), true, false)) << fresh.lastError().description;
}

TEST_F(DbTest, PathsWithUriCharactersAndRelativePaths) {
  // In an SQLite URI name '?' starts the query, '#' the fragment, and %20 stands for a blank. A
  // path passed on unescaped would name another file or set open options, so these names must come
  // through literally.
  for (const char* name : {"a?b#c%20d.MDB", "con espacio ñ.MDB", "file:x.MDB", "mode=rwc"}) {
    std::string p = makeDb(name, {"CREATE TABLE T (A TEXT)"});
    Database db;
    ASSERT_TRUE(db.open(p, false, true)) << name << ": " << db.lastError().description;
    EXPECT_TRUE(db.tableExists("T")) << name;
    // path() gives back the path as the caller wrote it, not an escaped form.
    EXPECT_EQ(db.path(), p);
  }
  // The current folder belongs to the whole process. The steps up to its restoration use EXPECT,
  // because a failing ASSERT would return and leave the later tests in this folder.
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  Database db;
  EXPECT_TRUE(db.open("con espacio ñ.MDB", true, false)) << db.lastError().description;
  EXPECT_TRUE(db.execute("INSERT INTO T VALUES ('x')"));
  EXPECT_FALSE(db.open("otro.MDB", false, false));
  std::filesystem::current_path(old);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "otro.MDB"));
  // Four names with a database and a lock file each make 8 entries. A lock file left by the
  // refused open of otro.MDB would make it 9.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 8) << "4 databases, 4 lock files";
}

TEST_F(DbTest, NotADatabaseIsRefused) {
  std::string p = file("TEXTO.MDB");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // open.
  std::ofstream(p) << "esto no es una base de datos, solo texto corriente que ocupa sitio......";
  Database db;
  // SQLite opens a file without reading it and notices bad content at the first access. The
  // failure has to come from open() itself, so open() must already read the file.
  EXPECT_FALSE(db.open(p, false, true));
  EXPECT_EQ(db.lastError().number, err::kNotDatabase);
  EXPECT_FALSE(db.isOpen());
}

// The layer's own reasons are shown inside the program's boxes: they speak its language.
TEST_F(DbTest, TheLayersOwnReasonsAreInTheProgramsLanguage) {
  const std::string texto = file("TEXTO.MDB");
  std::ofstream(texto) << "esto no es una base de datos, solo texto corriente que ocupa sitio......";
  std::string w = makeDb("W.MDB", {kPersonas, kDeclarante});
  // One reason names a path and the other a table, so both kinds of inserted value are checked in
  // each language.
  struct Case {
    const char* idioma;
    std::string notDatabase, relatedRequired;
  } cases[] = {
      {"C", "No se puede abrir la base de datos '" + texto + "'. No es una base de datos reconocida o el archivo está dañado.",
       "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en la tabla 'PERSONAS'."},
      {"E", "Ezin da '" + texto + "' datu-basea ireki. Ez da datu-base ezagun bat, edo fitxategia hondatuta dago.",
       "Ezin da erregistroa gehitu edo aldatu, 'PERSONAS' taulan erlazionatutako erregistro bat behar delako."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idioma);
    // Set before the calls that fail, so that the descriptions are made in this language.
    relva::sys::SetLanguage(c.idioma);
    Database db;
    EXPECT_FALSE(db.open(texto, false, true));
    EXPECT_EQ(db.lastError().description, c.notDatabase);
    ASSERT_TRUE(db.open(w, false, false));
    // No person has this NIF. The insert fails in both rounds and leaves the file unchanged, so
    // the second language meets the same conditions as the first.
    EXPECT_FALSE(db.execute("INSERT INTO DECLARANTE VALUES ('99999999R', '')"));
    EXPECT_EQ(db.lastError().description, c.relatedRequired);
  }
  // The language is shared by the whole process and outlives the test, so it is put back for the
  // tests that follow.
  relva::sys::SetLanguage("C");
}

TEST_F(DbTest, ExclusiveAndSharedOpensExcludeEachOtherInOneProcess) {
  std::string p = makeDb("RED.MDB", {"CREATE TABLE BLOQUEOS (OBJETO TEXT)"});
  Database a, b, c;
  ASSERT_TRUE(a.open(p, false, false));
  ASSERT_TRUE(b.open(p, false, true));  // two shared opens live together
  EXPECT_FALSE(c.open(p, true, false));
  // The two refusals have different numbers: an exclusive open that meets shared users gets
  // kFileInUse, while a shared open that meets an exclusive holder gets kCannotOpen, as checked
  // further down.
  EXPECT_EQ(c.lastError().number, err::kFileInUse);
  a.close();
  // Closing one of two connections must not release the other's lock. With plain POSIX record
  // locks, closing any descriptor of a file drops the whole process's locks on it, which this step
  // would show.
  EXPECT_FALSE(c.open(p, true, false));  // b still holds it
  b.close();
  ASSERT_TRUE(c.open(p, true, false)) << c.lastError().description;
  EXPECT_TRUE(c.isExclusive());
  EXPECT_FALSE(a.open(p, false, false));
  EXPECT_EQ(a.lastError().number, err::kCannotOpen);
  // Read-only does not soften exclusive: the open is refused even though it would write nothing.
  EXPECT_FALSE(b.open(p, true, true));
  c.close();
  EXPECT_TRUE(a.open(p, false, false));
  // The lock file stays beside the database after use; its presence alone does not mean that the
  // database is held.
  EXPECT_TRUE(std::filesystem::exists(p + ".lck"));
}

TEST_F(DbTest, ExclusiveOpenIsRefusedWhileAnotherProcessHoldsTheDatabase) {
  std::string p = makeDb("RED.MDB", {"CREATE TABLE BLOQUEOS (OBJETO TEXT)"});
  // Two pipes keep the processes in step: ready tells the parent that the child has tried its
  // open, and done tells the child that it may end.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  // The fork comes before this test's connections are made, since an SQLite connection must not be
  // carried across a fork. Child and parent each open their own.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Database held;
    char ok = held.open(p, false, false) ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    // The child waits here with the database open until the parent has made its attempts.
    char c;
    (void)!read(done[0], &c, 1);
    // _exit runs no destructors, so held is never closed in code. The lock goes because the system
    // closes the process's files.
    _exit(0);
  }
  char ok = 0;
  // Blocks until the child has reported. Without this wait the exclusive open below could run
  // first and succeed.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  Database db;
  EXPECT_FALSE(db.open(p, true, false));
  EXPECT_EQ(db.lastError().number, err::kFileInUse);
  EXPECT_TRUE(db.open(p, false, false));  // shared still works
  // The parent's own shared lock has to go too, or it would itself refuse the exclusive open at
  // the end.
  db.close();
  (void)!write(done[1], "x", 1);
  int status = 0;
  // Waits for the child to be gone, because its lock lasts as long as the process.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(db.open(p, true, false)) << "the lock goes with the process";
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(DbTest, ReopeningClosesTheOldDatabaseEvenWhenTheNewOpenFails) {
  std::string p = makeDb("A.MDB", {"CREATE TABLE T (A TEXT)"});
  Database db;
  ASSERT_TRUE(db.open(p, true, false));
  // The new path does not exist, so the open fails after the old database was given up: the object
  // ends closed and does not fall back to A.MDB.
  EXPECT_FALSE(db.open(file("B.MDB"), false, false));
  EXPECT_FALSE(db.isOpen());
  // A second connection asks for exclusive access, which it can get just when db has really let go
  // of the lock.
  Database other;
  EXPECT_TRUE(other.open(p, true, false)) << "the exclusive lock was released";
}

TEST_F(DbTest, ReadOnlyOpenRefusesWrites) {
  std::string p = makeDb("R.MDB", {"CREATE TABLE T (A TEXT)"});
  Database db;
  ASSERT_TRUE(db.open(p, false, true));
  EXPECT_FALSE(db.execute("INSERT INTO T VALUES ('x')"));
  // The refusal comes when the statement runs, not when the file is opened, and has its own
  // number, so a caller can tell it from a lock held by somebody else.
  EXPECT_EQ(db.lastError().number, err::kReadOnly);
  EXPECT_TRUE(db.beginTrans());  // reads may still group in a transaction
  EXPECT_TRUE(db.commitTrans());
}

TEST_F(DbTest, AReaderThroughAMappingOfTheFileSeesWhatAnotherConnectionWrites) {
  std::string p = makeDb("M.MDB", {"CREATE TABLE T (A INTEGER, B BLOB)", "INSERT INTO T VALUES (1, NULL)"});
  Database reader, writer;
  // Without an open database the call reports failure, so a caller has to open first and map
  // afterwards.
  EXPECT_FALSE(reader.mapForReading());  // nothing open
  ASSERT_TRUE(reader.open(p, false, true));
  ASSERT_TRUE(reader.mapForReading()) << "the test folder lies on a local disk";
  ASSERT_TRUE(writer.open(p, false, false));
  // Returns the row count and the sum as "count/sum", so a missing row and a stale value both
  // show. The check inside is EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  auto sum = [&] {
    Recordset r;
    EXPECT_TRUE(reader.openRecordset("SELECT COUNT(*), SUM(A) FROM T", r)) << reader.lastError().description;
    return std::to_string(r.field(0).integer()) + "/" + std::to_string(r.field(1).integer());
  };
  EXPECT_EQ(sum(), "1/1");
  // The file grows well past what it was when the reader mapped it, then a row changes.
  ASSERT_TRUE(writer.execute("WITH RECURSIVE s(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
                             "INSERT INTO T SELECT i, randomblob(1000) FROM s"));
  // The numbers 1 to 3000 add up to 3000 * 3001 / 2 = 4501500. The blobs add about 3 MB, so most
  // rows lie beyond the end of the file as it was first mapped.
  EXPECT_EQ(sum(), "3000/4501500");
  ASSERT_TRUE(writer.execute("UPDATE T SET A = 100 WHERE A = 1"));
  // Replacing 1 by 100 adds 99: 4501500 + 99 = 4501599. The file need not grow for this, so it
  // checks that changed pages are seen and not just new ones.
  EXPECT_EQ(sum(), "3000/4501599");
}

// Another workstation committing short transactions back to back, with well under a
// millisecond between them, must not keep a waiting writer out until its timeout.
TEST_F(DbTest, AWriterWaitingOnABusyDatabaseGetsInBetweenAnotherOnesTransactions) {
  std::string p = makeDb("OCUPADA.MDB", {"CREATE TABLE T (QUIEN TEXT)"});
  // Written by this thread and read by the other one, hence atomic.
  std::atomic<bool> fin{false};
  // The other workstation is a thread with a connection of its own; the two sides meet in the file
  // and share no Database object.
  std::thread otro([&] {
    Database db;
    ASSERT_TRUE(db.open(p, false, false)) << db.lastError().description;
    while (!fin) {
      ASSERT_TRUE(db.beginTrans()) << db.lastError().description;
      ASSERT_TRUE(db.execute("INSERT INTO T VALUES ('OTRO')"));
      // Keeps the transaction open for 20 ms of every 20.2 or so. The database is thus free about
      // 1% of the time, and a waiter that looks now and then would mostly find it taken.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(db.commitTrans()) << db.lastError().description;
      // The gap is spun away because a sleep of 200 microseconds may last much longer and make the
      // way in too easy.
      auto hasta = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
      while (std::chrono::steady_clock::now() < hasta) {
      }
    }
  });
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // Gives the other thread time to open the file and start its loop, so that the attempts below
  // meet a busy database.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (int i = 0; i < 3; ++i) {
    bool dentro = db.beginTrans();
    EXPECT_TRUE(dentro) << "intento " << i << ": " << db.lastError().description;
    // Goes on to the next attempt instead of returning: leaving the test with the thread still
    // joinable would end the whole process.
    if (!dentro) continue;
    EXPECT_TRUE(db.execute("INSERT INTO T VALUES ('YO')"));
    EXPECT_TRUE(db.commitTrans()) << db.lastError().description;
  }
  // Has to come before the join, since the other thread loops until it sees this.
  fin = true;
  otro.join();
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT COUNT(*) FROM T WHERE QUIEN = 'YO'", rs));
  EXPECT_EQ(rs.field(0).integer(), 3);
}

TEST_F(DbTest, ReadOnlySharedOpenInAFolderThatRefusesTheLockFile) {
  namespace fs = std::filesystem;
  std::string p = makeDb("R.MDB", {"CREATE TABLE T (A TEXT)"});
  // makeDb leaves a lock file behind. With it gone, an open would have to make a new one, which
  // the folder is about to forbid.
  fs::remove(p + ".lck");
  // What the opens give in a folder the user may read but not write: 0 when a shared read-only
  // open works, an exclusive one fails and no lock file was made.
  auto abrir = [&] {
    // Each failed expectation sets a bit of its own, so the result also works as an exit status: 5
    // would mean that the shared open failed (1) and that a lock file appeared (4).
    int r = 0;
    Database db;
    if (!db.open(p, false, true)) r |= 1;
    db.close();
    // Without a lock file an exclusive open cannot keep the others out, so success here is the
    // wrong answer.
    if (db.open(p, true, true)) r |= 2;
    if (fs::exists(p + ".lck")) r |= 4;
    return r;
  };
  if (geteuid() != 0) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(abrir(), 0);
    // Write permission comes back before the return, so that the folder's contents can be deleted
    // again.
    fs::permissions(dir_, fs::perms::owner_all);
    return;
  }
  // Root writes every folder whatever its mode: the opens run as an ordinary user (as
  // `setpriv --reuid=65534 --regid=65534 --clear-groups` runs them), the folder root's own.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  // The file must stay readable for the other user, so that the folder's mode alone decides the
  // outcome.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // Giving up root cannot be undone, so it happens in a child and the test process keeps its
  // rights.
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // The user id goes last: once it is dropped, the process may no longer change its groups.
    // Status 8 lies outside the 0 to 7 that abrir can return, so a failed switch cannot pass for a
    // result.
    if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(8);
    _exit(abrir());
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  // Checked first because the exit status has a meaning only after a normal exit, not after a
  // signal.
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

// ---- execute, errors, parameters

TEST_F(DbTest, DuplicateKeyIs3022AndLeavesNothingBehind) {
  std::string p = makeDb("W.MDB", {kPersonas});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  ASSERT_TRUE(db.execute("INSERT INTO [PERSONAS] ([NIF], [NOMBRE]) VALUES ('11111111H', 'ANA')"));
  EXPECT_EQ(db.recordsAffected(), 1);
  EXPECT_FALSE(db.duplicateKey());
  // The key compares ignoring case, as Jet's did.
  EXPECT_FALSE(db.execute("INSERT INTO [PERSONAS] ([NIF], [NOMBRE]) VALUES ('11111111h', 'EVA')"));
  EXPECT_EQ(db.lastError().number, err::kDuplicateKey);
  EXPECT_TRUE(db.duplicateKey());
  EXPECT_EQ(db.lastError().description, relva::sys::ErrorDescription(3022));
  // An INSERT ... SELECT that fails halfway changes nothing.
  ASSERT_TRUE(db.execute("CREATE TABLE NUEVOS (NIF TEXT)"));
  // The colliding key stands second of three. Rows copied before the collision must be undone with
  // it, so the count below stays at 1 and not 2.
  ASSERT_TRUE(db.execute("INSERT INTO NUEVOS VALUES ('22222222J'), ('11111111H'), ('33333333P')"));
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS (NIF) SELECT NIF FROM NUEVOS"));
  EXPECT_TRUE(db.duplicateKey());
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT COUNT(*) FROM PERSONAS", rs));
  EXPECT_EQ(rs.field(0).integer(), 1);
  // A later execute without error clears it.
  ASSERT_TRUE(db.execute("UPDATE PERSONAS SET NOMBRE = 'ANA MARIA'"));
  EXPECT_FALSE(db.duplicateKey());
  EXPECT_EQ(db.lastError().number, 0);
  EXPECT_EQ(db.recordsAffected(), 1);
  // An update that finds no row succeeds with no rows affected, which callers can tell apart.
  ASSERT_TRUE(db.execute("UPDATE PERSONAS SET NOMBRE = 'X' WHERE NIF = NULL"));
  EXPECT_EQ(db.recordsAffected(), 0);
  ASSERT_TRUE(db.execute("CREATE INDEX I ON PERSONAS (NOMBRE)"));
  EXPECT_EQ(db.recordsAffected(), 0);
}

TEST_F(DbTest, ForeignKeyFailuresTellWhichSideFailed) {
  std::string p = makeDb("W.MDB", {kPersonas, kDeclarante, kPerceptor});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // Fills the chain from the top down. The second person has no declarant, which gives the cases a
  // NIF that exists in one table and not in the next.
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES ('11111111H', 'ANA'), ('22222222J', 'LUIS')"));
  ASSERT_TRUE(db.execute("INSERT INTO DECLARANTE VALUES ('11111111H', '945')"));
  ASSERT_TRUE(db.execute("INSERT INTO PERCEPTOR VALUES ('11111111H', 2, 10.5)"));

  // The table expected in the text is the one at the other end of the reference: the parent that
  // lacks a row, or the child that still has some. SQLite's own message says just that a foreign
  // key failed, so the layer has to find the side and the table itself.
  struct Case {
    const char* sql;
    int number;
    const char* table;  // named in the description
  } cases[] = {
      {"INSERT INTO DECLARANTE VALUES ('99999999R', '')", err::kRelatedRecordRequired, "PERSONAS"},
      {"UPDATE PERCEPTOR SET NIFDECL = '22222222J'", err::kRelatedRecordRequired, "DECLARANTE"},
      {"DELETE FROM PERSONAS WHERE NIF = '11111111H'", err::kRelatedRecordsExist, "DECLARANTE"},
      // A NIF change of a declarant whose new person exists but whose recipients still point
      // at the old NIF: the parent side fails, not a missing person.
      {"UPDATE DECLARANTE SET NIF = '22222222J' WHERE NIF = '11111111H'",
       err::kRelatedRecordsExist, "PERCEPTOR"},
      // The new NIF has no person row: the declarant row itself lacks its parent.
      {"UPDATE DECLARANTE SET NIF = '77777777B' WHERE NIF = '11111111H'",
       err::kRelatedRecordRequired, "PERSONAS"},
  };
  // The cases share one database. Each has to fail and leave the rows alone, or the next would
  // start from other data.
  for (const Case& c : cases) {
    EXPECT_FALSE(db.execute(c.sql)) << c.sql;
    EXPECT_EQ(db.lastError().number, c.number) << c.sql;
    EXPECT_NE(db.lastError().description.find(std::string("'") + c.table + "'"), std::string::npos)
        << c.sql << ": " << db.lastError().description;
  }
  // Nothing changed, and the probing left no transaction open.
  EXPECT_EQ(db.transactionDepth(), 0);
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT NIF FROM DECLARANTE", rs));
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.field(0).text(), "11111111H");
  // This NIF was the missing person in the last case. Its insert works, so neither a row nor a
  // lock is left over from finding the cause.
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES ('77777777B', 'X')"));
}

TEST_F(DbTest, OtherConstraintsAndMistakes) {
  std::string p = makeDb("W.MDB", {"CREATE TABLE T (A TEXT NOT NULL, N INTEGER CHECK (N > 0))"});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // The two-statement text must be refused as a whole. If its first half ran, the later count
  // could still be 0 through the DELETE, so it is the error number that tells.
  struct Case {
    const char* sql;
    int number;
  } cases[] = {
      {"INSERT INTO T (N) VALUES (1)", err::kRequiredField},
      {"INSERT INTO T VALUES ('a', 0)", err::kValidationRule},
      {"SELECT * FROM NO_EXISTE", err::kNoSuchTable},
      {"INSERT INTO T VALUES ('a', 1); DELETE FROM T", err::kOther},  // one statement per call
      {"INSERT INTO T VALUES ('a' 1)", err::kOther},
      {"   ", err::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(db.execute(c.sql)) << c.sql;
    EXPECT_EQ(db.lastError().number, c.number) << c.sql << ": " << db.lastError().description;
  }
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT COUNT(*) FROM T", rs));
  EXPECT_EQ(rs.field(0).integer(), 0);
  // A trailing semicolon or comment is not a second statement.
  EXPECT_TRUE(db.execute("INSERT INTO T VALUES ('a', 1); -- fin"));
  EXPECT_TRUE(db.execute(std::string("DELETE FROM T;  ")));
  EXPECT_EQ(db.recordsAffected(), 1);
  // The 27 characters are 13 for the DELETE, a zero byte, and 13 after it. Read as a C string the
  // text would end at the zero and run as a plain DELETE, so the layer must look at the full
  // length.
  EXPECT_FALSE(db.execute(std::string("DELETE FROM T\0 DROP TABLE T", 27)));
}

TEST_F(DbTest, ParameterValuesAreStoredVerbatim) {
  std::string p = makeDb("W.MDB", {kPersonas});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // Quotes, a second statement, doubled quotes that must not collapse, brackets, and text that
  // looks like parameters: bound values are not parsed as SQL, so each must come back byte for
  // byte.
  const std::string hostile[] = {"O'Brien", "'); DROP TABLE PERSONAS; --", "a''b", "\"[x]\"", "Ñandú ?1 :NIF"};
  int n = 0;
  for (const std::string& v : hostile) {
    std::string nif = "NIF" + std::to_string(n++);
    ASSERT_TRUE(db.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, v}))
        << db.lastError().description;
    Recordset rs;
    // The name is given in small letters for :NIF, so parameter names match whatever their case.
    ASSERT_TRUE(db.openRecordset("SELECT NOMBRE FROM PERSONAS WHERE NIF = :NIF", rs,
                                 Params().set("nif", nif)));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).text(), v);
  }
  EXPECT_TRUE(db.tableExists("PERSONAS"));
  // Null and empty text stay apart.
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {"N1", Value()}));
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {"N2", ""}));
  Recordset rs;
  // Ordered by key, so that the null of N1 is known to come first and the empty text of N2 second.
  ASSERT_TRUE(db.openRecordset("SELECT NOMBRE FROM PERSONAS WHERE NIF IN ('N1','N2') ORDER BY NIF", rs));
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_TRUE(rs.field(0).isNull());
  rs.moveNext();
  EXPECT_FALSE(rs.field(0).isNull());
  EXPECT_EQ(rs.field(0).text(), "");
}

TEST_F(DbTest, ParameterCountsMustMatch) {
  std::string p = makeDb("W.MDB", {kPersonas});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {"a"}));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  // A surplus positional value has no name to report and gives the general error, while a surplus
  // named one, further down, gives kItemNotFound. A missing value has the same number in both
  // styles.
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {"a", "b", "c"}));
  EXPECT_EQ(db.lastError().number, err::kOther);
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES (:NIF, :NOMBRE)", Params().set("NIF", "a")));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES (:NIF, 'x')",
                          Params().set("NIF", "a").set("OTRO", 1)));
  EXPECT_EQ(db.lastError().number, err::kItemNotFound);
  // The same name twice takes one value; positional and named mix.
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES (:N, :N || ?)", Params().set("n", "z").add("!")));
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT NOMBRE FROM PERSONAS", rs));
  EXPECT_EQ(rs.field(0).text(), "z!");
}

// A run of one statement text behaves as that many execute() calls: the same rows, the same
// error at the same row, where the run then stops, and the rows before it left in place.
TEST_F(DbTest, ARunOfOneStatementIsThatManyExecutes) {
  // X in table V has no declared type, so SQLite converts nothing on the way in and typeof() later
  // shows the kind that was really bound.
  std::string p = makeDb("W.MDB", {kPersonas, "CREATE TABLE V (ID INTEGER PRIMARY KEY, X)"});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  using V = std::vector<ParamView>;
  // The texts are literals, which last as long as the program, so a view on them stays valid
  // through each run.
  auto texto = [](const char* t) {
    ParamView v;
    v.kind = ParamView::Text;
    v.text = t;
    return v;
  };
  // The third row repeats the key "1", so the run has to stop with two rows done and never reach
  // "3". A default ParamView stands for null.
  std::vector<V> filas = {{texto("1"), texto("ANA")}, {texto("2"), ParamView{}}, {texto("1"), texto("EVA")},
                          {texto("3"), texto("LUIS")}};
  // Starts at a value that no run here gives, so a count left unset would show.
  std::size_t hechas = 99;
  // Reads filas by reference, so when the vector is changed below the same function hands out the
  // new rows.
  auto de = [&](std::size_t i) -> const V& { return filas[i]; };
  EXPECT_FALSE(db.executeEach("INSERT INTO PERSONAS VALUES (?, ?)", filas.size(), de, hechas));
  EXPECT_EQ(hechas, 2u);
  EXPECT_EQ(db.lastError().number, err::kDuplicateKey);
  // Two rows went in, yet this is 1: it counts one statement's rows, as after a single execute(),
  // not the total of the run. The total is in hechas.
  EXPECT_EQ(db.recordsAffected(), 1);
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF", rs));
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.field(1).text(), "ANA");
  rs.moveNext();
  EXPECT_TRUE(rs.field(1).isNull());
  // The statement stays sound for the next run, and a success clears the error.
  filas.erase(filas.begin(), filas.begin() + 3);
  EXPECT_TRUE(db.executeEach("INSERT INTO PERSONAS VALUES (?, ?)", 1, de, hechas));
  EXPECT_EQ(hechas, 1u);
  EXPECT_EQ(db.lastError().number, 0);
  EXPECT_TRUE(db.executeEach("INSERT INTO PERSONAS VALUES (?, ?)", 0, de, hechas));
  EXPECT_EQ(hechas, 0u);
  // Counts that do not match, and named parameters, which take no positional value, fail as
  // execute() fails on the same values.
  filas = {{texto("4"), texto("X")}, {texto("5")}, {texto("6"), texto("Y"), texto("Z")}};
  // The row with key "4" fits and stays; the next has one value for two places. Counts are thus
  // checked row by row, not ahead of the run.
  EXPECT_FALSE(db.executeEach("INSERT INTO PERSONAS VALUES (?, ?)", 2, de, hechas));
  EXPECT_EQ(hechas, 1u);
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  EXPECT_FALSE(db.execute("INSERT INTO PERSONAS VALUES (?, ?)", {"5"}));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  // Ignores the index and gives the row of three values, so a run of one row meets the surplus at
  // once.
  auto tercera = [&](std::size_t) -> const V& { return filas[2]; };
  EXPECT_FALSE(db.executeEach("INSERT INTO PERSONAS VALUES (?, ?)", 1, tercera, hechas));
  EXPECT_EQ(db.lastError().number, err::kOther);
  auto primera = [&](std::size_t) -> const V& { return filas[0]; };
  EXPECT_FALSE(db.executeEach("INSERT INTO PERSONAS VALUES (:NIF, :NOMBRE)", 1, primera, hechas));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  // Each kind of value is stored as a bound value of that kind.
  ParamView entero, real;
  entero.kind = ParamView::Integer;
  entero.integer = -7;
  real.kind = ParamView::Real;
  real.real = 0.1;
  filas = {{texto("1"), entero}, {texto("2"), real}, {texto("3"), texto("0.1")}, {texto("4"), ParamView{}}};
  ASSERT_TRUE(db.executeEach("INSERT INTO V VALUES (?, ?)", filas.size(), de, hechas));
  // Column 1 + i holds the test that row i should pass. With no type on X, the number 0.1 and the
  // text '0.1' are not equal, so the kind is tested along with the value.
  ASSERT_TRUE(db.openRecordset("SELECT typeof(X), X = -7, X = 0.1, X = '0.1' FROM V ORDER BY ID", rs));
  const char* clases[] = {"integer", "real", "text", "null"};
  for (int i = 0; i < 4; ++i, rs.moveNext()) {
    EXPECT_EQ(rs.field(0).text(), clases[i]);
    // For the null row the comparisons give null, not 1, so its type is the one thing to check.
    if (i < 3) {
      EXPECT_EQ(rs.field(1 + i).integer(), 1) << i;
    }
  }
}

// ---- transactions

TEST_F(DbTest, FailureInsideATransactionRollsAllOfItBack) {
  std::string p = makeDb("W.MDB", {kPersonas});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  ASSERT_TRUE(db.execute("INSERT INTO PERSONAS VALUES ('A', 'antes')"));
  // The guard begins a transaction when built and undoes it when it goes out of scope without
  // commit(). The early returns therefore need no clean-up of their own.
  auto save = [&](bool fail) {
    Transaction t(db);
    if (!t.ok()) return false;
    if (!db.execute("INSERT INTO PERSONAS VALUES ('B', 'nuevo')")) return false;
    if (!db.execute("UPDATE PERSONAS SET NOMBRE = 'cambiado' WHERE NIF = 'A'")) return false;
    // 'a' equals the existing key 'A' under the collation. It comes last, so an insert and an
    // update are already waiting to be undone.
    if (fail && !db.execute("INSERT INTO PERSONAS VALUES ('a', 'dup')")) return false;
    return t.commit();
  };
  EXPECT_FALSE(save(true));
  // Read after save() has returned, when the guard has already rolled back. The rollback is itself
  // a successful call and must not clear the error.
  EXPECT_TRUE(db.duplicateKey()) << "the guard's rollback keeps the failure's error";
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF", rs));
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.field("NOMBRE").text(), "antes");
  EXPECT_EQ(db.transactionDepth(), 0);

  EXPECT_TRUE(save(false));
  ASSERT_TRUE(db.openRecordset("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF", rs));
  EXPECT_EQ(rs.recordCount(), 2);
  // Other connections see the committed work.
  Database other;
  ASSERT_TRUE(other.open(p, false, true));
  ASSERT_TRUE(other.openRecordset("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'A'", rs));
  EXPECT_EQ(rs.field(0).text(), "cambiado");
}

TEST_F(DbTest, NestedLevelsAreSavepoints) {
  std::string p = makeDb("W.MDB", {"CREATE TABLE T (A INTEGER)"});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // Without an open transaction a commit is an error, not a silent success, so unbalanced calls
  // show.
  EXPECT_FALSE(db.commitTrans());
  EXPECT_EQ(db.lastError().number, err::kNoTransaction);
  ASSERT_TRUE(db.beginTrans());
  ASSERT_TRUE(db.execute("INSERT INTO T VALUES (1)"));
  {
    Transaction inner(db);
    ASSERT_TRUE(inner.ok());
    EXPECT_EQ(db.transactionDepth(), 2);
    // Undone with the inner guard at the end of this block, while row 1 of the outer level stays.
    // After the outer commit the table holds 1 and 3.
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES (2)"));
  }  // rolled back: only its own work
  {
    Transaction inner(db);
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES (3)"));
    ASSERT_TRUE(inner.commit());
  }
  ASSERT_TRUE(db.commitTrans());
  Recordset rs;
  ASSERT_TRUE(db.openRecordset("SELECT A FROM T ORDER BY A", rs));
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.row(0)[0].integer(), 1);
  EXPECT_EQ(rs.row(1)[0].integer(), 3);
  // Closing with an open transaction undoes it.
  ASSERT_TRUE(db.beginTrans());
  ASSERT_TRUE(db.execute("DELETE FROM T"));
  // The DELETE was never committed, so the two rows are there again when the file is reopened.
  db.close();
  ASSERT_TRUE(db.open(p, false, false));
  ASSERT_TRUE(db.openRecordset("SELECT A FROM T", rs));
  EXPECT_EQ(rs.recordCount(), 2);
}

// ---- definitions and stored queries

TEST_F(DbTest, TableAndFieldDefinitionsIgnoreCaseAndBrackets) {
  std::string p = makeDb("W.MDB", {kPersonas,
                                   "CREATE TABLE [LISTA PERIODOS] (VALOR TEXT, ORDEN INTEGER NOT NULL)",
                                   "CREATE VIEW LST01 AS SELECT NIF, NOMBRE AS NOMB FROM PERSONAS"});
  Database db;
  ASSERT_TRUE(db.open(p, false, true));
  EXPECT_TRUE(db.tableExists("personas"));
  EXPECT_TRUE(db.tableExists("[LISTA PERIODOS]"));
  EXPECT_FALSE(db.tableExists("LST01")) << "a view is no table";
  EXPECT_TRUE(db.queryExists("lst01"));
  // Tables and queries are separate sets: a name in one is not found through the other, although
  // SQLite keeps tables and views in one schema table.
  EXPECT_FALSE(db.queryExists("PERSONAS"));
  EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"PERSONAS", "LISTA PERIODOS"}));
  EXPECT_EQ(db.queryNames(), (std::vector<std::string>{"LST01"}));

  TableDef t;
  ASSERT_TRUE(db.tableDef("[lista periodos]", t));
  EXPECT_EQ(t.name, "LISTA PERIODOS");
  EXPECT_FALSE(t.isView);
  ASSERT_EQ(t.fields.size(), 2u);
  EXPECT_EQ(t.fields[1].name, "ORDEN");
  EXPECT_EQ(t.fields[1].type, "INTEGER");
  EXPECT_TRUE(t.fields[1].notNull);
  // Looks a field up by name whatever its case or brackets and gives a pointer, null when there is
  // none, so callers must test it before use.
  EXPECT_NE(t.field("[valor]"), nullptr);
  EXPECT_EQ(t.field("OTRO"), nullptr);

  QueryDef q;
  ASSERT_TRUE(db.queryDef("[LST01]", q));
  EXPECT_TRUE(q.isView);
  ASSERT_EQ(q.fields.size(), 2u);
  // The view's field goes by its alias NOMB, not by the NOMBRE of the table underneath.
  EXPECT_NE(q.field("nomb"), nullptr);
  EXPECT_FALSE(db.queryDef("PERSONAS", q));
  EXPECT_EQ(db.lastError().number, err::kItemNotFound);
  EXPECT_FALSE(db.tableDef("NINGUNA", t));
}

TEST_F(DbTest, StoredParameterQueries) {
  std::string p = makeDb("W.MDB", {kPersonas, "INSERT INTO PERSONAS VALUES ('1', ' Ana '), ('2', 'Luis')"});
  Database db;
  ASSERT_TRUE(db.open(p, false, false));
  ASSERT_TRUE(db.createQueryDef("PERSONA_POR_NIF", "SELECT NOMBRE, NIF FROM PERSONAS WHERE NIF = :NIF"))
      << db.lastError().description;
  ASSERT_TRUE(db.createQueryDef("TODAS", "SELECT NIF FROM PERSONAS"));
  EXPECT_FALSE(db.createQueryDef("todas", "SELECT 1"));
  EXPECT_EQ(db.lastError().number, err::kObjectExists);
  // A stored query must be a single statement that reads: a DELETE is refused here and a pair of
  // SELECTs on the next line.
  EXPECT_FALSE(db.createQueryDef("X", "DELETE FROM PERSONAS"));
  EXPECT_FALSE(db.createQueryDef("Y", "SELECT 1; SELECT 2"));

  // TODAS is expected first although it was created second, so callers cannot take this list as
  // the order of creation.
  EXPECT_EQ(db.queryNames(), (std::vector<std::string>{"TODAS", "PERSONA_POR_NIF"}));
  // Makes sure that the loop below has names to look at; over an empty list it would pass without
  // checking anything.
  EXPECT_FALSE(db.tableNames().empty());
  for (const auto& n : db.tableNames()) EXPECT_NE(n, "RELVA_CONSULTAS");

  QueryDef q;
  ASSERT_TRUE(db.queryDef("persona_por_nif", q));
  EXPECT_FALSE(q.isView);
  // The parameter is listed without its colon, in the form that Params().set takes.
  EXPECT_EQ(q.parameters, std::vector<std::string>{"NIF"});
  ASSERT_EQ(q.fields.size(), 2u);
  EXPECT_EQ(q.fields[0].name, "NOMBRE");

  Recordset rs;
  ASSERT_TRUE(db.openQuery("PERSONA_POR_NIF", Params().set("nif", "1"), rs));
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.field("NOMBRE").text(), " Ana ");
  EXPECT_FALSE(db.openQuery("PERSONA_POR_NIF", {}, rs));
  EXPECT_EQ(db.lastError().number, err::kTooFewParameters);
  EXPECT_FALSE(db.openQuery("PERSONA_POR_NIF", Params().set("NIF", "1").set("OTRO", "2"), rs));
  EXPECT_EQ(db.lastError().number, err::kItemNotFound);
  ASSERT_TRUE(db.openQuery("TODAS", {}, rs));
  EXPECT_EQ(rs.recordCount(), 2);
  // A query without parameters refuses a value too, so a misplaced argument does not pass
  // unnoticed.
  EXPECT_FALSE(db.openQuery("TODAS", Params().set("NIF", "1"), rs));
  EXPECT_FALSE(db.openQuery("NO_HAY", {}, rs));
  EXPECT_EQ(db.lastError().number, err::kItemNotFound);
}

// ---- attached databases

TEST_F(DbTest, AttachTakesTheRoleOfTheExternalDatabaseClause) {
  std::string prev = makeDb("RelvaW04.MDB", {kPersonas, "INSERT INTO PERSONAS VALUES ('1', 'Ana'), ('2', 'Luis')"});
  // A folder name with a quote and blanks: the path travels as a parameter.
  std::filesystem::create_directory(dir_ / "it's a dir");
  std::string cur = makeDb("it's a dir/RelvaW05.MDB", {kPersonas});

  Database db;
  ASSERT_TRUE(db.open(prev, false, true));
  ASSERT_TRUE(db.attach(cur, "tgt")) << db.lastError().description;
  // VAL turns the text key into a number, so '2' passes and '1' does not: one row is copied. It is
  // not one of SQLite's built-in functions, so the layer's connection has to supply it.
  ASSERT_TRUE(db.execute("INSERT INTO tgt.[PERSONAS] SELECT * FROM [PERSONAS] WHERE VAL(NIF) > 1"))
      << db.lastError().description;
  EXPECT_EQ(db.recordsAffected(), 1);
  // A table name without a prefix is looked up in the main database before the attached ones, so
  // this reaches the read-only file and not tgt.
  EXPECT_FALSE(db.execute("DELETE FROM PERSONAS")) << "the main database stays read-only";
  EXPECT_EQ(db.lastError().number, err::kReadOnly);
  ASSERT_TRUE(db.detach("tgt"));
  ASSERT_TRUE(db.attach(cur, "ro", true));
  EXPECT_FALSE(db.execute("DELETE FROM ro.PERSONAS"));
  ASSERT_TRUE(db.detach("ro"));
  db.close();

  ASSERT_TRUE(db.open(prev, false, false));
  ASSERT_TRUE(db.attach(cur, "tgt"));
  EXPECT_TRUE(db.execute("INSERT INTO tgt.PERSONAS SELECT * FROM PERSONAS WHERE NIF = '1'"));
  // While attached it is locked shared: nobody takes it exclusively.
  Database other;
  // The refusal shows that attach() takes the same kind of shared lock as open(); after detach()
  // the same call succeeds.
  EXPECT_FALSE(other.open(cur, true, false));
  ASSERT_TRUE(db.detach("tgt"));
  ASSERT_TRUE(other.open(cur, true, false));
  Recordset rs;
  ASSERT_TRUE(other.openRecordset("SELECT NIF FROM PERSONAS ORDER BY NIF", rs));
  // One row came from each of the two copies, '2' from the first and '1' from the second.
  EXPECT_EQ(rs.recordCount(), 2);
  // Held exclusively elsewhere, it cannot be attached; a missing file is never made.
  EXPECT_FALSE(db.attach(cur, "tgt"));
  EXPECT_EQ(db.lastError().number, err::kCannotOpen);
  EXPECT_FALSE(db.attach(file("NADA.MDB"), "tgt"));
  EXPECT_EQ(db.lastError().number, err::kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(file("NADA.MDB")));
  // The second argument becomes the prefix used in SQL text, so a value that is not a plain name
  // is refused.
  EXPECT_FALSE(db.attach(prev, "x; DROP TABLE PERSONAS"));
}

// A read transaction holds several reads to one moment of the data, keeps the writers of other
// connections out only while it lasts, and does nothing inside the connection's own transaction.
TEST_F(DbTest, AReadTransactionSeesOneMomentAndHoldsTheOthersOnlyWhileItLasts) {
  std::string p = makeDb("a.db", {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (1)"});
  relva::db::Database lector, escritor;
  ASSERT_TRUE(lector.open(p, false, false));
  ASSERT_TRUE(escritor.open(p, false, false));
  relva::db::Recordset rs;
  {
    // The block sets how long the read lasts: while this object lives, the COUNT keeps its hold on
    // the data.
    relva::db::ReadTransaction lectura(lector);
    ASSERT_TRUE(lector.openRecordset("SELECT COUNT(*) FROM T", rs));
    EXPECT_EQ(rs.field(std::size_t{0}).integer(), 1);
    // Another connection's commit waits on the read (and gives up after its busy wait).
    EXPECT_FALSE(escritor.execute("INSERT INTO T VALUES (2)"));
    // kLocked comes back when the busy wait runs out, so this step takes as long as that wait.
    EXPECT_EQ(escritor.lastError().number, err::kLocked);
  }
  // Done: the other writes at once.
  EXPECT_TRUE(escritor.execute("INSERT INTO T VALUES (2)")) << escritor.lastError().description;
  // Within a write transaction of its own, the read changes nothing and ends nothing.
  ASSERT_TRUE(lector.beginTrans());
  ASSERT_TRUE(lector.execute("INSERT INTO T VALUES (3)"));
  { relva::db::ReadTransaction lectura(lector); }
  // Still 1: the read object neither added a level to the open write transaction nor closed it
  // when it went.
  EXPECT_EQ(lector.transactionDepth(), 1);
  ASSERT_TRUE(lector.rollback());
  ASSERT_TRUE(lector.openRecordset("SELECT COUNT(*) FROM T", rs));
  // Rows 1 and 2 remain; the 3 went with the rollback, which shows that the transaction was still
  // open.
  EXPECT_EQ(rs.field(std::size_t{0}).integer(), 2);
}

// A predicate of C++ called by a statement with each value as it is stored, and gone with its
// object.
TEST_F(DbTest, ASqlPredicateTestsEachValueAndGoesWithItsObject) {
  // V has no type, so the five values keep their five kinds: integer, real, text, null and blob.
  std::string p = makeDb("a.db", {"CREATE TABLE T (V)", "INSERT INTO T VALUES (1), (2.5), ('dos'), (NULL), (x'00')"});
  relva::db::Database db;
  ASSERT_TRUE(db.open(p, false, false));
  // Declared outside the block because the predicate writes to it by reference and it is read
  // after the predicate has gone.
  std::vector<std::string> vistos;
  relva::db::Recordset rs;
  {
    relva::db::SqlPredicate par(db, "par", [&](const relva::db::Value& v) {
      vistos.push_back(std::to_string(static_cast<int>(v.type())) + ":" + v.text());
      // Text passes outright; a number passes when its whole part is even. So 1 fails (1 % 2 = 1),
      // 2.5 passes because integer() gives 2, and null and the blob are neither text nor number
      // and fail.
      return v.type() == relva::db::Value::Type::Text || (v.isNumber() && v.integer() % 2 == 0);
    });
    ASSERT_TRUE(par.ok());
    ASSERT_TRUE(db.openRecordset("SELECT V FROM T WHERE par(V) ORDER BY rowid", rs)) << db.lastError().description;
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.row(0)[0].real(), 2.5);
    EXPECT_EQ(rs.row(1)[0].text(), "dos");
  }
  // One entry per row in row order, null included, so the predicate has to cope with null itself.
  // The blob's zero byte is added as a character, since a zero inside the literal would end the
  // string there.
  EXPECT_EQ(vistos, (std::vector<std::string>{"1:1", "2:2.5", "3:dos", "0:", std::string("4:") + '\0'}));
  EXPECT_FALSE(db.openRecordset("SELECT V FROM T WHERE par(V)", rs)) << "the function is gone";
}
