#include "relva/system/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace relva::sys;
namespace fs = std::filesystem;

namespace {

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("relva-textfile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Bytes(const char* name) const {
    std::string b;
    EXPECT_TRUE(ReadBytes(Path(name), b));
    return b;
  }
  fs::path dir_;
};

}  // namespace

TEST(CodePages, KnownCharactersHaveTheirBytes) {
  struct {
    const char* utf8;
    CodePage cp;
    const char* bytes;
  } cases[] = {
      {"Ñandú €", CodePage::Windows1252, "\xD1" "and\xFA \x80"},
      {"Š Ÿ œ ¿¡", CodePage::Windows1252, "\x8A \x9F \x9C \xBF\xA1"},
      {"Ñ ñ ü Ç ç º", CodePage::Cp850, "\xA5 \xA4 \x81 \x80 \x87 \xA7"},
      {"ASCII 0-9 |~", CodePage::Cp850, "ASCII 0-9 |~"},
  };
  for (const auto& c : cases) {
    Conversion enc = Encode(c.utf8, c.cp);
    ASSERT_TRUE(enc) << c.utf8 << ": " << enc.error;
    EXPECT_EQ(enc.text, c.bytes) << c.utf8;
    EXPECT_EQ(Decode(enc.text, c.cp).text, c.utf8);
  }
}

TEST(CodePages, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (CodePage cp : {CodePage::Windows1252, CodePage::Cp850}) {
    Conversion dec = Decode(all, cp);
    ASSERT_TRUE(dec);
    Conversion enc = Encode(dec.text, cp);
    ASSERT_TRUE(enc) << enc.error;
    EXPECT_EQ(enc.text, all);
  }
}

TEST(CodePages, ACharacterThatDoesNotFitIsAnErrorWithItsPosition) {
  struct {
    const char* utf8;
    CodePage cp;
    std::size_t offset;
  } cases[] = {
      {"abc Ω", CodePage::Windows1252, 4},
      {"Ñ€", CodePage::Cp850, 2},        // code page 850 has no euro sign
      {"ok\xFFno", CodePage::Windows1252, 2},  // invalid UTF-8
      {"→", CodePage::Windows1252, 0},
  };
  for (const auto& c : cases) {
    Conversion enc = Encode(c.utf8, c.cp);
    EXPECT_FALSE(enc) << c.utf8;
    EXPECT_EQ(enc.offset, c.offset) << c.utf8;
    EXPECT_TRUE(enc.text.empty());
    EXPECT_FALSE(enc.error.empty());
  }
  EXPECT_NE(Encode("x Ω", CodePage::Windows1252).error.find("Ω"), std::string::npos);
}

TEST(CodePages, OemAndAnsiConversionsKeepTheLength) {
  // An OEM file read as ANSI shows "¥" where the OEM text has "Ñ".
  Conversion a = OemToAnsi("PE\xC2\xA5" "A");  // "PE¥A"
  ASSERT_TRUE(a);
  EXPECT_EQ(a.text, "PEÑA");
  Conversion o = AnsiToOem("PEÑA");
  ASSERT_TRUE(o);
  EXPECT_EQ(o.text, "PE¥A");
  EXPECT_EQ(OemToAnsi(AnsiToOem("Año 2005: ¿qué tal? çüé").text).text, "Año 2005: ¿qué tal? çüé");
  EXPECT_FALSE(AnsiToOem("5 €"));   // no OEM byte for the euro sign
  EXPECT_FALSE(OemToAnsi("Ω"));     // not a byte of an ANSI read
}

