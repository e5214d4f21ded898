/*
 * Runs the PDF417 generator from data file to block images and reads the result back with
 * independent decoders. A run puts a control record before the data, compresses both as one stream
 * and spreads that stream over several symbols; the tests join the symbols' bytes in order,
 * decompress them and compare. Other tests cover the block limit, the error codes, the debug
 * files, the lifetime of the images and the removal of a control record. A replacement for unlink,
 * armed through shared variables, lets two cases change the temporary folder in the middle of a
 * run.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestro_external/cls_pdf.h"
#include "relva/barcode/pdf417.h"
#include "relva/dcl/dcl.h"
#include "pdf417_reader.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

// StormLib's DCL decoder, an independent reader of the compressed stream.
extern "C" unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                                void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                                void* param);

namespace fs = std::filesystem;
using kestro_external::clsPDF;

// Deletions of the library pass through here: armed, the first deletion of a name under the
// prefix is followed at once by a link of that name to another file, as a local user racing
// for a name in the shared temporary folder would plant it.
namespace carrera {
// An empty prefix means disarmed. The target must be set before a deletion can match, since the
// link is made to whatever it holds then.
std::string prefijo, destino;
bool plantado = false;
}  // namespace carrera

// Default visibility lets the dynamic linker bind a shared library's calls to this definition
// instead of the C library's.
extern "C" __attribute__((visibility("default"))) int unlink(const char* path) {
  using Fn = int (*)(const char*);
  // RTLD_NEXT looks past this definition; a plain lookup could find this function again and
  // recurse without end.
  static Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "unlink"));
  int r = real(path);
  // Only a deletion that succeeded counts, because symlink fails while the name still exists.
  // Clearing the prefix first makes it fire once for each arming.
  if (r == 0 && !carrera::prefijo.empty() && std::string(path).rfind(carrera::prefijo, 0) == 0) {
    carrera::prefijo.clear();
    carrera::plantado = ::symlink(carrera::destino.c_str(), path) == 0;
  }
  return r;
}

namespace {

// State shared by the two callbacks. The input is borrowed, so the vector must outlive the decoder
// call.
struct Io {
  const std::vector<std::uint8_t>* in;
  std::size_t pos = 0;
  std::string out;
};

// Hands over at most the requested size and moves the position on. Once the input is used up it
// returns 0, which the decoder takes as the end of the data.
unsigned int ReadBuf(char* buf, unsigned int* size, void* param) {
  auto* io = static_cast<Io*>(param);
  std::size_t n = std::min<std::size_t>(*size, io->in->size() - io->pos);
  std::copy_n(io->in->data() + io->pos, n, buf);
  io->pos += n;
  return static_cast<unsigned int>(n);
}

void WriteBuf(char* buf, unsigned int* size, void* param) { static_cast<Io*>(param)->out.append(buf, *size); }

std::optional<std::string> StormExplode(const std::vector<std::uint8_t>& stream) {
  Io io{&stream, 0, {}};
  // The decoder keeps its whole state in this buffer: 16384 words of 8 bytes give 131072 bytes,
  // and the word type gives the alignment that a plain char array would not promise.
  std::vector<std::uint64_t> work(1 << 14);
  if (explode(ReadBuf, WriteBuf, reinterpret_cast<char*>(work.data()), &io) != 0) return std::nullopt;
  return io.out;
}

// Records of a return: text lines, as the print module writes them.
std::string Records(int lines, unsigned seed = 1) {
  // The generator's sequence is fixed by the C++ standard, so one seed gives the same draws on
  // each run.
  std::mt19937 gen(seed);
  std::string s;
  for (int i = 0; i < lines; ++i) {
    s += "2180" + std::to_string(2005) + std::to_string(10000000 + gen() % 89999999) + "Z PERCEPTOR " +
         std::to_string(gen() % 100000) + " EUROS " + std::string(gen() % 20, ' ') + "\r\n";
  }
  return s;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  // The cast keeps the low 8 bits of each draw. Such bytes hardly compress, so the size of the
  // stream follows the size of the data closely.
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// The given lines land inside the [PDF] section, so each needs its own line end; without it the
// [Claves] header would run on from the last setting.
void Settings(const test_ext::Sandbox& box, const std::string& pdf) {
  test_ext::Write((box.windows / "QRM.INI").string(), "[PDF]\r\n" + pdf + "[Claves]\r\nClaveMarca=x\r\n");
}

struct Outcome {
  bool ok = false;
  int blocks = 0;
  std::vector<std::string> files;
};

// Runs one generation and collects the image paths. Deletion with the object is switched off so
// that callers can still read the images later. The control-record flag is expected to be true
// even when the run itself fails.
Outcome Generate(clsPDF& pdf, const std::string& data, int maxBlocks = 8) {
  Outcome r;
  pdf.booBorrarBMPsCreados(false);
  pdf.intNum_Maximo_Bloques(static_cast<std::int16_t>(maxBlocks));
  pdf.intFormato(58);
  pdf.strNF_Origen(data);
  bool rc = false;
  r.ok = pdf.booGenerar(rc);
  EXPECT_TRUE(rc);
  r.blocks = pdf.intNum_Bloques();
  for (int i = 1; i <= r.blocks; ++i) r.files.push_back(pdf.strNF_Bloque(static_cast<std::int16_t>(i)).value_or(""));
  return r;
}

}  // namespace

TEST(RegistroControl, RecordsOfBothTypes) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  clsPDF pdf;
  test_ext::Write(box / "a0.txt", std::string(1234, 'x'));
  // The record is 100 characters: 11 of marker and type, a 9-digit length, 77 blanks and the
  // closing QRM.
  EXPECT_EQ(pdf.strRegistroControl("A0", box / "a0.txt"), "QRMTARVELA0000001234" + std::string(77, ' ') + "QRM");

  test_ext::Write(box / "a1.txt", "Casa 12\r\nABC\r\n");
  // Type A1 has four 9-digit counts in 36 characters, then 50 blanks, which again makes 100. Here
  // the length is 14 (7 + 2 + 3 + 2), the vowels are 3 (a, a, A) and the last count is the single
  // blank.
  EXPECT_EQ(pdf.strRegistroControl("A1", box / "a1.txt"),
            "QRMTARVELA1000000014000000003000000002000000001" + std::string(50, ' ') + "QRM");
  test_ext::Write(box / "empty.txt", "");
  EXPECT_EQ(pdf.strRegistroControl("A1", box / "empty.txt"),
            "QRMTARVELA1" + std::string(36, '0') + std::string(50, ' ') + "QRM");
  // Accented vowels are not vowels.
  test_ext::Write(box / "acc.txt", "\xE1\xE9 aE");
  // Offset 20 skips the 11 characters of marker and type and the 9 of the length, leaving the
  // three other counts. Of the four letters only a and E are counted.
  EXPECT_EQ(pdf.strRegistroControl("A1", box / "acc.txt").substr(20, 27), "000000002000000000000000001");
  EXPECT_TRUE(boxes.calls().empty());

  EXPECT_EQ(pdf.strRegistroControl("B7", box / "a0.txt"), "");
  EXPECT_EQ(pdf.strRegistroControl("A0", box / "missing.txt"), "");
  // Two failing calls give three boxes, so one of them reports twice.
  ASSERT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(boxes.calls()[0].title, "strConstruirRegistro");
  EXPECT_EQ(boxes.calls()[1].prompt, "No se pudo generar el registro de control del PDF");
  EXPECT_EQ(boxes.calls()[2].prompt, "No se encuentra el archivo '" + box / "missing.txt" + "'.");
}

TEST(Generar, EveryBlockIsReadBackAndTheStreamIsTheRecordAndTheData) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  Settings(box, "");
  const std::string data = box / "datos.txt";
  const std::string records = Records(400);
  test_ext::Write(data, records);
  // Declared outside the block so that the paths are still there to check after the object is
  // destroyed.
  std::vector<std::string> files;
  {
    clsPDF pdf;
    Outcome run = Generate(pdf, data);
    ASSERT_TRUE(run.ok) << pdf.intError();
    EXPECT_TRUE(pdf.booGenerado());
    // Three or more blocks make sure that the joining below also covers a symbol that is neither
    // first nor last.
    ASSERT_GE(run.blocks, 3);
    ASSERT_LE(run.blocks, 8);
    EXPECT_FALSE(pdf.strNF_Bloque(0).has_value());
    EXPECT_FALSE(pdf.strNF_Bloque(static_cast<std::int16_t>(run.blocks + 1)).has_value());
    // Only the block images stay in the temporary folder.
    EXPECT_EQ(test_ext::FilesIn(box.temp).size(), static_cast<std::size_t>(run.blocks));

    std::vector<std::uint8_t> stream;
    for (int i = 0; i < run.blocks; ++i) {
      const std::string& f = run.files[static_cast<std::size_t>(i)];
      EXPECT_EQ(fs::path(f).filename().string().substr(0, 3), "QRM");
      EXPECT_EQ(fs::path(f).extension(), ".tmp");
      // The index in the symbol counts from 0, while the class numbers its blocks from 1.
      test_pdf417::Decoded d = test_pdf417::ReadBmp(f);
      ASSERT_TRUE(d.ok) << "block " << i + 1;
      EXPECT_EQ(d.index, i);
      EXPECT_EQ(d.count, run.blocks);
      EXPECT_EQ(d.id, pdf.strIdFichero());
      EXPECT_NEAR(d.dpiX, 100, 0.1);
      stream.insert(stream.end(), d.bytes.begin(), d.bytes.end());
    }
    // The symbols carry slices of a single compressed stream, so only the joined bytes can be
    // decompressed.
    std::optional<std::string> exploded = StormExplode(stream);
    ASSERT_TRUE(exploded.has_value());
    EXPECT_EQ(*exploded, pdf.strRegistroControl("A1", data) + records);
    files = run.files;
  }
  // booBorrarBMPsCreados false: the images outlive the object.
  for (const std::string& f : files) EXPECT_TRUE(fs::exists(f));
  EXPECT_TRUE(boxes.calls().empty());
  // No debug switch: no log and no copies.
  EXPECT_TRUE(test_ext::FilesIn(box.windows) == std::vector<std::string>{"QRM.INI"});
}

// The control-record file is made again exclusively after its deletion: a link planted under
// its name is refused, never written through.
TEST(Generar, TheRecordFileIsNeverWrittenThroughALink) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  Settings(box, "");
  const std::string data = box / "datos.txt", ajeno = box / "ajeno.txt";
  test_ext::Write(data, Records(20));
  test_ext::Write(ajeno, "del usuario");
  carrera::destino = ajeno;
  carrera::plantado = false;
  // Setting the prefix arms the replacement, so it comes last, after the sandbox and data files
  // are written.
  carrera::prefijo = (box.temp / "PDF").string();
  clsPDF pdf;
  Outcome run = Generate(pdf, data);
  // Disarmed at once, so that later deletions of matching names go through unchanged.
  carrera::prefijo.clear();
  EXPECT_EQ(test_ext::Read(ajeno), "del usuario");
  // These checks only mean something if the link was really made; a run that deletes no matching
  // name may succeed.
  if (carrera::plantado) {
    EXPECT_FALSE(run.ok);  // no record, no run
    for (const std::string& f : test_ext::FilesIn(box.temp)) EXPECT_NE(f.rfind("PDF", 0), 0u) << f;
  }
  // The same for the file that stripping a record writes.
  const std::string con = box / "con.txt";
  test_ext::Write(con, pdf.strRegistroControl("A1", data) + Records(20));
  carrera::plantado = false;
  carrera::prefijo = (box.temp / "LPD").string();
  std::string sin, codigo;
  bool ok = pdf.booExtraerRC(con, sin, codigo);
  carrera::prefijo.clear();
  EXPECT_EQ(test_ext::Read(ajeno), "del usuario");
  // Here the link is required, so the test cannot pass without having met the case.
  EXPECT_TRUE(carrera::plantado);
  EXPECT_FALSE(ok);
}

TEST(Generar, TypeA0AndImagesDeletedWithTheObject) {
  test_ext::Sandbox box;
  // The type is given in lower case, yet the stream must start with the upper-case A0 marker.
  Settings(box, "TipoRC=a0\r\n");
  const std::string data = box / "datos.txt";
  test_ext::Write(data, Records(20));
  {
    clsPDF pdf;
    // The maximum has to be raised, since the default of one block makes a run fail. The deletion
    // setting is left alone, so the images must vanish with the object.
    pdf.intNum_Maximo_Bloques(8);
    pdf.strNF_Origen(data);
    ASSERT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intNum_Bloques(), 2);  // zint's structured append needs two symbols at least
    std::vector<std::uint8_t> stream;
    for (int i = 1; i <= 2; ++i) {
      test_pdf417::Decoded d = test_pdf417::ReadBmp(*pdf.strNF_Bloque(static_cast<std::int16_t>(i)));
      ASSERT_TRUE(d.ok);
      stream.insert(stream.end(), d.bytes.begin(), d.bytes.end());
    }
    EXPECT_EQ(StormExplode(stream).value_or("").substr(0, 11), "QRMTARVELA0");
  }
  EXPECT_TRUE(test_ext::FilesIn(box.temp).empty());
}

TEST(Generar, TooManyBlocksMakesNoImage) {
  test_ext::Sandbox box;
  Settings(box, "");
  const std::string data = box / "datos.bin";
  // The limit is 8 x 945 = 7560 bytes, and 8000 random bytes cannot shrink below it.
  test_ext::Write(data, RandomBytes(8000, 3));  // over 8 x 945 bytes once compressed
  clsPDF pdf;
  Outcome run = Generate(pdf, data, 8);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(pdf.intError(), 30);
  EXPECT_EQ(run.blocks, 0);
  EXPECT_TRUE(test_ext::FilesIn(box.temp).size() <= 1u);  // at most the object's own work file
}

namespace {

// The fewest symbols zint puts a stream into, worked out with the encoder alone: each symbol
// takes the longest run of bytes that still encodes in 58 rows (as the last one, with its
// terminator, when all that is left fits).
int FewestSymbols(const std::vector<std::uint8_t>& stream) {
  relva::barcode::Pdf417Shape shape;
  // Encodes a trial symbol as number 1 or 2 of a series of two, so that "last" can be chosen
  // without knowing how many symbols the stream will take.
  auto fits = [&](std::size_t from, std::size_t n, bool last) {
    relva::barcode::Symbol symbol;
    std::string error;
    return relva::barcode::EncodeSegment(stream.data() + from, n, last ? 2 : 1, 2, "123456", shape, symbol, error);
  };
  int symbols = 0;
  std::size_t from = 0;
  while (from < stream.size()) {
    ++symbols;
    // The first symbol is never tried as the last one, because a series has at least two.
    if (symbols > 1 && fits(from, stream.size() - from, true)) break;
    // Starting at 700 bytes saves hundreds of trial encodings; the loop below then grows the run
    // one byte at a time until the encoder refuses.
    std::size_t n = std::min<std::size_t>(700, stream.size() - from - 1);  // far below a symbol's load
    EXPECT_TRUE(fits(from, n, false));
    while (from + n < stream.size() && fits(from, n + 1, false)) ++n;
    from += n;
  }
  return symbols;
}

std::vector<std::uint8_t> Compressed(const std::string& bytes) {
  std::vector<std::uint8_t> out;
  EXPECT_EQ(relva::dcl::Implode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, out),
            relva::dcl::Result::Ok);
  return out;
}

}  // namespace

// At the largest data file that a run still puts into 8 blocks, the blocks read back as the
// stream, and one byte more is refused because no 8 symbols can hold it; the counting by one
// codeword a byte refused both long before.
TEST(Generar, EightBlocksHoldAllTheyCanAndNoMore) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  Settings(box, "");
  const std::string data = box / "datos.bin";
  const std::string all = RandomBytes(9000, 11);
  // Rewrites the data file on each call, so the file on disk always matches the latest run.
  auto run = [&](std::size_t n, clsPDF& pdf) {
    test_ext::Write(data, all.substr(0, n));
    return Generate(pdf, data, 8);
  };
  // Binary search for the largest size that succeeds. It relies on success ending at a single
  // point between the bounds. If even 5000 bytes failed, the search would end there and the
  // assertion after it would catch that.
  std::size_t lo = 5000, hi = 9000;
  while (lo < hi) {
    // Rounding up keeps the loop moving: with 7000 and 7001 it tries 7001, while rounding down
    // would try 7000 again and, on success, never end.
    std::size_t mid = (lo + hi + 1) / 2;
    clsPDF pdf;
    if (run(mid, pdf).ok) lo = mid;
    else hi = mid - 1;
  }
  clsPDF pdf;
  // Run again at the size found, because the last probe may have been another size, and the
  // control record below is computed from the file on disk.
  Outcome fits = run(lo, pdf);
  ASSERT_TRUE(fits.ok);
  ASSERT_EQ(fits.blocks, 8);
  std::vector<std::uint8_t> stream;
  for (const std::string& f : fits.files) {
    test_pdf417::Decoded d = test_pdf417::ReadBmp(f);
    ASSERT_TRUE(d.ok) << f;
    stream.insert(stream.end(), d.bytes.begin(), d.bytes.end());
  }
  EXPECT_EQ(stream, Compressed(pdf.strRegistroControl("A1", data) + all.substr(0, lo)));
  // 8 x 788 is 6304 bytes, so the stream is longer than eight symbols could carry at one codeword
  // a byte.
  EXPECT_GT(stream.size(), 8u * 788u);
  EXPECT_EQ(FewestSymbols(stream), 8);

  clsPDF more;
  Outcome refused = run(lo + 1, more);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(more.intError(), 30);
  EXPECT_EQ(refused.blocks, 0);
  // Nine symbols for the longer stream show that the refusal comes from real capacity and not from
  // a cautious estimate.
  EXPECT_EQ(FewestSymbols(Compressed(more.strRegistroControl("A1", data) + all.substr(0, lo + 1))), 9);
  EXPECT_TRUE(boxes.calls().empty());
}

// With the class's own maximum of one block no run can succeed: a Macro PDF417 run has two
// symbols at least. The run log says so.
TEST(Generar, OneBlockAtMostIsRefusedPlainly) {
  test_ext::Sandbox box;
  Settings(box, "Debug=S\r\n");
  const std::string data = box / "corto.txt";
  test_ext::Write(data, Records(2));
  clsPDF pdf;
  // The maximum is left at its default on purpose; setting it would lose the case.
  pdf.strNF_Origen(data);
  EXPECT_FALSE(pdf.booGenerar());
  EXPECT_EQ(pdf.intError(), 30);
  EXPECT_EQ(pdf.intNum_Bloques(), 0);
  const std::string log = test_ext::Read((box.windows / "Qrm.log").string());
  EXPECT_NE(log.find("necesita al menos 2 bloques y el m\xE1ximo es 1 (una serie Macro PDF417 tiene al menos 2 "
                     "bloques)."),
            std::string::npos)
      << log;
}

TEST(Generar, NothingHappensBeforeADataFileIsSet) {
  test_ext::Sandbox box;
  clsPDF pdf;
  // A run without a data file returns false but sets no error code, so callers cannot rely on the
  // code alone.
  EXPECT_FALSE(pdf.booGenerar());
  EXPECT_EQ(pdf.intError(), 0);
  EXPECT_FALSE(pdf.booIniciado());
  test_ext::Write(box / "d.txt", "x");
  pdf.strNF_Origen(box / "d.txt");
  EXPECT_TRUE(pdf.booIniciado());
  // A name of blanks is stored as empty, but it does not undo the started state.
  pdf.strNF_Origen("   ");
  EXPECT_EQ(pdf.strNF_Origen(), "");
  EXPECT_TRUE(pdf.booIniciado());
}

TEST(Generar, AShapeThatHoldsNoDataFails) {
  test_ext::Sandbox box;
  Settings(box, "");
  test_ext::Write(box / "d.txt", Records(5));
  // PDF417 allows 3 to 90 rows, so 2 and 91 lie outside the symbology. 8 lies inside it and must
  // still end in the same error, with no blocks made.
  for (std::int16_t rows : {2, 8, 91}) {
    clsPDF pdf;
    pdf.intNum_Maximo_Bloques(8);
    pdf.intFormato(rows);
    pdf.strNF_Origen(box / "d.txt");
    EXPECT_FALSE(pdf.booGenerar()) << rows;
    EXPECT_EQ(pdf.intError(), 20) << rows;
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
  }
}

TEST(Generar, DebugSwitchesWriteAPrivateLogAndCopiesInTheWindowsFolder) {
  test_ext::Sandbox box;
  // The switches are given in both cases, s and S, and both must work.
  Settings(box, "Debug=s\r\nCopiaRC=S\r\n");
  const std::string data = box / "datos.txt";
  const std::string records = Records(10);
  test_ext::Write(data, records);
  clsPDF pdf;
  ASSERT_TRUE(Generate(pdf, data).ok);
  const std::string log = (box.windows / "Qrm.log").string();
  EXPECT_EQ(test_ext::Mode(log), 0600);
  std::string text = test_ext::Read(log);
  EXPECT_EQ(text.rfind("Proceso de codificaci\xF3n iniciado a las ", 0), 0u);  // Windows-1252
  EXPECT_NE(text.find("\r\n  Generaci\xF3n de registro de control (RC): S\xED.\r\n"), std::string::npos);
  // The difference is the length of the control record: 11 + 36 + 50 + 3 = 100 bytes.
  EXPECT_NE(text.find("  Diferencia:                    100 bytes.\r\n"), std::string::npos);
  EXPECT_NE(text.find("  Funcion Codificaci\xF3n: Ok\r\n"), std::string::npos);
  const std::string sin = (box.windows / "QRMPDF_SIN_RC.TXT").string();
  const std::string con = (box.windows / "QRMPDF_CON_RC.TXT").string();
  EXPECT_EQ(test_ext::Mode(sin), 0600);
  EXPECT_EQ(test_ext::Mode(con), 0600);
  EXPECT_EQ(test_ext::Read(sin), records);
  EXPECT_EQ(test_ext::Read(con), pdf.strRegistroControl("A1", data) + records);
}

TEST(ExtraerRC, ChecksAndStripsTheRecord) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  clsPDF pdf;
  const std::string data = box / "d.txt";
  test_ext::Write(data, "Casa 12\r\nABC\r\n");
  const std::string rc = pdf.strRegistroControl("A1", data);
  // Each bad case breaks one rule. Replacing characters 9 and 10 spoils the type; an extra X makes
  // 15 bytes against the recorded 14; Cxsa keeps the length at 14 but drops the vowels from 3 to
  // 2, so only the counts can reveal it.
  struct Case {
    const char* what;
    std::string content;
    bool ok;
    const char* code;
    std::string out;
  } cases[] = {
      {"good", rc + "Casa 12\r\nABC\r\n", true, "", "Casa 12\r\nABC\r\n"},
      {"no marker", "plain data, no record", true, "", "plain data, no record"},
      {"bad type", rc.substr(0, 9) + "B1" + rc.substr(11) + "Casa 12\r\nABC\r\n", false, "F", ""},
      {"bad length", rc + "Casa 12\r\nABC\r\nX", false, "L", ""},
      {"bad counts", rc + "Cxsa 12\r\nABC\r\n", false, "V", ""},
  };
  for (const Case& c : cases) {
    test_ext::Write(box / "con.txt", c.content);
    // The code starts as a question mark to show that the call also clears it on success.
    std::string out, code = "?";
    EXPECT_EQ(pdf.booExtraerRC(box / "con.txt", out, code), c.ok) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    if (c.ok) {
      EXPECT_EQ(test_ext::Read(out), c.out) << c.what;
    }
    // Checked for failures too: the output name is set even when the record is refused.
    EXPECT_EQ(fs::path(out).filename().string().substr(0, 3), "LPD");
  }
  std::string out, code;
  EXPECT_FALSE(pdf.booExtraerRC(box / "none.txt", out, code));
  EXPECT_EQ(code, "-");
}
