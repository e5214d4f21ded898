/*
 * Checks the conversions between typed values, the text a screen shows and the text a database
 * returns, largely with tables of inputs and expected results. Rounding, grouping, splitting,
 * dates and times are tested on their own, and so are the dispatchers strMEM_PAN and varPAN_MEM,
 * which pick a conversion by type. The round-trip tests at the end feed the output of one
 * dispatcher into the other over a shared table of formats. Conversions report trouble in message
 * boxes, so many tests hold a ScriptedResponder and check what it recorded.
 */
#include "kelt_screens/func_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;
using relva::forms::ScriptedResponder;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

// Dereferences the parse result without testing it, so the text has to be a valid amount with a
// decimal point and no grouping, such as "1234.5".
Currency C(const char* text) { return *Currency::Parse(text); }

std::string Txt(Currency c) { return c.ToText(4); }

// Turns the recorded boxes into "[title|prompt]" pairs for failure messages, so an unexpected box
// is named in the output instead of just counted.
std::string Show(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// --------------------------------------------------------------------------- amounts to screen

TEST(CurrencyToScreen, RoundsHalfAwayFromZeroAndGroups) {
  struct Case {
    Currency amount;
    bool thousands;
    int decimals;
    bool showZero;
    const char* expected;
  };
  // Decimals are brought into 0..4 first, so 7 acts as 4 and -1 as 0. -1234.565 at two decimals
  // lies halfway and moves away from zero to -1234.57, then is grouped as "-1.234,57". An exact
  // zero without showZero gives an empty text, but 0.004 is not zero when tested and so appears as
  // "0,00", and -0.004 loses its sign on the way.
  const Case cases[] = {
      {C("1234.5"), true, 2, false, "1.234,50"},
      {C("1234.5"), false, 2, false, "1234,50"},
      {C("1234.5"), true, 0, false, "1.235"},
      {C("-1234.565"), true, 2, false, "-1.234,57"},
      {C("2.5"), false, 0, false, "3"},
      {C("-2.5"), false, 0, false, "-3"},
      {C("0.125"), false, 2, false, "0,13"},
      {C("-0.125"), false, 2, false, "-0,13"},
      {C("-1234.5678"), true, 4, false, "-1.234,5678"},
      {C("-1234.5678"), true, 3, false, "-1.234,568"},
      {C("1234567.8"), true, 1, false, "1.234.567,8"},
      {C("0"), true, 2, false, ""},
      {C("0"), true, 2, true, "0,00"},
      {C("0"), true, 0, true, "0"},
      // the zero test comes before rounding
      {C("0.004"), true, 2, false, "0,00"},
      {C("-0.004"), true, 2, false, "0,00"},
      // decimals outside 0..4
      {C("1.2345"), false, 7, false, "1,2345"},
      {C("1.5"), false, -1, false, "2"},
      // the ends of the currency range
      {Currency::Max(), true, 4, false, "922.337.203.685.477,5807"},
      {Currency::Max(), true, 2, false, "922.337.203.685.477,58"},
      {Currency::Min(), true, 4, false, "-922.337.203.685.477,5808"},
      {Currency::Min(), false, 2, false, "-922337203685477,58"},
      // rounding past the range is still shown as the rounded amount
      {Currency::Max(), true, 0, false, "922.337.203.685.478"},
      {Currency::Min(), true, 1, false, "-922.337.203.685.477,6"},
  };
  for (const Case& c : cases) {
    // A new responder per case keeps a box raised by one row from being counted against the next.
    ScriptedResponder r;
    EXPECT_EQ(ks::strCUR_PAN(c.amount, c.thousands, static_cast<std::int16_t>(c.decimals), c.showZero), c.expected)
        << Txt(c.amount) << " decimals " << c.decimals;
    EXPECT_TRUE(r.calls().empty()) << Show(r);
  }
}

TEST(CurrencyRounding, HalfAwayFromZeroWithinTheRange) {
  struct Case {
    const char* amount;
    int decimals;
    const char* expected;
  };
  // The result is an amount again, not a text, so zero stays zero here and there is no show-zero
  // choice. 9.9996 at three decimals carries through to 10.0000, and 0.0049 at two falls to zero
  // while 0.005 reaches 0.01.
  const Case cases[] = {
      {"1234.565", 2, "1234.5700"}, {"-1234.565", 2, "-1234.5700"}, {"2.5", 0, "3.0000"},
      {"-2.5", 0, "-3.0000"},       {"0.0049", 2, "0.0000"},        {"0.005", 2, "0.0100"},
      {"1.2345", 7, "1.2345"},      {"1.5", -1, "2.0000"},          {"0", 2, "0.0000"},
      {"9.9996", 3, "10.0000"},     {"-0.0001", 4, "-0.0001"},
  };
  for (const Case& c : cases) {
    ScriptedResponder r;
    Currency a = C(c.amount);
    EXPECT_EQ(Txt(ks::curRedondear(a, static_cast<std::int16_t>(c.decimals))), c.expected) << c.amount;
    EXPECT_TRUE(r.calls().empty());
  }
  ScriptedResponder r;
  // Both ends still fit at two decimals because .5807 and .5808 round to .58, which is nearer
  // zero. With no decimals the integer part would become 922337203685478, beyond the largest
  // amount.
  EXPECT_EQ(ks::curRedondear(Currency::Max(), 2), C("922337203685477.58"));
  EXPECT_EQ(ks::curRedondear(Currency::Min(), 2), C("-922337203685477.58"));
  EXPECT_TRUE(r.calls().empty());
  // The rounded amount cannot be held: the overflow is reported and the amount is 0.
  EXPECT_EQ(ks::curRedondear(Currency::Max(), 0), Currency());
  // ASSERT rather than EXPECT: with no recorded call, the indexing below would read past the end
  // of the list.
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].title, "Redondear");
  EXPECT_EQ(r.calls()[0].prompt, "Desbordamiento");
  EXPECT_EQ(r.calls()[0].buttons, relva::forms::vbInformation);
}

