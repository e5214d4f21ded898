#include "relva/system/collate.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "relva/system/vbstring.h"

using namespace relva::sys;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return CompareSpanish(a, b) < 0; });
  return v;
}

// Every character of Windows-1252 (controls aside), as UTF-8.
std::vector<std::string> Windows1252() {
  static const char32_t k80[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                   0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                   0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  std::vector<std::string> out;
  for (char32_t c = 0x20; c < 0x100; ++c) {
    char32_t cp = c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
    if (cp == 0 || cp == 0x7F) continue;
    std::string s;
    utf8::Append(s, cp);
    out.push_back(s);
  }
  return out;
}

}  // namespace

// Each list is in the order the rules give; sorting any shuffle of it gives it back.
TEST(CompareSpanish, SortsTheSpanishWay) {
  const std::vector<std::vector<std::string>> lists = {
      // Accented capitals no longer sort after Z.
      {"ÁLVAREZ", "ÉCIJA", "ÍÑIGO", "ÓRDENES", "ÚBEDA", "ZUBIRI"},
      // Ñ is a letter of its own, after N and before O.
      {"CANO", "CANTERO", "CAÑA", "CAÑO", "CAOBA"},
      {"NUEVO", "NÚÑEZ", "NUÑO", "ÑANDÚ", "OCAÑA"},
      // An accent counts only where the letters agree: no accent first.
      {"PEREZ", "pérez", "PERFIL"},
      {"alba", "Álvarez", "ALVARO"},
      {"CARDENAS", "CÁRDENAS", "CARDONA"},
      {"GÜELL", "GUERRA"},
      {"FRANCIA", "FRANÇOIS", "FRANCOS"},
      // Blanks and punctuation before letters, digits before letters.
      {"DE LA FUENTE", "DEL RÍO", "DELGADO"},
      {"GARCÍA LÓPEZ", "GARCÍA-LÓPEZ", "GARCÍAS"},
      {"10 A", "2 B", "A 1"},
      // Æ, Œ, ß as two letters.
      {"AD", "ÆGIR", "AF"},
      {"ŒUVRE", "OFICINA"},
      {"STRASSE", "STRAßE", "STRASSER"},
      // A text sorts before every longer one that starts with it.
      {"", "A", "AA", "AÑ"},
  };
  for (const auto& want : lists) {
    std::vector<std::string> shuffled(want.rbegin(), want.rend());
    EXPECT_EQ(Sorted(shuffled), want);
    std::mt19937 rng(7);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    EXPECT_EQ(Sorted(shuffled), want);
  }
}

