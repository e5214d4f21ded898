// Implode: LZ77 over a 4096-byte (or smaller) window with the format's fixed codes.
//
// Every code of the format is fixed, so the exact bit cost of each choice is known in advance:
// the parse is optimal over blocks of the input (a shortest path over the costs of literals and
// of the matches found at each position). Matches come from binary trees of the window's strings,
// one per hash of a three-byte prefix (what hash chains give, without walking every equal
// prefix); length-2 matches, which the format allows within 256 bytes, from the latest position
// of each byte pair.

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
constexpr int kCyclic = 2 * kWindow;  // tree slots: more than the largest distance
constexpr int kBufferSize = 1 << 20;
constexpr int kBlock = 8192;          // positions parsed together
constexpr int kLookahead = kBlock + kMaxMatch + 2;
constexpr std::int32_t kNil = -(1 << 30);
// Nodes visited per position, and the match length taken at once without weighing the paths
// around it. In text of a few short tokens every short prefix is shared by hundreds of positions
// of the window: the trees are deep, the long matches lie below the recent short ones and often
// exceed 48 bytes, so a shallow walk (which also cuts the older nodes from the tree) or a short
// greedy length loses them; at 8 nodes and 48 bytes such streams were up to 14 % larger than
// StormLib's.
constexpr int kTreeDepth = 20;
constexpr int kNiceLength = 200;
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
  std::uint16_t length = 0;
  std::uint16_t distance = 0;
};

class Imploder {
 public:
  Imploder(Source& in, Sink& out, int dictBits)
      : in_(in), out_(out), dictBits_(dictBits), dictSize_(64 << dictBits),
        window_(new std::uint8_t[kBufferSize]), head_(kHashSize, kNil), pairHead_(1 << 16, kNil),
        tree_(2 * kCyclic, kNil), cost_(kBlock + kMaxMatch + 1), from_(kBlock + kMaxMatch + 1) {
    output_.reserve(kOutChunk + 2 * kBlock);
    path_.reserve(kBlock);
    for (int d = 1; d <= dictSize_; ++d)
      distanceCost_[d] = static_cast<std::uint8_t>(kDistanceCodes[(d - 1) >> dictBits_].length + dictBits_);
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
    // A multiple of the tree's slots, so that every position keeps its slot.
    const int shift = (pos - kWindow) & ~(kCyclic - 1);
    std::memmove(window_.get(), window_.get() + shift, static_cast<std::size_t>(avail_ - shift));
    avail_ -= shift;
    pos -= shift;
    auto rebase = [shift](std::int32_t& v) { v = v >= shift ? v - shift : kNil; };
    std::for_each(head_.begin(), head_.end(), rebase);
    std::for_each(pairHead_.begin(), pairHead_.end(), rebase);
    std::for_each(tree_.begin(), tree_.end(), rebase);
  }

