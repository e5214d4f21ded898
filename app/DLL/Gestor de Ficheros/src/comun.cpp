/*
 * Measures, cuts, pads and checks the texts that records are made of, and shows the engine's
 * message boxes. Positions and widths count characters while the texts are UTF-8 bytes, so
 * VistaRegistro keeps a table of byte offsets for a record with bytes past ASCII and slices
 * through it. Ver must build that table before a slice is asked for; the constructor does so. The
 * remaining functions keep no state and report a bad number by their result, with no box.
 */
#include "comun.h"

#include <bit>
#include <cctype>
#include <cstring>

#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

void Caja(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation | relva::forms::vbOKOnly, titulo);
}

void CajaSimple(const std::string& texto) { relva::forms::MsgBox(texto, relva::forms::vbOKOnly); }

// Keeps a view and no copy, so the text must outlive this object and stay unchanged while slices
// are in use. For "añb" (4 bytes) the table ends as 0, 1, 3, 4: three characters and the end.
void VistaRegistro::Ver(std::string_view s) {
  s_ = s;
  const std::size_t prefijo = relva::sys::utf8::AsciiPrefix(s);
  ascii_ = prefijo == s.size();
  if (ascii_) {
    offs_.clear();
    return;
  }
  // One offset a character and one for the end; the ASCII bytes, most of any record, are taken
  // without the decoder, which only sees the bytes past ASCII.
  offs_.resize(s.size() + 1);
  std::uint32_t* o = offs_.data();
  std::size_t n = 0, i = 0;
  for (; i < prefijo; ++i) o[n++] = static_cast<std::uint32_t>(i);
  while (i < s.size()) {
    o[n++] = static_cast<std::uint32_t>(i);
    if (static_cast<unsigned char>(s[i]) < 0x80) ++i;
    else relva::sys::utf8::Next(s, i);
  }
  o[n++] = static_cast<std::uint32_t>(s.size());
  offs_.resize(n);
}

// Both ends go through the table: in "añb", position 2 for 1 character gives bytes 1 to 3, the
// whole "ñ". A slice running past the end is shortened.
std::string_view VistaRegistro::TramoPorCaracteres(std::int64_t inicio, std::int64_t n) const {
  if (inicio < 1 || n <= 0) return {};
  std::size_t a = static_cast<std::size_t>(inicio - 1);
  std::size_t len = Longitud();
  if (a >= len) return {};
  std::size_t b = a + static_cast<std::size_t>(n);
  if (b > len) b = len;
  std::size_t ba = Byte(a), bb = Byte(b);
  return s_.substr(ba, bb - ba);
}

std::size_t Caracteres(std::string_view s) {
  // Every byte but a UTF-8 continuation byte (10xxxxxx) starts a character; eight at a time.
  std::size_t seguidos = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // The shift brings bit 6 of each byte up to bit 7, so a byte keeps its mark only with bit 7
    // set and bit 6 clear. In "ñ" (C3 B1) only B1 is marked: 2 bytes less 1 give 1 character.
    const std::uint64_t m = w & ~(w << 1) & 0x8080808080808080ULL;
    if (m) seguidos += static_cast<std::size_t>(std::popcount(m));
  }
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++seguidos;
  return s.size() - seguidos;
}

std::string strAjustarTexto(std::int32_t ancho, std::string_view texto, bool cortar) {
  if (ancho < 0) ancho = 0;
  std::size_t n = Caracteres(texto);
  std::size_t w = static_cast<std::size_t>(ancho);
  if (n == w) return std::string(texto);
  if (n < w) {
    std::string r(texto);
    // The blanks missing are counted in characters: "ñ" in width 3 gets two and takes 4 bytes.
    r.append(w - n, ' ');
    return r;
  }
  if (!cortar) return std::string(texto);
  return relva::sys::Left(texto, w);
}

std::string strAjustarNumero(std::int64_t numero, std::int32_t ancho) {
  if (ancho < 0) ancho = 0;
  std::string d = numero == 0 ? std::string() : std::to_string(numero);
  std::size_t w = static_cast<std::size_t>(ancho);
  // The leading digits stay: 12345 in 3 gives "123". A minus sign takes a place too.
  if (d.size() >= w) return d.substr(0, w);
  return std::string(w - d.size(), ' ') + d;
}

static bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool booNumeroConSigno(std::string_view s) {
  // booSoloDigitos passes an empty text, so this length check is what refuses a lone sign.
  if (s.size() < 2) return false;
  if (s[0] != '+' && s[0] != '-') return false;
  return booSoloDigitos(s.substr(1));
}

// Positions are 1-based; the point stands at length - n.
bool booDecimalConSigno(std::string_view s, int n) {
  if (s.empty()) return true;
  std::int64_t len = static_cast<std::int64_t>(s.size());
  // With n = 3, "+12.345" has length 7 and its point at 4. When the place falls on the sign or
  // before it, as in "+12", no point is asked for and the rest must be digits.
  std::int64_t punto = len - n;
  for (std::int64_t i = 1; i <= len; ++i) {
    char c = s[static_cast<std::size_t>(i - 1)];
    if (i == 1) {
      if (c != '+' && c != '-') return false;
    } else if (i == punto && punto > 1) {
      if (c != '.') return false;
    } else if (!EsDigito(c)) {
      return false;
    }
  }
  return true;
}

bool booDecimalSinSigno(std::string_view s, int n) {
  if (s.empty()) return true;
  std::int64_t len = static_cast<std::int64_t>(s.size());
  // With n = 3, "12.345" needs its point at 3; "345" gives 0, so digits alone pass.
  std::int64_t punto = len - n;
  for (std::int64_t i = 1; i <= len; ++i) {
    char c = s[static_cast<std::size_t>(i - 1)];
    if (i == punto && punto >= 1) {
      if (c != '.') return false;
    } else if (!EsDigito(c)) {
      return false;
    }
  }
  return true;
}

bool booEsNumeroVB(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  if (i == n) return false;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digitos = false, punto = false;
  for (; i < n; ++i) {
    if (EsDigito(s[i])) digitos = true;
    else if (s[i] == '.' && !punto) punto = true;
    else return false;
  }
  // At least one digit is needed: "5." and ".5" pass, "." and "-" do not.
  return digitos;
}

std::string SinControles(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\t' && c != '\n' && c != '\r') r.push_back(c);
  return r;
}

std::string Mayusculas(std::string_view s) {
  // Names are mostly given trimmed and in upper case already.
  bool ya = !s.empty() && s.front() != ' ' && s.back() != ' ';
  for (unsigned char c : s)
    if (c >= 0x80 || (c >= 'a' && c <= 'z')) ya = false;
  if (ya) return std::string(s);
  return relva::sys::UCase(relva::sys::Trim(s));
}

}  // namespace kelt_records
