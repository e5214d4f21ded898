/*
 * Implements Visual Basic's string functions, number conversions and Format over UTF-8 text, with
 * the Spanish number marks: point for thousands, comma for decimals. Character counts, positions
 * and case mapping rest on utf8::Next, which decodes one character and moves the caller's index.
 * Text becomes a number either through Val, which reads as far as it can, or through ParseSpanish,
 * which takes the whole text or gives nullopt. Numbers formatted with a pattern become a Decimal
 * of digit strings, which ApplyPattern rounds and lays out. No function here keeps state between
 * calls.
 */
#include "relva/system/vbstring.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "relva/system/variant.h"

namespace relva::sys {

// ---------------------------------------------------------------- UTF-8

namespace utf8 {

// The caller must ensure i < s.size(). A malformed sequence gives kInvalid and moves i by a single
// byte, so every walk ends and decoding can resume at the very next byte.
char32_t Next(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The top bits of the lead byte give the length; 0 stands for a continuation byte or one that
  // cannot begin a character.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // A sequence cut short by the end of the text is rejected before the loop below would read past
  // it.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return c < 0x80 ? c : kInvalid;
  }
  if (len == 1) {
    ++i;
    return c;
  }
  // The mask keeps the payload bits of the lead byte. For "ñ", bytes C3 B1: 0xC3 & 0x1F is 3, then
  // 3 << 6 | 0x31 gives 0xF1.
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return kInvalid;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kInvalid;
  }
  i += len;
  return cp;
}

// Does not check cp, so callers must pass a real character. MapLetters keeps to this by copying
// invalid bytes itself.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Turns a count of characters into a byte offset. It stops at s.size() when the text is shorter,
// so Left, Right and Mid can give the result to substr without an exception.
std::size_t Offset(std::string_view s, std::size_t pos) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < pos && i < s.size(); ++n) Next(s, i);
  return i;
}

}  // namespace utf8

// ---------------------------------------------------------------- trimming and case

std::string LTrim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// Latin-1 letter pairs lie 32 apart; 0xF7 is the division sign, not a letter, and the switch holds
// the pairs that lie elsewhere. "ß" (0xDF) stays as it is, so one character always gives one
// character.
static char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return c;
  }
}

// FoldCase and fold::Reader both take their letters from here, so a new pair also changes
// comparisons and hashes. Its lower-case form must stay below U+0800, because Reader encodes two
// bytes at most.
static char32_t LowerOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
  }
}

template <class F>
static std::string MapLetters(std::string_view s, F map) {
  std::string out(s);
  std::size_t i = 0;
  // ASCII in place; the first other byte hands over to the full walk.
  for (; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x80) break;
    out[i] = static_cast<char>(map(c));
  }
  if (i == out.size()) return out;
  // Drops the tail that was copied unmapped; the walk below reads it again from s and appends it
  // mapped.
  out.resize(i);
  while (i < s.size()) {
    std::size_t start = i;
    char32_t c = utf8::Next(s, i);
    // Invalid bytes are not mapped but copied as they stand, so damaged text keeps its bytes.
    char32_t m = c == utf8::kInvalid ? c : map(c);
    if (m == c) {
      out.append(s.substr(start, i - start));
    } else {
      utf8::Append(out, m);
    }
  }
  return out;
}

std::string UCase(std::string_view s) { return MapLetters(s, UpperOf); }
std::string LCase(std::string_view s) { return MapLetters(s, LowerOf); }
std::string FoldCase(std::string_view s) { return LCase(s); }

