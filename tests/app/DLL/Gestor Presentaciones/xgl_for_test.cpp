/*
 * Checks the conversions between database text, Currency values and screen text, and the string
 * helpers they are built from. Text is normalised, split into sign, whole part and decimals,
 * rounded by currency code into a Currency, and then written back with a point for the database or
 * with grouping dots and a comma for the screen. Fixed tables pin the edge cases, and a randomised
 * test holds the direct conversions to the result of their separate steps.
 */
#include "kelt_filing/xgl_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "relva/forms/msgbox.h"

using namespace kelt_filing;
using relva::sys::Currency;

namespace {
// Parse's result is dereferenced unchecked, so pass only literals that parse.
Currency Cur(const char* text) { return *Currency::Parse(text); }
}  // namespace

TEST(XglFor, DatabaseTextToValueRoundsByCurrencyCode) {
  struct C { const char* text; const char* code; const char* expected; };
  // Halves round away from zero: "-0,5" with "P" gives -1 and "-0.005" with "E" gives -0.01. A
  // code other than "E", such as "X", rounds to whole units like "P". Text without digits counts
  // as zero.
  const C cases[] = {
      {"1234.567", "E", "1234.57"}, {"1234.567", "P", "1235"}, {"1234.567", "X", "1235"},
      {"-0,5", "P", "-1"},          {"", "E", "0"},            {"abc", "E", "0"},
      {"0.005", "E", "0.01"},       {"-0.005", "E", "-0.01"},  {"0.0049", "E", "0"},
      {"1.999", "E", "2"},          {"12", "E", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(curBAS_VAL(c.text, c.code), Cur(c.expected)) << c.text << " " << c.code;
}

TEST(XglFor, NormalisesDatabaseText) {
  struct C { const char* in; const char* out; };
  // In "1.234,50" the comma comes last, so the point is dropped as grouping and the trailing zero
  // goes, giving 1234.5. In "1.234" the point itself is last and therefore marks decimals, not
  // thousands. A leading sign is not taken for a separator, and "- 5" still gives -5.
  const C cases[] = {
      {"1.234,50", "1234.5"}, {"-0012,3400", "-12.34"}, {"+7", "7"},   {"0,00", "0"},
      {"12,", "12"},          {"1.234", "1.234"},       {"", "0"},     {"  -  ", "0"},
      {"- 5", "-5"},          {"abc", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(strFormalizarValorBaseDatos(c.in), c.out) << c.in;
}

TEST(XglFor, ValueToDatabaseAndScreen) {
  EXPECT_EQ(strCurrencyVAL_BAS(Cur("1234.5678"), "E"), "1234.57");
  EXPECT_EQ(strCurrencyVAL_BAS(Cur("1234.5678"), "P"), "1235");
  EXPECT_EQ(strCurrencyVAL_BAS(Cur("0"), "E"), "0");
  // Rounding to zero also drops the minus sign.
  EXPECT_EQ(strCurrencyVAL_BAS(Cur("-0.001"), "E"), "0");

  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "E"), "1.234,50");
  // Rounding and display are separate choices. 1234.5 becomes 1235 for both "P" and "Z", but "Z"
  // still shows two decimals.
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "P"), "1.235");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "Z"), "1.235,00");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("-1234567.891"), "E"), "-1.234.567,89");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("0"), "E"), "");
  // The largest value, 922337203685477.5807, must round and group without overflowing.
  EXPECT_EQ(strCurrencyVAL_PAN(Currency::Max(), "E"), "922.337.203.685.477,58");

  EXPECT_EQ(strCurrencyBAS_PAN("0.004", "E"), "");
  EXPECT_EQ(strCurrencyBAS_PAN("1234567.5", "E"), "1.234.567,50");
}

