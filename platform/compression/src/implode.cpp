// Implode: LZ77 over a 4096-byte (or smaller) window with the format's fixed codes.
//
// Every code of the format is fixed, so the exact bit cost of each choice is known in advance:
// the parse is optimal over blocks of the input (a shortest path over the costs of literals and
// of the matches found at each position). Matches come from three finders:
// - runs of one byte (the blank tails of records, the leading zeros of amounts): inside a run the
//   match one byte back, at its start the nearest earlier run at least as long, and for the run
//   and what follows it, the earlier runs of the same byte followed by the same byte, aligned on
//   their ends. A run's positions never enter the trees, where each would sit one below the next
//   and hide the older strings from a walk of bounded depth;
// - binary trees of the window's other strings, one per hash of a three-byte prefix (what hash
//   chains give, without walking every equal prefix);
// - length-2 matches, which the format allows within 256 bytes, from the latest position of each
//   byte pair.
// Most lengths of a long match need no weighing at most of its positions (see ParseBlock), which
// keeps the parse about as fast as a greedy one on text that repeats a lot; and the middle of a
// run whose every source ends where the parse has already reached is passed over whole.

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

constexpr int kHashBits = 12;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kCyclic = 2 * kWindow;  // tree slots: more than the largest distance
constexpr int kBufferSize = 1 << 20;
constexpr int kBlock = 8192;          // positions parsed together
constexpr int kLookahead = kBlock + kMaxMatch + 2;
constexpr std::int32_t kNil = -(1 << 30);
// Nodes visited per position. In text of a few short tokens every short prefix is shared by
// hundreds of positions of the window: the trees are deep and the long matches lie below the
// recent short ones, so a shallower walk (which also cuts the older nodes from the tree) loses
// them.
constexpr int kTreeDepth = 20;
// Runs of three bytes or more kept: more than a window holds.
constexpr int kRunRing = 2048;
constexpr int kFollowBits = 12;
// Earlier runs weighed as sources of a run and what follows it, the nearest first: a window
// holds 16 records of 250 bytes, and more cost time for nothing but in contrived text.
constexpr int kMaxFollowers = 16;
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

// For each length, the next length (itself or longer) after which the next length costs at
// least Up bits more; kEndLength where none does.
template <int Up>
constexpr std::array<std::uint16_t, kEndLength + 1> MakeCostSteps() {
  std::array<std::uint16_t, kEndLength + 1> next{};
  int step = kEndLength;
  for (int l = kEndLength; l >= 0; --l) {
    if (l >= 3 && l < kMaxMatch && kLengthPieces[l + 1].length - kLengthPieces[l].length >= Up) step = l;
    next[l] = static_cast<std::uint16_t>(step);
  }
  return next;
}
constexpr auto kNextCostStep1 = MakeCostSteps<1>();
constexpr auto kNextCostStep2 = MakeCostSteps<2>();
static_assert(kNextCostStep2[3] == 23 && kNextCostStep2[24] == 135 && kNextCostStep2[136] == kEndLength);
static_assert(kNextCostStep1[3] == 3 && kNextCostStep1[4] == 5 && kNextCostStep1[264] == kEndLength);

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

// A run of one byte of three or more: where it ended, how long it was and the byte after it,
// and the links to the newest earlier run of the same byte that is longer, and to the newest
// earlier run in the same list of the byte and the byte after (hashed). `end` is kNil once the
// run is out of the window.
struct RunRecord {
  std::int32_t end = kNil;
  std::int32_t length = 0;
  std::int64_t longer = -1;
  std::int64_t sameEnd = -1;
  std::uint8_t byte = 0;
  std::uint8_t next = 0;
};
// An earlier run as a source for the current one: how long it was, how far back its end lies,
// and for how many bytes what follows it agrees with what follows the current run.
struct Follower {
  std::int32_t length = 0;
  std::uint16_t distance = 0;
  std::uint16_t agree = 0;
};

constexpr std::array<std::int64_t, 256> MakeNone() {
  std::array<std::int64_t, 256> a{};
  for (auto& v : a) v = -1;
  return a;
}