  std::uint32_t Hash(int pos) const {
    const std::uint8_t* p = window_.get() + pos;
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // --- match finder -------------------------------------------------------------------------

  // Adds `pos` to its tree and, when `found` is given, stores there the matches met on the way,
  // longer ones at greater distances, and returns their number. Also gives the length-2 match.
  int Insert(int pos, Match* found, Match* pair) {
    const std::uint8_t* here = window_.get() + pos;
    const int limit = std::min(kMaxMatch, avail_ - pos);
    if (limit >= 2) {
      std::int32_t& last = pairHead_[(std::uint32_t{here[0]} << 8) | here[1]];
      if (pair && pos - last <= kMaxLength2Distance)
        *pair = Match{2, static_cast<std::uint16_t>(pos - last)};
      last = pos;
    }
    if (limit < 3) return 0;
    std::int32_t& root = head_[Hash(pos)];
    std::int32_t cand = root;
    root = pos;
    // The new node's subtrees: strings before it (left) and after it (right) in sort order.
    std::int32_t* left = &tree_[2 * (pos & (kCyclic - 1))];
    std::int32_t* right = left + 1;
    int leftLen = 0, rightLen = 0, best = 2, n = 0;
    for (int depth = kTreeDepth;; --depth) {
      if (pos - cand > dictSize_ || depth == 0) {
        *left = *right = kNil;
        break;
      }
      std::int32_t* node = &tree_[2 * (cand & (kCyclic - 1))];
      const std::uint8_t* there = window_.get() + cand;
      // The nodes between the two bounds share the shorter bound's prefix with this string; at
      // the end of the input, where strings are cut short, everything is compared afresh.
      int len = limit == kMaxMatch ? std::min(leftLen, rightLen) : 0;
      if (there[len] == here[len]) {
        len += MatchLength(there + len, here + len, limit - len);
        if (found && len > best) {
          best = len;
          found[n++] = Match{static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(pos - cand)};
        }
        if (len == limit) {  // the same string: the new node takes the old one's place
          *left = node[0];
          *right = node[1];
          break;
        }
      }
      if (there[len] < here[len]) {
        *left = cand;
        left = node + 1;
        cand = *left;
        leftLen = len;
      } else {
        *right = cand;
        right = node;
        cand = *right;
        rightLen = len;
      }
    }
    return n;
  }

  // --- parse --------------------------------------------------------------------------------

  int LengthCost(int length) const { return kLengthPieces[length].length; }

  Result Parse() {
    int pos = 0;
    for (;;) {
      if (!Ensure(pos)) return Result::ReadFailed;
      if (pos >= avail_) return Result::Ok;
      pos = ParseBlock(pos);
      if (!FlushIfFull()) return Result::WriteFailed;
    }
  }

  // Codes the cheapest path from `start` over up to kBlock positions; returns where it ended.
  int ParseBlock(int start) {
    const int positions = std::min(kBlock, avail_ - start);
    const int last = positions + kMaxMatch;
    // Costs are reset just ahead of the positions reached, so that a block which a long match
    // ends early resets only what it used.
    int reset = 0;
    Match found[kMaxMatch];
    for (int i = 0; i < positions; ++i) {
      if (i + kMaxMatch >= reset) {
        const int to = std::min(last, i + kMaxMatch + 1024);
        std::fill(cost_.begin() + reset, cost_.begin() + to + 1, ~0u);
        if (reset == 0) cost_[0] = 0;
        reset = to + 1;
      }
      const int pos = start + i;
      Match pair;
      const int n = Insert(pos, found, &pair);
      const std::uint32_t base = cost_[i];
      if (n > 0 && found[n - 1].length >= kNiceLength) {
        // A long match: the path so far ends here, and the match follows.
        EmitPath(start, i);
        const Match m = found[n - 1];
        PutMatch(m);
        for (int q = pos + 1; q < pos + m.length; ++q) Insert(q, nullptr, nullptr);
        return pos + m.length;
      }
      Relax(i + 1, base + 9, Match{1, 0});
      if (pair.length) Relax(i + 2, base + LengthCost(2) + distance2Cost_[pair.distance], pair);
      int length = 3;
      for (int k = 0; k < n; ++k) {
        const std::uint32_t far = base + distanceCost_[found[k].distance];
        for (; length <= found[k].length; ++length)
          Relax(i + length, far + LengthCost(length),
                Match{static_cast<std::uint16_t>(length), found[k].distance});
      }
    }
    EmitPath(start, positions);
    return start + positions;
  }

  void Relax(int at, std::uint32_t cost, Match how) {
    if (cost < cost_[at]) {
      cost_[at] = cost;
      from_[at] = how;
    }
  }

  // Writes the cheapest path from block position 0 to `end`.
  void EmitPath(int start, int end) {
    path_.clear();
    for (int at = end; at > 0; at -= from_[at].length) path_.push_back(from_[at]);
    int pos = start;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
      if (it->length == 1) {
        PutLiteral(window_[pos]);
      } else {
        PutMatch(*it);
      }
      pos += it->length;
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
  std::vector<std::int32_t> tree_;
  std::vector<std::uint32_t> cost_;
  std::vector<Match> from_;
  std::vector<Match> path_;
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