// Database texts as the list shows them, worked out by the rules: the last character that is not
// a digit separates the decimals, "E" keeps two decimals rounded half up on the magnitude and any
// other code whole units, "P" shows no decimals and every other code two, zero shows as "".
// Amounts of up to 14 integer digits and longer ones, and texts of other forms, alike.
TEST(XglFor, DatabaseTextToScreenByTheRules) {
  struct C { const char* text; const char* code; const char* expected; };
  // Carries are the delicate part: 0.995 rounds into the units, 999999.995 gains a digit and a new
  // group, and 99999999999999.995 grows from 14 to 15 integer digits. In "1e5" the letter is the
  // last non-digit, so the text reads as 1 and 5 and shows 1,50. Amounts that round to zero show
  // as empty even when negative.
  const C cases[] = {
      {"1000.0", "E", "1.000,00"},
      {"150.15", "E", "150,15"},
      {"-0.005", "E", "-0,01"},
      {"0.995", "E", "1,00"},
      {"999999.995", "E", "1.000.000,00"},
      {"0.0049", "E", ""},
      {"-0.0", "E", ""},
      {"-5", "E", "-5,00"},
      {"007.50", "E", "7,50"},
      {"0.5", "P", "1"},
      {"-0.4", "P", ""},
      {"-1234.5", "P", "-1.235"},
      {"1234.5", "Z", "1.235,00"},
      {"0.3", "Z", ""},
      {"12345678901234.567", "E", "12.345.678.901.234,57"},
      {"99999999999999.995", "E", "100.000.000.000.000,00"},
      {"123456789012345.567", "E", "123.456.789.012.345,57"},
      {"1e5", "E", "1,50"},
      {"+7", "E", "7,00"},
      {" 12.5 ", "E", "12,50"},
      {"1.", "E", "1,00"},
      {".5", "E", "0,50"},
      {"", "E", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(strCurrencyBAS_PAN(c.text, c.code), c.expected) << c.text << " " << c.code;

  // The same boundaries starting from a Currency, which holds four decimals: 0.0499 rounds up to
  // 0,05, while 0.4999 in whole units falls to zero and shows nothing.
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("-0.005"), "E"), "-0,01");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("0.0499"), "E"), "0,05");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("99999999999999.9999"), "E"), "100.000.000.000.000,00");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("100000000000000"), "E"), "100.000.000.000.000,00");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("-0.5"), "P"), "-1");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("0.4999"), "P"), "");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("-999.9951"), "Z"), "-1.000,00");
}

// The conversions give what their steps give, one after another, for amounts of every size and
// texts of several forms.
TEST(XglFor, ConversionsAgreeWithTheirSteps) {
  // The fixed seed yields the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 rng(7);
  const char* codes[] = {"E", "P", "Z"};
  for (int i = 0; i < 20000; ++i) {
    const std::string code = codes[i % 3];
    // Ticks of 1 to 19 digits, either sign.
    std::int64_t limite = 1;
    // The loop runs 0 to 18 times, so limite is at most 10^18 and fits a signed 64-bit integer.
    // With limite at 1 the remainder is 0, which brings zero amounts into the test.
    for (int d = static_cast<int>(rng() % 19); d > 0; --d) limite *= 10;
    std::int64_t t = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(limite));
    if (rng() % 2) t = -t;
    Currency v = Currency::FromTicks(t);
    std::string s, e, d;
    // The separator is a point because that is what strCurrencyVAL_BAS writes. It has already
    // rounded, so StrValorPantalla only has to lay out the digits.
    voidTrocearNumero(strCurrencyVAL_BAS(v, code), s, e, d, ".");
    ASSERT_EQ(strCurrencyVAL_PAN(v, code), StrValorPantalla(s, e, d, code == "P" ? 0 : 2, true)) << t << " " << code;

    // Texts: plain, with leading zeros, long decimals, a sign, a comma, blanks.
    // Up to 15 integer digits, within the currency range.
    const std::uint64_t enTexto = std::min<std::uint64_t>(static_cast<std::uint64_t>(limite), 900000000000000ULL);
    std::string texto = (rng() % 3 == 0 ? "-" : "") + std::string(rng() % 3, '0') + std::to_string(rng() % enTexto);
    // Three texts in four get decimals, one in eight of those with a comma. The substr keeps one
    // to five digits, so some texts have more decimals than a Currency can hold.
    if (rng() % 4) {
      texto += rng() % 8 ? "." : ",";
      texto += std::to_string(rng() % 100000).substr(0, 1 + rng() % 5);
    }
    if (rng() % 10 == 0) texto = " " + texto;
    // The slow path normalises, splits, then builds the value with rounding; curBAS_VAL must reach
    // the same amount directly.
    std::string formal = strFormalizarValorBaseDatos(texto);
    voidTrocearNumero(formal, s, e, d, ".");
    ASSERT_EQ(curBAS_VAL(texto, code), curCrearCurrency(s, e, d, code)) << texto << " " << code;
  }
}