class Imploder {
 public:
  Imploder(Source& in, Sink& out, int dictBits)
      : in_(in), out_(out), dictBits_(dictBits), dictSize_(64 << dictBits),
        window_(new std::uint8_t[kBufferSize]), head_(kHashSize, kNil), pairHead_(1 << 16, kNil),
        tree_(2 * kCyclic, kNil), runRing_(kRunRing), followHead_(1 << kFollowBits, -1), node_(kBlock + kMaxMatch + 1),
        reach_(kBlock + kMaxMatch + 1) {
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
    const int before = avail_;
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
    if (runEnd_ == before) ExtendRun();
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
    // The runs that began before the new start are farther back than any distance.
    for (RunRecord& r : runRing_) {
      if (r.end == kNil) continue;
      r.end = r.end - r.length < shift ? kNil : r.end - shift;
    }
    // The current run likewise: one that ended before the new start is forgotten (its end would
    // lie before the window); one that began before it keeps the part the window still holds.
    if (runEnd_ != kNil && runEnd_ <= shift) {
      runStart_ = runEnd_ = kNil;
      followersReady_ = false;
    } else {
      if (runStart_ != kNil) runStart_ = std::max(runStart_ - shift, 0);
      if (runEnd_ != kNil) runEnd_ -= shift;
    }
  }

  std::uint32_t Hash(int pos) const {
    const std::uint8_t* p = window_.get() + pos;
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // --- match finders ------------------------------------------------------------------------

  // The matches at `pos`, longer ones at greater distances, into `found`; returns their number.
  // Also gives the length-2 match. Called for every position in turn.
  // Matches no longer than `covered` are left out.
  int Find(int pos, Match* found, Match& pair, int covered) {
    const std::uint8_t* here = window_.get() + pos;
    const int limit = std::min(kMaxMatch, avail_ - pos);
    pair = Match{};
    if (limit >= 2) {
      std::int32_t& last = pairHead_[(std::uint32_t{here[0]} << 8) | here[1]];
      if (pos - last <= kMaxLength2Distance) pair = Match{2, static_cast<std::uint16_t>(pos - last)};
      last = pos;
    }
    if (limit < 3) return 0;
    if (here[1] == here[0] && here[2] == here[0]) return FindInRun(pos, limit, found, covered);
    return FindInTree(pos, limit, found, covered);
  }

  // Adds `pos` to its tree and stores the matches met on the way.
  int FindInTree(int pos, int limit, Match* found, int covered) {
    const std::uint8_t* here = window_.get() + pos;
    std::int32_t& root = head_[Hash(pos)];
    std::int32_t cand = root;
    root = pos;
    // The new node's subtrees: strings before it (side 1, its first link) and after it (side 0)
    // in sort order, and how much of a prefix the strings on each side share with it. Which
    // side the walk goes on to is the data's choice, half the time either way: the sides are
    // indexed rather than branched on.
    std::int32_t* link[2] = {&tree_[2 * (pos & (kCyclic - 1))] + 1, &tree_[2 * (pos & (kCyclic - 1))]};
    int shared[2] = {0, 0};
    int best = std::max(2, covered), n = 0;
    for (int depth = kTreeDepth;; --depth) {
      if (pos - cand > dictSize_ || depth == 0) {
        *link[0] = *link[1] = kNil;
        break;
      }
      std::int32_t* node = &tree_[2 * (cand & (kCyclic - 1))];
      const std::uint8_t* there = window_.get() + cand;
      // The nodes between the two bounds share the shorter bound's prefix with this string; at
      // the end of the input, where strings are cut short, everything is compared afresh.
      int len = limit == kMaxMatch ? std::min(shared[0], shared[1]) : 0;
      if (there[len] == here[len]) {
        len += MatchLength(there + len, here + len, limit - len);
        if (len > best) {
          best = len;
          found[n++] = Match{static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(pos - cand)};
        }
        if (len == limit) {  // the same string: the new node takes the old one's place
          *link[1] = node[0];
          *link[0] = node[1];
          break;
        }
      }
      const int less = there[len] < here[len];
      *link[less] = cand;
      link[less] = node + less;
      shared[less] = len;
      cand = *link[less];
    }
    return n;
  }

  // A position where three or more equal bytes begin. With `rest` bytes of the run left, a match
  // can be the run alone (one byte back inside a run; from an earlier run at least as long at its
  // start), or the run and what follows it: from an earlier run of the same byte that is at least
  // as long, aligned on its end, as long as what follows the two runs agrees.
  int FindInRun(int pos, int limit, Match* found, int covered) {
    const std::uint8_t b = window_[pos];
    if (pos >= runEnd_ || b != runByte_) StartRun(pos, b);
    const int rest = runEnd_ - pos;
    const int run = std::min(rest, limit);
    int best = std::max(2, covered), n = 0;
    if (pos > 0 && window_[pos - 1] == b) {
      if (run > best) {
        best = run;
        found[n++] = Match{static_cast<std::uint16_t>(run), 1};
      }
    } else {
      // The newest earlier run at least as long as each length.
      for (std::int64_t k = byteNewest_[b]; Kept(k); k = Record(k).longer) {
        const RunRecord& r = Record(k);
        if (r.end == kNil) break;
        const int length = std::min(r.length, run);
        const int distance = pos - r.end + length;
        if (distance > dictSize_) break;
        if (length > best) {
          best = length;
          found[n++] = Match{static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)};
        }
        if (r.length >= run) break;
      }
    }
    // The run alone reaches the longest length, or nothing longer is wanted.
    if (rest > run || best >= limit) return n;
    if (!followersReady_) PrepareFollowers(rest);
    // Runs become candidates once they are at least as long as what is left of this one.
    while (nextFollower_ < followerCount_ && followers_[nextFollower_].length >= rest)
      AddToFront(followers_[nextFollower_++]);
    if (frontCount_ == 0 || rest + front_[frontCount_ - 1].agree <= best) return n;
    for (int k = 0; k < frontCount_; ++k) {
      const int length = std::min(rest + front_[k].agree, limit);
      if (length > best) {
        best = length;
        found[n++] = Match{static_cast<std::uint16_t>(length), front_[k].distance};
      }
    }
    return n;
  }

