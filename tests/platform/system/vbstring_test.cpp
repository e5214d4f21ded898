/*
 * Pins down text, number and date functions that follow Visual Basic rules, largely under Spanish
 * settings, where the comma is the decimal mark and the dot groups thousands. Most tests walk a
 * table of inputs and expected outputs and print the failing input, so a new case is one more row.
 * Conversions that can fail give an optional, empty for unreadable or overflowing input. One test
 * runs on random texts instead, with FoldCase as its yardstick.
 */
#include "relva/system/vbstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "relva/system/variant.h"

using namespace relva::sys;

TEST(VbString, TrimRemovesOnlyBlanks) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("\ta\r\n"), "\ta\r\n");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(VbString, CaseOverWindows1252Letters) {
  EXPECT_EQ(UCase("ñandú ÿ š œ ž ß µ straße €"), "ÑANDÚ Ÿ Š Œ Ž ß µ STRAßE €");
  // × is U+00D7, amid the capitals: adding 32, as for the letters around it, would turn it into ÷.
  EXPECT_EQ(LCase("ÑANDÚ Ÿ Š Œ Ž ÀÉÎÕÜ ×"), "ñandú ÿ š œ ž àéîõü ×");
  EXPECT_EQ(UCase("ǆ Ω"), "ǆ Ω");  // letters outside Windows-1252 stay
  EXPECT_TRUE(EqualsNoCase("Año", "AÑO"));
  EXPECT_FALSE(EqualsNoCase("Año", "ANO"));
  // Invalid UTF-8 bytes pass through.
  EXPECT_EQ(UCase(std::string("a\xFF" "b")), std::string("A\xFF" "B"));
}

// The in-place comparison and hash agree with the folded texts on random mixes of ASCII,
// Windows-1252 letters of both cases, other characters and broken UTF-8.
TEST(VbString, InPlaceComparisonAndHashFollowTheFoldedForm) {
  // The signs around the ASCII letter ranges differ by 32 in pairs, as letters do, so folding
  // without a range check would make @ equal to the backquote. Broken pieces can also join into a
  // whole character: \xC3 followed by \x80 is À.
  const char* const parts[] = {"a", "A", "z", "Z", "@", "[", "`", "{", "_", "0", " ",
                               "ñ", "Ñ", "ú", "Ú", "š", "Š", "œ", "Œ", "ž", "Ž", "ÿ", "Ÿ",
                               "ß", "×", "÷", "µ", "€", "Ǆ", "ǆ", "\xC3", "\xFF", "\x80",
                               "\xE2\x82", "\xC0\x80"};
  const std::size_t count = sizeof parts / sizeof parts[0];
  std::mt19937 rng(11);
  auto text = [&](std::string base) {
    // Pieces after a common base in either case, so that many pairs share a long prefix.
    for (char& c : base)
      if (rng() % 2) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
    std::size_t n = rng() % 6;
    for (std::size_t i = 0; i < n; ++i) base += parts[rng() % count];
    return base;
  };
  int equal = 0;
  for (int step = 0; step < 20000; ++step) {
    // On odd steps both texts share these 18 bytes apart from case, so a difference can only show
    // after them.
    std::string base = step % 2 ? "zona_ZETA@[`{_AZaz" : "";
    std::string a = text(base), b = text(base);
    if (step % 3 == 0) b = UCase(a);
    if (step % 5 == 0) b = LCase(a);
    bool same = FoldCase(a) == FoldCase(b);
    equal += same;
    ASSERT_EQ(EqualsNoCase(a, b), same) << a << " / " << b;
    ASSERT_EQ(EqualsNoCase(b, a), same) << a << " / " << b;
    ASSERT_EQ(FoldCaseHash(a), FoldCaseHash(FoldCase(a))) << a;
    if (same) {
      // Only this direction is a rule: texts that differ may still share a hash.
      ASSERT_EQ(FoldCaseHash(a), FoldCaseHash(b)) << a << " / " << b;
    }
  }
  // Seven steps in every 15 derive b from a, about 9,333 of the 20,000, and the others match only
  // by chance. The bounds make sure that both outcomes are well exercised.
  EXPECT_GT(equal, 5000);
  EXPECT_LT(equal, 15000);
}

