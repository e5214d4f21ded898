#pragma once

// The fixed codes of the DCL format, shared by the encoder and the decoder, built at compile time.

#include <array>
#include <cstddef>
#include <cstdint>

#include "relva/dcl/dcl.h"

namespace relva::dcl::detail {

inline constexpr int kMinMatch = 2;
inline constexpr int kMaxMatch = 518;
inline constexpr int kEndLength = 519;  // the length that ends the stream
inline constexpr int kWindow = 4096;    // largest distance of any dictionary size
inline constexpr int kMaxLength2Distance = 256;

// Length symbols: base length and number of extra bits.
inline constexpr std::array<std::uint16_t, 16> kLengthBase = {3,  2,  4,  5,  6,  7,   8,   9,
                                                              10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<std::uint8_t, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0,
                                                              1, 2, 3, 4, 5, 6, 7, 8};

// Code lengths, packed: low nibble the length, high nibble one less than the repeat count.
inline constexpr std::array<std::uint8_t, 98> kPackedLiteral = {
    11, 124, 8,   7,   28,  7,   188, 13,  76,  4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
    7,  6,   7,   8,   7,   6,   55,  8,   23,  24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
    7,  24,  6,   11,  9,   6,   7,   22,  7,   11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
    8,  12,  5,   38,  5,   38,  5,   11,  7,   5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13,  12,  45, 12, 45, 12, 61, 12, 45, 44, 173};
inline constexpr std::array<std::uint8_t, 6> kPackedLength = {2, 35, 36, 53, 38, 23};
inline constexpr std::array<std::uint8_t, 7> kPackedDistance = {2, 20, 53, 230, 247, 151, 248};

// A code as it goes into the stream: `bits` in stream order (lowest bit first).
struct Code {
  std::uint16_t bits = 0;
  std::uint8_t length = 0;
};

template <std::size_t N, std::size_t P>
constexpr std::array<std::uint8_t, N> Unpack(const std::array<std::uint8_t, P>& packed) {
  std::array<std::uint8_t, N> lengths{};
  std::size_t n = 0;
  for (std::uint8_t b : packed) {
    for (int r = 0; r <= (b >> 4); ++r) lengths[n++] = b & 15;
  }
  if (n != N) throw "code length table does not cover every symbol";
  return lengths;
}

// Canonical codes (shorter codes first, symbols in order within a length), stored in the stream
// inverted and with their first bit first.
template <std::size_t N>
constexpr std::array<Code, N> CanonicalCodes(const std::array<std::uint8_t, N>& lengths) {
  std::array<int, 16> count{};
  for (auto l : lengths) {
    if (l == 0) throw "every symbol has a code";
    ++count[l];
  }
  // A complete prefix code, or the tables are wrong.
  long left = 1;
  for (int l = 1; l < 16; ++l) left = (left << 1) - count[l];
  if (left != 0) throw "code length table is not a complete prefix code";
  std::array<int, 16> next{};
  int code = 0;
  for (int l = 1; l < 16; ++l) {
    code = (code + count[l - 1]) << 1;
    next[l] = code;
  }
  std::array<Code, N> codes{};
  for (std::size_t s = 0; s < N; ++s) {
    const int l = lengths[s];
    const int c = next[l]++;
    std::uint16_t bits = 0;
    for (int i = 0; i < l; ++i) {
      const int bit = ((c >> (l - 1 - i)) & 1) ^ 1;
      bits = static_cast<std::uint16_t>(bits | (bit << i));
    }
    codes[s] = Code{bits, static_cast<std::uint8_t>(l)};
  }
  return codes;
}

inline constexpr auto kLiteralLengths = Unpack<256>(kPackedLiteral);
inline constexpr auto kLengthLengths = Unpack<16>(kPackedLength);
inline constexpr auto kDistanceLengths = Unpack<64>(kPackedDistance);

inline constexpr auto kLiteralCodes = CanonicalCodes(kLiteralLengths);
inline constexpr auto kLengthCodes = CanonicalCodes(kLengthLengths);
inline constexpr auto kDistanceCodes = CanonicalCodes(kDistanceLengths);

// Where the data comes from and goes to. Read gives the bytes read, 0 at the end, -1 on error.
class Source {
 public:
  virtual ~Source() = default;
  virtual long Read(std::uint8_t* buffer, std::size_t size) = 0;
};

class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

Result ImplodeStream(Source& in, Sink& out, unsigned dictionarySize, unsigned codingType,
                     Counts* counts);
Result ExplodeStream(Source& in, Sink& out, Counts* counts);

}  // namespace relva::dcl::detail