TEST(XglFor, Pieces) {
  std::string s, e, d;
  // Sign, whole part and decimals come back through the three reference arguments. The separator
  // passed in marks the decimals and the grouping dots vanish. Leading zeros are stripped, and a
  // missing part becomes "0", so no piece is left empty.
  voidTrocearNumero("1.234,56", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "+|1234|56");
  voidTrocearNumero("-007", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "-|7|0");
  voidTrocearNumero("", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "+|0|0");

  // Callers must therefore round beforehand. Short decimals are padded instead, as "5" to "50"
  // below, and zero gives an empty string even with a minus sign.
  EXPECT_EQ(StrValorPantalla("+", "1", "567", 2, true), "1,56");  // cut, not rounded
  EXPECT_EQ(StrValorPantalla("-", "0012", "5", 2, false), "-12,50");
  EXPECT_EQ(StrValorPantalla("-", "0", "0", 2, true), "");
  EXPECT_EQ(StrValorPantalla("-", "1234", "9", 0, true), "-1.234");
  EXPECT_EQ(StrValorPantalla("+", "", "", 0, true), "");

  EXPECT_EQ(strIncorporarSeparadoresDeMiles("123", "."), "123");
  // Groups are counted from the right, so "123456" gets no separator in front.
  EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
  EXPECT_EQ(strIncorporarSeparadoresDeMiles("123456", "."), "123.456");

  // The argument is only the digits after the decimal mark, and the result includes a units digit
  // to hold a carry: "995" at two places becomes "1". Decimals are not padded, so "5" gives "0,5".
  EXPECT_EQ(strRedondearDecimales("567", 2), "0,57");
  EXPECT_EQ(strRedondearDecimales("995", 2), "1");
  EXPECT_EQ(strRedondearDecimales("5", 2), "0,5");
  EXPECT_EQ(strRedondearDecimales("4999", 0), "0");
  EXPECT_EQ(strRedondearDecimales("5", 0), "1");

  EXPECT_EQ(lngPotencia(10, 3), 1000);
  EXPECT_EQ(lngPotencia(10, 0), 1);
  // A negative exponent gives 0, as the result is a whole number.
  EXPECT_EQ(lngPotencia(10, -1), 0);
  EXPECT_EQ(strCeroSiVacio("  "), "0");
  // One zero is kept when there is nothing else.
  EXPECT_EQ(strEliminarCerosIzquierda("000"), "0");
  EXPECT_EQ(strEliminarCerosDerecha("1200"), "12");
}

TEST(XglFor, OverflowIsReportedAndCountsAsZero) {
  relva::forms::ScriptedResponder boxes;
  // The whole part exceeds the Currency range, so it counts as zero while the decimals survive:
  // the result is 0.5, with one box to report it.
  EXPECT_EQ(curBAS_VAL("99999999999999999999.5", "E"), Cur("0.5"));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Funciones generales de conversión de formatos:curCrearCurrency");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);
}