namespace fold {

namespace {

// The bytes of FoldCase(s), one at a time, made as MapLetters makes them.
class Reader {
 public:
  // Holds only a view: the text must outlive the reader.
  explicit Reader(std::string_view s) : s_(s) {}
  // The next byte, or -1 at the end.
  int Next() {
    // Bytes left over from the last decoded character go out before more text is read.
    if (pos_ < len_) return buf_[pos_++];
    if (i_ >= s_.size()) return -1;
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if (c < 0x80) {
      ++i_;
      return LowerAscii(c);
    }
    std::size_t start = i_;
    char32_t cp = utf8::Next(s_, i_);
    char32_t m = cp == utf8::kInvalid ? cp : LowerOf(cp);
    len_ = 0;
    if (m == cp) {
      // A character takes at most four bytes, which is the size of buf_; an invalid one takes a
      // single byte.
      for (std::size_t k = start; k < i_; ++k) buf_[len_++] = static_cast<unsigned char>(s_[k]);
    } else {
      // Lower-case letters of Windows-1252 are below U+0800: two bytes at most.
      if (m < 0x80) {
        buf_[len_++] = static_cast<unsigned char>(m);
      } else {
        buf_[len_++] = static_cast<unsigned char>(0xC0 | (m >> 6));
        buf_[len_++] = static_cast<unsigned char>(0x80 | (m & 0x3F));
      }
    }
    // The first byte goes out now and the others wait in buf_. There is always a first one,
    // because utf8::Next advances by at least a byte.
    pos_ = 1;
    return buf_[0];
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  unsigned char buf_[4] = {};
  unsigned len_ = 0, pos_ = 0;
};

}  // namespace

// Feeds the hasher the same folded bytes that EqualsRest compares, so equal texts give it equal
// input. Both must go on using the same Reader.
void HashRest(Hasher& hs, std::string_view rest) noexcept {
  Reader r(rest);
  for (int b = r.Next(); b >= 0; b = r.Next()) hs.Byte(static_cast<unsigned char>(b));
}

bool EqualsRest(std::string_view a, std::string_view b) noexcept {
  Reader ra(a), rb(b);
  for (;;) {
    int x = ra.Next(), y = rb.Next();
    if (x != y) return false;
    // x equals y here, so both texts ended together; a text that is only the beginning of the
    // other differs at its -1.
    if (x < 0) return true;
  }
}

}  // namespace fold

// ---------------------------------------------------------------- characters

std::size_t Len(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) utf8::Next(s, i);
  return n;
}

std::string Left(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, utf8::Offset(s, n)));
}

std::string Right(std::string_view s, std::size_t n) {
  std::size_t len = Len(s);
  // Also keeps len - n below from wrapping round.
  if (n >= len) return std::string(s);
  return std::string(s.substr(utf8::Offset(s, len - n)));
}

std::string Mid(std::string_view s, std::size_t start) {
  // Positions count from 1, and 0 is taken as 1 because start - 1 would wrap. A start beyond the
  // end gives an empty text.
  if (start < 1) start = 1;
  return std::string(s.substr(utf8::Offset(s, start - 1)));
}

std::string Mid(std::string_view s, std::size_t start, std::size_t n) {
  if (start < 1) start = 1;
  // The second offset is counted from the new start, so n is a number of characters, not of bytes.
  std::string_view rest = s.substr(utf8::Offset(s, start - 1));
  return std::string(rest.substr(0, utf8::Offset(rest, n)));
}

std::string Space(std::size_t n) { return std::string(n, ' '); }

// ---------------------------------------------------------------- Val and integer conversions