  // The last position after `pos`, inside the same run, up to which no position finds a match
  // reaching past `reach`; `pos` when there is none. The pair table learns the run's latest
  // pair as if each of those positions had been through Find.
  int QuietRunEnd(int pos, int reach) {
    if (pos <= 0 || pos >= runEnd_ || window_[pos] != runByte_ || window_[pos - 1] != runByte_) return pos;
    if (!followersReady_ || nextFollower_ < followerCount_) return pos;
    if (runEnd_ - pos > std::min(kMaxMatch, avail_ - pos)) return pos;
    if (reach < runEnd_ + (frontCount_ > 0 ? front_[frontCount_ - 1].agree : 0)) return pos;
    const int to = std::min(runEnd_ - 3, blockLast_);
    if (to <= pos) return pos;
    pairHead_[(std::uint32_t{runByte_} << 8) | runByte_] = to;
    return to;
  }

  // A new run at `pos`: where it ends. The run before it joins the lists of earlier runs now,
  // its end being known for good.
  void StartRun(int pos, std::uint8_t b) {
    if (runStart_ != kNil) RecordRun();
    int end = pos + 3;
    while (end < avail_ && window_[end] == b) ++end;
    runByte_ = b;
    runEnd_ = end;
    followersReady_ = false;
    // A run whose start lies before the window's (a start the window no longer knows) is not
    // kept as a source.
    runStart_ = pos > 0 && window_[pos - 1] == b ? kNil : pos;
  }

  bool Kept(std::int64_t k) const { return k >= 0 && k >= runTotal_ - kRunRing; }
  RunRecord& Record(std::int64_t k) { return runRing_[static_cast<std::size_t>(k % kRunRing)]; }
  static std::size_t FollowHash(std::uint8_t b, std::uint8_t next) {
    return ((std::uint32_t{b} << 8 | next) * 2654435761u) >> (32 - kFollowBits);
  }

  void RecordRun() {
    const std::int64_t k = runTotal_++;
    RunRecord& r = Record(k);
    r.end = runEnd_;
    r.length = runEnd_ - runStart_;
    r.byte = runByte_;
    std::int64_t longer = byteNewest_[runByte_];
    while (Kept(longer) && Record(longer).end != kNil && Record(longer).length <= r.length) longer = Record(longer).longer;
    r.longer = longer;
    byteNewest_[runByte_] = k;
    r.sameEnd = -1;
    if (runEnd_ < avail_) {
      r.next = window_[runEnd_];
      std::int64_t& head = followHead_[FollowHash(runByte_, r.next)];
      r.sameEnd = head;
      head = k;
    }
    runStart_ = kNil;
  }

  // The input grew while the current run reached its end: the run may go on.
  void ExtendRun() {
    while (runEnd_ < avail_ && window_[runEnd_] == runByte_) ++runEnd_;
  }

