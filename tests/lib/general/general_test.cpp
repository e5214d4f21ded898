/*
 * Exercises the static helpers of General, with expected values that fix their edge cases: blank
 * text, widths too small, halves in rounding, empty pieces, null collections, missing files and
 * ended processes. The text and number helpers are called directly, the alignment ones through a
 * table of function pointers. The INI and folder tests run on a fixture that points WINDIR at a
 * temporary folder; WINDIR belongs to the whole process, so the fixture saves it first and puts it
 * back at the end. Splitting into a collection is checked together with the message boxes it
 * raises.
 */
#include "kestro_general/general.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "relva/forms/msgbox.h"

using kestro_general::General;
using relva::sys::Collection;
using relva::sys::Currency;

namespace {

TEST(General, BlanksAndFolders) {
  EXPECT_TRUE(General::booStrVacio(""));
  EXPECT_TRUE(General::booStrVacio("   "));
  // Only spaces make a text blank here; a tab counts as content. booDescomponerCadena, tested
  // below, treats tabs as blanks instead.
  EXPECT_FALSE(General::booStrVacio("\t"));
  EXPECT_FALSE(General::booStrVacio(" a "));
  // Folders keep their case on this platform and end in exactly one "/".
  EXPECT_EQ(General::strAddBS(" /tmp/Data "), "/tmp/Data/");
  EXPECT_EQ(General::strAddBS("/tmp/Data/"), "/tmp/Data/");
  // Blank text trims to nothing and still gets its slash, so the result is the root folder and not
  // an empty path.
  EXPECT_EQ(General::strAddBS("  "), "/");
}

// One row is one call, f(texto, ancho, relleno), and its result. The alignment helpers share a
// signature, so a plain function pointer can name whichever one the row tests.
struct Alineado {
  std::string (*f)(std::string_view, std::int16_t, std::string_view);
  const char* texto;
  int ancho;
  const char* relleno;
  const char* esperado;
};

TEST(General, Alignment) {
  // A sign stays in front and counts in the width: "-42" in 5 gives "-0042". Text that is too long
  // loses its left end when aligned right and its right end otherwise. Only the first character of
  // the fill is used, and a width of 0 or less returns the text unchanged. In centring, the right
  // side gets half the spare places with ties going to the even number, the left side the rest: 3
  // spare put 2 on the right, 5 spare also 2, 7 spare 4. Widths count characters, not bytes, as
  // the "ñu" row shows.
  const Alineado casos[] = {
      {General::strAlinNumeroDer, "-42", 5, "0", "-0042"},
      {General::strAlinNumeroDer, "12345", 3, "0", "345"},
      {General::strAlinNumeroDer, "+7", 3, "0", "+07"},
      {General::strAlinNumeroDer, "7", 3, "*x", "**7"},
      {General::strAlinNumeroDer, "7", 3, "", "7"},
      {General::strAlinNumeroDer, "-7", 0, "0", "-7"},
      {General::strAlinNumeroIzq, "-42", 5, "0", "-4200"},
      {General::strAlinNumeroIzq, "12345", 3, "0", "123"},
      {General::strAlinCadenaIzq, "ab", 5, "*", "ab***"},
      {General::strAlinCadenaIzq, "abcdef", 3, " ", "abc"},
      {General::strAlinCadenaDer, "ab", 5, "*", "***ab"},
      {General::strAlinCadenaDer, "abcdef", 3, " ", "def"},
      {General::strAlinCadenaCen, "ab", 5, "*", "*ab**"},
      {General::strAlinCadenaCen, "ab", 3, "*", "*ab"},
      {General::strAlinCadenaCen, "ab", 7, "*", "***ab**"},
      {General::strAlinCadenaCen, "ab", 9, "*", "***ab****"},
      {General::strAlinCadenaCen, "abcdef", 3, "*", "abc"},
      {General::strAlinCadenaCen, "ab", -1, "*", "ab"},
      {General::strAlinCadenaIzq, "ñu", 4, "·", "ñu··"},
  };
  for (const Alineado& c : casos)
    EXPECT_EQ(c.f(c.texto, static_cast<std::int16_t>(c.ancho), c.relleno), c.esperado) << c.texto << " " << c.ancho;
}

TEST(General, Numbers) {
  // Both limits belong to the range, and limits given in reverse order match nothing.
  EXPECT_TRUE(General::booBetween(5, 5, 5));
  EXPECT_FALSE(General::booBetween(5, 6, 4));
  EXPECT_EQ(General::dblMax(1, 2), 2);
  EXPECT_EQ(General::dblMin(1, 2), 1);

  struct R {
    double x;
    int d;
    double round;
  };
  // Halves go up, towards plus infinity, so 2.5 gives 3 but -2.5 gives -2. A negative number of
  // decimals rounds to the left of the point: 1250 with -2 becomes 12.5, then 13, then 1300. The
  // halves used here are exact in binary, so no representation error decides the result.
  for (R r : {R{0.125, 2, 0.13}, R{-0.125, 2, -0.12}, R{2.5, 0, 3}, R{-2.5, 0, -2}, R{1250, -2, 1300},
              R{1234, -2, 1200}, R{7, 2, 7}, R{2.4, 0, 2}, R{-2.6, 0, -3}})
    EXPECT_DOUBLE_EQ(General::dblRound(r.x, static_cast<std::int16_t>(r.d)), r.round) << r.x << " " << r.d;

  // The cut goes down, not towards zero: -2.57 scales to -25.7 and drops to -26, giving -2.6.
  EXPECT_DOUBLE_EQ(General::dblTruncar(-2.57, 1), -2.6);
  EXPECT_DOUBLE_EQ(General::dblTruncar(2.57, 1), 2.5);
  // Negative decimals return the value as it is, unlike in dblRound; scaling 7 by a tenth and
  // cutting would give 0.
  EXPECT_DOUBLE_EQ(General::dblTruncar(7, -1), 7);

  // The parsed value is dereferenced without a check, so pass only literals that are valid
  // amounts.
  auto cur = [](const char* t) { return *Currency::Parse(t); };
  EXPECT_EQ(General::curRound(cur("0.125"), 2), cur("0.13"));
  EXPECT_EQ(General::curRound(cur("-0.125"), 2), cur("-0.12"));
  // With the decimals omitted, rounding is to whole units, and halves go up as in dblRound.
  EXPECT_EQ(General::curRound(cur("2.5")), cur("3"));
  EXPECT_EQ(General::curRound(cur("-2.5")), cur("-2"));
  EXPECT_EQ(General::curRound(cur("1250"), -2), cur("1300"));
  EXPECT_EQ(General::curRound(cur("7"), 2), cur("7"));
  // Extreme decimals yield 0 and no error, so a caller can't tell them from a real zero. Here the
  // factor would be 0.00001; in the next check the scaled amount would be about 9e18.
  EXPECT_EQ(General::curRound(cur("1250"), -5), cur("0"));                     // factor below currency
  EXPECT_EQ(General::curRound(cur("900000000000000.5"), 4), cur("0"));        // product out of range
}

TEST(General, Trocear) {
  // The old element shows that a split replaces the contents and does not append to them.
  std::vector<std::string> partes{"old"};
  // A separator at the end adds no empty piece, but a doubled or leading one does.
  EXPECT_EQ(General::intTrocear("a;;b;", ";", partes), 3);
  EXPECT_EQ(partes, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(General::intTrocear(";a", ";", partes), 2);
  EXPECT_EQ(partes, (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(General::intTrocear("a::b", "::", partes), 2);
  EXPECT_EQ(partes, (std::vector<std::string>{"a", "b"}));
  // The count is 0 although the array still receives one element, so callers must go by the
  // returned count and not by the size.
  EXPECT_EQ(General::intTrocear("", ";", partes), 0);
  EXPECT_EQ(partes, (std::vector<std::string>{""}));
  partes = {"kept"};
  // A text of 40000 characters is refused: the count is 0 and the array keeps what it held.
  EXPECT_EQ(General::intTrocear(std::string(40000, 'x'), ";", partes), 0);
  EXPECT_EQ(partes, (std::vector<std::string>{"kept"}));
}

TEST(General, Sustituir) {
  // With the last arguments omitted, case matters and one occurrence is replaced. The fifth
  // argument sets how many, and -1 replaces them all.
  EXPECT_EQ(General::strSustituirString("a-a-a", "a", "b"), "b-a-a");
  EXPECT_EQ(General::strSustituirString("a-a-a", "a", "b", true, 2), "b-b-a");
  EXPECT_EQ(General::strSustituirString("a-a-a", "a", "b", true, -1), "b-b-b");
  // The search looks again at text it has just put in: "a" becomes "ab", then "abb", then "abbb".
  // The count is therefore what ends it.
  EXPECT_EQ(General::strSustituirString("a", "a", "ab", true, 3), "abbb");
  EXPECT_EQ(General::strSustituirString("xAx", "a", "b"), "xAx");
  EXPECT_EQ(General::strSustituirString("xAx", "a", "b", false), "xbx");
  // Ignoring case works for letters past ASCII too, and the replacement goes in as written: "Ñ"
  // becomes a small "n".
  EXPECT_EQ(General::strSustituirString("Ñandú ñ", "ñ", "n", false, -1), "nandú n");
  EXPECT_EQ(General::strSustituirString("abc", "", "x"), "abc");
  EXPECT_EQ(General::strSustituirString("abc", "a", "x", true, 0), "abc");
  EXPECT_EQ(General::strSustituirString("", "a", "x"), "");
  // A replacement that holds the searched text at its start ends with the counter's range.
  EXPECT_EQ(General::strSustituirString("a", "a", "ab", true, -1).size(), 1u + 32768u);
}

TEST(General, Collections) {
  Collection<int> c;
  c.Add(1, "uno");
  c.Add(2);
  c.Add(3, "tres");
  // Keys are compared without case. The second item has no key, and the lookup works with such
  // items present.
  EXPECT_TRUE(General::booExisteClave(c, "UNO"));
  EXPECT_FALSE(General::booExisteClave(c, "dos"));
  EXPECT_EQ(c.Count(), 3u);
  // Clearing returns how many items were removed and leaves the collection usable.
  EXPECT_EQ(General::lngClearColeccion(&c), 3);
  EXPECT_EQ(c.Count(), 0u);
  // The item type is spelled out because it can't be deduced from nullptr.
  EXPECT_EQ(General::lngClearColeccion<int>(nullptr), 0);

  auto p = std::make_unique<Collection<int>>();
  p->Add(1);
  p->Add(2);
  // Deleting takes the owning pointer itself and leaves it null, so a second call finds nothing
  // and returns 0.
  EXPECT_EQ(General::lngBorrarColeccion(p), 2);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(General::lngBorrarColeccion(p), 0);
}

// Copies the items in iteration order into a vector, which can be compared with == and printed on
// failure.
std::vector<std::string> Partes(const Collection<std::string>& c) {
  std::vector<std::string> v;
  for (const std::string& s : c) v.push_back(s);
  return v;
}

TEST(General, DescomponerCadena) {
  relva::forms::ScriptedResponder boxes;
  Collection<std::string> c;
  // Left in the collection to prove that each split empties it first.
  c.Add("stale");
  // The last two arguments ask to keep empty parts and to use each part as its own key. Parts are
  // trimmed before either is applied.
  EXPECT_TRUE(General::booDescomponerCadena(" a , b ,  , c ", c, ",", false, false));
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(General::booDescomponerCadena(" a , b ,  , c ", c, ",", true, false));
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a", "b", "", "c"}));
  // With keys on, the empty part is dropped even though keeping it was asked for.
  EXPECT_TRUE(General::booDescomponerCadena(" a , b ,  , c ", c, ",", true, true));
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(*c.Item("B"), "b");
  EXPECT_TRUE(boxes.calls().empty());

  // A repeated key: a box, a False result, and the rest still split.
  EXPECT_FALSE(General::booDescomponerCadena("a,b,A,c", c, ",", false, true));
  // "A" clashes with the key "a", since keys ignore case; the first part stays and "c" is still
  // added.
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Agregar Parte");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbOKOnly | relva::forms::vbInformation);

  // Tabs count as blanks: a tab separator never splits, a blank one splits at tabs.
  EXPECT_TRUE(General::booDescomponerCadena("a\tb", c, "\t", false, false));
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a b"}));
  EXPECT_TRUE(General::booDescomponerCadena("a\tb\r\nc", c, " ", false, false));
  // CR and LF become blanks as well, and the empty part between them is dropped.
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a", "b", "c"}));
  // A separator of two characters never matches.
  EXPECT_TRUE(General::booDescomponerCadena("a;;b", c, ";;", false, false));
  EXPECT_EQ(Partes(c), (std::vector<std::string>{"a;;b"}));
}

// Gives each test its own temporary folder and a WINDIR inside it. The windows folder itself is
// not created here, only named.
class Carpeta : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the template must be a writable
    // array and not a literal.
    char plantilla[] = "/tmp/kestro_general_XXXXXX";
    dir_ = mkdtemp(plantilla);
    const char* w = std::getenv("WINDIR");
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional means the variable was not set, which differs from set but empty.
    viejo_ = w ? std::optional<std::string>(w) : std::nullopt;
    setenv("WINDIR", (dir_ + "/windows").c_str(), 1);
  }
  void TearDown() override {
    if (viejo_) setenv("WINDIR", viejo_->c_str(), 1);
    else unsetenv("WINDIR");
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
  std::optional<std::string> viejo_;
};

using GeneralPlataforma = Carpeta;

TEST_F(GeneralPlataforma, Ini) {
  std::string ini = dir_ + "/prueba.ini";
  std::vector<std::string> claves;
  // A missing file reads like a missing section: no keys, and the default for a value.
  EXPECT_EQ(General::INI_intLeerSeccion(ini, "S", claves), 0);
  EXPECT_EQ(General::INI_strLeerString(ini, "S", "k", "def"), "def");
  // Non-zero means the write succeeded. The 300 characters must come back whole in the read below.
  EXPECT_NE(General::INI_intEscribirString(ini, "S", "k", std::string(300, 'v')), 0);
  EXPECT_NE(General::INI_intEscribirString(ini, "S", "otra", "2"), 0);
  // Section and key names are matched without case, while the key list further on returns names as
  // written.
  EXPECT_EQ(General::INI_strLeerString(ini, "s", "K", "def"), std::string(300, 'v'));
  EXPECT_EQ(General::INI_intLeerSeccion(ini, "S", claves), 2);
  EXPECT_EQ(claves, (std::vector<std::string>{"k", "otra"}));
  EXPECT_EQ(General::INI_intLeerSeccion(ini, "T", claves), 0);

  // A bare file name lives in the Windows folder.
  EXPECT_NE(General::INI_intEscribirString("QRM.INI", "PDF", "Debug", "0"), 0);
  // SetUp did not create the windows folder, so the write had to.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/windows/QRM.INI"));
  EXPECT_EQ(General::INI_strLeerString("QRM.INI", "PDF", "Debug", ""), "0");
}

TEST_F(GeneralPlataforma, FoldersAndFiles) {
  EXPECT_EQ(General::strGetWindowsDirectory(), dir_ + "/windows");
  // The system folder is derived from WINDIR and need not exist.
  EXPECT_EQ(General::strGetSystemDirectory(), dir_ + "/windows/system");
  std::string tmp = General::strGetTempPath();
  ASSERT_FALSE(tmp.empty());
  EXPECT_EQ(tmp.back(), '/');
  EXPECT_FALSE(General::strGetComputerName().empty());

  EXPECT_FALSE(General::booExisteFile(""));
  EXPECT_FALSE(General::booExisteFile("  "));
  // A folder counts as existing too.
  EXPECT_TRUE(General::booExisteFile(dir_));
  EXPECT_FALSE(General::booExisteFile(dir_ + "/none"));
  std::ofstream(dir_ + "/f.txt") << "x";
  EXPECT_TRUE(General::booExisteFile(dir_ + "/f.txt"));
  // The path is not trimmed: a leading blank makes it a different, relative path.
  EXPECT_FALSE(General::booExisteFile(" " + dir_ + "/f.txt"));

  // Only a blank path gives no value; a missing file gets its own path back.
  EXPECT_FALSE(General::strGetShortFileName(" ").has_value());
  EXPECT_EQ(General::strGetShortFileName(dir_ + "/f.txt"), dir_ + "/f.txt");
  EXPECT_EQ(General::strGetShortFileName(dir_ + "/none"), dir_ + "/none");
}

TEST(GeneralCodePages, OemAndAnsi) {
  // Code page 850 byte 0xA4 is "ñ"; read as Windows-1252 it is "¤".
  EXPECT_EQ(General::strOemToAnsi("Espa\u00A4a"), "España");
  // Both sides are UTF-8: the OEM byte for "ñ" is returned as the character that byte has in
  // Windows-1252.
  EXPECT_EQ(General::strAnsiToOem("España"), "Espa\u00A4a");
  EXPECT_EQ(General::strOemToAnsi("abc"), "abc");
  // A character that cannot pass comes back unchanged.
  EXPECT_EQ(General::strAnsiToOem("\u4E2D"), "\u4E2D");
}

TEST(GeneralProcesos, RunningProgram) {
  EXPECT_FALSE(General::booIsAppRunning(0));
  EXPECT_TRUE(General::booIsAppRunning(static_cast<std::int32_t>(getpid())));
  pid_t pid;
  // posix_spawn takes pointers to non-const char, hence arrays instead of literals.
  char prog[] = "/bin/sleep", arg[] = "5";
  char* argv[] = {prog, arg, nullptr};
  ASSERT_EQ(posix_spawn(&pid, prog, nullptr, nullptr, argv, environ), 0);
  EXPECT_TRUE(General::booIsAppRunning(pid));
  // The killed child stays in the process table until waitpid, so the checks of an ended but
  // unreaped process must come before that call. The signal may take effect a little later, hence
  // the bounded polling.
  kill(pid, SIGKILL);
  // Ended but not yet reaped: no longer running.
  for (int i = 0; i < 100 && General::booIsAppRunning(pid); ++i) General::Parar(10);
  EXPECT_FALSE(General::booIsAppRunning(pid));
  EXPECT_EQ(General::lngGetWinHandle(pid), 0);
  waitpid(pid, nullptr, 0);
  EXPECT_FALSE(General::booIsAppRunning(pid));
}

}  // namespace
