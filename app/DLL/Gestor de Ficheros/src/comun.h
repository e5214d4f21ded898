#pragma once

// What the engine's classes share: message boxes, character-exact slices of records, numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelt_records/datos.h"

namespace kelt_records {

// Information box with OK; a plain box has no icon and no title of its own.
void Caja(const std::string& texto, const std::string& titulo);
void CajaSimple(const std::string& texto);

// A record seen by characters. Records are UTF-8 inside while a file counts one byte a
// character, so slices go by characters; an all-ASCII record (the usual one) needs no table.
enum class Modelo { MAC, MAO, MAP, COL, VAC, OTRO };
inline Modelo ModeloDe(std::string_view m) {
  if (m == "MAC") return Modelo::MAC;
  if (m == "MAO") return Modelo::MAO;
  if (m == "MAP") return Modelo::MAP;
  if (m == "COL") return Modelo::COL;
  if (m == "VAC") return Modelo::VAC;
  return Modelo::OTRO;
}

class VistaRegistro {
 public:
  explicit VistaRegistro(std::string_view s) { Ver(s); }
  // Sees another text, keeping the room of its table of characters.
  void Ver(std::string_view s);
  std::size_t Longitud() const { return ascii_ ? s_.size() : offs_.size() - 1; }
  // `n` characters from the 1-based position `inicio`; what exists of them.
  std::string_view Tramo(std::int64_t inicio, std::int64_t n) const {
    if (!ascii_) return TramoPorCaracteres(inicio, n);
    if (inicio < 1 || n <= 0) return {};
    std::size_t a = static_cast<std::size_t>(inicio - 1);
    if (a >= s_.size()) return {};
    std::size_t quedan = s_.size() - a;
    return std::string_view(s_.data() + a, static_cast<std::size_t>(n) < quedan ? static_cast<std::size_t>(n) : quedan);
  }
  // Byte offset of the 0-based character position (clamped to the end).
  std::size_t Byte(std::size_t pos) const {
    if (ascii_) return pos < s_.size() ? pos : s_.size();
    return pos < offs_.size() ? offs_[pos] : s_.size();
  }
  std::string_view Texto() const { return s_; }
  bool Ascii() const { return ascii_; }

 private:
  std::string_view TramoPorCaracteres(std::int64_t inicio, std::int64_t n) const;
  std::string_view s_;
  bool ascii_ = true;
  std::vector<std::uint32_t> offs_;
};

// Characters of a text.
std::size_t Caracteres(std::string_view s);

// Left-aligned in `ancho`: blanks added; a longer text whole, or cut when `cortar`.
std::string strAjustarTexto(std::int32_t ancho, std::string_view texto, bool cortar);
// Right-aligned decimal digits in `ancho`; 0 gives blanks only; a longer text is cut.
std::string strAjustarNumero(std::int64_t numero, std::int32_t ancho);

// Digits only (the empty text passes). Inline: the record roads call it for every number.
inline bool booSoloDigitos(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
// At least two characters, a sign first, digits after.
bool booNumeroConSigno(std::string_view s);
bool booDecimalConSigno(std::string_view s, int n);
bool booDecimalSinSigno(std::string_view s, int n);
// VB's IsNumeric over the system's texts: a number with "." as decimal point, blanks around.
bool booEsNumeroVB(std::string_view s);

// Removes characters 9, 10 and 13.
std::string SinControles(std::string_view s);

std::string Mayusculas(std::string_view s);  // trimmed and upper case

// A record being built is laid as blanks and filled piece by piece: the `n` blanks at `pos` give
// way to a piece's text, whatever its length, and `pos` moves past it.
inline void Sustituir(std::string& r, std::size_t& pos, std::size_t n, std::string_view texto) {
  std::size_t quedan = r.size() - pos;
  r.replace(pos, n < quedan ? n : quedan, texto);
  pos += texto.size();
}

}  // namespace kelt_records