  // The earlier runs of the current run's byte that end in the byte this one ends in, with the
  // distance between the two ends: those at least as long as the `rest` of the run are candidates
  // at once, the others wait, longest first. Made once the run's end is known for good.
  void PrepareFollowers(int rest) {
    followersReady_ = true;
    followerCount_ = nextFollower_ = frontCount_ = 0;
    if (runEnd_ >= avail_) return;  // nothing follows the run
    const std::uint8_t next = window_[runEnd_];
    int seen = 0;
    for (std::int64_t k = followHead_[FollowHash(runByte_, next)]; Kept(k) && seen < kMaxFollowers;
         k = Record(k).sameEnd) {
      const RunRecord& r = Record(k);
      if (r.end == kNil) break;
      const int distance = runEnd_ - r.end;
      if (distance > dictSize_) break;
      if (r.byte != runByte_ || r.next != next) continue;
      ++seen;
      const Follower f{r.length, static_cast<std::uint16_t>(distance), 0};
      if (r.length >= rest) {
        AddToFront(f);
      } else {
        followers_[followerCount_++] = f;
      }
    }
    std::sort(followers_.begin(), followers_.begin() + followerCount_,
              [](const Follower& x, const Follower& y) {
                return x.length != y.length ? x.length > y.length : x.distance < y.distance;
              });
  }