TEST(ThousandsSeparators, GroupFromTheRight) {
  // The sign and outer spaces are taken off before grouping and a minus is put back afterwards, so
  // "-123" does not gain a separator after its sign and "- 1234" closes up to "-1.234". A plus is
  // dropped, and a sign with no digits gives an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"+1234", "1.234"}, {"123", "123"},          {"", ""},     {"1234567", "1.234.567"},
      {"-1234", "-1.234"}, {"-", ""},              {" 12345 ", "12.345"}, {"1000", "1.000"},
      {"-123", "-123"},   {"- 1234", "-1.234"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ks::strPonerSeparadoresMiles(in), out) << in;
  EXPECT_EQ(ks::strSeparadorDecimal(), ",");
  EXPECT_EQ(ks::strSeparadorMiles(), ".");
}

TEST(NumberTexts, PointToCommaAndAllDigits) {
  // A point becomes a comma when it is the single one and the text has no comma yet. In
  // "1.234.567" and "1.234,5" the points can be thousands separators, so both come back unchanged.
  EXPECT_EQ(ks::strPuntoAComa("12.5"), "12,5");
  EXPECT_EQ(ks::strPuntoAComa("1.234.567"), "1.234.567");
  EXPECT_EQ(ks::strPuntoAComa("1.234,5"), "1.234,5");
  EXPECT_EQ(ks::strPuntoAComa("125"), "125");
  // An empty text passes since it holds no character that is not a digit; a caller that needs a
  // number has to test for emptiness as well.
  EXPECT_TRUE(ks::booTodoNumerico(""));
  EXPECT_TRUE(ks::booTodoNumerico("0123"));
  EXPECT_FALSE(ks::booTodoNumerico("12a"));
  EXPECT_FALSE(ks::booTodoNumerico("1 2"));
  EXPECT_FALSE(ks::booTodoNumerico("-1"));
}

TEST(NumberTexts, SplitIntoParts) {
  struct Case {
    const char* text;
    int max;
    const char *sign, *integer, *decimals;
  };
  // The first comma splits the text and later ones are dropped, so "1,2,3" gives 1 and 23. Points,
  // spaces and other characters disappear, a minus counts as a sign just at the front ("5-3"
  // becomes 53), and a missing part becomes "0". The maximum cuts the decimals without rounding,
  // 23456 to 2345, and a maximum of 0 means no cut.
  const Case cases[] = {
      {"-12,50", 4, "-", "12", "50"},   {"+,5", 4, "", "0", "5"},      {"", 4, "", "0", "0"},
      {"1,23456", 4, "", "1", "2345"}, {"1,23456", 0, "", "1", "23456"}, {"1.234,5", 4, "", "1234", "5"},
      {"1,2,3", 4, "", "1", "23"},     {" € 7 ", 4, "", "7", "0"},      {"5-3", 4, "", "53", "0"},
  };
  for (const Case& c : cases) {
    // Seeded with "x" so that a part the function failed to write would not pass for the empty
    // sign several rows expect.
    std::string s = "x", i = "x", d = "x";
    ks::voidSepararNumeroEnPartes(c.text, ",", s, i, d, static_cast<std::int16_t>(c.max));
    EXPECT_EQ(s, c.sign) << c.text;
    EXPECT_EQ(i, c.integer) << c.text;
    EXPECT_EQ(d, c.decimals) << c.text;
  }
}

TEST(NumberTexts, FormCurrency) {
  ScriptedResponder r;
  // The decimals are read by position, not as a number: "05" is five hundredths while "5" is five
  // tenths. Blank parts count as nothing and spaces around the digits are ignored.
  EXPECT_EQ(ks::curFormarCurrency("-", "12", "05"), C("-12.05"));
  EXPECT_EQ(ks::curFormarCurrency(" ", " 12 ", "5"), C("12.5"));
  EXPECT_EQ(ks::curFormarCurrency("", "", ""), Currency());
  // The lowest amount reaches one ten-thousandth further than the highest, so the sign has to take
  // part in the range check: 5808 is accepted here with a minus and refused below without one.
  EXPECT_EQ(ks::curFormarCurrency("-", "922337203685477", "5808"), Currency::Min());
  EXPECT_EQ(ks::curFormarCurrency("", "922337203685477", "5807"), Currency::Max());
  EXPECT_TRUE(r.calls().empty()) << Show(r);

  // Too large: the box, and the amount keeps its decimal part alone.
  EXPECT_EQ(ks::curFormarCurrency("", "922337203685478", "5"), C("0.5"));
  EXPECT_EQ(ks::curFormarCurrency("-", "99999999999999999999999", "25"), C("-0.25"));
  EXPECT_EQ(ks::curFormarCurrency("", "922337203685477", "5808"), C("0.5808"));
  // One box for each of the three refused amounts, and none left from the block above, which was
  // checked to be empty.
  ASSERT_EQ(r.calls().size(), 3u);
  for (const auto& call : r.calls()) {
    EXPECT_EQ(call.prompt, "Importe demasiado grande");
    EXPECT_EQ(call.title, relva::forms::AppTitle());
  }
}