TEST(VbString, PositionsCountCharacters) {
  // Seven bytes in UTF-8, but five characters.
  EXPECT_EQ(Len("Ñandú"), 5u);
  EXPECT_EQ(Left("Ñandú", 2), "Ña");
  EXPECT_EQ(Right("Ñandú", 2), "dú");
  EXPECT_EQ(Mid("Ñandú", 2, 3), "and");
  EXPECT_EQ(Mid("Ñandú", 4), "dú");
  EXPECT_EQ(Mid("abc", 5), "");
  EXPECT_EQ(Left("abc", 10), "abc");
  EXPECT_EQ(Right("abc", 10), "abc");
  EXPECT_EQ(Space(3), "   ");
}

TEST(VbString, ValReadsTheLeadingNumber) {
  // Val takes the dot as decimal mark whatever the settings, so "1,5" stops at the comma and gives
  // 1. Blanks between digits are skipped, and an exponent without digits is ignored. Four
  // hexadecimal digits are read as a signed 16-bit number, hence -1 for &HFFFF.
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"  12.5abc", 12.5}, {"1 2 3", 123},  {"-3e2", -300}, {"1,5", 1},     {"&HFF", 255},
      {"&HFFFF", -1},      {"&O17", 15},    {"", 0},        {"abc", 0},     {".5", 0.5},
      {"1D2", 100},        {"\t\n7", 7},    {"+4", 4},      {"1e", 1},      {"-", 0},
      {"0012", 12},        {"3.4.5", 3.4},
      // Whole numbers around the 15 digits a double holds exactly, blanks inside and around
      // the sign, and what ends a number.
      {"999999999999999", 999999999999999.0}, {"1234567890123456", 1234567890123456.0},
      {"12345678901234567890", 12345678901234567890.0}, {"0000000000000000000042", 42},
      {" - 12 ", -12},     {"+-1", 0},      {"12\r5", 12},  {"7-3", 7},     {"4 5e1", 450},
      {"-0012 .5", -12.5}, {"12&H1", 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
  // The table cannot show this, since -0 and 0 compare equal.
  EXPECT_TRUE(std::signbit(Val("-0")));
  EXPECT_FALSE(std::signbit(Val("0")));
}

TEST(VbString, CIntAndCLngRoundHalfToEvenAndDetectOverflow) {
  // The range is checked after rounding: 32767.5 goes to the even 32768, which no longer fits,
  // while -32768.5 goes to -32768, which does.
  struct {
    double in;
    std::optional<int> out;
  } ints[] = {
      {2.5, 2},        {3.5, 4},         {-2.5, -2},         {-3.5, -4},          {2.4999, 2},
      {32767.4, 32767}, {32767.5, std::nullopt}, {-32768.5, -32768}, {-32769, std::nullopt},
      {NAN, std::nullopt},
  };
  for (const auto& c : ints) {
    auto r = CInt(c.in);
    // Stops the test on a mismatch, so that c.out is sure to hold a value when it is read below.
    ASSERT_EQ(r.has_value(), c.out.has_value()) << c.in;
    if (r) {
      EXPECT_EQ(*r, *c.out) << c.in;
    }
  }
  EXPECT_EQ(CLng(2147483646.5), 2147483646);
  EXPECT_EQ(CLng(2147483647.5), std::nullopt);
  EXPECT_EQ(CLng(-2147483648.5), -2147483648);
  // One unit is 10,000 ticks, so this is 2.5 and the next 3.5.
  EXPECT_EQ(CInt(Currency::FromTicks(25000)), 2);
  EXPECT_EQ(CInt(Currency::FromTicks(35000)), 4);
  EXPECT_EQ(CLng(Currency::Max()), std::nullopt);
}

TEST(VbString, TextToNumberUnderSpanishSettings) {
  struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.234,5", 1234.5}, {" -0,25 ", -0.25}, {"12", 12},          {"1E3", 1000},
      {"1.234.567", 1234567}, {",5", 0.5},     {"+7", 7},           {"1,5e-1", 0.15},
      {"", std::nullopt},  {"abc", std::nullopt}, {"1.5", 15} /* groups are not checked, as VB does */, {"1,2,3", std::nullopt},
      {"12a", std::nullopt}, {"1E", std::nullopt}, {"-", std::nullopt}, {"1 000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDbl(c.text), c.value) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.value.has_value()) << c.text;
  }
  EXPECT_EQ(CLng("2,5"), 2);
  EXPECT_EQ(CLng("3,5"), 4);
  EXPECT_EQ(CInt("40.000"), std::nullopt);  // overflow
  EXPECT_EQ(CLng(std::string("1.234")), 1234);
  EXPECT_EQ(CLng("x"), std::nullopt);
}

