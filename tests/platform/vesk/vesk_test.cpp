// The tool Vesk run as the program starts it: one argument, the INI path. The archive is read back
// with unzip and the copied database with sqlite3, both independent of our code.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "relva/system/files.h"
#include "relva/system/process.h"
#include "relva/system/textfile.h"

namespace fs = std::filesystem;

namespace {

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

class Vesk : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk_testXXXXXX";
    root_ = mkdtemp(tmpl);
    // Blanks and mixed case in every path: the tool must keep both.
    folder_ = root_ / "Carpeta de Trabajo";
    fs::create_directories(folder_);
    fs::create_directories(root_ / "tmp");
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    db_ = (folder_ / "RelvaW05.MDB").string();
    archive_ = (folder_ / "Relva_2005.Vesk").string();
    ini_ = (root_ / "Relva_2005.INI").string();
    Sql("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT); INSERT INTO PERSONAS VALUES ('00000001R', 'UNO');");
  }
  void TearDown() override {
    fs::remove_all(root_);
    unsetenv("TMPDIR");
  }
  void Sql(const std::string& sql) {
    FILE* p = popen(("sqlite3 -bail " + Quote(db_)).c_str(), "w");
    ASSERT_NE(p, nullptr);
    fputs(sql.c_str(), p);
    ASSERT_EQ(pclose(p), 0) << sql;
  }
  void WriteIni(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }
  void WriteIniFor(const std::string& archive, const std::string& db, const std::string& idioma = {}) {
    WriteIni((idioma.empty() ? "" : "[Opciones]\r\nIdioma=" + idioma + "\r\n") + "[Vesk]\r\nArchivoVesk=" + archive +
             "\r\n[Vesk_AGREGAR]\r\nArchivo=" + db + "\r\n");
  }
  int RunVesk(const std::vector<std::string>& args) {
    int code = -1;
    EXPECT_TRUE(relva::sys::RunAndWait(std::string(RELVA_INSTALL_DIR) + "/Vesk", args, &code));
    return code;
  }
  relva::sys::RunOutcome RunVeskSeen() {
    relva::sys::RunOutcome o;
    EXPECT_TRUE(relva::sys::RunAndWaitUntil(std::string(RELVA_INSTALL_DIR) + "/Vesk", {ini_}, [] { return true; }, o));
    return o;
  }
  // The rows of the database copy kept in the archive, as sqlite3 reads them.
  std::string RowsInArchive() {
    fs::path out = root_ / "extraido";
    fs::remove_all(out);
    fs::create_directories(out);
    Capture("unzip -o -q " + Quote(archive_) + " RelvaW05.MDB -d " + Quote(out.string()));
    return Capture("sqlite3 " + Quote((out / "RelvaW05.MDB").string()) + " 'SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF'");
  }
  fs::path root_, folder_;
  std::string db_, archive_, ini_;
};

}  // namespace

TEST_F(Vesk, AddsAConsistentCopyOfTheDatabaseUnderItsBareName) {
  WriteIniFor(archive_, db_);
  ASSERT_EQ(RunVesk({ini_}), 0);
  EXPECT_NE(Capture("unzip -t " + Quote(archive_)).find("No errors detected"), std::string::npos);
  EXPECT_EQ(Capture("unzip -Z1 " + Quote(archive_)), "RelvaW05.MDB\n");
  EXPECT_EQ(RowsInArchive(), "00000001R|UNO\n");
}

TEST_F(Vesk, ReplacesItsEarlierCopyAndKeepsTheOtherEntries) {
  std::ofstream(root_ / "nota.txt") << "otra entrada";
  ASSERT_EQ(std::system(("cd " + Quote(root_.string()) + " && zip -q " + Quote(archive_) + " nota.txt").c_str()), 0);
  WriteIniFor(archive_, db_);
  ASSERT_EQ(RunVesk({ini_}), 0);
  Sql("INSERT INTO PERSONAS VALUES ('00000002W', 'DOS');");
  ASSERT_EQ(RunVesk({ini_}), 0);
  EXPECT_EQ(Capture("unzip -Z1 " + Quote(archive_)), "nota.txt\nRelvaW05.MDB\n");
  EXPECT_EQ(Capture("unzip -p " + Quote(archive_) + " nota.txt"), "otra entrada");
  EXPECT_EQ(RowsInArchive(), "00000001R|UNO\n00000002W|DOS\n");
  // No temporary copy is left behind.
  EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
}