double Val(std::string_view s) {
  // The usual text, a whole number of at most 15 digits (exact in a double) with blanks around,
  // is read without copies; anything else takes the general road below.
  {
    std::size_t i = 0;
    auto blancos = [&] {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
    };
    blancos();
    bool negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
    blancos();
    std::int64_t v = 0;
    int cifras = 0;
    bool llano = true;
    while (i < s.size()) {
      const char c = s[i];
      if (c >= '0' && c <= '9') {
        // Leading zeros count too. Stopping at the sixteenth digit also keeps v far from
        // overflowing.
        if (++cifras > 15) {
          llano = false;
          break;
        }
        v = v * 10 + (c - '0');
        ++i;
      } else if (c == ' ' || c == '\t' || c == '\n') {
        // Blanks between digits are skipped, so "1 2" reads as 12, just as on the general road.
        ++i;
      } else {
        // A point, an exponent or a prefix belong to the general road; any other character ends
        // the number.
        llano = c != '.' && c != 'e' && c != 'E' && c != 'd' && c != 'D' && c != '&' && c != '+' && c != '-';
        break;
      }
    }
    // "12abc" ends here with 12. A text without digits goes on, since it may still be a prefix
    // form or plain 0.
    if (llano && cifras > 0) return negativo ? -static_cast<double>(v) : static_cast<double>(v);
  }
  std::string t;  // the text without blanks, tabs and line feeds
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') t += c;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    bool hex = t[1] == 'H' || t[1] == 'h';
    std::size_t i = 2;
    unsigned long long v = 0;
    // Leading zeros are counted because for hexadecimal the width decides the sign: &HFFFF has
    // four digits and gives -1, while &H0FFFF has five and gives 65535.
    std::size_t digits = 0;
    for (; i < t.size(); ++i) {
      char c = t[i];
      int d = -1;
      if (c >= '0' && c <= '7') d = c - '0';
      else if (hex && c >= '8' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) break;
      v = v * (hex ? 16 : 8) + d;
      if (++digits > 22) break;
    }
    // VB gives Integer or Long: four hex digits are a 16-bit value, eight a 32-bit one.
    if (v <= 0xFFFF && (hex ? digits <= 4 : v <= 0177777))
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    if (v <= 0xFFFFFFFFull) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<double>(v);
  }
  std::string num;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
  bool any = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') num += t[i++], any = true;
  if (i < t.size() && t[i] == '.') {
    num += t[i++];
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') num += t[i++], any = true;
  }
  if (!any) return 0.0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    // The exponent is gathered apart and joined only if it has digits, so "5e" reads as 5. A "D"
    // exponent is written as "e", the form strtod knows.
    std::string ex = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex += t[j++];
    bool expDigits = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ex += t[j++], expDigits = true;
    if (expDigits) num += ex;
  }
  return std::strtod(num.c_str(), nullptr);
}

template <class I>
static std::optional<I> RoundToInt(double v) {
  // Comparisons with NaN are false, so the range check below would let it through to the cast.
  if (std::isnan(v)) return std::nullopt;
  // 2.5 gives 2 and 3.5 gives 4. The range is checked after rounding: for a 16-bit result 32767.4
  // fits, but 32767.5 becomes 32768 and is refused.
  double r = std::nearbyint(v);  // the default rounding mode: half to even
  if (r < std::numeric_limits<I>::min() || r > std::numeric_limits<I>::max()) return std::nullopt;
  return static_cast<I>(r);
}

std::optional<std::int16_t> CInt(double v) { return RoundToInt<std::int16_t>(v); }
std::optional<std::int32_t> CLng(double v) { return RoundToInt<std::int32_t>(v); }

template <class I>
static std::optional<I> CurrencyToInt(const Currency& c) {
  // Rounding must come before the division, which alone would cut 2.75 down to 2 instead of giving
  // 3.
  Currency r = c.RoundHalfEven(0);
  std::int64_t units = r.Ticks() / Currency::kScale;
  if (units < std::numeric_limits<I>::min() || units > std::numeric_limits<I>::max())
    return std::nullopt;
  return static_cast<I>(units);
}

std::optional<std::int16_t> CInt(const Currency& v) { return CurrencyToInt<std::int16_t>(v); }
std::optional<std::int32_t> CLng(const Currency& v) { return CurrencyToInt<std::int32_t>(v); }

// Spanish number text; with strictGroups every "." must start a group of exactly three digits.
static std::optional<double> ParseSpanish(std::string_view text, bool strictGroups);

std::optional<double> CDbl(std::string_view text) { return ParseSpanish(text, false); }

// Rewrites the text in the form strtod reads: points dropped, the comma turned into a point, so
// "1.234,5" becomes "1234.5". Blanks are allowed only at the ends, and anything left unread makes
// the whole text fail.
static std::optional<double> ParseSpanish(std::string_view text, bool strictGroups) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  std::string num;
  if (i < n && (text[i] == '+' || text[i] == '-')) num += text[i++];
  bool digits = false, decimal = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      num += c;
      digits = true;
    } else if (c == '.' && !decimal && digits && i + 1 < n && text[i + 1] >= '0' &&
               text[i + 1] <= '9') {
      // a thousands separator: dropped
      if (strictGroups) {
        std::size_t k = i + 1;
        while (k < n && text[k] >= '0' && text[k] <= '9') ++k;
        // In "1234.5" one digit follows the point, so the strict reading refuses it; without
        // strictGroups the same text reads as 12345.
        if (k - i - 1 != 3) return std::nullopt;
      }
    } else if (c == ',' && !decimal) {
      num += '.';
      decimal = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::string ex = "e";
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ex += text[i++];
    bool expDigits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') ex += text[i++], expDigits = true;
    // Unlike Val, which ignores an unfinished exponent, this refuses the text.
    if (!expDigits) return std::nullopt;
    num += ex;
  }
  if (i != n) return std::nullopt;
  double v = std::strtod(num.c_str(), nullptr);
  // A number too large for a double, such as "1e999", comes back from strtod as infinity.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int16_t> CInt(std::string_view text) {
  // nullopt means either that the text is not a number or that the rounded value does not fit.
  auto v = CDbl(text);
  return v ? CInt(*v) : std::nullopt;
}

