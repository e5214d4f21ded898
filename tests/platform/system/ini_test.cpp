/*
 * Exercises the profile functions on real files in a folder made for one test. Reads are compared
 * as UTF-8 values, while writes are mostly checked byte by byte, so a change in line ends,
 * encoding or neighbouring lines shows up. The tests put raw bytes down, call one or more profile
 * functions and look at the file again. Refused writes, file permissions and symbolic links are
 * covered as well, since a write must not disturb what it was not asked to change.
 */
#include "relva/system/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "relva/system/textfile.h"

using namespace relva::sys;
namespace fs = std::filesystem;

namespace {

class Ini : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs that happen at the same time out of each other's
    // folder.
    dir_ = fs::temp_directory_path() /
           ("relva-ini-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Takes raw bytes, with no conversion, so a test decides the exact encoding and line ends on
  // disk.
  void Put(const char* name, std::string_view bytes) { ASSERT_TRUE(WriteBytes(Path(name), bytes)); }
  std::string Bytes(const char* name) const {
    std::string b;
    EXPECT_TRUE(ReadBytes(Path(name), b));
    return b;
  }
  fs::path dir_;
};

// Windows-1252 bytes on disk; LF and CR LF mixed.
const char kSample[] =
    "; comment\r\n"
    "top=outside any section\r\n"
    "[General]\r\n"
    "Idioma = C \r\n"
    "Ruta= \"/opt/Archivos de programa/x\" \r\n"
    "Comillas='a b'\n"
    "Media=\"abc\r\n"
    "Vacia=\r\n"
    "SinIgual\r\n"
    "  Sangrado  =  valor con  espacios  \r\n"
    "Igual=a=b\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    ";Comentada=1\r\n"
    "[ Espacios ]\r\n"
    "k=v\r\n"
    "[general]\r\n"
    "Idioma=E\r\n"
    "Solo=later\r\n"
    "[\xD1" "and\xFA]\r\n"
    "Clave=\xC1\xC9\r\n"
    "[PDF]\r\n"
    "Tab=\tx\t\r\n";

}  // namespace

TEST_F(Ini, ReadsWithWindowsProfileSemantics) {
  Put("a.ini", kSample);
  struct {
    const char* section;
    const char* key;
    const char* def;
    const char* value;
  } cases[] = {
      {"General", "Idioma", "-", "C"},
      {"GENERAL", "idioma", "-", "C"},
      {"general", "IDIOMA", "-", "C"},  // the first of two sections holds
      {" General ", " Idioma ", "-", "C"},
      {"General", "Ruta", "-", "/opt/Archivos de programa/x"},
      {"General", "Comillas", "-", "a b"},
      {"General", "Media", "-", "\"abc"},
      {"General", "Vacia", "default", ""},
      {"General", "SinIgual", "default", ""},
      {"General", "Sangrado", "-", "valor con  espacios"},
      {"General", "Igual", "-", "a=b"},
      {"General", "Dup", "-", "first"},
      {"General", "Solo", "none", "none"},  // only in the repeated section
      {"General", ";Comentada", "none", "none"},
      {"Espacios", "K", "-", "v"},
      {"ñANDÚ", "clave", "-", "ÁÉ"},
      {"General", "Falta", "def  ", "def"},
      {"Falta", "x", "d", "d"},
      {"General", "top", "d", "d"},
      {"PDF", "Tab", "-", "x"},
  };
  // A key that exists with nothing after it, such as Vacia or SinIgual, gives an empty value and
  // not the default. One matching pair of quotes is removed, but the lone quote of Media stays.
  // The default is trimmed at its end too: "def  " comes back as "def".
  for (const auto& c : cases)
    EXPECT_EQ(GetProfileString(Path("a.ini"), c.section, c.key, c.def), c.value)
        << "[" << c.section << "] " << c.key;
  EXPECT_EQ(GetProfileString(Path("missing.ini"), "General", "Idioma", "C"), "C");
  // Keys come in file order from the first matching section. Dup is listed twice although a read
  // gives its first value, and Solo is absent because it stands in the later [general].
  EXPECT_EQ(GetProfileKeys(Path("a.ini"), "general"),
            (std::vector<std::string>{"Idioma", "Ruta", "Comillas", "Media", "Vacia", "SinIgual",
                                      "Sangrado", "Igual", "Dup", "Dup"}));
  EXPECT_EQ(GetProfileKeys(Path("a.ini"), "Falta"), std::vector<std::string>{});
  // The repeated [general] adds no second entry, and the first spelling is the one returned. Names
  // arrive trimmed and as UTF-8.
  EXPECT_EQ(GetProfileSections(Path("a.ini")),
            (std::vector<std::string>{"General", "Espacios", "Ñandú", "PDF"}));
}