// --------------------------------------------------------------------------- integers, texts

TEST(IntegerToScreen, CodesSignsAndThousands) {
  struct Case {
    std::int32_t value;
    int length;
    bool showZero, thousands, code, zerosRight, zerosLeft;
    const char* expected;
  };
  // The code flag drops the sign, cuts to the length and pads, so -1234 at length 6 gives "001234"
  // and 1234567 at length 4 gives "1234"; without it 7 stays "7". When both paddings are asked
  // for, the left one wins. A negative length turns code handling off. Padding comes before
  // grouping: 1234 becomes 001234, then "001.234". For INT32_MIN the magnitude 2147483648 does not
  // fit in 32 bits, so negating in the same type would overflow.
  const Case cases[] = {
      {-1234, 0, false, true, false, false, false, "-1.234"},
      {-1234, 6, false, false, true, false, true, "001234"},
      {1234567, 4, false, false, true, false, false, "1234"},
      {7, 4, false, false, false, false, true, "7"},
      {0, 0, false, false, false, false, false, ""},
      {0, 0, true, false, false, false, false, "0"},
      {0, 3, true, false, true, false, true, "000"},
      {42, 5, false, false, true, true, false, "42000"},
      {42, 5, false, false, true, true, true, "00042"},
      {-7, -3, false, false, true, false, true, "-7"},
      {INT32_MIN, 12, false, false, true, false, true, "002147483648"},
      {INT32_MIN, 0, false, true, false, false, false, "-2.147.483.648"},
      {INT32_MAX, 0, false, true, false, false, false, "2.147.483.647"},
      {1234, 6, false, true, true, false, true, "001.234"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ks::strLNG_PAN(c.value, c.length, c.showZero, c.thousands, c.code, c.zerosRight, c.zerosLeft),
              c.expected)
        << c.value << " length " << c.length;
}

TEST(TextToScreen, CutPaddedAndNormalised) {
  struct Case {
    const char* text;
    int length;
    const char* generic;
    bool code, zerosRight, zerosLeft;
    const char* expected;
  };
  // Unlike the integer version, a text code with both paddings gets both: "42" lacks three digits,
  // so three zeros go on the left and three on the right, giving "00042000", longer than the
  // length. "4A2" is not made of digits and is not padded. Text is trimmed again after the cut, so
  // "ab cdef" at 3 gives "ab". Dates are normalised if the length is not 0, and the generic name
  // is matched without regard to case or outer spaces.
  const Case cases[] = {
      {"42", 5, "CODIGO", true, false, true, "00042"},
      {"42", 5, "CODIGO", true, true, false, "42000"},
      {"42", 5, "CODIGO", true, true, true, "00042000"},
      {"4A2", 5, "CODIGO", true, false, true, "4A2"},
      {"42", 5, "", false, false, true, "42"},
      {"", 5, "CODIGO", true, false, true, ""},
      {"abcdef", 3, "", false, false, false, "abc"},
      {"1234567", 4, "CODIGO", true, false, true, "1234"},
      {"ab cdef", 3, "", false, false, false, "ab"},
      {"  ab  ", 0, "", false, false, false, "ab"},
      {"ñandú", 3, "", false, false, false, "ñan"},
      {"ñandú", 5, "", false, false, false, "ñandú"},  // more bytes than the length, not more characters
      {"12345", 5, "CODIGO", true, false, true, "12345"},
      {" 5/3/05 ", 10, "FECHA", false, false, false, "05-03-2005"},
      {"5/3/05", 0, "FECHA", false, false, false, "5/3/05"},
      {"31-04-2005", 10, " fecha ", false, false, false, ""},
      {"9:5", 8, "hora", false, false, false, "09:05:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ks::strSTR_PAN(c.text, c.length, c.generic, c.code, c.zerosRight, c.zerosLeft), c.expected) << c.text;
  EXPECT_EQ(ks::strBOO_PAN(true), "S");
  EXPECT_EQ(ks::strBOO_PAN(false), "N");
}

TEST(MemoryToScreen, DispatchesByTypeAndRefusesOthers) {
  ScriptedResponder r;
  // The flags are not in the order of the functions tested above. Here the code flag comes before
  // thousands, and left zeros before right zeros; strLNG_PAN takes thousands first, and both
  // strLNG_PAN and strSTR_PAN take right zeros first. As they are all bool, a swap compiles
  // without complaint.
  EXPECT_EQ(ks::strMEM_PAN(Variant(std::int32_t{-1234}), 0, 2, false, false, true, "NUMERO", false, false), "-1.234");
  EXPECT_EQ(ks::strMEM_PAN(Variant(C("1234.5")), 21, 2, false, false, true, "IMPORTE", false, false), "1.234,50");
  EXPECT_EQ(ks::strMEM_PAN(Variant(C("1234.5")), 21, 9, false, false, true, "IMPORTE", false, false), "1.234,5000");
  EXPECT_EQ(ks::strMEM_PAN(Variant("42"), 5, 0, false, true, false, "CODIGO", true, false), "00042");
  EXPECT_EQ(ks::strMEM_PAN(Variant(true), 0, 0, false, false, false, "", false, false), "S");
  EXPECT_TRUE(r.calls().empty());

  // The second member is the type number quoted in the prompt. A 16-bit integer is refused
  // although a 32-bit one is accepted, so callers have to widen it first, and a Double has to
  // become a Currency.
  const std::pair<Variant, const char*> refused[] = {
      {Variant(), "0"},
      {Variant(relva::sys::Null{}), "1"},
      {Variant(std::int16_t{5}), "2"},
      {Variant(2.5), "5"},
      {Variant(*relva::sys::Date::Make(2005, 3, 5)), "7"},
  };
  for (const auto& [value, number] : refused) {
    // One responder serves the whole loop, so it is emptied before each value; otherwise the count
    // of one would fail from the second value on.
    r.clear();
    EXPECT_EQ(ks::strMEM_PAN(value, 10, 2, true, false, false, "", false, false), "");
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].prompt, std::string("Variable de tipo no tratable '") + number + "'");
    EXPECT_EQ(r.calls()[0].buttons, relva::forms::vbInformation);
    EXPECT_EQ(r.calls()[0].title, relva::forms::AppTitle());
  }
}

// --------------------------------------------------------------------------- screen to memory

TEST(ScreenToCurrency, ReadsDigitsAroundTheDecimalComma) {
  struct Case {
    const char* text;
    int decimals;
    const char* expected;
  };
  // Points are dropped as thousands separators, so "12.5" reads as 125 and not as twelve and a
  // half. The decimals are cut to four and then rounded to the number asked for: "1,23456" at four
  // gives 1.2345, since the cut 6 has no say, while "1,235" at two rounds to 1.24. Text without
  // digits reads as zero with no box.
  const Case cases[] = {
      {"1.234,56", 2, "1234.56"},  {"-1.234,5", 2, "-1234.5"}, {"12.5", 2, "125"},
      {"abc", 2, "0"},            {"1,23456", 4, "1.2345"},   {"1,23456", 2, "1.23"},
      {"1,235", 2, "1.24"},        {"-1,235", 2, "-1.24"},      {"", 2, "0"},
      {"   ", 2, "0"},             {"€ 1.000,00", 2, "1000"},   {"+5,5", 0, "6"},
      {"1,5,7", 2, "1.57"},        {"0,004", 2, "0"},           {"7", 9, "7"},
      {"922.337.203.685.477,5807", 4, "922337203685477.5807"},
      {"-922.337.203.685.477,5808", 4, "-922337203685477.5808"},
  };
  for (const Case& c : cases) {
    ScriptedResponder r;
    EXPECT_EQ(ks::curPAN_MEM(c.text, c.decimals), C(c.expected)) << c.text;
    EXPECT_TRUE(r.calls().empty()) << Show(r);
  }
  ScriptedResponder r;
  // An integer part that is too large raises the box and is dropped, leaving the decimals: none
  // here, so zero, and 0.5 in the next call.
  EXPECT_EQ(ks::curPAN_MEM("922.337.203.685.478", 2), Currency());
  EXPECT_EQ(ks::curPAN_MEM("99999999999999999999,5", 2), C("0.5"));
  ASSERT_EQ(r.calls().size(), 2u);
  EXPECT_EQ(r.calls()[1].prompt, "Importe demasiado grande");
}

TEST(ScreenToInteger, LeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // A point is a thousands separator when it sets off groups of three digits, and a decimal point
  // otherwise: "1.234" is 1234 but "1.2345" is 1.2345, which rounds to 1. In "12.345,6" the comma
  // is the decimal mark, so 12345.6 gives 12346. Halves go to the even neighbour, 2.5 to 2 and 3.5
  // to 4, unlike amounts, where 2.5 becomes 3. Reading stops at the first character that cannot
  // belong to the number.
  const Case cases[] = {
      {"2.5", 2},       {"3.5", 4},          {"1.2345", 1},         {"abc", 0},       {"", 0},
      {"  42abc", 42},  {"1e3", 1000},       {"2,5", 2},            {"-7", -7},       {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // the grouped form the screen writes reads back as the integer it shows
      {"1.234", 1234},  {"-1.234.567", -1234567}, {"12.345,6", 12346}, {"001.234", 1234}, {"+1.000", 1000},
  };
  for (const Case& c : cases) {
    ScriptedResponder r;
    EXPECT_EQ(ks::lngPAN_MEM(c.text), c.expected) << c.text;
    EXPECT_TRUE(r.calls().empty()) << Show(r);
  }
  // The first two lie one step beyond each end of the 32-bit range, the second in grouped form, so
  // its points have to go before the range is tested.
  for (const char* big : {"2147483648", "-2.147.483.649", "1e30"}) {
    ScriptedResponder r;
    EXPECT_EQ(ks::lngPAN_MEM(big), 0) << big;
    ASSERT_EQ(r.calls().size(), 1u) << big;
    EXPECT_EQ(r.calls()[0].title, "PAN->MEM (long)");
    EXPECT_EQ(r.calls()[0].prompt, "Desbordamiento");
  }
}

TEST(ScreenToMemory, ByTypeCode) {
  ScriptedResponder r;
  // varPAN_MEM also rewrites the text it is given. The lambda takes its own copy, which lets
  // literals be passed, and hands the rewritten copy back through `after` when a test wants to see
  // it.
  auto read = [](std::string text, const char* type, int length, int decimals, const char* generic, bool pointComma,
                 bool sign, std::string* after = nullptr) {
    Variant v = ks::varPAN_MEM(text, type, length, decimals, generic, pointComma, sign);
    if (after) *after = text;
    return v;
  };
  std::string after;
  EXPECT_EQ(read(" 12.5 ", "CUR", 21, 2, "IMPORTE", true, true, &after), Variant(C("12.5")));
  EXPECT_EQ(after, "12,5");
  // With the point-to-comma flag off, the same digits give ten times the amount: the point stays
  // in the text and is then dropped as a thousands separator.
  EXPECT_EQ(read("12.5", "CUR", 21, 2, "IMPORTE", false, true, &after), Variant(C("125")));
  EXPECT_EQ(after, "12.5");
  // without decimals the grouped text keeps its point as the thousands separator it shows
  EXPECT_EQ(read("1.234", "CUR", 21, 0, "NUMERO", true, true, &after), Variant(C("1234")));
  EXPECT_EQ(after, "1.234");
  // One digit after the point is not a group of three, so even with no decimals it is read as 1.5
  // and rounds to 2. The next line shows that, once the format has decimals, "1.234" is a decimal
  // number too.
  EXPECT_EQ(read("1.5", "CUR", 21, 0, "NUMERO", true, true), Variant(C("2")));
  EXPECT_EQ(read("1.234", "CUR", 21, 2, "NUMERO", true, true), Variant(C("1.23")));
  // Without the sign flag a negative amount becomes 0, not its absolute value; the integer case
  // below does the same. The type code is matched without regard to case or outer spaces.
  EXPECT_EQ(read("-5,00", "cur ", 21, 2, "IMPORTE", false, false), Variant(C("0")));
  EXPECT_EQ(read("-5,00", "CUR", 21, 2, "IMPORTE", false, true), Variant(C("-5")));
  EXPECT_EQ(read("-5", "LNG", 0, 0, "NUMERO", false, false), Variant(std::int32_t{0}));
  EXPECT_EQ(read("-5", "LNG", 0, 0, "NUMERO", false, true), Variant(std::int32_t{-5}));
  EXPECT_EQ(read(" 1.234 ", " lng", 0, 0, "NUMERO", false, true, &after), Variant(std::int32_t{1234}));
  EXPECT_EQ(after, "1.234");
  EXPECT_EQ(read("s", "BOO", 0, 0, "", false, false), Variant(true));
  EXPECT_EQ(read(" N ", "BOO", 0, 0, "", false, false), Variant(false));
  // A lone S, in either case, means true. Other text is false rather than an error, and no box is
  // raised.
  EXPECT_EQ(read("SI", "BOO", 0, 0, "", false, false), Variant(false));
  EXPECT_EQ(read(" abcdef ", "STR", 3, 0, "", false, false), Variant("abc"));
  EXPECT_EQ(read("5/3/05", "STR", 10, 0, "FECHA", false, false), Variant("05-03-2005"));
  EXPECT_EQ(read("29/2/2005", "STR", 10, 0, "FECHA", false, false), Variant(""));
  EXPECT_EQ(read("9", "STR", 8, 0, "HORA", false, false), Variant("09:00:00"));
  // An empty control gives the empty value of each type.
  EXPECT_EQ(read("  ", "CUR", 21, 2, "IMPORTE", true, true), Variant(Currency()));
  EXPECT_EQ(read("", "LNG", 10, 0, "NUMERO", false, true), Variant(std::int32_t{0}));
  EXPECT_EQ(read("", "STR", 10, 0, "FECHA", false, false), Variant(""));
  EXPECT_EQ(read("", "STR", 8, 0, "HORA", false, false), Variant(""));
  EXPECT_EQ(read("", "BOO", 1, 0, "", false, false), Variant(false));
  EXPECT_TRUE(r.calls().empty()) << Show(r);

  // An unknown type code raises a box but does not lose the input: the trimmed text comes back as
  // a string.
  EXPECT_EQ(read(" abc ", "XYZ", 0, 0, "", false, false, &after), Variant("abc"));
  EXPECT_EQ(after, "abc");
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].prompt, "Variable de tipo no tratable 'XYZ'");
  EXPECT_EQ(r.calls()[0].buttons, relva::forms::vbInformation);
}