std::optional<std::int32_t> CLng(std::string_view text) {
  auto v = CDbl(text);
  return v ? CLng(*v) : std::nullopt;
}

// Uses the lax reading, so a text may be numeric here and still be left alone by Format, which
// groups strictly.
bool IsNumeric(std::string_view text) { return CDbl(text).has_value(); }

// ---------------------------------------------------------------- number formats

namespace {

// A decimal number as digit strings: integer digits (no leading zeros, "" for zero) and
// fraction digits.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string frac;
};

// Works from the printed digits, not the binary value, so 1.005, stored slightly below that, still
// rounds to 1.01 at two decimals. Infinities and NaN give an empty Decimal, which counts as zero.
Decimal FromDouble(double v) {
  Decimal d;
  if (!std::isfinite(v)) return d;
  d.negative = std::signbit(v) && v != 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // 15 significant digits, as VB
  std::string s(buf);
  std::size_t e = s.find('e');
  std::string mant = s.substr(0, 1) + s.substr(2, e - 2);
  int exp = std::atoi(s.c_str() + e + 1);
  int point = exp + 1;  // digits before the decimal point
  // The exponent places the point among the 15 digits: 1234.5 has exponent 3, so four digits go to
  // whole. For 0.05 point is -1, and one zero goes before the digits in frac.
  if (point <= 0) {
    d.frac = std::string(static_cast<std::size_t>(-point), '0') + mant;
  } else if (static_cast<std::size_t>(point) >= mant.size()) {
    d.whole = mant + std::string(point - mant.size(), '0');
  } else {
    d.whole = mant.substr(0, point);
    d.frac = mant.substr(point);
  }
  std::size_t nz = d.whole.find_first_not_of('0');
  d.whole = nz == std::string::npos ? std::string() : d.whole.substr(nz);
  return d;
}

Decimal FromTicks(std::int64_t ticks) {
  Decimal d;
  d.negative = ticks < 0;
  // Negating as unsigned also holds for the lowest 64-bit value, which has no positive
  // counterpart.
  unsigned long long u = ticks < 0 ? 0ull - static_cast<unsigned long long>(ticks)
                                   : static_cast<unsigned long long>(ticks);
  unsigned long long whole = u / 10000, frac = u % 10000;
  if (whole) d.whole = std::to_string(whole);
  char buf[8];
  // The zeros on the left matter: 5 ticks are 0.0005, so frac must be "0005".
  std::snprintf(buf, sizeof buf, "%04llu", frac);
  d.frac = buf;
  return d;
}

Decimal FromInteger(std::int64_t v) {
  Decimal d;
  d.negative = v < 0;
  unsigned long long u =
      v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (u) d.whole = std::to_string(u);
  return d;
}

// Rounds to n fraction digits, half away from zero.
void RoundTo(Decimal& d, std::size_t n) {
  if (d.frac.size() <= n) {
    d.frac.append(n - d.frac.size(), '0');
    return;
  }
  // Only the first dropped digit decides. The sign plays no part, which makes halves go away from
  // zero.
  bool up = d.frac[n] >= '5';
  d.frac.resize(n);
  if (!up) return;
  // Joined so that a carry can cross the decimal point: 9.996 to two digits is "999", becomes
  // "1000", and splits into "10" and "00".
  std::string all = d.whole + d.frac;
  int i = static_cast<int>(all.size()) - 1;
  while (i >= 0 && all[i] == '9') all[i--] = '0';
  if (i < 0) all.insert(all.begin(), '1');
  else ++all[i];
  d.whole = all.substr(0, all.size() - n);
  d.frac = all.substr(all.size() - n);
}

