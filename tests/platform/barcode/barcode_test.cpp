#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>

#include "pdf417_reader.h"
#include "relva/barcode/pdf417.h"

namespace fs = std::filesystem;
using relva::barcode::Pdf417Shape;

namespace {

std::string TempBmp() {
  static int n = 0;
  return (fs::temp_directory_path() / ("barcode_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".tmp"))
      .string();
}

// Data of the kinds that cost zint the most codewords per byte: short runs of text or digits
// between binary bytes, where the encoder keeps switching modes.
std::vector<std::uint8_t> Pattern(int kind, std::size_t n) {
  std::mt19937 gen(kind);
  std::vector<std::uint8_t> d(n);
  for (std::size_t i = 0; i < n; ++i) {
    switch (kind) {
      case 0: d[i] = static_cast<std::uint8_t>(gen()); break;
      case 1: d[i] = i % 7 < 5 ? 'a' + i % 7 : 0x80 + i % 7; break;
      case 2: d[i] = i % 14 < 13 ? '0' + i % 10 : 0x81; break;
      case 3: d[i] = gen() % 3 ? 'a' + gen() % 26 : static_cast<std::uint8_t>(gen()); break;
      case 4: d[i] = i % 9 < 4 ? 'A' + i % 9 : 0x80 | (gen() & 0x7F); break;
      default: d[i] = 0xFF; break;
    }
  }
  return d;
}

}  // namespace

// Bytes that are neither text nor digits, which zint can only byte-compact.
std::vector<std::uint8_t> Binary(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> d(n);
  for (auto& b : d) b = static_cast<std::uint8_t>(0x80 | (gen() & 0x7F));
  return d;
}

bool Fits(const std::vector<std::uint8_t>& d, int index, int count) {
  relva::barcode::Symbol symbol;
  std::string error;
  return relva::barcode::EncodeSegment(d.data(), d.size(), index, count, "123456", Pdf417Shape{}, symbol, error);
}

TEST(Capacity, ByteCompactionPacksSixBytesInFiveCodewords) {
  Pdf417Shape shape;  // 58 rows x 16 columns, level 6
  const std::size_t cap = relva::barcode::SegmentCapacity(shape, 6);
  // 928 codewords - 128 error correction - length - macro block (10) - latch leave 788 for the
  // bytes: 157 groups of 6 in 785 codewords and 3 single bytes.
  EXPECT_EQ(cap, 157u * 6 + 3);
  // zint at the exact budget: the last segment (with its terminator) takes 945 bytes, a middle
  // one a byte more; one more byte does not fit.
  EXPECT_TRUE(Fits(Binary(cap, 1), 8, 8));
  EXPECT_FALSE(Fits(Binary(cap + 1, 1), 8, 8));
  EXPECT_TRUE(Fits(Binary(cap + 1, 1), 1, 8));
  EXPECT_FALSE(Fits(Binary(cap + 2, 1), 1, 8));
  // And the full last segment reads back whole.
  std::vector<std::uint8_t> data = Binary(cap, 2);
  relva::barcode::Symbol symbol;
  std::string error;
  ASSERT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), 8, 8, "123456", shape, symbol, error)) << error;
  const std::string path = TempBmp();
  ASSERT_TRUE(relva::barcode::WriteBmp(symbol, path, 100, error)) << error;
  test_pdf417::Decoded d = test_pdf417::ReadBmp(path);
  fs::remove(path);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.bytes, data);
}

TEST(Capacity, SegmentCountFollowsTheCapacityWithAtLeastTwo) {
  Pdf417Shape shape;
  struct Case {
    std::size_t bytes;
    int count;
  } cases[] = {{0, 2}, {1, 2}, {945, 2}, {1890, 2}, {1891, 3}, {7560, 8}, {7561, 9}};
  for (const Case& c : cases) EXPECT_EQ(relva::barcode::SegmentCount(c.bytes, shape, 6), c.count) << c.bytes;
}