TEST(ScreenToMemory, TextsAndBooleans) {
  EXPECT_EQ(ks::strPAN_MEM(" 5/3/05 ", 10, "FECHA"), "05-03-2005");
  EXPECT_EQ(ks::strPAN_MEM("abcdef", 3, ""), "abc");
  EXPECT_EQ(ks::strPAN_MEM("ñandú", 5, ""), "ñandú");
  EXPECT_EQ(ks::strPAN_MEM("ñandú", 4, ""), "ñand");
  // A length of 0 skips date handling, so "abc" survives under FECHA, while with length 10 an
  // impossible date comes back empty.
  EXPECT_EQ(ks::strPAN_MEM(" abc ", 0, "FECHA"), "abc");
  EXPECT_EQ(ks::strPAN_MEM("31-04-2005", 10, "FECHA"), "");
  EXPECT_EQ(ks::strPAN_MEM("24:00", 8, "HORA"), "");
  EXPECT_TRUE(ks::booPAN_MEM(" s "));
  EXPECT_FALSE(ks::booPAN_MEM("SI"));
  EXPECT_FALSE(ks::booPAN_MEM(""));
}

// --------------------------------------------------------------------------- database to memory

TEST(DatabaseToMemory, TextsDatesAndIntegers) {
  ScriptedResponder r;
  // Spaces go before the cut, so the three characters kept are "abc" and not "  a", and again
  // after it, so "ab  cd" gives "ab" without a trailing space.
  EXPECT_EQ(ks::strBAS_MEM("  abcdef ", 3, "TXT"), "abc");
  EXPECT_EQ(ks::strBAS_MEM(" abc ", 0, "TXT"), "abc");
  EXPECT_EQ(ks::strBAS_MEM("ab  cd", 3, "TXT"), "ab");
  EXPECT_EQ(ks::strBAS_MEM("2005-03-31", 0, " fec "), "31-03-2005");
  // The length does not apply to a date: it is turned round whole, not cut to four characters. The
  // month needs its two digits, so "2005-3-31" is refused where the screen side would accept a
  // one-digit month.
  EXPECT_EQ(ks::strBAS_MEM("2005-03-31", 4, "FEC"), "31-03-2005");
  EXPECT_EQ(ks::strBAS_MEM("2005-3-31", 0, "FEC"), "");
  EXPECT_EQ(ks::strBAS_MEM("", 5, "FEC"), "");

  // only the first 20 of 25 characters are read
  EXPECT_EQ(ks::lngBAS_MEM("0000000000000000012399999", 20), 123);
  EXPECT_EQ(ks::lngBAS_MEM("  7 ", 20), 7);
  EXPECT_EQ(ks::lngBAS_MEM("", 20), 0);
  EXPECT_EQ(ks::lngBAS_MEM("1.5", 20), 2);
  EXPECT_EQ(ks::lngBAS_MEM("2.5", 20), 2);
  EXPECT_EQ(ks::lngBAS_MEM("1.234", 20), 1);  // a database text has a decimal point
  EXPECT_TRUE(r.calls().empty()) << Show(r);

  // Too large for 32 bits: the result is 0, the same as for an empty text, and the box is what
  // tells the two apart.
  EXPECT_EQ(ks::lngBAS_MEM("99999999999", 20), 0);
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].title, "(long) BAS -> MEM");
  EXPECT_EQ(r.calls()[0].prompt, "Desbordamiento");
}