bool IsZero(const Decimal& d) {
  return d.whole.find_first_not_of('0') == std::string::npos &&
         d.frac.find_first_not_of('0') == std::string::npos;
}

// Splits the pattern into prefix, number body and suffix. With "#,##0.00", -1234.5 becomes whole
// "1234" and frac "50", and prints as "-1.234,50". In the pattern the point is the decimal mark
// and the comma asks for grouping; the output swaps them.
std::string ApplyPattern(Decimal d, std::string_view pattern) {
  std::size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) {
    return std::string(pattern);
  }
  std::size_t last = pattern.find_last_of("0#");
  // A pattern whose only mark is the point has no digit place, so the body is that point alone.
  if (last == std::string_view::npos || last < first) last = first;
  if (last + 1 < pattern.size() && pattern[last + 1] == '.') ++last;  // "##,##0." keeps its mark
  std::string_view prefix = pattern.substr(0, first);
  std::string_view body = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);

  std::size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  bool grouping = intPart.find(',') != std::string_view::npos;
  std::size_t z = intPart.find('0');
  // Every place from the first "0" on must be filled: "#,##0" needs one digit, "0,000" needs four.
  std::size_t intMin = 0;
  if (z != std::string_view::npos)
    for (std::size_t i = z; i < intPart.size(); ++i)
      if (intPart[i] == '0' || intPart[i] == '#') ++intMin;
  std::size_t fracMax = 0, fracMin = 0;
  for (char c : fracPart) {
    if (c == '0' || c == '#') ++fracMax;
    // The last "0" sets how many decimals must stay: "0.0#" allows two and keeps at least one.
    if (c == '0') fracMin = fracMax;
  }

  RoundTo(d, fracMax);
  std::string whole = d.whole;
  std::size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? std::string() : whole.substr(nz);
  if (whole.size() < intMin) whole.insert(0, intMin - whole.size(), '0');
  std::string frac = d.frac;
  while (frac.size() > fracMin && frac.back() == '0') frac.pop_back();

  std::string out;
  // Tested after rounding, so -0.004 under "0.00" prints "0,00" without a sign. The sign goes
  // before the prefix.
  if (d.negative && !IsZero(d)) out += '-';
  out += prefix;
  if (grouping) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      // Counts from the right: in "1234" the point falls before index 1, where three digits
      // remain.
      if (i > 0 && (whole.size() - i) % 3 == 0) out += '.';
      out += whole[i];
    }
  } else {
    out += whole;
  }
  // The comma depends on the pattern, not on the digits, so 5 under "0.#" prints "5,".
  if (dot != std::string_view::npos) {
    out += ',';
    out += frac;
  }
  out += suffix;
  return out;
}

}  // namespace

std::string Format(double v, std::string_view pattern) {
  if (pattern.empty()) return CStr(v);
  return ApplyPattern(FromDouble(v), pattern);
}
std::string Format(const Currency& v, std::string_view pattern) {
  if (pattern.empty()) return CStr(v);
  // Goes through the ticks and not a double, so all four decimals stay exact.
  return ApplyPattern(FromTicks(v.Ticks()), pattern);
}
std::string FormatInteger(std::int64_t v, std::string_view pattern) {
  if (pattern.empty()) return std::to_string(v);
  return ApplyPattern(FromInteger(v), pattern);
}

std::string Format(const Variant& v, std::string_view pattern) {
  switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return {};
    case VarType::Integer: return FormatInteger(*v.Get<std::int16_t>(), pattern);
    case VarType::Long: return FormatInteger(*v.Get<std::int32_t>(), pattern);
    case VarType::Double: return Format(*v.Get<double>(), pattern);
    case VarType::Currency: return Format(*v.Get<Currency>(), pattern);
    case VarType::Boolean:
      // True counts as -1, as in VB, so a numeric pattern sees -1 or 0.
      return pattern.empty() ? CStr(v).value_or("") : FormatInteger(*v.Get<bool>() ? -1 : 0, pattern);
    case VarType::Date:
      return pattern.empty() ? CStr(v).value_or("") : Format(*v.Get<Date>(), pattern);
    case VarType::String: {
      // A text that reads as a number under the Spanish settings is formatted as that number
      // (as VB does); "." must then separate whole groups of thousands, so that a text with a
      // decimal point ("1234.5") is never read as a different number. Other texts stay.
      const std::string& t = *v.Get<std::string>();
      auto number = pattern.empty() ? std::nullopt : ParseSpanish(t, true);
      return number ? Format(*number, pattern) : t;
    }
  }
  return {};
}

