// Implode: LZ77 over a 4096-byte (or smaller) window with the format's fixed codes.
//
// Matches come from hash chains over three-byte prefixes (plus the latest position of each byte
// pair for the short length-2 matches the format allows within 256 bytes). The parse is lazy and
// priced: since every code is fixed, the exact bit cost of each choice is known, and a match is
// put off by one byte only when the match at the next byte saves more bits.

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "format.h"

namespace relva::dcl::detail {
namespace {

static_assert(kDistanceCodes[0].bits == 0x03 && kDistanceCodes[0].length == 2);
static_assert(kDistanceCodes[1].bits == 0x0D && kDistanceCodes[1].length == 4);

constexpr int kHashBits = 15;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kBufferSize = 1 << 20;
constexpr int kLookahead = kMaxMatch + 2;  // bytes kept ahead of the position being coded
constexpr std::int32_t kNil = -(1 << 30);
constexpr int kMaxChain = 256;      // candidates tried per position
constexpr int kLazyBelow = 64;     // a match this long or longer is taken at once
constexpr std::size_t kOutChunk = 1 << 16;

// Length symbol of each match length 2..519.
constexpr std::array<std::uint8_t, kEndLength + 1> MakeLengthSymbols() {
  std::array<std::uint8_t, kEndLength + 1> sym{};
  for (int s = 0; s < 16; ++s) {
    const int base = kLengthBase[s];
    for (int e = 0; e < (1 << kLengthExtra[s]); ++e) sym[base + e] = static_cast<std::uint8_t>(s);
  }
  return sym;
}
constexpr auto kLengthSymbol = MakeLengthSymbols();

// The flag bit, the length code and its extra bits of each length, as one piece of the stream.
struct Piece {
  std::uint32_t bits = 0;
  std::uint8_t length = 0;
};
constexpr std::array<Piece, kEndLength + 1> MakeLengthPieces() {
  std::array<Piece, kEndLength + 1> pieces{};
  for (int len = kMinMatch; len <= kEndLength; ++len) {
    const int s = kLengthSymbol[len];
    const Code c = kLengthCodes[s];
    std::uint32_t bits = 1u | (std::uint32_t{c.bits} << 1);
    int n = 1 + c.length;
    bits |= std::uint32_t(len - kLengthBase[s]) << n;
    n += kLengthExtra[s];
    pieces[len] = Piece{bits, static_cast<std::uint8_t>(n)};
  }
  return pieces;
}
constexpr auto kLengthPieces = MakeLengthPieces();

inline int MatchLength(const std::uint8_t* a, const std::uint8_t* b, int limit) {
  int n = 0;
  while (std::endian::native == std::endian::little && n + 8 <= limit) {
    std::uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (const std::uint64_t d = x ^ y; d != 0) return n + (__builtin_ctzll(d) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

struct Match {
  int length = 0;    // 0: none
  int distance = 0;
};

class Imploder {
 public:
  Imploder(Source& in, Sink& out, int dictBits)
      : in_(in), out_(out), dictBits_(dictBits), dictSize_(64 << dictBits),
        window_(new std::uint8_t[kBufferSize]), head_(kHashSize, kNil), pairHead_(1 << 16, kNil),
        prev_(kWindow, kNil) {
    output_.reserve(kOutChunk + 16);
    for (int d = 1; d <= dictSize_; ++d) {
      const int far = kDistanceCodes[(d - 1) >> dictBits_].length + dictBits_;
      distanceCost_[d] = static_cast<std::uint8_t>(far);
    }
    for (int d = 1; d <= kMaxLength2Distance; ++d)
      distance2Cost_[d] = static_cast<std::uint8_t>(kDistanceCodes[(d - 1) >> 2].length + 2);
  }

  Result Run(Counts* counts) {
    output_.push_back(0);  // binary literals
    output_.push_back(static_cast<std::uint8_t>(dictBits_));
    Result r = Parse();
    if (r != Result::Ok) return Finish(r, counts);
    PutPiece(kLengthPieces[kEndLength]);
    // The last partial byte, padded with zeros.
    while (bitCount_ > 0) {
      output_.push_back(static_cast<std::uint8_t>(bitBuffer_));
      bitBuffer_ >>= 8;
      bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    if (!FlushOutput()) return Finish(Result::WriteFailed, counts);
    return Finish(Result::Ok, counts);
  }

 private:
  Result Finish(Result r, Counts* counts) {
    if (counts) {
      counts->bytesIn = bytesIn_;
      counts->bytesOut = bytesOut_;
    }
    return r;
  }

  // --- input window -------------------------------------------------------------------------

  // Keeps kLookahead bytes ahead of `pos` when the input has them; slides the window when full.
  bool Ensure(int& pos) {
    if (eof_ || avail_ - pos >= kLookahead) return true;
    if (avail_ == kBufferSize) Slide(pos);
    while (avail_ < kBufferSize) {
      const long n = in_.Read(window_.get() + avail_, static_cast<std::size_t>(kBufferSize - avail_));
      if (n < 0) return false;
      if (n == 0) {
        eof_ = true;
        break;
      }
      avail_ += static_cast<int>(n);
      bytesIn_ += static_cast<std::uint64_t>(n);
    }
    return true;
  }

  void Slide(int& pos) {
    // A multiple of the window, so that the chain ring keeps its slots.
    const int shift = (pos - kWindow) & ~(kWindow - 1);
    std::memmove(window_.get(), window_.get() + shift, static_cast<std::size_t>(avail_ - shift));
    avail_ -= shift;
    pos -= shift;
    auto rebase = [shift](std::int32_t& v) { v = v >= shift ? v - shift : kNil; };
    std::for_each(head_.begin(), head_.end(), rebase);
    std::for_each(pairHead_.begin(), pairHead_.end(), rebase);
    std::for_each(prev_.begin(), prev_.end(), rebase);
  }

  std::uint32_t Hash(int pos) const {
    const std::uint8_t* p = window_.get() + pos;
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }
  std::uint32_t Pair(int pos) const {
    const std::uint8_t* p = window_.get() + pos;
    return (std::uint32_t{p[0]} << 8) | p[1];
  }

  // Adds `pos` to the chains; call after searching at `pos`.
  void Insert(int pos) {
    if (avail_ - pos >= 3) {
      const std::uint32_t h = Hash(pos);
      prev_[pos & (kWindow - 1)] = head_[h];
      head_[h] = pos;
    }
    if (avail_ - pos >= 2) pairHead_[Pair(pos)] = pos;
  }

  Match Find(int pos) const {
    Match best;
    const int limit = std::min(kMaxMatch, avail_ - pos);
    if (limit < kMinMatch) return best;
    const std::uint8_t* here = window_.get() + pos;
    if (limit >= 3) {
      int bestLen = 2;  // only matches of 3 and more from the chains
      std::int32_t cand = head_[Hash(pos)];
      for (int chain = kMaxChain; chain > 0 && pos - cand <= dictSize_; --chain) {
        const std::uint8_t* there = window_.get() + cand;
        if (there[bestLen] == here[bestLen] && there[0] == here[0] && there[1] == here[1]) {
          const int len = MatchLength(there, here, limit);
          if (len > bestLen) {
            bestLen = len;
            best = Match{len, pos - cand};
            if (len >= limit) break;
          }
        }
        cand = prev_[cand & (kWindow - 1)];
      }
      if (best.length) return best;
    }
    const std::int32_t cand = pairHead_[Pair(pos)];
    if (pos - cand <= kMaxLength2Distance) best = Match{2, pos - cand};
    return best;
  }

  // Bits saved by a match over coding its bytes as literals (9 bits each).
  int Gain(const Match& m) const {
    const int cost = kLengthPieces[m.length].length +
                     (m.length == 2 ? distance2Cost_[m.distance] : distanceCost_[m.distance]);
    return 9 * m.length - cost;
  }

  Result Parse() {
    int pos = 0;
    if (!Ensure(pos)) return Result::ReadFailed;
    if (avail_ == 0) return Result::Ok;
    Match cur = Find(pos);
    Insert(pos);
    for (;;) {
      if (cur.length == 0) {
        PutLiteral(window_[pos]);
        ++pos;
      } else {
        if (cur.length < kLazyBelow && pos + 1 < avail_) {
          const Match next = Find(pos + 1);
          if (next.length && Gain(next) > Gain(cur)) {
            PutLiteral(window_[pos]);
            ++pos;
            Insert(pos);
            cur = next;
            if (!FlushIfFull()) return Result::WriteFailed;
            if (!Ensure(pos)) return Result::ReadFailed;
            continue;
          }
        }
        PutMatch(cur);
        for (int q = pos + 1; q < pos + cur.length; ++q) Insert(q);
        pos += cur.length;
      }
      if (!FlushIfFull()) return Result::WriteFailed;
      if (!Ensure(pos)) return Result::ReadFailed;
      if (pos >= avail_) return Result::Ok;
      cur = Find(pos);
      Insert(pos);
    }
  }

  // --- output -------------------------------------------------------------------------------

  void PutBits(std::uint32_t bits, int n) {
    bitBuffer_ |= std::uint64_t{bits} << bitCount_;
    bitCount_ += n;
    if (bitCount_ >= 32) {
      const std::uint32_t word = static_cast<std::uint32_t>(bitBuffer_);
      const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                     static_cast<std::uint8_t>(word >> 16),
                                     static_cast<std::uint8_t>(word >> 24)};
      output_.insert(output_.end(), bytes, bytes + 4);
      bitBuffer_ >>= 32;
      bitCount_ -= 32;
    }
  }
  void PutPiece(const Piece& p) { PutBits(p.bits, p.length); }
  void PutLiteral(std::uint8_t byte) { PutBits(std::uint32_t{byte} << 1, 9); }
  void PutMatch(const Match& m) {
    PutPiece(kLengthPieces[m.length]);
    const int d = m.distance - 1;
    const int lowBits = m.length == 2 ? 2 : dictBits_;
    const Code c = kDistanceCodes[d >> lowBits];
    PutBits(c.bits | (std::uint32_t(d & ((1 << lowBits) - 1)) << c.length), c.length + lowBits);
  }

  bool FlushIfFull() { return output_.size() < kOutChunk || FlushOutput(); }
  bool FlushOutput() {
    if (output_.empty()) return true;
    if (!out_.Write(output_.data(), output_.size())) return false;
    bytesOut_ += output_.size();
    output_.clear();
    return true;
  }

  Source& in_;
  Sink& out_;
  const int dictBits_;
  const int dictSize_;
  std::unique_ptr<std::uint8_t[]> window_;
  int avail_ = 0;
  bool eof_ = false;
  std::vector<std::int32_t> head_;
  std::vector<std::int32_t> pairHead_;
  std::vector<std::int32_t> prev_;
  std::array<std::uint8_t, kWindow + 1> distanceCost_{};
  std::array<std::uint8_t, kMaxLength2Distance + 1> distance2Cost_{};
  std::vector<std::uint8_t> output_;
  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::uint64_t bytesIn_ = 0;
  std::uint64_t bytesOut_ = 0;
};

}  // namespace

Result ImplodeStream(Source& in, Sink& out, unsigned dictionarySize, unsigned codingType,
                     Counts* counts) {
  if (counts) *counts = Counts{};
  int dictBits = 0;
  switch (dictionarySize) {
    case 1024: dictBits = 4; break;
    case 2048: dictBits = 5; break;
    case 4096: dictBits = 6; break;
    default: return Result::BadDictionarySize;
  }
  if (codingType > 1) return Result::BadCodingType;
  try {
    Imploder imploder(in, out, dictBits);
    return imploder.Run(counts);
  } catch (const std::bad_alloc&) {
    return Result::WriteFailed;
  }
}

}  // namespace relva::dcl::detail
