#include "relva/system/collate.h"

#include <array>
#include <cstdint>

#include "relva/system/vbstring.h"

namespace relva::sys {

namespace {

// A character's collation element: its place in the alphabet (or among the other characters),
// and its accent. Æ, Œ, ß and ™ give two elements.
struct Element {
  std::uint32_t primary = 0;
  std::uint8_t accent = 0;
  bool operator==(const Element&) const = default;
};
struct Weights {
  Element e[2];
  std::uint8_t n = 1;
};

// Accents in the order they sort, after none. Mark: ª, º and ™ beside their letters.
enum Accent : std::uint8_t {
  kNone, kMark, kAcute, kGrave, kCircumflex, kCaron, kRing, kDiaeresis, kTilde, kCedilla, kStroke, kEth,
  kLigature, kSharp
};

// Primary ranks: the characters that are not letters take ranks from 0 in their order; the
// letters start here; other characters and broken bytes come after.
constexpr std::uint32_t kLetters = 0x1000;
constexpr std::uint32_t kOutside = 0x200000;  // + code point
constexpr std::uint32_t kBroken = 0x400000;   // + byte

// Windows-1252's characters that are not letters, after the control characters, in order.
constexpr std::string_view kOthers =
    "\u00AD \u00A0_-\u2013\u2014,;:!\u00A1?\u00BF.\u2026\u00B7'\u2018\u2019\u201A\u2039\u203A\"\u201C\u201D\u201E"
    "\u00AB\u00BB()[]{}\u00A7\u00B6@*/\\&#%\u2030\u2020\u2021\u2022`\u00B4\u02DC^\u00AF\u00A8\u00B8\u02C6\u00B0"
    "\u00A9\u00AE+\u00B1\u00F7\u00D7<=>\u00AC|\u00A6~\u00A4\u00A2$\u00A3\u00A5\u20AC"
    "01\u00B9\u00BD\u00BC2\u00B23\u00B3\u00BE456789";

// The letters: each base letter of the alphabet, in order, with its variants as upper- and
// lower-case pairs (one character where there is no pair) and their accents.
struct Variant {
  std::string_view chars;
  Accent accent;
};
struct Letter {
  std::string_view base;  // "Aa"
  std::array<Variant, 7> variants;
};
constexpr Letter kAlphabet[] = {
    {"Aa", {{{"Áá", kAcute}, {"Àà", kGrave}, {"Ââ", kCircumflex}, {"Åå", kRing}, {"Ää", kDiaeresis},
             {"Ãã", kTilde}, {"ª", kMark}}}},
    {"Bb", {}},
    {"Cc", {{{"Çç", kCedilla}}}},
    {"Dd", {{{"Ðð", kEth}}}},
    {"Ee", {{{"Éé", kAcute}, {"Èè", kGrave}, {"Êê", kCircumflex}, {"Ëë", kDiaeresis}}}},
    {"Ff", {}},
    {"ƒ", {}},
    {"Gg", {}},
    {"Hh", {}},
    {"Ii", {{{"Íí", kAcute}, {"Ìì", kGrave}, {"Îî", kCircumflex}, {"Ïï", kDiaeresis}}}},
    {"Jj", {}},
    {"Kk", {}},
    {"Ll", {}},
    {"Mm", {}},
    {"Nn", {}},
    {"Ññ", {}},
    {"Oo", {{{"Óó", kAcute}, {"Òò", kGrave}, {"Ôô", kCircumflex}, {"Öö", kDiaeresis}, {"Õõ", kTilde},
             {"Øø", kStroke}, {"º", kMark}}}},
    {"Pp", {}},
    {"Qq", {}},
    {"Rr", {}},
    {"Ss", {{{"Šš", kCaron}}}},
    {"Tt", {}},
    {"Uu", {{{"Úú", kAcute}, {"Ùù", kGrave}, {"Ûû", kCircumflex}, {"Üü", kDiaeresis}}}},
    {"Vv", {}},
    {"Ww", {}},
    {"Xx", {}},
    {"Yy", {{{"Ýý", kAcute}, {"Ÿÿ", kDiaeresis}}}},
    {"Zz", {{{"Žž", kCaron}}}},
    {"Þþ", {}},
    {"µ", {}},
};

std::uint32_t LetterRank(char base) {
  for (std::size_t k = 0; k < std::size(kAlphabet); ++k)
    if (kAlphabet[k].base[0] == base) return kLetters + static_cast<std::uint32_t>(k);
  return 0;
}

class Table {
 public:
  Table() {
    for (char32_t c = 0; c < kLow; ++c) low_[c] = {{{kOutside + c, kNone}}, 1};
    std::uint32_t rank = 0;
    for (char32_t c = 0; c < 0x20; ++c) Set(c, {{{rank++, kNone}}, 1});
    Set(0x7F, {{{rank++, kNone}}, 1});
    for (std::size_t i = 0; i < kOthers.size();) Set(utf8::Next(kOthers, i), {{{rank++, kNone}}, 1});
    for (std::size_t k = 0; k < std::size(kAlphabet); ++k) {
      Element base{kLetters + static_cast<std::uint32_t>(k), kNone};
      SetAll(kAlphabet[k].base, {{base}, 1});
      for (const Variant& v : kAlphabet[k].variants)
        if (!v.chars.empty()) SetAll(v.chars, {{{base.primary, v.accent}}, 1});
    }
    auto two = [](char a, char b, Accent accent) {
      return Weights{{{LetterRank(a), accent}, {LetterRank(b), accent}}, 2};
    };
    SetAll("Ææ", two('A', 'E', kLigature));
    SetAll("Œœ", two('O', 'E', kLigature));
    SetAll("ß", two('S', 'S', kSharp));
    SetAll("™", two('T', 'M', kMark));
  }