// --------------------------------------------------------------------------- dates and times

TEST(Dates, LenientFormsCenturiesAndTheCalendar) {
  // Parts are read as day, month, year, so "2005-03-05" asks for day 2005 and fails, and
  // "20050305" is split as 20, 05, 0305. What follows the third separator joins the year:
  // "1/2/3/4" has year 34, hence 2034. Years up to 50 go to 2000 and 51 to 99 to 1900, judged by
  // value, so "0049" is 2049 while 100 stays as it is. A missing year counts as 0, thus 2000.
  // Letters inside a part are ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"5/3/05", "05-03-2005"},     {"5-3-2005", "05-03-2005"},   {"5.3.2005", "05-03-2005"},
      {"050305", "05-03-2005"},     {"05032005", "05-03-2005"},   {"  5/3/05  ", "05-03-2005"},
      {"5/3/51", "05-03-1951"},     {"5/3/50", "05-03-2050"},     {"5/3/0049", "05-03-2049"},
      {"5/3/99", "05-03-1999"},     {"5/3/00", "05-03-2000"},     {"5-3", "05-03-2000"},
      {"2005-03-05", ""},           {"20050305", "20-05-0305"},   {"1/2/3/4", "01-02-2034"},
      {"29-02-2005", ""},           {"31-04-2005", ""},           {"0-1-2005", ""},
      {"1-13-2005", ""},            {"29-02-2004", "29-02-2004"}, {"29/02/1900", ""},
      {"29/02/2000", "29-02-2000"}, {"5a/3b/2005", "05-03-2005"}, {"31/12/9999", "31-12-9999"},
      {"1/1/10000", ""},            {"5/3/100", "05-03-0100"},    {"", ""},
      {"   ", ""},                  {"abc", ""},                  {"32/1/2005", ""},
      // a year too long to hold is no year, not the year 2000
      {"5/3/99999999999", ""},      {"99999999999/3/2005", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ks::strNormalizarFecha(in), out) << in;
}