  // Keeps the runs that agree longest beyond their end at each distance, nearest first.
  void AddToFront(Follower f) {
    const int cap = std::min(kMaxMatch, avail_ - runEnd_);
    int at = 0;
    while (at < frontCount_ && front_[at].distance < f.distance) ++at;
    const std::uint8_t* next = window_.get() + runEnd_;
    // A nearer one that agrees as far or farther: this one must agree on one more byte.
    if (at > 0) {
      const int nearer = front_[at - 1].agree;
      if (nearer == cap || next[nearer - f.distance] != next[nearer]) return;
    }
    f.agree = static_cast<std::uint16_t>(MatchLength(next - f.distance, next, cap));
    if (at > 0 && front_[at - 1].agree >= f.agree) return;
    int out = at;
    for (int k = at; k < frontCount_; ++k)
      if (front_[k].agree > f.agree) front_[out++] = front_[k];
    std::move_backward(front_.begin() + at, front_.begin() + out, front_.begin() + out + 1);
    front_[at] = f;
    frontCount_ = out + 1;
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

  // Codes the cheapest path from `start` over about kBlock positions; returns where it ended.
  int ParseBlock(int start) {
    const int positions = std::min(kBlock, avail_ - start);
    blockLast_ = start + positions - 1;
    const int last = std::min(positions + kMaxMatch - 1, avail_ - start);  // as far as steps reach
    // Costs are reset just ahead of the positions reached.
    int reset = 0;
    Match found[kMaxMatch];
    Match longest;  // the longest match of the position before
    for (int i = 0; i < positions; ++i) {
      if (i + kMaxMatch >= reset) {
        const int to = std::min(positions + kMaxMatch, i + kMaxMatch + 1024);
        std::fill(node_.begin() + reset, node_.begin() + to + 1, ~std::uint64_t{0});
        if (reset == 0) node_[0] = 0;
        reset = to + 1;
      }
      // What was reachable from where the step arriving here began is no cheaper from here: one
      // match costs no more than a literal or a match and then another match that cover the
      // same bytes (two pairs excepted), so the finders leave those lengths out. Inside a long
      // match this leaves little to weigh.
      const int covered = i > 0 ? reach_[i - Step(i).length] - i : 0;
      Match pair;
      const int n = Find(start + i, found, pair, covered);
      const std::uint32_t base = Cost(i);
      if (n > 0 && found[n - 1].length == kMaxMatch) {
        // The longest match the format has: the path so far ends here, and the match follows.
        // (Weighing every length of such matches at every position of a long repeat costs far
        // more than the few bits the path could still gain.)
        EmitPath(start, i);
        PutMatch(found[n - 1]);
        return Skip(start + i + 1, start + i + kMaxMatch);
      }
      Relax(i + 1, base + 9, Match{1, 0});
      reach_[i] = i + std::max({n > 0 ? int{found[n - 1].length} : int{pair.length}, covered, 1});
      if (pair.length && (covered < 2 || Step(i).length == 2))
        Relax(i + 2, base + LengthCost(2) + distance2Cost_[pair.distance], pair);
      // A shorter length takes the distance of a longer match when that one is cheaper.
      for (int k = n - 2; k >= 0; --k)
        if (distanceCost_[found[k + 1].distance] < distanceCost_[found[k].distance])
          found[k].distance = found[k + 1].distance;
      // The longest match, when the position before had it one byte longer: from there it
      // reaches the same ends for at most the bits its longer length costs more, which are none
      // within a length code's range. When this position costs as much, only the ends where the
      // length code steps up are weighed from here, and none when it costs two bits more.
      int weighed = n;
      if (n > 0) {
        const Match m = found[n - 1];
        if (i > 0 && m.distance == longest.distance && m.length + 1 == longest.length && base >= Cost(i - 1)) {
          weighed = n - 1;
          if (base - Cost(i - 1) < 2) {
            const auto& steps = base == Cost(i - 1) ? kNextCostStep1 : kNextCostStep2;
            const std::uint32_t far = base + distanceCost_[m.distance];
            for (int l = steps[std::max({3, covered + 1, n > 1 ? found[n - 2].length + 1 : 0})]; l <= m.length; l = steps[l + 1])
              Relax(i + l, far + LengthCost(l), Match{static_cast<std::uint16_t>(l), m.distance});
          }
        }
        longest = m;
      } else {
        longest = Match{};
        // Deep in a run, with every end a match from here on in the run could reach already
        // reached from where the step arriving here began, the positions up to the run's last
        // three weigh nothing but literals, which never beat that step: they are passed over.
        int to = QuietRunEnd(start + i, start + i + covered) - start;
        while (to > i && node_[to + 1] == ~std::uint64_t{0}) --to;  // the next base must be reached
        if (to > i) {
          std::fill(reach_.begin() + i + 1, reach_.begin() + to + 1, i + covered);
          i = to;
        }
      }
      int length = std::max(3, covered + 1);
      for (int k = 0; k < weighed; ++k) {
        const Match m = found[k];
        const std::uint32_t far = base + distanceCost_[m.distance];
        for (; length <= m.length; ++length)
          Relax(i + length, far + LengthCost(length), Match{static_cast<std::uint16_t>(length), m.distance});
      }
    }
    // The block ends where a step reaching past its last position ends, when that costs less than
    // what the block spent a byte on average: a cut right at the last position would end many a
    // long match early.
    int end = positions;
    if (last > positions && Cost(positions) > 0) {
      const double rate = static_cast<double>(Cost(positions)) / positions;
      double bestScore = 0;
      for (int q = positions + 1; q <= last; ++q) {
        if (node_[q] == ~std::uint64_t{0}) continue;
        const double score = static_cast<double>(Cost(q)) - Cost(positions) - rate * (q - positions);
        if (score <= bestScore) {
          bestScore = score;
          end = q;
        }
      }
    }
    EmitPath(start, end);
    return Skip(start + positions, start + end);
  }

  // Positions that a coded step covers join the finders all the same; returns `to`.
  int Skip(int from, int to) {
    Match found[kMaxMatch];
    Match pair;
    for (int pos = from; pos < to; ++pos) Find(pos, found, pair, kMaxMatch);
    return to;
  }

  // The cost of the cheapest path to each block position and its last step, in one word: the
  // cost above, the step below, so that keeping the cheaper is taking the smaller.
  static std::uint64_t Node(std::uint32_t cost, Match how) {
    return std::uint64_t{cost} << 32 | std::uint32_t{how.length} << 16 | how.distance;
  }
  std::uint32_t Cost(int at) const { return static_cast<std::uint32_t>(node_[at] >> 32); }
  Match Step(int at) const {
    return Match{static_cast<std::uint16_t>(node_[at] >> 16), static_cast<std::uint16_t>(node_[at])};
  }
  void Relax(int at, std::uint32_t cost, Match how) { node_[at] = std::min(node_[at], Node(cost, how)); }

  // Writes the cheapest path from block position 0 to `end`.
  void EmitPath(int start, int end) {
    path_.clear();
    for (int at = end; at > 0; at -= Step(at).length) path_.push_back(Step(at));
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
  int blockLast_ = 0;  // the last position of the block being parsed
  std::vector<std::int32_t> tree_;
  // The runs so far, the last kRunRing of them kept; the newest of each byte, and the list
  // heads of each byte and the byte after it (hashed).
  std::vector<RunRecord> runRing_;
  std::int64_t runTotal_ = 0;
  std::array<std::int64_t, 256> byteNewest_ = MakeNone();
  std::vector<std::int64_t> followHead_;
  // The run the current position is in; its start is kNil once recorded or when unknown.
  std::uint8_t runByte_ = 0;
  std::int32_t runStart_ = kNil;
  std::int32_t runEnd_ = kNil;
  bool followersReady_ = false;
  std::array<Follower, kMaxFollowers> followers_{};
  int followerCount_ = 0;
  int nextFollower_ = 0;
  std::array<Follower, kMaxFollowers> front_{};
  int frontCount_ = 0;
  std::vector<std::uint64_t> node_;
  std::vector<int> reach_;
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
