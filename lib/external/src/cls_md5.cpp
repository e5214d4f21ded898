/*
 * Computes a 128-bit digest over bytes fed in pieces of any length. MD5Init sets the registers,
 * Update runs Transform on full 64-byte blocks and keeps the rest in m_buffer, MD5Final adds the
 * padding and bit count, and GetValues prints the registers; the two Digest methods run that
 * sequence. All of them share m_state, m_count and m_buffer, so an object handles one message at a
 * time and needs MD5Init before the next.
 */
#include "kestro_external/cls_md5.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "cp1252.h"
#include "kestro_external/vb_errors.h"

namespace kestro_external {

namespace {

constexpr std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// For c = 0 the mask makes the right shift 0 instead of 32, which is undefined for a 32-bit value;
// x comes back unchanged.
inline std::uint32_t Rotl(std::uint32_t x, std::uint32_t c) { return (x << c) | (x >> ((32 - c) & 31)); }

std::string Signed(std::uint32_t v) { return std::to_string(static_cast<std::int32_t>(v)); }

}  // namespace

clsMD5::clsMD5() { MD5Init(); }

std::string clsMD5::strError() const { return m_intError == 0 ? std::string() : strDescripcionError(m_intError); }

std::string clsMD5::RegisterA() const { return Signed(m_state[0]); }
std::string clsMD5::RegisterB() const { return Signed(m_state[1]); }
std::string clsMD5::RegisterC() const { return Signed(m_state[2]); }
std::string clsMD5::RegisterD() const { return Signed(m_state[3]); }

void clsMD5::MD5Init() {
  m_count = 0;
  m_state[0] = 0x67452301;
  m_state[1] = 0xefcdab89;
  m_state[2] = 0x98badcfe;
  m_state[3] = 0x10325476;
  std::memset(m_buffer, 0, sizeof m_buffer);
}

void clsMD5::Transform(const std::uint8_t* block) {
  std::uint32_t x[16];
  // Words are little-endian: bytes 01 02 03 04 give 0x04030201. The top byte is widened first
  // because shifting it as an int could reach the sign bit.
  for (int i = 0; i < 16; ++i)
    x[i] = block[4 * i] | (block[4 * i + 1] << 8) | (block[4 * i + 2] << 16) |
           (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
  std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
  // The four rounds, each with its own function and order of words, unrolled: the digest of a
  // submission file runs over tens of megabytes.
  auto paso = [](std::uint32_t& w, std::uint32_t f, std::uint32_t m, std::uint32_t t, std::uint32_t s,
                 std::uint32_t next) {
    w = next + Rotl(w + f + m + t, s);
  };
#pragma GCC unroll 16
  for (int i = 0; i < 16; i += 4) {
    // The registers stay in place and the calls rotate their roles (a, d, c, b). Each call reads
    // the register just written, so the order is fixed. This first function takes c's bit where b
    // has 1 and d's bit where b has 0.
    paso(a, d ^ (b & (c ^ d)), x[i], kT[i], 7, b);
    paso(d, c ^ (a & (b ^ c)), x[i + 1], kT[i + 1], 12, a);
    paso(c, b ^ (d & (a ^ b)), x[i + 2], kT[i + 2], 17, d);
    paso(b, a ^ (c & (d ^ a)), x[i + 3], kT[i + 3], 22, c);
  }
#pragma GCC unroll 16
  for (int i = 16; i < 32; i += 4) {
    paso(a, c ^ (d & (b ^ c)), x[(5 * i + 1) % 16], kT[i], 5, b);
    paso(d, b ^ (c & (a ^ b)), x[(5 * (i + 1) + 1) % 16], kT[i + 1], 9, a);
    paso(c, a ^ (b & (d ^ a)), x[(5 * (i + 2) + 1) % 16], kT[i + 2], 14, d);
    paso(b, d ^ (a & (c ^ d)), x[(5 * (i + 3) + 1) % 16], kT[i + 3], 20, c);
  }
#pragma GCC unroll 16
  for (int i = 32; i < 48; i += 4) {
    paso(a, b ^ c ^ d, x[(3 * i + 5) % 16], kT[i], 4, b);
    paso(d, a ^ b ^ c, x[(3 * (i + 1) + 5) % 16], kT[i + 1], 11, a);
    paso(c, d ^ a ^ b, x[(3 * (i + 2) + 5) % 16], kT[i + 2], 16, d);
    paso(b, c ^ d ^ a, x[(3 * (i + 3) + 5) % 16], kT[i + 3], 23, c);
  }
#pragma GCC unroll 16
  for (int i = 48; i < 64; i += 4) {
    paso(a, c ^ (b | ~d), x[(7 * i) % 16], kT[i], 6, b);
    paso(d, b ^ (a | ~c), x[(7 * (i + 1)) % 16], kT[i + 1], 10, a);
    paso(c, a ^ (d | ~b), x[(7 * (i + 2)) % 16], kT[i + 2], 15, d);
    paso(b, d ^ (c | ~a), x[(7 * (i + 3)) % 16], kT[i + 3], 21, c);
  }
  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
}

void clsMD5::Update(const std::uint8_t* data, std::size_t len) {
  // The fill of m_buffer follows from m_count. With 60 bytes held and 10 arriving, 4 complete the
  // block and the other 6 start the next.
  std::size_t index = static_cast<std::size_t>(m_count % 64);
  m_count += static_cast<std::int64_t>(len);
  std::size_t i = 0;
  if (index + len >= 64) {
    std::size_t part = 64 - index;
    std::memcpy(m_buffer + index, data, part);
    Transform(m_buffer);
    for (i = part; i + 64 <= len; i += 64) Transform(data + i);
    index = 0;
  }
  if (i < len) std::memcpy(m_buffer + index, data + i, len - i);
}

bool clsMD5::MD5Update(std::int32_t InputLen, const std::vector<std::uint8_t>& InputBuffer) {
  if (InputLen < 0 || static_cast<std::size_t>(InputLen) > InputBuffer.size()) return false;
  Update(InputBuffer.data(), static_cast<std::size_t>(InputLen));
  return true;
}

// The longest message accepted is 268435455 bytes; one more makes 2147483648 bits, over INT32_MAX.
// A false result leaves the registers unfinished.
bool clsMD5::MD5Final() {
  // The bit count is formed in signed 32-bit arithmetic.
  if (m_count * 8 > INT32_MAX) return false;
  const std::uint64_t bits = static_cast<std::uint64_t>(m_count) * 8;
  std::uint8_t count[8];
  for (int i = 0; i < 8; ++i) count[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  const std::size_t r = static_cast<std::size_t>(m_count % 64);
  if (r <= 55 || (r >= 57 && m_count < 64)) {
    // RFC 1321's padding (r 57..63 only for messages of fewer than 64 bytes; never r = 56).
    m_buffer[r] = 0x80;
    // With r = 3, 0x80 goes to byte 3 and zeros to 4..55. With r = 60 the count no longer fits
    // after the 0x80, so this block is processed and a zeroed one carries the count. Keyed digests
    // never take that second path, as the key block alone is 64 bytes.
    if (r <= 55) {
      std::memset(m_buffer + r + 1, 0, 55 - r);
    } else {
      std::memset(m_buffer + r + 1, 0, 63 - r);
      Transform(m_buffer);
      std::memset(m_buffer, 0, 56);
    }
  }
  // r = 56, or r 57..63 of a longer message: the count takes the block's last 8 bytes.
  std::memcpy(m_buffer + 56, count, 8);
  Transform(m_buffer);
  return true;
}

std::string clsMD5::GetValues() const {
  std::string out;
  char hex[3];
  // Low byte first: 0x67452301 prints as 01234567.
  for (std::uint32_t w : m_state) {
    for (int i = 0; i < 4; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", (w >> (8 * i)) & 0xFF);
      out += hex;
    }
  }
  return out;
}

std::int32_t clsMD5::LongLeftRotate(std::int32_t& value, std::int32_t& bits) {
  // A C++ remainder keeps the sign, so 32 is added: -1 becomes 31, and 40 becomes 8. The caller's
  // bits and value are both overwritten.
  bits = ((bits % 32) + 32) % 32;
  value = static_cast<std::int32_t>(Rotl(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(bits)));
  return value;
}

std::string clsMD5::DigestStrToHexStr(const std::string& SourceString) {
  // Failures here give an empty string and leave intError as it was, unlike the file digest.
  MD5Init();
  std::optional<std::string> bytes = detail::Utf8ToCp1252(SourceString);
  if (!bytes) return {};
  Update(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  if (!MD5Final()) return {};
  return GetValues();
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, std::int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave) {
  m_intError = 0;
  m_strMarcaFichero.clear();
  // A later failure replaces an earlier number, and the registers are returned even then, so
  // callers must check intError before using the digest.
  auto fail = [this](int number) { m_intError = static_cast<std::int16_t>(number); };

  std::ifstream in(FileName, std::ios::binary);
  std::int64_t length = 0;
  struct stat st;
  if (!in || ::stat(FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fail(in ? vbErrPathFileAccess : intErrorDesdeErrno(errno ? errno : ENOENT));
  } else {
    length = st.st_size;
  }
  MD5Init();

  if (p_strClave) {
    std::uint8_t key[64];
    std::memset(key, ' ', sizeof key);
    std::vector<std::uint32_t> cps = detail::CodePoints(*p_strClave);
    // Takes the low byte of the code point, not the Windows-1252 byte: the euro sign (U+20AC)
    // gives 0xAC, not 0x80. Characters past the 64th are ignored.
    for (std::size_t i = 0; i < cps.size() && i < 64; ++i) key[i] = static_cast<std::uint8_t>(cps[i] & 0xFF);
    Update(key, 64);
  }

  // A 1035-byte file with a 35-byte mark has 1000 bytes hashed, and its mark is read from offset
  // 1000. A file shorter than its mark gives a negative value and no content is hashed.
  const std::int64_t hashed = length - p_lngLongitudMarca;
  if (in && hashed > 0) {
    // Blocks of 64 bytes; the last one is counted but left unprocessed before the finish.
    std::vector<std::uint8_t> buf(1 << 16);
    std::int64_t left = hashed;
    while (left > 0) {
      std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buf.size())));
      in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(want));
      if (static_cast<std::size_t>(in.gcount()) != want) {
        fail(vbErrFileIO);
        break;
      }
      left -= static_cast<std::int64_t>(want);
      // The key and the earlier full reads are multiples of 64, so m_buffer holds nothing pending
      // and can take the block at its start. MD5Final then sees r = 0 and writes padding and count
      // over it, so the block adds to the digest only by its length.
      if (left == 0 && want % 64 == 0) {
        Update(buf.data(), want - 64);
        std::memcpy(m_buffer, buf.data() + want - 64, 64);
        m_count += 64;
      } else {
        Update(buf.data(), want);
      }
    }
  }
  if (!MD5Final()) fail(vbErrOverflow);

  if (p_lngLongitudMarca > 0 && in) {
    if (hashed < 0) {
      fail(vbErrBadRecordNumber);
    } else {
      std::int32_t take = p_lngLongitudMarca > 64 ? 64 : p_lngLongitudMarca;
      std::string mark(static_cast<std::size_t>(take), '\0');
      in.clear();
      in.seekg(hashed);
      in.read(mark.data(), take);
      if (in.gcount() != take) {
        fail(vbErrFileIO);
      } else {
        if (p_lngLongitudMarca > 64) fail(vbErrSubscript);
        // The mark loses its first character and last two: 35 bytes leave 32. Below 3 bytes size()
        // - 3 would wrap, so the mark is kept whole and an error set.
        if (take < 3) {
          m_strMarcaFichero = detail::Cp1252ToUtf8(mark);
          fail(vbErrInvalidArgument);
        } else {
          m_strMarcaFichero = detail::Cp1252ToUtf8(mark.substr(1, mark.size() - 3));
        }
      }
    }
  }
  return GetValues();
}

}  // namespace kestro_external
