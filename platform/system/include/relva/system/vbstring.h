#pragma once

// The VB string, number and date functions the system uses, over UTF-8 text.
// Positions and lengths count characters (code points), as a Windows-1252 file counts bytes.
// Number and date texts follow the Spanish conventions whatever the machine's locale:
// "1.234,56", "dd/mm/yyyy".

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace relva::sys {

class Currency;
struct Date;

// Trim, LTrim, RTrim remove only blanks (U+0020), never tabs or line ends.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Upper and lower case over the letters of Windows-1252 (ASCII, Latin-1 letters, Š Œ Ž Ÿ);
// every other character stays as it is. "ß" has no upper case here and stays.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// The case-folded form of a key: two texts fold to the same form exactly when they are equal
// ignoring Windows-1252 case.
std::string FoldCase(std::string_view s);
// FoldCase(a) == FoldCase(b), and a hash of FoldCase(s), both without building the folded
// texts: keyed lookups run them millions of times. ASCII is handled inline, eight bytes at a
// time where it can; the first other byte hands the rest over to the full walk.
inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;
inline std::size_t FoldCaseHash(std::string_view s) noexcept;
// a == b, inline for the short names keyed lookups compare (no call for up to 16 bytes).
inline bool SameText(std::string_view a, std::string_view b) noexcept;

// Characters (code points) of UTF-8 text; an invalid byte counts as one character.
std::size_t Len(std::string_view s);
// Left/Right/Mid by characters; Mid's start is 1-based; out-of-range requests give what exists.
std::string Left(std::string_view s, std::size_t n);
std::string Right(std::string_view s, std::size_t n);
std::string Mid(std::string_view s, std::size_t start);
std::string Mid(std::string_view s, std::size_t start, std::size_t n);
// n blanks.
std::string Space(std::size_t n);

// VB's Val: the leading number of the text. Blanks, tabs and line feeds are skipped anywhere
// in the number; "." is the decimal point; an exponent E or D may follow; "&H" and "&O" read
// hexadecimal and octal integers. Reading stops at the first other character; nothing gives 0.
double Val(std::string_view s);

// CInt and CLng: round half to even; nullopt on overflow (run-time error 6) or a value
// that is not a number (NaN).
std::optional<std::int16_t> CInt(double v);
std::optional<std::int32_t> CLng(double v);
std::optional<std::int16_t> CInt(const Currency& v);
std::optional<std::int32_t> CLng(const Currency& v);

// Conversions of text under the Spanish regional settings (CDbl, CInt, CLng of a string):
// blanks around, an optional sign, digits with "." between groups of thousands, "," as the
// decimal mark and an optional exponent ("1.234,5", "-0,25", "1E3"). nullopt when the text is
// not such a number (run-time error 13) or, for CInt and CLng, on overflow (6).
std::optional<double> CDbl(std::string_view text);
std::optional<std::int16_t> CInt(std::string_view text);
std::optional<std::int32_t> CLng(std::string_view text);
inline std::optional<std::int16_t> CInt(const char* text) { return CInt(std::string_view(text)); }
inline std::optional<std::int32_t> CLng(const char* text) { return CLng(std::string_view(text)); }
inline std::optional<std::int16_t> CInt(const std::string& text) { return CInt(std::string_view(text)); }
inline std::optional<std::int32_t> CLng(const std::string& text) { return CLng(std::string_view(text)); }
// IsNumeric of a text: CDbl would take it.
bool IsNumeric(std::string_view text);

// Format of numbers with the VB placeholders: "0" a digit always shown, "#" a digit shown
// when significant, "," in the integer part asks for thousands groups, "." the decimal point.
// Other characters are copied. The output uses "." for thousands and "," for decimals.
// Rounding is half away from zero on the value's decimal digits (15 significant for double).
// Examples: Format(1234567, "###,###,###,##0") = "1.234.567"; Format(0.5, "0.00") = "0,50";
// Format(0, "###") = "". An empty pattern gives CStr of the value.
std::string Format(double v, std::string_view pattern);
std::string Format(const Currency& v, std::string_view pattern);
std::string FormatInteger(std::int64_t v, std::string_view pattern);
template <std::integral I>
std::string Format(I v, std::string_view pattern) {
  return FormatInteger(static_cast<std::int64_t>(v), pattern);
}

// Format of dates and times: d dd (day), m mm (month; minutes right after an hour), mmmm
// (Spanish month name), yy yyyy, h hh, n nn (minutes), s ss, case-insensitive;
// "dd/mm/yyyy" and "HH:MM:SS" are the usual ones. Other characters are copied.
std::string Format(const Date& d, std::string_view pattern);

// Format of a variant: numbers and currency by the number patterns, dates by the date patterns,
// Empty and Null as "". A text that is a Spanish number ("1.234,5", "12") is formatted as that
// number; any other text (a label, "1234.5" with a decimal point) comes back unchanged.
// An empty pattern gives the Spanish CStr of the value.
class Variant;
std::string Format(const Variant& v, std::string_view pattern);

// Number texts: Spanish CStr of a number ("12,5", "-3", "1234,5678" for currency: no
// thousands separator, decimal comma, no trailing zeros).
std::string CStr(double v);
std::string CStr(const Currency& v);

// Spanish month name, 1..12 ("enero" .. "diciembre"); empty outside.
std::string MonthName(int month);

// Helpers for UTF-8 text, exposed for the layers that need them.
namespace utf8 {
// Decodes the code point at s[i] and advances i; an invalid byte gives 0xFFFFFFFF and advances one.
char32_t Next(std::string_view s, std::size_t& i);
void Append(std::string& out, char32_t cp);
// Byte offset of the character at 0-based character position pos (s.size() when past the end).
std::size_t Offset(std::string_view s, std::size_t pos);
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The length of the leading run of ASCII bytes, taken eight at a time: nearly every record is
// ASCII through and through, and every byte of a file passes here.
inline std::size_t AsciiPrefix(std::string_view s) noexcept {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080ull) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}
inline bool IsAscii(std::string_view s) noexcept { return AsciiPrefix(s) == s.size(); }
}  // namespace utf8

