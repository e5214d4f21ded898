// Explode: reads any DCL stream (binary or ASCII literals, any dictionary size).
//
// Every bit pattern decodes to some symbol (the codes are complete), so hostile input can only
// end early, name a distance before the start of the data, or carry a bad header; each of these
// is a clear result. Every symbol consumes input, so the loop always ends.

#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "format.h"

namespace relva::dcl::detail {
namespace {

struct Entry {
  std::uint8_t symbol = 0;
  std::uint8_t length = 0;
};

// A table indexed by the next `Bits` bits of the stream, giving the symbol whose code they start with.
template <int Bits, std::size_t N>
constexpr std::array<Entry, (1u << Bits)> MakeDecodeTable(const std::array<Code, N>& codes) {
  std::array<Entry, (1u << Bits)> table{};
  for (std::size_t s = 0; s < N; ++s) {
    if (codes[s].length > Bits) throw "code longer than its table";
    for (std::uint32_t i = codes[s].bits; i < (1u << Bits); i += (1u << codes[s].length))
      table[i] = Entry{static_cast<std::uint8_t>(s), codes[s].length};
  }
  return table;
}

constexpr int kLiteralBits = 13;
constexpr int kLengthBits = 7;
constexpr int kDistanceBits = 8;
constexpr auto kLiteralTable = MakeDecodeTable<kLiteralBits>(kLiteralCodes);
constexpr auto kLengthTable = MakeDecodeTable<kLengthBits>(kLengthCodes);
constexpr auto kDistanceTable = MakeDecodeTable<kDistanceBits>(kDistanceCodes);

constexpr std::size_t kInSize = 1 << 16;
constexpr int kFlushAt = kWindow + (1 << 16);
constexpr int kOutSize = kFlushAt + kMaxMatch + 8;

class Exploder {
 public:
  Exploder(Source& in, Sink& out)
      : in_(in), out_(out), input_(new std::uint8_t[kInSize]), output_(new std::uint8_t[kOutSize]) {}

  Result Run(Counts* counts) {
    const Result r = Decode();
    if (counts) {
      counts->bytesIn = bytesIn_;
      counts->bytesOut = bytesOut_;
    }
    return r;
  }

 private:
  Result Decode() {
    Refill();
    if (bitCount_ < 16) return Short();
    const unsigned coding = Take(8);
    const unsigned dictBits = Take(8);
    if (coding > 1 || dictBits < 4 || dictBits > 6) return Result::CorruptStream;
    const bool ascii = coding == 1;

    for (;;) {
      Refill();
      if (bitCount_ < 1) return Short();
      if ((bitBuffer_ & 1) == 0) {
        std::uint8_t byte;
        if (ascii) {
          const Entry e = kLiteralTable[(bitBuffer_ >> 1) & ((1u << kLiteralBits) - 1)];
          if (bitCount_ < 1 + e.length) return Short();
          Drop(1 + e.length);
          byte = e.symbol;
        } else {
          if (bitCount_ < 9) return Short();
          byte = static_cast<std::uint8_t>(bitBuffer_ >> 1);
          Drop(9);
        }
        output_[pos_++] = byte;
        ++produced_;
      } else {
        const Entry le = kLengthTable[(bitBuffer_ >> 1) & ((1u << kLengthBits) - 1)];
        const int extra = kLengthExtra[le.symbol];
        if (bitCount_ < 1 + le.length + extra) return Short();
        Drop(1 + le.length);
        const int length = kLengthBase[le.symbol] + static_cast<int>(Take(extra));
        if (length == kEndLength) return Flush() ? Result::Ok : Result::WriteFailed;

        const int lowBits = length == 2 ? 2 : static_cast<int>(dictBits);
        const Entry de = kDistanceTable[bitBuffer_ & ((1u << kDistanceBits) - 1)];
        if (bitCount_ < de.length + lowBits) return Short();
        Drop(de.length);
        const std::uint32_t distance = ((std::uint32_t{de.symbol} << lowBits) | Take(lowBits)) + 1;
        if (distance > produced_) return Result::CorruptStream;

        std::uint8_t* dst = output_.get() + pos_;
        const std::uint8_t* src = dst - distance;
        if (distance >= static_cast<std::uint32_t>(length)) {
          std::memcpy(dst, src, static_cast<std::size_t>(length));
        } else {
          for (int i = 0; i < length; ++i) dst[i] = src[i];  // overlapping: a repeated pattern
        }
        pos_ += length;
        produced_ += static_cast<std::uint64_t>(length);
      }
      if (pos_ >= kFlushAt && !FlushKeepingWindow()) return Result::WriteFailed;
    }
  }

  Result Short() const { return readError_ ? Result::ReadFailed : Result::TruncatedStream; }

  // Keeps at least 57 bits in the buffer while the input lasts; bits above the count are zero
  // or the input's next bits, so a short look at the end decodes as if zeros followed.
  void Refill() {
    while (bitCount_ <= 56) {
      if (inPos_ == inLen_ && !FillInput()) return;
      if (inLen_ - inPos_ >= 8) {
        std::uint64_t v;
        std::memcpy(&v, input_.get() + inPos_, 8);
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
        bitBuffer_ |= v << bitCount_;
        inPos_ += static_cast<std::size_t>((63 - bitCount_) >> 3);
        bitCount_ |= 56;
        return;
      }
      bitBuffer_ |= std::uint64_t{input_[inPos_++]} << bitCount_;
      bitCount_ += 8;
    }
  }

  bool FillInput() {
    if (eof_) return false;
    for (;;) {
      const long n = in_.Read(input_.get(), kInSize);
      if (n < 0) {
        readError_ = true;
        eof_ = true;
        return false;
      }
      if (n == 0) {
        eof_ = true;
        return false;
      }
      inPos_ = 0;
      inLen_ = static_cast<std::size_t>(n);
      bytesIn_ += static_cast<std::uint64_t>(n);
      return true;
    }
  }

  std::uint32_t Take(int n) {
    const std::uint32_t v = static_cast<std::uint32_t>(bitBuffer_ & ((std::uint64_t{1} << n) - 1));
    Drop(n);
    return v;
  }
  void Drop(int n) {
    bitBuffer_ >>= n;
    bitCount_ -= n;
  }

  bool Flush() {
    if (pos_ > flushed_) {
      if (!out_.Write(output_.get() + flushed_, static_cast<std::size_t>(pos_ - flushed_))) return false;
      bytesOut_ += static_cast<std::uint64_t>(pos_ - flushed_);
    }
    flushed_ = pos_;
    return true;
  }
  bool FlushKeepingWindow() {
    if (!Flush()) return false;
    std::memmove(output_.get(), output_.get() + pos_ - kWindow, kWindow);
    pos_ = flushed_ = kWindow;
    return true;
  }

  Source& in_;
  Sink& out_;
  std::unique_ptr<std::uint8_t[]> input_;
  std::unique_ptr<std::uint8_t[]> output_;
  std::size_t inPos_ = 0;
  std::size_t inLen_ = 0;
  bool eof_ = false;
  bool readError_ = false;
  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
  int pos_ = 0;
  int flushed_ = 0;
  std::uint64_t produced_ = 0;
  std::uint64_t bytesIn_ = 0;
  std::uint64_t bytesOut_ = 0;
};

}  // namespace

Result ExplodeStream(Source& in, Sink& out, Counts* counts) {
  if (counts) *counts = Counts{};
  try {
    Exploder exploder(in, out);
    return exploder.Run(counts);
  } catch (const std::bad_alloc&) {
    return Result::WriteFailed;
  }
}

}  // namespace relva::dcl::detail
