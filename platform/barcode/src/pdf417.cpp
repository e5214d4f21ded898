#include "relva/barcode/pdf417.h"

#include <zint.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <unistd.h>

namespace relva::barcode {

namespace {

struct Deleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

std::size_t SegmentCapacity(const Pdf417Shape& shape, std::size_t fileIdDigits) {
  long total = static_cast<long>(shape.rows) * shape.columns;
  long ecc = 2L << shape.eccLevel;
  // 928, segment index (2), file ID (one codeword per triplet), segment count field (923, 001 and
  // 2), last-segment mark 922 (counted for every segment so that all carry the same).
  long macro = 1 + 2 + static_cast<long>((fileIdDigits + 2) / 3) + 4 + 1;
  // Length descriptor, and a mode latch in front of the data.
  long data = total - ecc - 1 - macro - 1;
  return data > 0 ? static_cast<std::size_t>(data) : 0;
}

int SegmentCount(std::size_t bytes, const Pdf417Shape& shape, std::size_t fileIdDigits) {
  std::size_t cap = SegmentCapacity(shape, fileIdDigits);
  if (cap == 0) return 0;
  std::size_t n = (bytes + cap - 1) / cap;
  return static_cast<int>(n < 2 ? 2 : n);
}

std::string NewFileId() {
  static std::atomic<unsigned> counter{0};
  std::seed_seq seed{static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                     static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()),
                     static_cast<unsigned>(::getpid()), counter.fetch_add(1)};
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> triplet(0, 899);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d%03d", triplet(gen), triplet(gen));
  return buf;
}

bool EncodeSegment(const std::uint8_t* data, std::size_t length, int index, int count, const std::string& fileId,
                   const Pdf417Shape& shape, Symbol& out, std::string& error) {
  out = Symbol{};
  if (fileId.size() > 30) {
    error = "Identificador de fichero demasiado largo.";
    return false;
  }
  std::unique_ptr<zint_symbol, Deleter> s(ZBarcode_Create());
  if (!s) {
    error = "Sin memoria para el código de barras.";
    return false;
  }
  s->symbology = BARCODE_PDF417;
  s->option_1 = shape.eccLevel;
  s->option_2 = shape.columns;
  s->option_3 = shape.rows;
  s->input_mode = DATA_MODE;
  s->output_options = BARCODE_QUIET_ZONES;
  s->scale = 0.5f;  // one pixel per module
  s->structapp.index = index;
  s->structapp.count = count;
  std::memcpy(s->structapp.id, fileId.c_str(), fileId.size() + 1 > 32 ? 32 : fileId.size() + 1);
  int rc = ZBarcode_Encode_and_Buffer(s.get(), data, static_cast<int>(length), 0);
  if (rc >= ZINT_ERROR) {
    error = s->errtxt;
    return false;
  }
  if (s->rows != shape.rows) {
    error = "El bloque no cabe en el símbolo.";
    return false;
  }
  out.width = s->bitmap_width;
  out.height = s->bitmap_height;
  out.dark.resize(static_cast<std::size_t>(out.width) * out.height);
  const unsigned char* px = s->bitmap;
  for (std::size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = px[3 * i] < 128 ? 1 : 0;
  return true;
}

}  // namespace relva::barcode