namespace fold {

inline constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Words hold their first byte lowest, as Hasher::Byte gathers them.
static_assert(std::endian::native == std::endian::little);

inline std::uint64_t Load8(const char* p) noexcept {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The last s.size() - i (1..7) bytes of s as one word, zero above.
inline std::uint64_t LoadTail(std::string_view s, std::size_t i) noexcept {
  std::size_t r = s.size() - i;
  if (s.size() >= 8) return Load8(s.data() + s.size() - 8) >> (8 * (8 - r));
  std::uint64_t w = 0;
  for (std::size_t j = 0; j < r; ++j) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + j])) << (8 * j);
  return w;
}

// Lower case of eight ASCII bytes at once (no byte has its top bit set).
inline std::uint64_t LowerAscii8(std::uint64_t w) noexcept {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  std::uint64_t geA = w + ones * (0x80 - 'A');       // top bit set where byte >= 'A'
  std::uint64_t gtZ = w + ones * (0x80 - 'Z' - 1);   // top bit set where byte > 'Z'
  return w | (((geA ^ gtZ) & kHigh) >> 2);
}

inline unsigned char LowerAscii(unsigned char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Hash over the bytes of the folded text, gathered into little-endian 64-bit words, so that
// the word-at-a-time road and the byte-at-a-time road give the same value.
struct Hasher {
  std::uint64_t h = 0x243F6A8885A308D3ull;
  std::uint64_t w = 0;
  unsigned k = 0;       // bytes in w
  std::size_t n = 0;    // bytes so far

  void Word(std::uint64_t x) noexcept {
    h = (h ^ x) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
    n += 8;
  }
  void Byte(unsigned char b) noexcept {
    w |= static_cast<std::uint64_t>(b) << (8 * k);
    if (++k == 8) {
      Word(w);
      w = 0;
      k = 0;
    }
  }
  std::size_t Finish() noexcept {
    std::uint64_t x = h ^ w ^ ((n + k) * 0xD6E8FEB86659FD93ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(x ^ (x >> 31));
  }
};

// The full walks over the rest of a text from its first byte outside ASCII.
void HashRest(Hasher& hs, std::string_view rest) noexcept;
bool EqualsRest(std::string_view a, std::string_view b) noexcept;

}  // namespace fold

__attribute__((always_inline)) inline bool SameText(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return a == b;
  if (n >= 8) {  // two words, overlapping for n < 16
    std::uint64_t x0, y0, x1, y1;
    std::memcpy(&x0, a.data(), 8);
    std::memcpy(&y0, b.data(), 8);
    std::memcpy(&x1, a.data() + n - 8, 8);
    std::memcpy(&y1, b.data() + n - 8, 8);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
  // Folding keeps the length in bytes: the letters of each pair have UTF-8 forms of one size.
  if (a.size() != b.size()) return false;
  const std::size_t n = a.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t wa = fold::Load8(a.data() + i), wb = fold::Load8(b.data() + i);
    if ((wa | wb) & fold::kHigh) return fold::EqualsRest(a.substr(i), b.substr(i));
    if (wa != wb && fold::LowerAscii8(wa) != fold::LowerAscii8(wb)) return false;
  }
  if (i == n) return true;
  std::uint64_t wa = fold::LoadTail(a, i), wb = fold::LoadTail(b, i);
  if ((wa | wb) & fold::kHigh) return fold::EqualsRest(a.substr(i), b.substr(i));
  return wa == wb || fold::LowerAscii8(wa) == fold::LowerAscii8(wb);
}

inline std::size_t FoldCaseHash(std::string_view s) noexcept {
  fold::Hasher hs;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w = fold::Load8(s.data() + i);
    if (w & fold::kHigh) {
      fold::HashRest(hs, s.substr(i));
      return hs.Finish();
    }
    hs.Word(fold::LowerAscii8(w));
  }
  if (i < s.size()) {
    std::uint64_t w = fold::LoadTail(s, i);
    if (w & fold::kHigh) {
      fold::HashRest(hs, s.substr(i));
    } else {
      hs.w = fold::LowerAscii8(w);
      hs.k = static_cast<unsigned>(s.size() - i);
    }
  }
  return hs.Finish();
}

}  // namespace relva::sys