TEST(VbString, FormatNumbersTheSpanishWay) {
  // Patterns use the comma for groups and the dot for decimals; the output swaps them. Halves go
  // away from zero, unlike in CInt: 2.5 gives 3. The double nearest 1.005 lies slightly below it,
  // yet 1,01 is expected, so rounding must follow the decimal digits. A result of only zeros loses
  // its minus sign.
  struct {
    double v;
    const char* pattern;
    const char* out;
  } cases[] = {
      {1234567, "###,###,###,##0", "1.234.567"},
      {0, "###,###,###,##0", "0"},
      {999, "###,###,###,##0", "999"},
      {-1234, "###,###,###,##0", "-1.234"},
      {123456789012.0, "###,###,###,##0", "123.456.789.012"},
      {1234.5, "0.00", "1234,50"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.125, "0.00", "0,13"},
      {1.005, "0.00", "1,01"},
      {0, "###", ""},
      {5, "000", "005"},
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {0.5, "#.##", ",5"},
      {-0.001, "0.00", "0,00"},
      {99.995, "0.00", "100,00"},
      {7, "0 €", "7 €"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.v, c.pattern), c.out) << c.v << " " << c.pattern;
  EXPECT_EQ(Format(1234567, "###,###,###,##0"), "1.234.567");
  // Nineteen digits, more than a double can carry, so Currency must not pass through one.
  EXPECT_EQ(Format(Currency::Max(), "#,##0.0000"), "922.337.203.685.477,5807");
  EXPECT_EQ(Format(Currency::Min(), "#,##0.00"), "-922.337.203.685.477,58");
  EXPECT_EQ(Format(Currency::FromTicks(12345), "0.0000"), "1,2345");
  EXPECT_EQ(Format(Currency::FromTicks(-1), "0.00"), "0,00");
  EXPECT_EQ(Format(1234.5, ""), "1234,5");
  EXPECT_EQ(Format(Variant(Currency::FromTicks(12345000)), "#,##0.00"), "1.234,50");
  EXPECT_EQ(Format(Variant(std::int16_t{7}), "000"), "007");
  EXPECT_EQ(Format(Variant(Date{2005, 3, 7}), "dd/mm/yyyy"), "07/03/2005");
  EXPECT_EQ(Format(Variant(Null{}), "0"), "");
  EXPECT_EQ(Format(Variant("texto"), "0"), "texto");
  // Text is formatted only if it reads as a Spanish number, and here the place of the dot counts,
  // unlike in CDbl: 1.234 is a proper group, 1234.5 is not and comes back untouched.
  EXPECT_EQ(Format(Variant("1234,5"), "##,##0.00"), "1.234,50");
  EXPECT_EQ(Format(Variant("1.234"), "##,##0.00"), "1.234,00");
  EXPECT_EQ(Format(Variant("1234.5"), "##,##0.00"), "1234.5");  // not read as 12.345
  EXPECT_EQ(Format(Variant("12"), "##,##0."), "12,");            // VB keeps the mark
  EXPECT_EQ(Format(Variant("Importe"), "##,##0.00"), "Importe");
  EXPECT_EQ(CStr(12.5), "12,5");
  EXPECT_EQ(CStr(-3.0), "-3");
  EXPECT_EQ(CStr(Currency::FromTicks(12345000)), "1234,5");
  EXPECT_EQ(CStr(Currency::FromTicks(-5)), "-0,0005");
}

TEST(VbString, FormatDatesAndTimes) {
  // Month 3 and minute 5 differ, so a misread mm shows: it is the month in dd/mm/yyyy but the
  // minutes next to hours or seconds, and mm:ss gives 05:03.
  Date d{2005, 3, 7, 9, 5, 3};
  struct {
    const char* pattern;
    const char* out;
  } cases[] = {
      {"dd/mm/yyyy", "07/03/2005"}, {"HH:MM:SS", "09:05:03"}, {"hh:nn:ss", "09:05:03"},
      {"d/m/yy", "7/3/05"},         {"yyyymmdd", "20050307"}, {"YYYY-MM-DD", "2005-03-07"},
      {"DD-MM-YYYY", "07-03-2005"}, {"mm:ss", "05:03"},
      {"d \\d\\e mmmm \\d\\e yyyy", "7 de marzo de 2005"},
      {"dd \"de\" mmm", "07 de mar"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(d, c.pattern), c.out) << c.pattern;
}