TEST_F(Vesk, RefusesWhatItCannotDoAndLeavesTheArchiveAsItWas) {
  // No argument, a missing INI, an INI that names nothing: a usage error.
  EXPECT_EQ(RunVesk({}), 2);
  EXPECT_EQ(RunVesk({(root_ / "no-such.INI").string()}), 2);
  WriteIni("[Vesk]\r\nArchivoVesk=" + archive_ + "\r\n");
  EXPECT_EQ(RunVesk({ini_}), 2);
  EXPECT_FALSE(fs::exists(archive_));

  WriteIniFor(archive_, db_);
  ASSERT_EQ(RunVesk({ini_}), 0);
  auto before = fs::last_write_time(archive_);
  std::string rows = RowsInArchive();

  // A missing database.
  WriteIniFor(archive_, (folder_ / "RelvaW04.MDB").string());
  EXPECT_EQ(RunVesk({ini_}), 1);
  // A database that another program holds exclusively (as the database layer's exclusive open).
  WriteIniFor(archive_, db_);
  relva::sys::FileLock exclusive;
  ASSERT_TRUE(exclusive.Acquire(db_ + ".lck", relva::sys::FileLock::Mode::Exclusive));
  EXPECT_EQ(RunVesk({ini_}), 1);
  exclusive.Release();
  // An archive in a folder that cannot be reached is no damaged archive: nothing is moved.
  WriteIniFor((folder_ / "no existe" / "Relva_2005.Vesk").string(), db_);
  EXPECT_EQ(RunVesk({ini_}), 1);

  EXPECT_EQ(fs::last_write_time(archive_), before);
  EXPECT_EQ(RowsInArchive(), rows);
}

// The archive is the copy a user falls back on when the database is damaged: a damaged database
// never takes its place.
TEST_F(Vesk, ADamagedDatabaseNeverReplacesTheLastGoodCopy) {
  // Enough pages that a cut or a spoilt page lands in the tables, not only in the header.
  Sql("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 2000) "
      "INSERT INTO PERSONAS SELECT printf('X%08d', i), hex(randomblob(100)) FROM s;");
  WriteIniFor(archive_, db_);
  ASSERT_EQ(RunVesk({ini_}), 0);
  const std::string good = RowsInArchive();
  ASSERT_NE(good.find("00000001R|UNO\n"), std::string::npos);
  std::string archived, bytes;
  ASSERT_TRUE(relva::sys::ReadBytes(archive_, archived));
  ASSERT_TRUE(relva::sys::ReadBytes(db_, bytes));
  ASSERT_GT(bytes.size(), 16u * 4096u);
  std::string spoilt = bytes;
  for (std::size_t i = 8 * 4096; i < 9 * 4096; ++i) spoilt[i] = static_cast<char>(0xA5);
  std::string noise(bytes.size(), '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "' está vacía: no se guarda su copia y el archivo conserva la anterior"},
      {"cut short", bytes.substr(0, bytes.size() / 2), "dañada"},
      {"a page spoilt", spoilt, "' está dañada: no se guarda su copia y el archivo conserva la anterior"},
      {"random bytes", noise, "el fichero no es una base de datos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(relva::sys::WriteBytes(db_, c.bytes));
    const relva::sys::RunOutcome o = RunVeskSeen();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.errorOutput.find(c.reason), std::string::npos) << o.errorOutput;
    std::string now;
    ASSERT_TRUE(relva::sys::ReadBytes(archive_, now));
    EXPECT_EQ(now, archived);
    EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
  }
  EXPECT_EQ(RowsInArchive(), good);
}

TEST_F(Vesk, ADamagedArchiveIsPutAsideWholeAndANewOneHoldsTheCopy) {
  WriteIniFor(archive_, db_);
  ASSERT_EQ(RunVesk({ini_}), 0);
  std::string bytes;
  ASSERT_TRUE(relva::sys::ReadBytes(archive_, bytes));
  // Not an archive at all, and one cut short in its middle.
  for (const std::string& damaged : {std::string("no es un archivo zip"), bytes.substr(0, bytes.size() / 2)}) {
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().find(".defectuoso-") != std::string::npos) fs::remove(e.path());
    ASSERT_TRUE(relva::sys::WriteBytes(archive_, damaged));
    relva::sys::RunOutcome o;
    ASSERT_TRUE(relva::sys::RunAndWaitUntil(std::string(RELVA_INSTALL_DIR) + "/Vesk", {ini_}, [] { return true; }, o));
    EXPECT_EQ(o.exitCode, 3);
    // The damaged archive is kept, byte for byte, under a name of its own.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().rfind("Relva_2005.Vesk.defectuoso-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::string kept;
    ASSERT_TRUE(relva::sys::ReadBytes(aside[0].string(), kept));
    EXPECT_EQ(kept, damaged);
    // It says why, and where the damaged one went.
    EXPECT_NE(o.errorOutput.find("dañado"), std::string::npos) << o.errorOutput;
    EXPECT_NE(o.errorOutput.find(aside[0].string()), std::string::npos) << o.errorOutput;
    // The new archive is whole and holds the copy.
    EXPECT_NE(Capture("unzip -t " + Quote(archive_)).find("No errors detected"), std::string::npos);
    EXPECT_EQ(RowsInArchive(), "00000001R|UNO\n");
    // The next run finds nothing wrong.
    EXPECT_EQ(RunVesk({ini_}), 0);
  }
}