TEST(SplitLines, AcceptsEveryLineEnd) {
  struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"", {}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"last", {"last"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST_F(TextFiles, WritesCrLfInWindows1252AndReadsBack) {
  ASSERT_TRUE(WriteLines(Path("a.txt"), {"Peña", "", "€ 1.234,56"}));
  EXPECT_EQ(Bytes("a.txt"), "Pe\xF1" "a\r\n\r\n\x80 1.234,56\r\n");
  ASSERT_TRUE(WriteLines(Path("a.txt"), {"más"}, CodePage::Windows1252, true));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Path("a.txt"), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Peña", "", "€ 1.234,56", "más"}));
}

TEST_F(TextFiles, NothingIsWrittenWhenACharacterDoesNotFit) {
  ASSERT_TRUE(WriteTextFile(Path("b.txt"), "keep\r\n"));
  Result r = WriteLines(Path("b.txt"), {"fine", "bad Ω"});
  EXPECT_FALSE(r);
  EXPECT_EQ(r.number, 5);
  EXPECT_NE(r.description.find("línea 2"), std::string::npos);
  EXPECT_EQ(Bytes("b.txt"), "keep\r\n");

  TextWriter w;
  ASSERT_TRUE(w.Open(Path("c.txt")));
  EXPECT_TRUE(w.WriteLine("uno"));
  EXPECT_FALSE(w.WriteLine("dos ☃"));
  EXPECT_TRUE(w.WriteLine("tres"));
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(Bytes("c.txt"), "uno\r\ntres\r\n");
}

TEST_F(TextFiles, ReaderSplitsLinesAsVbLineInput) {
  ASSERT_TRUE(WriteBytes(Path("d.txt"), "uno\r\ndos\ntres\rcuatro\r\n\r\n\xD1"));
  TextReader r;
  ASSERT_TRUE(r.Open(Path("d.txt")));
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_TRUE(r.Error());
  EXPECT_EQ(lines, (std::vector<std::string>{"uno", "dos", "tres", "cuatro", "", "Ñ"}));

  ASSERT_TRUE(r.Open(Path("d.txt"), CodePage::Cp850));
  EXPECT_FALSE(r.Eof());
  std::string first;
  ASSERT_TRUE(r.ReadLine(first));
  EXPECT_EQ(first, "uno");
}

// Lines are the same wherever the file's pieces, as the reader takes them in, happen to end:
// a line end split across two pieces, a CR last in a piece, a line longer than a piece.
TEST_F(TextFiles, ReaderSplitsLinesWhereverItsPiecesOfTheFileEnd) {
  // The first line's CR is the first piece's last byte, its LF the next piece's first.
  std::string bytes = std::string(65535, 'x') + "\r\n";
  std::vector<std::string> expected = {std::string(65535, 'x')};
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (std::size_t i = 0; bytes.size() < 300000; ++i) {
    // Lengths that walk a line end across every place near the 64 KiB pieces.
    std::size_t n = i % 5 == 4 ? 70000 + i : 65533 - (i % 7);
    std::string line(n, static_cast<char>('a' + i % 26));
    line[0] = static_cast<char>(0xD1);  // Ñ in Windows-1252
    expected.push_back("\xC3\x91" + line.substr(1));
    bytes += line + ends[i % 3];
  }
  bytes += "sin fin";
  expected.push_back("sin fin");
  ASSERT_TRUE(WriteBytes(Path("e.txt"), bytes));
  TextReader r;
  ASSERT_TRUE(r.Open(Path("e.txt")));
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_TRUE(r.Error());
  EXPECT_TRUE(r.Eof());
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

// A run of CR ends alone, then LF and CR LF ends, in and across pieces: the LF found ahead
// for one line is the right one for the lines after it.
TEST_F(TextFiles, ReaderKeepsLinesOfCrEndsBeforeALaterLf) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back("r" + std::to_string(i));
    bytes += expected.back() + (i % 10000 == 9999 ? "\n" : i % 7000 == 6999 ? "\r\n" : "\r");
  }
  ASSERT_TRUE(WriteBytes(Path("cr.txt"), bytes));
  TextReader r;
  ASSERT_TRUE(r.Open(Path("cr.txt")));
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_TRUE(r.Error());
  EXPECT_EQ(lines, expected);
}

TEST_F(TextFiles, MissingFilesReportTheRuntimeNumber) {
  std::string text;
  Result r = ReadTextFile(Path("missing.txt"), text);
  EXPECT_EQ(r.number, 53);
  EXPECT_NE(r.description.find("missing.txt"), std::string::npos);
  EXPECT_EQ(WriteLines(Path("no/such/folder.txt"), {"x"}).number, 76);
  TextReader rd;
  EXPECT_EQ(rd.Open(Path("missing.txt")).number, 53);
}