TEST(Dates, PartsFormattingAndDatabaseText) {
  // Starting from -1 shows that the function itself writes the 0 of a missing month. It does not
  // refuse that month; it passes the parts on unchecked, though the year already has its century.
  std::int32_t d = -1, m = -1, y = -1;
  ks::ExtraerPartesFecha("5", d, m, y);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(y, 2000);
  ks::ExtraerPartesFecha("1/2/0049", d, m, y);
  EXPECT_EQ(y, 2049);
  ks::ExtraerPartesFecha("1/2/1850", d, m, y);
  EXPECT_EQ(y, 1850);

  EXPECT_EQ(ks::strFormatearFecha("05/03/2005"), "05-03-2005");
  EXPECT_EQ(ks::strFormatearFecha("31/04/2005"), "");
  EXPECT_EQ(ks::strFormatearFecha("abc"), "");
  EXPECT_EQ(ks::strFormatearFecha(""), "");

  EXPECT_EQ(ks::strFechaBAS_MEM("2005-03-31"), "31-03-2005");
  EXPECT_EQ(ks::strFechaBAS_MEM(" 2005-03-31 "), "31-03-2005");
  EXPECT_EQ(ks::strFechaBAS_MEM("2005-3-31"), "");
  EXPECT_EQ(ks::strFechaBAS_MEM("2005-02-30"), "");
  EXPECT_EQ(ks::strFechaBAS_MEM(""), "");
}