  const Weights& Ascii(unsigned char c) const { return low_[c]; }
  Weights Of(char32_t c) const {
    if (c < kLow) return low_[c];
    for (const auto& [cp, w] : high_)
      if (cp == c) return w;
    return {{{kOutside + c, kNone}}, 1};
  }

 private:
  static constexpr char32_t kLow = 0x180;
  void Set(char32_t c, const Weights& w) {
    if (c < kLow) {
      low_[c] = w;
      return;
    }
    for (auto& [cp, old] : high_)
      if (cp == c) {
        old = w;
        return;
      }
    if (highCount_ < high_.size()) high_[highCount_++] = {c, w};
  }
  void SetAll(std::string_view chars, const Weights& w) {
    for (std::size_t i = 0; i < chars.size();) Set(utf8::Next(chars, i), w);
  }
  std::array<Weights, kLow> low_{};
  // Windows-1252's characters above U+017F: punctuation, €, ™, ƒ, ˆ, ˜.
  std::array<std::pair<char32_t, Weights>, 24> high_{};
  std::size_t highCount_ = 0;
};

const Table& Tab() {
  static const Table t;
  return t;
}

// The primary rank of each ASCII character.
const std::array<std::uint32_t, 0x80>& RangosAscii() {
  static const std::array<std::uint32_t, 0x80> r = [] {
    std::array<std::uint32_t, 0x80> v{};
    for (unsigned c = 0; c < 0x80; ++c) v[c] = Tab().Ascii(static_cast<unsigned char>(c)).e[0].primary;
    return v;
  }();
  return r;
}

// The weights of the character at s[i]; advances i past it.
inline Weights Read(const Table& t, std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return t.Ascii(c);
  }
  std::size_t start = i;
  char32_t cp = utf8::Next(s, i);
  if (cp == utf8::kInvalid) return {{{kBroken + static_cast<unsigned char>(s[start]), kNone}}, 1};
  return t.Of(cp);
}

// The elements of a text one at a time.
class Elements {
 public:
  Elements(const Table& t, std::string_view s, std::size_t from) : t_(t), s_(s), i_(from) {}
  bool Next(Element& e) {
    if (pending_) {
      e = second_;
      pending_ = false;
      return true;
    }
    if (i_ >= s_.size()) return false;
    Weights w = Read(t_, s_, i_);
    e = w.e[0];
    if (w.n == 2) {
      second_ = w.e[1];
      pending_ = true;
    }
    return true;
  }