TEST_F(Vesk, AWriteThatWasInterruptedIsRolledBackAndTheCopyHoldsWhatWasCommitted) {
  const auto size = fs::file_size(db_);
  // Another program writes in a transaction and dies before its commit. Its cache is small, so
  // that its changes reach the database file first, as a long write's do: the journal left
  // behind is hot, and only a connection that may write can roll it back.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
    const int rc = sqlite3_exec(db,
                                "PRAGMA cache_size = 2; BEGIN; UPDATE PERSONAS SET NOMBRE = 'CAMBIADO'; "
                                "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
                                "INSERT INTO PERSONAS SELECT printf('X%08d', i), hex(randomblob(200)) FROM s;",
                                nullptr, nullptr, nullptr);
    _exit(rc == SQLITE_OK ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(db_ + "-journal"));
  ASSERT_GT(fs::file_size(db_), size);  // the uncommitted pages are in the file

  WriteIniFor(archive_, db_);
  const relva::sys::RunOutcome o = RunVeskSeen();
  EXPECT_EQ(o.exitCode, 0) << o.errorOutput;
  EXPECT_EQ(RowsInArchive(), "00000001R|UNO\n");
  EXPECT_EQ(Capture("sqlite3 " + Quote((root_ / "extraido" / "RelvaW05.MDB").string()) + " 'PRAGMA integrity_check'"), "ok\n");
  EXPECT_FALSE(fs::exists(db_ + "-journal"));
  EXPECT_EQ(Capture("sqlite3 " + Quote(db_) + " 'SELECT NIF, NOMBRE FROM PERSONAS'"), "00000001R|UNO\n");
}

TEST_F(Vesk, SpeaksTheProgramsLanguageReasonsIncluded) {
  const std::string missingDb = (folder_ / "RelvaW04.MDB").string();
  const std::string farArchive = (folder_ / "no existe" / "Relva_2005.Vesk").string();
  struct Case {
    const char* idioma;
    std::string missing, unreachable, damaged;
  };
  const Case cases[] = {
      {"C", "No existe la base de datos '" + missingDb + "'",
       "No se puede escribir el archivo '" + farArchive +
           "': no se puede crear el fichero temporal (no existe el fichero o la carpeta)",
       "El archivo '" + archive_ + "' estaba dañado (no es un archivo zip): se ha apartado como '"},
      // The program takes " e " for Basque as it does "E".
      {" e ", "Ez dago '" + missingDb + "' datu-basea",
       "Ezin da '" + farArchive + "' artxiboa idatzi: ezin da aldi baterako fitxategia sortu (fitxategia edo karpeta ez dago)",
       "'" + archive_ + "' artxiboa hondatuta zegoen (ez da zip artxibo bat): '"},
  };
  auto line = [](std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idioma);
    fs::remove(archive_);
    WriteIniFor(archive_, missingDb, c.idioma);
    relva::sys::RunOutcome o = RunVeskSeen();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(line(o.errorOutput), c.missing);
    WriteIniFor(farArchive, db_, c.idioma);
    o = RunVeskSeen();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(line(o.errorOutput), c.unreachable);
    ASSERT_TRUE(relva::sys::WriteBytes(archive_, "no es un archivo zip"));
    WriteIniFor(archive_, db_, c.idioma);
    o = RunVeskSeen();
    EXPECT_EQ(o.exitCode, 3);
    EXPECT_EQ(o.errorOutput.rfind(c.damaged, 0), 0u) << o.errorOutput;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().find(".defectuoso-") != std::string::npos) fs::remove(e.path());
  }
}

// Root writes anywhere: the folder that cannot be written is tried by an ordinary user.
TEST_F(Vesk, AFolderThatCannotBeWrittenIsSaidAsSuchAndNothingIsMade) {
  if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv is not installed";
  using fs::perms;
  const perms leer = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
  fs::permissions(root_, leer);
  fs::permissions(root_ / "tmp", perms::all);
  fs::permissions(folder_, leer);
  fs::permissions(db_, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  struct Case {
    const char* idioma;
    std::string expected;
  };
  const std::string folder = folder_.string(), lck = db_ + ".lck";
  const Case cases[] = {
      {"C", "No se puede escribir en la carpeta '" + folder + "' (permiso denegado): no se puede crear el fichero de "
            "bloqueo '" + lck + "'"},
      {"E", "Ezin da '" + folder + "' karpetan idatzi (baimena ukatu da): ezin da '" + lck + "' blokeo-fitxategia sortu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idioma);
    WriteIniFor(archive_, db_, c.idioma);
    fs::permissions(ini_, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    relva::sys::RunOutcome o;
    ASSERT_TRUE(relva::sys::RunAndWaitUntil(
        "/usr/bin/setpriv",
        {"--reuid=65534", "--regid=65534", "--clear-groups", std::string(RELVA_INSTALL_DIR) + "/Vesk", ini_},
        [] { return true; }, o));
    EXPECT_EQ(o.exitCode, 1);
    std::string error = o.errorOutput;
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    EXPECT_EQ(error, c.expected);
    EXPECT_FALSE(fs::exists(archive_));
    EXPECT_FALSE(fs::exists(lck));
  }
}