// Whatever the bytes, the planned segments cover the stream in order and each one encodes with
// its index and count; byte-compacted data fills 8 blocks to the exact capacity.
TEST(Capacity, PlannedSegmentsEncodeWhateverTheBytes) {
  Pdf417Shape shape;
  for (int kind = 0; kind <= 5; ++kind) {
    for (std::size_t n : {std::size_t{2000}, std::size_t{7000}, std::size_t{7560}}) {
      std::vector<std::uint8_t> data = Pattern(kind, n);
      std::vector<relva::barcode::Span> spans;
      int needed = 0;
      std::vector<relva::barcode::Symbol> made;
      bool ok = relva::barcode::PlanSegments(data.data(), data.size(), shape, "123456", 8, spans, needed, &made);
      std::vector<relva::barcode::Span> alone;
      int neededAlone = 0;
      EXPECT_EQ(relva::barcode::PlanSegments(data.data(), data.size(), shape, "123456", 8, alone, neededAlone), ok);
      EXPECT_EQ(neededAlone, needed);
      if (!ok) {
        EXPECT_GT(needed, 8) << "kind " << kind << " n " << n;
        continue;
      }
      ASSERT_EQ(alone.size(), spans.size());
      for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(alone[i].offset, spans[i].offset);
        EXPECT_EQ(alone[i].length, spans[i].length);
      }
      // Symbols handed back are those of the run: segment i of `needed`.
      EXPECT_TRUE(made.empty() || made.size() == spans.size());
      ASSERT_EQ(spans.size(), static_cast<std::size_t>(needed));
      ASSERT_GE(needed, 2);
      std::size_t at = 0;
      for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].offset, at);
        at += spans[i].length;
        relva::barcode::Symbol symbol;
        std::string error;
        EXPECT_TRUE(relva::barcode::EncodeSegment(data.data() + spans[i].offset, spans[i].length,
                                                  static_cast<int>(i) + 1, needed, "123456", shape, symbol, error))
            << "kind " << kind << " n " << n << " segment " << i + 1 << ": " << error;
        if (i < made.size()) {
          EXPECT_EQ(made[i].width, symbol.width);
          EXPECT_EQ(made[i].height, symbol.height);
          EXPECT_TRUE(made[i].dark == symbol.dark) << "kind " << kind << " n " << n << " segment " << i + 1;
        }
      }
      EXPECT_EQ(at, n);
    }
  }
  std::vector<relva::barcode::Span> spans;
  int needed = 0;
  std::vector<std::uint8_t> full = Binary(8 * 945, 3);
  ASSERT_TRUE(relva::barcode::PlanSegments(full.data(), full.size(), shape, "123456", 8, spans, needed));
  EXPECT_EQ(needed, 8);
  for (const auto& sp : spans) EXPECT_EQ(sp.length, 945u);
  full.push_back(0x90);
  EXPECT_FALSE(relva::barcode::PlanSegments(full.data(), full.size(), shape, "123456", 8, spans, needed));
  EXPECT_EQ(needed, 9);
}

TEST(Symbol, OneMacroSegmentIsReadBackByZxingWithItsFields) {
  Pdf417Shape shape;
  std::vector<std::uint8_t> data = Pattern(0, 700);
  relva::barcode::Symbol symbol;
  std::string error;
  ASSERT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), 3, 5, "123456", shape, symbol, error)) << error;
  const std::string path = TempBmp();
  ASSERT_TRUE(relva::barcode::WriteBmp(symbol, path, 100, error)) << error;
  test_pdf417::Decoded d = test_pdf417::ReadBmp(path);
  fs::remove(path);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.bytes, data);
  EXPECT_EQ(d.index, 2);
  EXPECT_EQ(d.count, 5);
  EXPECT_EQ(d.id, "123456");
  // One pixel per module: start (17), left indicator, 16 data columns, right indicator (17 each),
  // stop (18), quiet zones of 2; each of the 58 rows 3 pixels high.
  EXPECT_EQ(d.width, 17 + 17 * 18 + 18 + 4);
  EXPECT_EQ(d.height, 58 * 3 + 4);
  EXPECT_NEAR(d.dpiX, 100, 0.1);
  EXPECT_NEAR(d.dpiY, 100, 0.1);
}