TEST_F(Ini, WriteCreatesFileAndSection) {
  ASSERT_TRUE(WriteProfileString(Path("n.ini"), "Opciones", "Idioma", "C"));
  EXPECT_EQ(Bytes("n.ini"), "[Opciones]\r\nIdioma=C\r\n");
  ASSERT_TRUE(WriteProfileString(Path("n.ini"), "Red", "Habilitado", "NO"));
  // Matches [Opciones] despite the case, so the key joins that section ahead of [Red], and its ñ
  // is stored as the single byte F1.
  ASSERT_TRUE(WriteProfileString(Path("n.ini"), "opciones", "Año", "2005"));
  EXPECT_EQ(Bytes("n.ini"), "[Opciones]\r\nIdioma=C\r\nA\xF1o=2005\r\n[Red]\r\nHabilitado=NO\r\n");
  // A missing parent folder is reported, not created.
  EXPECT_EQ(WriteProfileString(Path("no/folder/x.ini"), "S", "k", "v").number, 76);
}

TEST_F(Ini, WriteKeepsEveryOtherLine) {
  Put("k.ini", "; c\r\n[A]\r\nx = 1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(WriteProfileString(Path("k.ini"), "a", "X", "9"));
  // The key keeps the file's spelling, x and not X, while the spaces around its equals sign go.
  EXPECT_EQ(Bytes("k.ini"), "; c\r\n[A]\r\nx=9\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(WriteProfileString(Path("k.ini"), "A", "w", "new"));
  // A new key goes after the section's last non-blank line, which leaves the empty line as the
  // separator before [B].
  EXPECT_EQ(Bytes("k.ini"), "; c\r\n[A]\r\nx=9\r\ny=2\r\nw=new\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(DeleteProfileKey(Path("k.ini"), "A", "Y"));
  ASSERT_TRUE(DeleteProfileSection(Path("k.ini"), "b"));
  // The empty line stays because it belongs to [A], not to the deleted section below it.
  EXPECT_EQ(Bytes("k.ini"), "; c\r\n[A]\r\nx=9\r\nw=new\r\n\r\n");
}

TEST_F(Ini, LongValuesComeBackWhole) {
  std::string longValue(5000, 'x');
  // A last character unlike the rest shows that the end of the value was not cut off.
  longValue += "ñ";
  ASSERT_TRUE(WriteProfileString(Path("l.ini"), "S", "Ruta", longValue));
  EXPECT_EQ(GetProfileString(Path("l.ini"), "S", "Ruta"), longValue);
}

TEST_F(Ini, RefusedWritesLeaveTheFileAsItWas) {
  Put("r.ini", "[S]\r\nk=v\r\n");
  struct {
    const char* section;
    const char* key;
    const char* value;
  } refused[] = {
      {"S", "k", "bad Ω"},            // not in Windows-1252
      {"S", "k", "v\r\nInject=1"},    // a line end would add a key
      {"S", "k=x", "v"},
      {"S]", "k", "v"},
      {"S", "[T]", "v"},
      {"", "k", "v"},
      {"S", " ", "v"},
  };
  for (const auto& c : refused) {
    Result r = WriteProfileString(Path("r.ini"), c.section, c.key, c.value);
    EXPECT_FALSE(r) << c.key << "=" << c.value;
    EXPECT_EQ(r.number, 5);
  }
  EXPECT_EQ(Bytes("r.ini"), "[S]\r\nk=v\r\n");
}

TEST_F(Ini, WriteKeepsThePermissionsOfTheFile) {
  Put("p.ini", "[Claves]\r\nClaveMarca=x\r\n");
  ASSERT_EQ(::chmod(Path("p.ini").c_str(), 0600), 0);
  ASSERT_TRUE(WriteProfileString(Path("p.ini"), "Claves", "ClaveVisor", "y"));
  struct stat st {};
  ASSERT_EQ(::stat(Path("p.ini").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions. A rewrite that made a new file
  // with default permissions would fail here.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(GetProfileString(Path("p.ini"), "Claves", "ClaveMarca"), "x");
  // Writing through a link changes the linked file and keeps the link.
  fs::create_symlink(Path("p.ini"), Path("link.ini"));
  ASSERT_TRUE(WriteProfileString(Path("link.ini"), "Claves", "ClaveMarca", "z"));
  EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
  EXPECT_EQ(GetProfileString(Path("p.ini"), "Claves", "ClaveMarca"), "z");
  // Just p.ini and link.ini may be left, so a temporary file forgotten by a write would be
  // counted.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}