TEST(CompareSpanish, EqualIgnoringCaseButNeverIgnoringAccents) {
  struct Case {
    const char *a, *b;
    bool equal;
  } cases[] = {
      {"GARCÍA", "garcía", true},   {"García", "GARCÍA", true},   {"GARCIA", "GARCÍA", false},
      {"MUÑOZ", "muñoz", true},     {"MUNOZ", "MUÑOZ", false},    {"ÇA", "ça", true},
      {"ŸVES", "ÿves", true},       {"ŠOLA", "šola", true},       {"ŒIL", "œil", true},
      {"ŽELE", "žele", true},       {"ÆON", "æon", true},         {"ÞORN", "þorn", true},
      {"STRASSE", "STRAßE", false}, {"AE", "Æ", false},           {"ª", "A", false},
      {"º", "o", false},            {"A ", "A", false},           {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareSpanish(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(CompareSpanish(c.b, c.a) == 0, c.equal) << c.b << " / " << c.a;
  }
}

// The collation's equality is the one keyed collections use (EqualsNoCase), over every pair of
// Windows-1252 characters and over broken UTF-8; and the order is antisymmetric.
TEST(CompareSpanish, EqualityIsCaseFoldingAndTheOrderIsConsistent) {
  std::vector<std::string> chars = Windows1252();
  ASSERT_EQ(chars.size(), 218u);
  for (const std::string& a : chars)
    for (const std::string& b : chars) {
      ASSERT_EQ(CompareSpanish(a, b) == 0, EqualsNoCase(a, b)) << a << " / " << b;
      ASSERT_EQ(Sign(CompareSpanish(a, b)), -Sign(CompareSpanish(b, a))) << a << " / " << b;
    }
  // Broken bytes compare by value, after every character, and equal only themselves.
  const std::string broken1("A\xC3", 2), broken2("A\xFF", 2), broken3("a\xFF", 2);
  EXPECT_LT(CompareSpanish("AZ", broken1), 0);
  EXPECT_LT(CompareSpanish("A€", broken1), 0);
  EXPECT_LT(CompareSpanish(broken1, broken2), 0);
  EXPECT_EQ(CompareSpanish(broken2, broken3), 0);
  EXPECT_LT(CompareSpanish("AZ", "AΩ"), 0);  // outside Windows-1252: after the letters
}

// An independent model: ICU's Spanish collation with case ignored (Qt's QCollator), which keeps
// accents and orders the alphabet as the rules say. Over random names made of Windows-1252's
// letters, blanks, digits and common punctuation, both give the same order and the same
// equalities. (Left out: ª, º, ™, superscript digits and the no-break space, which ICU holds
// equal to a, o, "tm", digits and the blank, and ½ ¼ ¾ …, which it reads as several characters.)
TEST(CompareSpanish, AgreesWithTheUnicodeCollationOfSpanish) {
  QCollator icu(QLocale(QLocale::Spanish, QLocale::Spain));
  icu.setCaseSensitivity(Qt::CaseInsensitive);
  if (!(icu.compare(QStringLiteral("n"), QStringLiteral("ñ")) < 0 &&
        icu.compare(QStringLiteral("ñ"), QStringLiteral("o")) < 0 &&
        icu.compare(QStringLiteral("GARCÍA"), QStringLiteral("garcía")) == 0))
    GTEST_SKIP() << "Qt here collates without ICU's Spanish rules";
  // Every letter of Windows-1252 but ª and º, in both cases where it has two.
  const std::string letters =
      "AÁÀÂÄÃÅÆBCÇDÐEÉÈÊËFƒGHIÍÌÎÏJKLMNÑOÓÒÔÖÕØŒPQRSŠßTUÚÙÛÜVWXYÝŸZŽÞµ"
      "aáàâäãåæbcçdðeéèêëfghiíìîïjklmnñoóòôöõøœpqrsštuúùûüvwxyýÿzžþ";
  std::vector<std::string> alphabet;
  for (std::size_t i = 0; i < letters.size();) {
    std::size_t start = i;
    utf8::Next(letters, i);
    alphabet.push_back(letters.substr(start, i - start));
  }
  for (const char* c : {" ", "-", ".", ",", "'", "&", "/", "0", "1", "5", "9"}) alphabet.push_back(c);
  std::mt19937 rng(2005);
  auto name = [&] {
    std::string s;
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) s += alphabet[rng() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 100000; ++round) {
    std::string a = name(), b = name();
    if (rng() % 3 == 0) b = a.substr(0, a.size() / 2) + b;  // a shared beginning
    if (rng() % 4 == 0) b = rng() % 2 ? UCase(a) : LCase(a);
    int ours = Sign(CompareSpanish(a, b));
    int theirs = Sign(icu.compare(QString::fromStdString(a), QString::fromStdString(b)));
    ASSERT_EQ(ours, theirs) << "\"" << a << "\" / \"" << b << "\"";
  }
}

TEST(LikeSpanish, MatchesCharacterByCharacterWithTheSameEquality) {
  struct Case {
    const char *text, *pattern;
    char32_t escape;
    bool match;
  } cases[] = {
      {"MUÑOZ", "muñoz", kNoEscape, true},
      {"MUÑOZ GARCÍA", "%muñoz%", kNoEscape, true},
      {"MUNOZ", "%muñoz%", kNoEscape, false},  // accents count
      {"MUÑOZ", "%munoz%", kNoEscape, false},
      {"Ibáñez", "IBÁÑEZ", kNoEscape, true},
      {"ÑANDÚ", "_ANDÚ", kNoEscape, true},  // "_" is one character, however many bytes
      {"ÑANDÚ", "__ANDÚ", kNoEscape, false},
      {"ÑANDÚ", "%", kNoEscape, true},
      {"", "%", kNoEscape, true},
      {"", "_", kNoEscape, false},
      {"ABC", "", kNoEscape, false},
      {"ABC", "A%C", kNoEscape, true},
      {"ABCBC", "%BC", kNoEscape, true},
      {"ABCBD", "%BC", kNoEscape, false},
      {"AXBXC", "A%B%C", kNoEscape, true},
      {"AXBXD", "A%B%C", kNoEscape, false},
      {"100%", "100\\%", U'\\', true},
      {"1000", "100\\%", U'\\', false},
      {"A_B", "A!_B", U'!', true},
      {"AXB", "A!_B", U'!', false},
      {"AñB", "AññB", U'ñ', true},  // the escape character escaping itself
      {"AÑB", "AññB", U'ñ', true},  // and what it escapes still ignores case
      {"ABC", "ABC\\", U'\\', false},  // a trailing escape matches nothing
      {"STRAßE", "%ss%", kNoEscape, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LikeSpanish(c.text, c.pattern, c.escape), c.match) << c.text << " LIKE " << c.pattern;
}
