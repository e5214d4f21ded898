#pragma once

// StormLib's PKWARE DCL coder, the independent implementation our streams are checked against.
// Its header does not declare the two C functions; their signatures are those of its pklib.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

extern "C" {
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param, unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param);
}

namespace storm {

inline constexpr unsigned kBinary = 0;  // CMP_BINARY
inline constexpr unsigned kAscii = 1;   // CMP_ASCII
inline constexpr unsigned kNoError = 0;  // CMP_NO_ERROR

struct Io {
  std::span<const std::uint8_t> in;
  std::size_t pos = 0;
  std::vector<std::uint8_t> out;
};

inline unsigned int ReadBuf(char* buf, unsigned int* size, void* param) {
  auto* io = static_cast<Io*>(param);
  const std::size_t n = std::min<std::size_t>(*size, io->in.size() - io->pos);
  if (n) std::memcpy(buf, io->in.data() + io->pos, n);
  io->pos += n;
  return static_cast<unsigned int>(n);
}

inline void WriteBuf(char* buf, unsigned int* size, void* param) {
  auto* io = static_cast<Io*>(param);
  io->out.insert(io->out.end(), buf, buf + *size);
}

// The work buffers are larger than the library's structures of any version.
inline std::vector<std::uint64_t> WorkBuffer() { return std::vector<std::uint64_t>(1 << 14); }

// Returns the library's result code; `out` receives what it wrote.
inline unsigned Implode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out,
                        unsigned type = kBinary, unsigned dictionarySize = 4096) {
  Io io{in, 0, {}};
  auto work = WorkBuffer();
  const unsigned rc = implode(ReadBuf, WriteBuf, reinterpret_cast<char*>(work.data()), &io, &type,
                              &dictionarySize);
  out = std::move(io.out);
  return rc;
}

inline unsigned Explode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
  Io io{in, 0, {}};
  auto work = WorkBuffer();
  const unsigned rc = explode(ReadBuf, WriteBuf, reinterpret_cast<char*>(work.data()), &io);
  out = std::move(io.out);
  return rc;
}

}  // namespace storm
