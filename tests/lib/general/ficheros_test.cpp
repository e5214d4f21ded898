#include "kestro_general/ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kestro_general;

namespace {

class Ficheros : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/kestro_ficheros_XXXXXX";
    dir_ = mkdtemp(plantilla);
    const char* t = std::getenv("TMPDIR");
    viejo_ = t ? std::optional<std::string>(t) : std::nullopt;
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (viejo_) setenv("TMPDIR", viejo_->c_str(), 1);
    else unsetenv("TMPDIR");
    fs::remove_all(dir_);
  }
  std::string dir_;
  std::optional<std::string> viejo_;
};

TEST_F(Ficheros, FourTemporaryFilesStayAfterRelease) {
  std::set<std::string> nombres;
  {
    clsFicheroTemporal t;
    for (int i = 0; i < 4; ++i) nombres.insert(t.strCrear("", "QRM", 0));
  }
  ASSERT_EQ(nombres.size(), 4u);
  for (const std::string& n : nombres) {
    EXPECT_EQ(fs::path(n).parent_path(), fs::path(dir_));
    EXPECT_EQ(fs::path(n).filename().string().substr(0, 3), "QRM");
    EXPECT_EQ(fs::path(n).extension(), ".tmp");
    EXPECT_TRUE(fs::exists(n));
    EXPECT_EQ(fs::file_size(n), 0u);
  }
}

TEST_F(Ficheros, TemporaryFileMembers) {
  clsFicheroTemporal t;
  EXPECT_EQ(t.strNF_Temporal(), "");
  EXPECT_FALSE(t.booReCrear());
  std::string n = t.strCrear();
  EXPECT_EQ(fs::path(n).filename().string().substr(0, 3), "_$$");
  EXPECT_TRUE(t.booCreado());
  EXPECT_EQ(t.strPath(), dir_ + "/");
  std::ofstream(n) << "data";
  EXPECT_TRUE(t.booReCrear());
  EXPECT_EQ(fs::file_size(n), 0u);
  t.Borrar();
  EXPECT_FALSE(fs::exists(n));
  EXPECT_EQ(t.strNF_Temporal(), "");
  EXPECT_FALSE(t.booCreado());

  // The prefix gives its first three characters; once the folder is set a later one is ignored.
  fs::create_directory(dir_ + "/otra");
  clsFicheroTemporal u;
  std::string a = u.strCrear(dir_ + "/otra", "ABCDEF", 0);
  EXPECT_EQ(fs::path(a).parent_path(), fs::path(dir_ + "/otra"));
  EXPECT_EQ(fs::path(a).filename().string().substr(0, 4), "ABC" + fs::path(a).filename().string().substr(3, 1));
  EXPECT_EQ(fs::path(a).filename().string().size(), 3u + 4u + 4u);
  std::string b = u.strCrear(dir_, "ABC", 0);
  EXPECT_EQ(fs::path(b).parent_path(), fs::path(dir_ + "/otra"));
  EXPECT_TRUE(fs::exists(a));  // the earlier file stays

  // A non-zero index names the file and makes nothing.
  std::string c = u.strCrear("", "QRM", 0x1A);
  EXPECT_EQ(fs::path(c).filename(), "QRM001A.tmp");
  EXPECT_FALSE(fs::exists(c));

  // A missing folder gives an empty name, never blanks.
  clsFicheroTemporal v;
  EXPECT_EQ(v.strCrear(dir_ + "/missing", "QRM", 0), "");
  EXPECT_FALSE(v.booCreado());
  EXPECT_EQ(v.strCrear("", "QRM", 70000), "");
}

TEST_F(Ficheros, UniqueFileNumbersAndOwnership) {
  std::string nombre0, nombre1;
  {
    clsFicheroUnico a;
    nombre0 = a.strCrear(dir_, "LOG", 6, "txt");
    EXPECT_EQ(nombre0, dir_ + "/LOG000.txt");
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strCodigo(), "000");
    EXPECT_EQ(a.strFileName(), "LOG000.txt");
    EXPECT_EQ(a.strCrear(), "");  // already open

    // Another process cannot take its lock.
    int fd = ::open(nombre0.c_str(), O_RDONLY);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);

    clsFicheroUnico b;
    nombre1 = b.strCrear(dir_, "LOG", 6, ".txt");
    EXPECT_EQ(nombre1, dir_ + "/LOG001.txt");
  }
  // Released: closed and deleted.
  EXPECT_FALSE(fs::exists(nombre0));
  EXPECT_FALSE(fs::exists(nombre1));

  // A file of that name that someone else owns is never emptied or deleted: it is skipped.
  std::ofstream(dir_ + "/LOG000.txt") << "user data";
  {
    clsFicheroUnico c;
    EXPECT_EQ(c.strCrear(dir_, "LOG", 6, "txt"), dir_ + "/LOG001.txt");
    c.booBorrar();
    EXPECT_FALSE(c.booAbierto());
    EXPECT_FALSE(fs::exists(dir_ + "/LOG001.txt"));
  }
  std::ifstream f(dir_ + "/LOG000.txt");
  std::string contenido;
  std::getline(f, contenido);
  EXPECT_EQ(contenido, "user data");
}