TEST(Times, NormalisedOrEmpty) {
  // Missing minutes and seconds count as 0, and a fourth part joins the third as in dates, so
  // "1:2:3:4" has 34 seconds. The point does not separate, and hours stop at 23, so "24:00" is
  // refused instead of becoming midnight.
  const std::pair<const char*, const char*> cases[] = {
      {"9", "09:00:00"},     {"9:5", "09:05:00"}, {"23:59:59", "23:59:59"}, {"0:0:0", "00:00:00"},
      {" 7:30 ", "07:30:00"}, {"1:2:3:4", "01:02:34"}, {"24:00", ""},        {"12:60", ""},
      {"12:30:60", ""},      {"09.30", ""},       {"", ""},                  {"   ", ""},
      {"99999999999", ""},   {"12:99999999999", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ks::strNormalizarHora(in), out) << in;
  std::int32_t h, m, s;
  // Taken alone, the parts show a minute too long to hold as plain 0. strNormalizarHora returns an
  // empty text for the same input, so it is the one to use when validity matters.
  ks::ExtraerPartesHora("12:99999999999", h, m, s);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
}

// --------------------------------------------------------------------------- round trips

// A field's format as the screen engine passes it.
struct Formato {
  // The rows below are filled by position, and the six flags at the end are plain bools, so a new
  // field or another order means revisiting all the rows.
  const char* nombre;
  const char* tipo;
  const char* generico;
  int longitud, decimales;
  bool miles, signo, mostrarCero, puntoComa, cerosIzq, cerosDer;
};

// The code flag is derived from the generic name instead of being stored, so a row cannot claim
// one and not the other.
std::string Mostrar(const Variant& v, const Formato& f) {
  return ks::strMEM_PAN(v, f.longitud, f.decimales, f.mostrarCero, std::string(f.generico) == "CODIGO", f.miles,
                        f.generico, f.cerosIzq, f.cerosDer);
}

// Takes the text by value because varPAN_MEM rewrites its argument and the caller still compares
// the original afterwards.
Variant Leer(std::string texto, const Formato& f) {
  return ks::varPAN_MEM(texto, f.tipo, f.longitud, f.decimales, f.generico, f.puntoComa, f.signo);
}

// The rows with no decimals and puntoComa set are the delicate ones: 1234 is shown as "1.234" with
// thousands, and the reading must not take that point for a decimal one.
const Formato kFormatos[] = {
    {"IMPORTE", "CUR", "IMPORTE", 21, 2, true, true, false, true, false, false},
    {"IMPORTE con cero", "CUR", "IMPORTE", 21, 2, true, true, true, true, false, false},
    {"IMPORTE sin signo", "CUR", "IMPORTE", 21, 2, true, false, false, false, false, false},
    {"NUMERO 0 decimales con miles y punto", "CUR", "NUMERO", 21, 0, true, true, false, true, false, false},
    {"NUMERO 0 decimales con punto", "CUR", "NUMERO", 21, 0, false, true, true, true, false, false},
    {"NUMERO 1 decimal", "CUR", "NUMERO", 21, 1, true, true, false, true, false, false},
    {"NUMERO 3 decimales", "CUR", "NUMERO", 21, 3, false, true, false, false, false, false},
    {"NUMERO 4 decimales", "CUR", "NUMERO", 21, 4, true, true, true, true, false, false},
    {"NUMERO entero con miles", "LNG", "NUMERO", 10, 0, true, true, false, false, false, false},
    {"NUMERO entero", "LNG", "NUMERO", 10, 0, false, true, true, true, false, false},
    {"NUMERO entero sin signo", "LNG", "NUMERO", 10, 0, true, false, false, false, false, false},
    {"CODIGO entero", "LNG", "CODIGO", 6, 0, false, false, false, false, true, false},
    {"CODIGO entero con miles", "LNG", "CODIGO", 6, 0, true, false, false, false, true, false},
    {"CODIGO texto", "STR", "CODIGO", 5, 0, false, false, false, false, true, false},
    {"CODIGO texto derecha", "STR", "CODIGO", 5, 0, false, false, false, false, false, true},
    {"TEXTO", "STR", "TEXTO", 12, 0, false, false, false, false, false, false},
    {"TEXTO sin longitud", "STR", "TEXTO", 0, 0, false, false, false, false, false, false},
    {"FECHA", "STR", "FECHA", 10, 0, false, false, false, false, false, false},
    {"HORA", "STR", "HORA", 8, 0, false, false, false, false, false, false},
    {"SI/NO", "BOO", "", 1, 0, false, false, false, false, false, false},
};

// Picks the values by type code, with booleans for whatever is not CUR, LNG or STR, so a format
// with a new type code needs its own branch here. The same strings go to codes, dates and times
// alike: one that is no date shows as an empty text, which has to read back as empty too.
std::vector<Variant> Valores(const Formato& f) {
  std::string tipo = f.tipo;
  std::vector<Variant> v;
  if (tipo == "CUR") {
    for (const char* a : {"0", "0.01", "1", "12.5", "999.9999", "1000", "1234.5", "1234567.891", "-0.01", "-1",
                          "-1234.565", "-1000000"})
      v.emplace_back(C(a));
    v.emplace_back(Currency::Max());
    v.emplace_back(Currency::Min());
  } else if (tipo == "LNG") {
    for (std::int32_t n : {0, 1, 7, 999, 1000, 1234, 65536, 999999, 1234567, INT32_MAX, -1, -1000, -1234567, INT32_MIN})
      v.emplace_back(n);
  } else if (tipo == "STR") {
    for (const char* s : {"", "42", "00042", "ABC", "abc def", "texto muy largo de verdad", "05-03-2005",
                          "29-02-2004", "31-12-9999", "09:05:00", "23:59:59", "00:00:00"})
      v.emplace_back(s);
  } else {
    v.emplace_back(true);
    v.emplace_back(false);
  }
  return v;
}

// What a format can show and read back: signed values need the sign flag; the ends of the
// currency range only fit where their rounding stays inside it; an amount that is not zero but
// rounds to zero shows "0,0" and reads back as the zero it shows, which without show-zero is "".
bool Admisible(const Variant& v, const Formato& f) {
  if (const Currency* c = v.Get<Currency>()) {
    if (!f.signo && *c < Currency()) return false;
    // At two decimals .5807 rounds to .58 and four change nothing, so both ends stay in range. At
    // 0, 1 and 3 decimals they become 478, .6 and .581, all beyond it.
    if ((*c == Currency::Max() || *c == Currency::Min()) && f.decimales != 2 && f.decimales != 4) return false;
    // For example, 0.01 with no decimals shows "0" and reads back as 0, but that exact zero is
    // then shown as an empty text, so the two texts would differ.
    if (!f.mostrarCero && *c != Currency() &&
        ks::curRedondear(*c, static_cast<std::int16_t>(f.decimales)) == Currency())
      return false;
  }
  if (const std::int32_t* n = v.Get<std::int32_t>())
    if (!f.signo && *n < 0) return false;
  return true;
}

TEST(RoundTrip, ShownTextReadsBackAsTheValueShown) {
  ScriptedResponder r;
  for (const Formato& f : kFormatos) {
    for (const Variant& v : Valores(f)) {
      if (!Admisible(v, f)) continue;
      std::string mostrado = Mostrar(v, f);
      Variant leido = Leer(mostrado, f);
      // Compares texts, not values, so it also holds for codes and cut texts, where the first
      // showing loses part of the value.
      EXPECT_EQ(Mostrar(leido, f), mostrado) << f.nombre << ": " << relva::sys::CStr(v).value_or("?");
      // The value read back is the value shown, at the format's precision.
      if (const Currency* c = v.Get<Currency>()) {
        EXPECT_EQ(leido, Variant(ks::curRedondear(*c, static_cast<std::int16_t>(f.decimales))))
            << f.nombre << ": " << mostrado;
      }
      // Integer codes are left out because showing them may cut digits: 1234567 at length 6 is
      // shown as 123456 and cannot come back whole.
      if (const std::int32_t* n = v.Get<std::int32_t>(); n && std::string(f.generico) != "CODIGO") {
        EXPECT_EQ(leido, v) << f.nombre << ": " << mostrado;
      }
    }
  }
  EXPECT_TRUE(r.calls().empty()) << Show(r);
}

TEST(RoundTrip, TypedTextSettlesAfterOneReading) {
  ScriptedResponder r;
  const char* typed[] = {"", "0", "7", "12,5", "12.5", "1234,567", "1.234", "1.234,5", "-3,005", "+8", "  42  ",
                         "5/3/05", "050305", "9:5", "s", "n", "abc", "00042", "1.234.567", "2,5"};
  for (const Formato& f : kFormatos) {
    for (const char* t : typed) {
      // The first pass may change what was typed, the second may not. Under IMPORTE, "-3,005" is
      // read as -3.01 and shown as "-3,01", which then has to read and show the same. Otherwise a
      // field would drift each time it was read and shown again.
      std::string una = Mostrar(Leer(t, f), f);
      std::string dos = Mostrar(Leer(una, f), f);
      EXPECT_EQ(dos, una) << f.nombre << ": typed '" << t << "'";
    }
  }
  EXPECT_TRUE(r.calls().empty()) << Show(r);
}

}  // namespace