std::string CStr(double v) {
  if (std::isnan(v)) return "NaN";
  char buf[64];
  // Fifteen digits hide binary noise: 0.1 + 0.2 prints "0,3". From 1E+15 on, %g changes to the
  // exponent form.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s(buf);
  for (char& c : s) {
    if (c == '.') c = ',';
    else if (c == 'e') c = 'E';
  }
  return s;
}

std::string CStr(const Currency& v) {
  Decimal d = FromTicks(v.Ticks());
  while (!d.frac.empty() && d.frac.back() == '0') d.frac.pop_back();
  std::string out = d.negative ? "-" : "";
  // whole is empty below one unit, so the "0" is put back: -5000 ticks print "-0,5".
  out += d.whole.empty() ? "0" : d.whole;
  if (!d.frac.empty()) out += "," + d.frac;
  return out;
}

// ---------------------------------------------------------------- date formats

std::string MonthName(int month) {
  static const char* const kNames[12] = {"enero", "febrero", "marzo",      "abril",
                                         "mayo",  "junio",   "julio",      "agosto",
                                         "septiembre", "octubre", "noviembre", "diciembre"};
  // A month out of range gives an empty text.
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string();
}

static std::string Two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string Format(const Date& d, std::string_view p) {
  std::string out;
  // Literal characters do not clear this, so the colon in "hh:mm" leaves it set for the "mm".
  bool afterHour = false;  // "m" right after an hour means minutes
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  std::size_t i = 0;
  while (i < p.size()) {
    char c = lower(p[i]);
    if (p[i] == '\\' && i + 1 < p.size()) {
      out += p[i + 1];
      i += 2;
      continue;
    }
    if (p[i] == '"') {
      std::size_t e = p.find('"', i + 1);
      // An unclosed quote takes the rest of the pattern; i then passes the end and the loop stops.
      if (e == std::string_view::npos) e = p.size();
      out += p.substr(i + 1, e - i - 1);
      i = e + 1;
      continue;
    }
    if (c != 'd' && c != 'm' && c != 'y' && c != 'h' && c != 'n' && c != 's') {
      out += p[i++];
      continue;
    }
    std::size_t n = 1;
    while (i + n < p.size() && lower(p[i + n]) == c) ++n;
    // "m" just before seconds means minutes too ("mm:ss").
    bool beforeSecond = false;
    if (c == 'm') {
      std::size_t j = i + n;
      while (j < p.size() && (p[j] == ':' || p[j] == ' ')) ++j;
      beforeSecond = j < p.size() && lower(p[j]) == 's';
    }
    switch (c) {
      case 'd': out += n == 1 ? std::to_string(d.day) : Two(d.day); break;
      // One or two letters print the last two digits, so 2005 gives "05"; longer runs print the
      // full year.
      case 'y': out += n <= 2 ? Two(d.year % 100) : std::to_string(d.year); break;
      case 'h': out += n == 1 ? std::to_string(d.hour) : Two(d.hour); break;
      case 'n': out += n == 1 ? std::to_string(d.minute) : Two(d.minute); break;
      case 's': out += n == 1 ? std::to_string(d.second) : Two(d.second); break;
      case 'm':
        // Only one or two letters can mean minutes; "mmm" and longer are always the month. Cutting
        // the name to three bytes splits no character, as the month names are plain ASCII.
        if ((afterHour || beforeSecond) && n <= 2) out += n == 1 ? std::to_string(d.minute) : Two(d.minute);
        else if (n >= 4) out += MonthName(d.month);
        else if (n == 3) out += MonthName(d.month).substr(0, 3);
        else out += n == 1 ? std::to_string(d.month) : Two(d.month);
        break;
    }
    // Any other field clears it, so in "hh:mm dd/mm" the first "mm" is minutes and the second the
    // month.
    afterHour = c == 'h';
    i += n;
  }
  return out;
}

}  // namespace relva::sys