// Emptied again or made again, the file stays readable by its owner alone, and a name turned
// into a link is not followed.
TEST_F(Ficheros, ReCreatedTemporaryFileStaysPrivate) {
  const mode_t antes = ::umask(022);
  clsFicheroTemporal t;
  std::string n = t.strCrear("", "QRM", 0);
  ASSERT_FALSE(n.empty());
  ASSERT_EQ(::unlink(n.c_str()), 0);
  EXPECT_TRUE(t.booReCrear());
  EXPECT_EQ(fs::status(n).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::file_size(n), 0u);

  const std::string ajeno = dir_ + "/ajeno.txt";
  std::ofstream(ajeno) << "ajeno";
  ASSERT_EQ(::unlink(n.c_str()), 0);
  fs::create_symlink(ajeno, n);
  EXPECT_FALSE(t.booReCrear());
  EXPECT_EQ(fs::file_size(ajeno), 5u);
  ::umask(antes);
}

// A closed file stays the object's own: the next strCrear takes it back under its code (emptied
// and locked again), and the object deletes it when released; a file put in its place by someone
// else is neither taken nor deleted.
TEST_F(Ficheros, UniqueFileTakesBackItsOwnClosedFile) {
  const std::string log0 = dir_ + "/LOG000.txt", log1 = dir_ + "/LOG001.txt";
  {
    clsFicheroUnico a;
    ASSERT_EQ(a.strCrear(dir_, "LOG", 6, "txt"), log0);
    std::ofstream(log0) << "primera vuelta";
    a.booCerrar();
    EXPECT_FALSE(a.booAbierto());
    EXPECT_TRUE(fs::exists(log0));
    clsFicheroUnico otro;  // not its file: another object skips it
    EXPECT_EQ(otro.strCrear(dir_, "LOG", 6, "txt"), log1);
    otro.booBorrar();
    EXPECT_EQ(a.strCrear(), log0);
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strCodigo(), "000");
    EXPECT_EQ(fs::file_size(log0), 0u);
    int fd = ::open(log0.c_str(), O_RDONLY);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
  EXPECT_FALSE(fs::exists(log0));
  EXPECT_FALSE(fs::exists(log1));

  {
    clsFicheroUnico b;
    ASSERT_EQ(b.strCrear(dir_, "LOG", 6, "txt"), log0);
    b.booCerrar();
    ASSERT_EQ(::unlink(log0.c_str()), 0);
    std::ofstream(log0) << "de otro";
    EXPECT_EQ(b.strCrear(), log1);
  }
  EXPECT_FALSE(fs::exists(log1));
  std::ifstream f(log0);
  std::string contenido;
  std::getline(f, contenido);
  EXPECT_EQ(contenido, "de otro");
}

TEST_F(Ficheros, UniqueFileRefusals) {
  clsFicheroUnico u;
  EXPECT_EQ(u.strCrear(dir_, "LOGLOG", 6, "txt"), "");  // no width left for the code
  EXPECT_EQ(u.strCrear(dir_, "LOG", 0, "txt"), "");
  std::ofstream(dir_ + "/file") << "x";
  EXPECT_EQ(u.strCrear(dir_ + "/file", "LOG", 6, "txt"), "");
  EXPECT_EQ(u.strCrear(dir_ + "/missing", "LOG", 6, "txt"), "");

  // A start code above the largest makes one attempt with its last digits.
  clsFicheroUnico v;
  EXPECT_EQ(v.strCrear(dir_, "N", 3, "", 1234), dir_ + "/N34");
  clsFicheroUnico w;
  EXPECT_EQ(w.strCrear(dir_, "N", 3, "", 1234), "");

  // Every code taken.
  clsFicheroUnico x1, x2;
  EXPECT_EQ(x1.strCrear(dir_, "Q", 2, "", 8), dir_ + "/Q8");
  EXPECT_EQ(x2.strCrear(dir_, "Q", 2, "", 8), dir_ + "/Q9");
  clsFicheroUnico x3;
  EXPECT_EQ(x3.strCrear(dir_, "Q", 2, "", 8), "");
}

TEST(FicheroUnico, Extension) {
  clsFicheroUnico u;
  u.strFileExt("txt");
  EXPECT_EQ(u.strFileExt(), ".txt");
  u.strFileExt(".d.x");
  EXPECT_EQ(u.strFileExt(), ".txt");
  u.strFileExt("d.x");
  EXPECT_EQ(u.strFileExt(), ".d.x");
  u.strFileExt(".");
  u.strFileExt("  ");
  EXPECT_EQ(u.strFileExt(), ".d.x");
  u.strFileExt(".log");
  EXPECT_EQ(u.strFileExt(), ".log");
  u.strPath("  /tmp/Carpeta ");
  EXPECT_EQ(u.strPath(), "/tmp/Carpeta/");
  u.strPath(" ");
  EXPECT_EQ(u.strPath(), "/tmp/Carpeta/");
}

}  // namespace
