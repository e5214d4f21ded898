#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

TEST(Capacity, TheFixedShapeCarriesItsCapacityWhateverTheBytes) {
  Pdf417Shape shape;  // 58 rows x 16 columns, level 6
  const std::string id = relva::barcode::NewFileId();
  ASSERT_EQ(id.size(), 6u);
  const std::size_t cap = relva::barcode::SegmentCapacity(shape, id.size());
  // 928 codewords - 128 error correction - length - macro block (10) - latch.
  EXPECT_EQ(cap, 788u);
  for (int kind = 0; kind <= 5; ++kind) {
    for (int index : {1, 8}) {
      std::vector<std::uint8_t> data = Pattern(kind, cap);
      relva::barcode::Symbol symbol;
      std::string error;
      EXPECT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), index, 8, id, shape, symbol, error))
          << "kind " << kind << " index " << index << ": " << error;
    }
  }
}

TEST(Capacity, SegmentCountFollowsTheCapacityWithAtLeastTwo) {
  Pdf417Shape shape;
  struct Case {
    std::size_t bytes;
    int count;
  } cases[] = {{0, 2}, {1, 2}, {788, 2}, {1576, 2}, {1577, 3}, {6304, 8}, {6305, 9}};
  for (const Case& c : cases) EXPECT_EQ(relva::barcode::SegmentCount(c.bytes, shape, 6), c.count) << c.bytes;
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
