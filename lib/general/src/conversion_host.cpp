#include "kestro_general/conversion_host.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "relva/system/vbstring.h"

namespace kestro_general {

namespace sys = relva::sys;

namespace {

constexpr unsigned char kEnye = 0xD1;  // Ñ
constexpr unsigned char kBlanco = ' ';

// The Windows-1252 code of a character; -1 when the code page has none.
int Codigo1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // The five codes the code page leaves undefined read as the control characters of their number.
  if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<int>(cp);
  switch (cp) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
  }
}

unsigned char Host(int c, bool asterisco, bool angulos) {
  if (c < 0) return kBlanco;
  if (c < 128) {
    if (c <= 31 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || c >= 123) return kBlanco;
    if (c == 42) return asterisco ? kBlanco : '*';
    if (c == 60 || c == 62) return angulos ? kBlanco : static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    return static_cast<unsigned char>(c);
  }
  if (c == 128) return 'E';
  if (c == 162 || c == 169 || c == 199 || c == 231) return 'C';
  if (c == 163) return 'L';
  if (c == 165 || c == 208 || c == 209 || c == 241) return kEnye;
  if (c == 174) return 'R';
  if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230)) return 'A';
  if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235)) return 'E';
  if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239)) return 'I';
  if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246) || c == 240) return 'O';
  if (c == 215) return 'X';
  if (c == 216 || c == 248) return '0';
  if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252)) return 'U';
  if (c == 221 || c == 253 || c == 255) return 'Y';
  if (c == 222 || c == 254) return 'P';
  if (c == 223) return 'B';
  if (c == 247) return '/';
  return kBlanco;
}

using Tabla = std::array<unsigned char, 256>;
const Tabla& TablaHost(bool asterisco, bool angulos) {
  static const std::array<Tabla, 4> tablas = [] {
    std::array<Tabla, 4> t{};
    for (int f = 0; f < 4; ++f)
      for (int c = 0; c < 256; ++c) t[f][c] = Host(c, f & 1, f & 2);
    return t;
  }();
  return tablas[(asterisco ? 1 : 0) | (angulos ? 2 : 0)];
}

#if defined(__SSE2__)
// A mask of the 16 bytes that every table leaves as they are: the blank, "+" to "9" and "@" to
// "Z", most of a record's bytes. Those beyond ASCII are negative as signed bytes and never match.
inline int Llanos(__m128i v) {
  const __m128i cifras = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('+' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
  const __m128i letras = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('@' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(cifras, letras), _mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
}
#endif

// Converts the ASCII bytes from the start in place, sixteen at a time: those that stay as they
// are need no writing. The position of the first byte beyond ASCII (the length when none is).
std::size_t ConvertirAscii(char* t, std::size_t n, const Tabla& tabla) {
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    if (i + 16 <= n && Llanos(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i))) == 0xFFFF) {
      i += 16;
      continue;
    }
#endif
    for (const std::size_t fin = std::min(n, i + 16); i < fin; ++i) {
      const unsigned char b = static_cast<unsigned char>(t[i]);
      if (b >= 0x80) return i;
      t[i] = static_cast<char>(tabla[b]);
    }
  }
  return n;
}

}  // namespace

bool booConvertir_Cadena_HOST(std::string& texto, bool asterisco, bool angulos) {
  const Tabla& tabla = TablaHost(asterisco, angulos);
  // Plain ASCII, the usual record, converts in place in one pass; the first byte of another
  // character ends it, and what came before stays as converted (ASCII gives ASCII).
  const std::size_t n = texto.size();
  char* t = texto.data();
  std::size_t i = ConvertirAscii(t, n, tabla);
  if (i == n) return true;
  // Every character gives one byte, or the two of Ñ for a letter of two bytes at least: the
  // result is never longer than the text, and is written in place of a copy of its length.
  std::string out(n, ' ');
  std::memcpy(out.data(), t, i);
  char* o = out.data() + i;
  while (i < texto.size()) {
    const unsigned char b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80) {
      *o++ = static_cast<char>(tabla[b]);
      ++i;
      continue;
    }
    char32_t cp = sys::utf8::Next(texto, i);
    int codigo = cp == sys::utf8::kInvalid ? -1 : Codigo1252(cp);
    unsigned char h = codigo < 0 ? kBlanco : tabla[static_cast<unsigned>(codigo)];
    if (h == kEnye) {
      *o++ = '\xC3';
      *o++ = '\x91';
    } else {
      *o++ = static_cast<char>(h);
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  texto = std::move(out);
  return true;
}

bool booConvertirCadenaHOSTEstricta(std::string& texto) {
  try {
    return booConvertir_Cadena_HOST(texto, true, true);
  } catch (...) {
    return false;
  }
}

bool booConvertirCadenaHOSTBasica(std::string& texto) {
  try {
    return booConvertir_Cadena_HOST(texto, false, false);
  } catch (...) {
    return false;
  }
}

}  // namespace kestro_general
