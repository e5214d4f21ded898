#pragma once

// PDF417 symbols over zint, in the Macro PDF417 form that spreads one stream over several symbols.
// Nothing here throws or shows anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace relva::barcode {

// One symbol's shape: rows and data columns are fixed, whatever the amount of data.
struct Pdf417Shape {
  int rows = 58;
  int columns = 16;
  int eccLevel = 6;  // 2^(level+1) error correction codewords
};

// The bytes one Macro PDF417 segment of the shape carries, whatever the bytes are, with a file ID
// of `fileIdDigits` digits. Worked out from the codeword budget: rows x columns codewords, less the
// length descriptor, the error correction and the macro control block (segment index, file ID,
// segment count, last-segment mark) and the byte-compaction latch, with byte compaction's 6 bytes
// in 5 codewords (zint's encodation never takes more codewords than that).
std::size_t SegmentCapacity(const Pdf417Shape& shape, std::size_t fileIdDigits);

// The segments a stream of `bytes` bytes needs: at least 2, since a Macro PDF417 run of one
// symbol cannot carry its segment fields in zint. 0 when the shape holds no data.
int SegmentCount(std::size_t bytes, const Pdf417Shape& shape, std::size_t fileIdDigits);

// One segment's place in the stream.
struct Span {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Splits a stream into the segments of one run: equal shares of SegmentCount's segments when the
// encoder takes each of them, else, segment by segment, the most bytes the encoder puts into one
// symbol (zint spends more than byte compaction where it switches to text or numbers for a few
// bytes). False when the stream needs more than `maxSegments` segments, with `needed` the count
// found (at least maxSegments + 1); `needed` is the count of the spans otherwise.
bool PlanSegments(const std::uint8_t* data, std::size_t size, const Pdf417Shape& shape, const std::string& fileId,
                  int maxSegments, std::vector<Span>& spans, int& needed);

// As above; where the equal shares are taken, `symbols` gets the symbol of each segment, as
// EncodeSegment makes it with the run's index and count, so the run need not encode them again.
// Empty when the segments were found one by one: the caller encodes those.
struct Symbol;
bool PlanSegments(const std::uint8_t* data, std::size_t size, const Pdf417Shape& shape, const std::string& fileId,
                  int maxSegments, std::vector<Span>& spans, int& needed, std::vector<Symbol>* symbols);

// A new file ID for one run: 6 digits in two triplets below 900, different from run to run.
std::string NewFileId();

// The pixels of one symbol, row by row, 1 for dark: one pixel per module, each symbol row three
// pixels high, with the quiet zones around it.
struct Symbol {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> dark;
};

// Encodes segment `index` (1-based) of `count` of the run `fileId` into one symbol of the shape.
// False with a text when the data does not fit or zint refuses it.
bool EncodeSegment(const std::uint8_t* data, std::size_t length, int index, int count, const std::string& fileId,
                   const Pdf417Shape& shape, Symbol& out, std::string& error);

// Writes the symbol as a 1-bit BMP with one pixel per module, stored at `dpi`.
bool WriteBmp(const Symbol& symbol, const std::string& path, int dpi, std::string& error);

}  // namespace relva::barcode
