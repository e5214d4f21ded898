#include "relva/barcode/pdf417.h"

#include <zint.h>

#include <algorithm>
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
  long codewords = total - ecc - 1 - macro - 1;
  if (codewords <= 0) return 0;
  // Byte compaction: each group of 6 bytes in 5 codewords, the bytes left over one each (at most
  // 5 of them, or they would make a group).
  long groups = codewords / 5, rest = codewords % 5;
  return static_cast<std::size_t>(groups * 6 + rest);
}

int SegmentCount(std::size_t bytes, const Pdf417Shape& shape, std::size_t fileIdDigits) {
  std::size_t cap = SegmentCapacity(shape, fileIdDigits);
  if (cap == 0) return 0;
  std::size_t n = (bytes + cap - 1) / cap;
  return static_cast<int>(n < 2 ? 2 : n);
}

namespace {

// Whether zint puts `length` bytes into one symbol of the shape, as a middle or as the last
// segment (the last carries the terminator 922; the count's value never changes the codewords).
bool Fits(const std::uint8_t* data, std::size_t length, bool last, const std::string& fileId,
          const Pdf417Shape& shape) {
  std::unique_ptr<zint_symbol, Deleter> s(ZBarcode_Create());
  if (!s) return false;
  s->symbology = BARCODE_PDF417;
  s->option_1 = shape.eccLevel;
  s->option_2 = shape.columns;
  s->option_3 = shape.rows;
  s->input_mode = DATA_MODE;
  s->structapp.index = last ? 2 : 1;
  s->structapp.count = 2;
  std::memcpy(s->structapp.id, fileId.c_str(), fileId.size() + 1 > 32 ? 32 : fileId.size() + 1);
  int rc = ZBarcode_Encode(s.get(), data, static_cast<int>(length));
  return rc < ZINT_ERROR && s->rows == shape.rows;
}

// The pixels zint's raster at one pixel a module gives, read from the module matrix: every row
// of the symbol three pixels high, a quiet zone of two modules all round. False when the rows are
// not all three modules high, where the raster is left to zint.
bool FromModules(const zint_symbol& s, Symbol& out) {
  constexpr int kQuiet = 2, kRowHeight = 3;
  if (s.rows <= 0 || s.width <= 0 || s.width > 144 * 8 || s.height != float(kRowHeight * s.rows)) return false;
  for (int r = 0; r < s.rows; ++r)
    if (s.row_height[r] != 0 && s.row_height[r] != float(kRowHeight)) return false;
  out.width = s.width + 2 * kQuiet;
  out.height = kRowHeight * s.rows + 2 * kQuiet;
  out.dark.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int r = 0; r < s.rows; ++r) {
    std::uint8_t* line = out.dark.data() + static_cast<std::size_t>(kQuiet + kRowHeight * r) * out.width + kQuiet;
    for (int c = 0; c < s.width; ++c) line[c] = (s.encoded_data[r][c >> 3] >> (c & 7)) & 1;
    for (int y = 1; y < kRowHeight; ++y) std::memcpy(line + static_cast<std::size_t>(y) * out.width, line, s.width);
  }
  return true;
}

}  // namespace

bool PlanSegments(const std::uint8_t* data, std::size_t size, const Pdf417Shape& shape, const std::string& fileId,
                  int maxSegments, std::vector<Span>& spans, int& needed) {
  return PlanSegments(data, size, shape, fileId, maxSegments, spans, needed, nullptr);
}

bool PlanSegments(const std::uint8_t* data, std::size_t size, const Pdf417Shape& shape, const std::string& fileId,
                  int maxSegments, std::vector<Span>& spans, int& needed, std::vector<Symbol>* symbols) {
  spans.clear();
  if (symbols) symbols->clear();
  needed = SegmentCount(size, shape, fileId.size());
  if (needed <= 0 || needed > maxSegments) return false;
  // Equal shares of the count byte compaction gives, when the encoder takes each of them.
  const std::size_t n = static_cast<std::size_t>(needed);
  const std::size_t share = (size + n - 1) / n;
  bool all = true;
  for (std::size_t i = 0, offset = 0; i < n && all; ++i) {
    std::size_t len = std::min(share, size - offset);
    if (symbols) {
      // The segment encoded as it will stand, once: it fits exactly when the trial would.
      std::string error;
      symbols->emplace_back();
      all = EncodeSegment(data + offset, len, static_cast<int>(i) + 1, needed, fileId, shape, symbols->back(), error);
    } else {
      all = Fits(data + offset, len, i + 1 == n, fileId, shape);
    }
    spans.push_back({offset, len});
    offset += len;
  }
  if (all) return true;
  // zint switches to text or numbers for short runs, which can cost more than byte compaction:
  // then each segment takes the most bytes the encoder puts into one symbol.
  spans.clear();
  if (symbols) symbols->clear();
  const std::size_t cap = SegmentCapacity(shape, fileId.size());
  std::size_t offset = 0;
  while (offset < size) {
    const std::size_t rest = size - offset;
    if (!spans.empty() && Fits(data + offset, rest, true, fileId, shape)) {
      spans.push_back({offset, rest});
      break;
    }
    if (static_cast<int>(spans.size()) + 1 >= maxSegments) {  // what is left needs two or more
      needed = maxSegments + 1;
      spans.clear();
      return false;
    }
    // Largest prefix that fits as a middle segment. It lies mostly a little below byte
    // compaction's capacity; text and numbers can carry more (up to three digits a codeword).
    auto fits = [&](std::size_t n) { return Fits(data + offset, n, false, fileId, shape); };
    std::size_t lo = 0, hi = std::min(rest, 3 * cap);
    std::size_t probe = std::min(hi, cap - cap / 10);
    if (fits(probe)) {
      lo = probe;
      std::size_t top = std::min(hi, cap + 1);
      if (top > lo && !fits(top)) hi = top - 1;
      else lo = top;
    } else {
      hi = probe - 1;
    }
    while (lo < hi) {
      std::size_t mid = (lo + hi + 1) / 2;
      if (fits(mid)) lo = mid;
      else hi = mid - 1;
    }
    if (lo == 0) {
      needed = maxSegments + 1;
      spans.clear();
      return false;
    }
    if (lo == rest) lo = rest - rest / 2;  // a single segment is no Macro run: two halves
    spans.push_back({offset, lo});
    offset += lo;
  }
  needed = static_cast<int>(spans.size());
  return needed >= 2 && needed <= maxSegments;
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
  int rc = ZBarcode_Encode(s.get(), data, static_cast<int>(length));
  if (rc >= ZINT_ERROR) {
    error = s->errtxt;
    return false;
  }
  if (s->rows != shape.rows) {
    error = "El bloque no cabe en el símbolo.";
    return false;
  }
  if (FromModules(*s, out)) return true;
  if (ZBarcode_Buffer(s.get(), 0) >= ZINT_ERROR) {
    error = s->errtxt;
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