 private:
  const Table& t_;
  std::string_view s_;
  std::size_t i_;
  Element second_;
  bool pending_ = false;
};

// A character's identity under the collation's equality.
inline std::uint64_t Key(const Weights& w) {
  auto one = [](const Element& e) { return (static_cast<std::uint64_t>(e.primary) << 8) | e.accent; };
  return w.n == 2 ? (one(w.e[0]) << 32) | one(w.e[1]) : one(w.e[0]);
}

}  // namespace

int CompareSpanish(std::string_view a, std::string_view b) noexcept {
  // A common run of ASCII bytes compares equal and ends on a character boundary.
  std::size_t i = 0;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  while (i < n && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
  // ASCII characters are one element each and carry no accent: compared by their ranks alone
  // until a text ends or a character beyond ASCII comes.
  const std::array<std::uint32_t, 0x80>& kRangosAscii = RangosAscii();
  for (; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if ((ca | cb) >= 0x80) break;
    const std::uint32_t pa = kRangosAscii[ca], pb = kRangosAscii[cb];
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  if (i == a.size()) return i == b.size() ? 0 : -1;
  if (i == b.size()) return 1;
  const Table& t = Tab();
  // Two ASCII characters there (one element each) of different places decide at once, as the
  // first elements that differ do below.
  if (i < n && static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[i]) < 0x80) {
    const std::uint32_t pa = t.Ascii(static_cast<unsigned char>(a[i])).e[0].primary;
    const std::uint32_t pb = t.Ascii(static_cast<unsigned char>(b[i])).e[0].primary;
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  Elements x(t, a, i), y(t, b, i);
  int accent = 0;
  for (;;) {
    Element ea, eb;
    bool ha = x.Next(ea), hb = y.Next(eb);
    if (!ha || !hb) return ha ? 1 : hb ? -1 : accent;
    if (ea.primary != eb.primary) return ea.primary < eb.primary ? -1 : 1;
    if (accent == 0 && ea.accent != eb.accent) accent = ea.accent < eb.accent ? -1 : 1;
  }
}

bool LikeSpanish(std::string_view text, std::string_view pattern, char32_t escape) noexcept {
  const Table& t = Tab();
  // Code points, a broken byte standing for itself.
  auto code = [](std::string_view s, std::size_t& i) -> char32_t {
    std::size_t start = i;
    char32_t c = utf8::Next(s, i);
    return c == utf8::kInvalid ? kBroken + static_cast<unsigned char>(s[start]) : c;
  };
  auto key = [&](char32_t c) { return c >= kBroken ? Key({{{c, kNone}}, 1}) : Key(t.Of(c)); };
  // Where the pattern goes on after its last "%", and where in the text that "%"'s run ends.
  std::size_t starP = std::string_view::npos, starT = 0;
  std::size_t ti = 0, pi = 0;
  while (ti < text.size()) {
    if (pi < pattern.size()) {
      std::size_t p = pi;
      char32_t pc = code(pattern, p);
      if (pc == '%') {
        starP = pi = p;
        starT = ti;
        continue;
      }
      std::size_t q = ti;
      char32_t tc = code(text, q);
      if (pc == '_') {
        ti = q;
        pi = p;
        continue;
      }
      if (pc == escape) {
        if (p >= pattern.size()) return false;
        pc = code(pattern, p);
      }
      if (key(tc) == key(pc)) {
        ti = q;
        pi = p;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    code(text, starT);  // the last "%" takes one character more
    ti = starT;
    pi = starP;
  }
  while (pi < pattern.size() && pattern[pi] == '%') ++pi;
  return pi == pattern.size();
}

}  // namespace relva::sys