// A block written over a file of that name, longer or shorter than the image, replaces it
// whole: the file is as long as its header says, and zxing reads the symbol from it.
TEST(Symbol, ABlockWrittenOverAnotherFileReplacesItWhole) {
  Pdf417Shape shape;
  std::vector<std::uint8_t> data = Pattern(1, 500);
  relva::barcode::Symbol symbol;
  std::string error;
  ASSERT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), 1, 2, "654321", shape, symbol, error)) << error;
  for (std::size_t antes : {std::size_t{0}, std::size_t{10}, std::size_t{200000}}) {
    const std::string path = TempBmp();
    if (antes > 0) {
      FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      const std::string relleno(antes, 'x');
      std::fwrite(relleno.data(), 1, relleno.size(), f);
      std::fclose(f);
    }
    ASSERT_TRUE(relva::barcode::WriteBmp(symbol, path, 100, error)) << error;
    std::vector<unsigned char> b(fs::file_size(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(b.data(), 1, b.size(), f), b.size());
    std::fclose(f);
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const std::uint32_t declarado = b[2] | b[3] << 8 | b[4] << 16 | static_cast<std::uint32_t>(b[5]) << 24;
    EXPECT_EQ(declarado, b.size()) << antes;
    test_pdf417::Decoded d = test_pdf417::ReadBmp(path);
    fs::remove(path);
    ASSERT_TRUE(d.ok) << antes;
    EXPECT_EQ(d.bytes, data) << antes;
  }
}

// The pixels are those of zint's own raster at one pixel a module, quiet zones included, for
// shapes of few and many rows and for data of every kind.
TEST(Symbol, PixelsAreThoseOfZintsRaster) {
  for (auto [rows, columns] : {std::pair{3, 16}, std::pair{10, 16}, std::pair{58, 16}, std::pair{90, 8}}) {
    for (int kind = 0; kind <= 5; ++kind) {
      Pdf417Shape shape{rows, columns, rows < 10 ? 2 : 4};
      std::vector<std::uint8_t> data = Pattern(kind, std::max<std::size_t>(1, relva::barcode::SegmentCapacity(shape, 6) / 2));
      relva::barcode::Symbol symbol;
      std::string error;
      ASSERT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), 2, 3, "123456", shape, symbol, error))
          << rows << " rows, kind " << kind << ": " << error;
      zint_symbol* z = ZBarcode_Create();
      ASSERT_NE(z, nullptr);
      z->symbology = BARCODE_PDF417;
      z->option_1 = shape.eccLevel;
      z->option_2 = shape.columns;
      z->option_3 = shape.rows;
      z->input_mode = DATA_MODE;
      z->output_options = BARCODE_QUIET_ZONES;
      z->scale = 0.5f;
      z->structapp.index = 2;
      z->structapp.count = 3;
      std::strcpy(z->structapp.id, "123456");
      ASSERT_LT(ZBarcode_Encode_and_Buffer(z, data.data(), static_cast<int>(data.size()), 0), ZINT_ERROR);
      EXPECT_EQ(symbol.width, z->bitmap_width);
      ASSERT_EQ(symbol.height, z->bitmap_height);
      std::size_t differ = 0;
      for (std::size_t i = 0; i < symbol.dark.size(); ++i)
        differ += symbol.dark[i] != (z->bitmap[3 * i] < 128 ? 1 : 0);
      EXPECT_EQ(differ, 0u) << rows << " rows, kind " << kind;
      ZBarcode_Delete(z);
    }
  }
}

TEST(Symbol, DataBeyondTheShapeIsRefused) {
  Pdf417Shape shape;
  std::vector<std::uint8_t> data(1200, 0x90);
  relva::barcode::Symbol symbol;
  std::string error;
  EXPECT_FALSE(relva::barcode::EncodeSegment(data.data(), data.size(), 1, 2, "123456", shape, symbol, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(relva::barcode::EncodeSegment(data.data(), 10, 1, 2, "12a", shape, symbol, error));
}

TEST(FileId, RunsGetDifferentIdsOfTripletsBelow900) {
  std::string a = relva::barcode::NewFileId(), b = relva::barcode::NewFileId();
  EXPECT_NE(a, b);
  for (const std::string& id : {a, b}) {
    EXPECT_LT(std::stoi(id.substr(0, 3)), 900);
    EXPECT_LT(std::stoi(id.substr(3, 3)), 900);
  }
}
