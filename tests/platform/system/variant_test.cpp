/*
 * Pins down the value types by exact results: Currency as a 64-bit count of ten-thousandths, Date
 * as a day serial, and Variant as a holder of one typed value. Currency operations that can leave
 * the range return an empty optional, and the tests compare raw ticks so that no formatting hides
 * an error. Ties are the main concern, since arithmetic rounds them to the even tick while the
 * text form rounds them away from zero.
 */
#include "relva/system/variant.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace relva::sys;

namespace {
// Turns a result into its tick count and passes a failure through as nullopt, so one comparison
// covers both cases.
std::optional<std::int64_t> Ticks(std::optional<Currency> c) {
  if (!c) return std::nullopt;
  return c->Ticks();
}
}  // namespace

TEST(Currency, ParsesDecimalTextRoundingHalfToEven) {
  // A thou of 0 means no thousands separator is accepted. Half a tick goes to the even neighbour:
  // 0.00005 is 0.5 ticks and gives 0, 0.00015 is 1.5 and gives 2, but 0.000051 is over half and
  // gives 1. The negative limit reaches one tick further than the positive one.
  struct {
    const char* text;
    char dec, thou;
    std::optional<std::int64_t> ticks;
  } cases[] = {
      {"1234.56789", '.', 0, 12345679},
      {"0.00005", '.', 0, 0},
      {"0.00015", '.', 0, 2},
      {"0.000051", '.', 0, 1},
      {"-1.5", '.', 0, -15000},
      {" 7 ", '.', 0, 70000},
      {"1.234,56", ',', '.', 12345600},
      {"1.234.567", ',', '.', 12345670000},
      {"1..234", ',', '.', std::nullopt},
      {"1234,5", '.', 0, std::nullopt},
      {"12a", '.', 0, std::nullopt},
      {"", '.', 0, std::nullopt},
      {"-", '.', 0, std::nullopt},
      {"1.2.3", '.', 0, std::nullopt},
      {"922337203685477.5807", '.', 0, INT64_MAX},
      {"922337203685477.5808", '.', 0, std::nullopt},
      {"-922337203685477.5808", '.', 0, INT64_MIN},
      {"99999999999999999999999999", '.', 0, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ticks(Currency::Parse(c.text, c.dec, c.thou)), c.ticks) << c.text;
}

TEST(Currency, FromDoubleRoundsHalfToEvenAndDetectsOverflow) {
  // These values are exact in binary, so the ties are real: 10312.5 ticks goes down to 10312, and
  // 10937.5 goes up to 10938.
  EXPECT_EQ(Ticks(CCur(1.03125)), 10312);  // exact binary halves
  EXPECT_EQ(Ticks(CCur(1.09375)), 10938);
  EXPECT_EQ(Ticks(CCur(-1.03125)), -10312);
  EXPECT_EQ(Ticks(CCur(2.5)), 25000);
  EXPECT_EQ(Ticks(CCur(922337203685477.0)), 9223372036854770000);
  EXPECT_EQ(Ticks(CCur(1e15)), std::nullopt);
  EXPECT_EQ(Ticks(CCur(-1e15)), std::nullopt);
  EXPECT_EQ(Ticks(CCur(NAN)), std::nullopt);
  // One unit above the largest whole amount: 922337203685477 still fits once multiplied by 10000,
  // this does not.
  EXPECT_EQ(Ticks(Currency::FromInteger(922337203685478)), std::nullopt);
}

TEST(Currency, ArithmeticDetectsOverflowAndRounds) {
  const Currency one = Currency::FromTicks(10000);
  EXPECT_EQ(Ticks(Currency::Max().Plus(Currency::FromTicks(1))), std::nullopt);
  EXPECT_EQ(Ticks(Currency::Min().Minus(Currency::FromTicks(1))), std::nullopt);
  // The minimum has no positive counterpart in 64 bits, whereas the negated maximum below does.
  EXPECT_EQ(Ticks(Currency::Min().Negated()), std::nullopt);
  EXPECT_EQ(Ticks(Currency::Max().Negated()), -INT64_MAX);
  // A base of 10^14 times a percentage of 1.000 overflows instead of wrapping.
  EXPECT_EQ(Ticks(Currency::FromInteger(100000000000000)->Times(*Currency::FromInteger(1000))),
            std::nullopt);
  // Both operands carry the factor 10000, so the raw product 225000000 is divided by it once: 1.5
  // times 1.5 is 2.25.
  EXPECT_EQ(Ticks(Currency::FromTicks(15000).Times(Currency::FromTicks(15000))), 22500);
  EXPECT_EQ(Ticks(Currency::FromTicks(1).Times(Currency::FromTicks(5000))), 0);  // 0.00005
  EXPECT_EQ(Ticks(Currency::FromTicks(3).Times(Currency::FromTicks(5000))), 2);  // 0.00015
  EXPECT_EQ(Ticks(Currency::FromTicks(-3).Times(Currency::FromTicks(5000))), -2);
  EXPECT_EQ(Ticks(Currency::FromTicks(100000).DividedBy(Currency::FromTicks(30000))), 33333);
  EXPECT_EQ(Ticks(one.DividedBy(Currency())), std::nullopt);
  EXPECT_EQ(Ticks(one.DividedBy(0)), std::nullopt);
  // 2.5 ticks is a tie and goes to the even 2.
  EXPECT_EQ(Ticks(Currency::FromTicks(5).DividedBy(2)), 2);
  EXPECT_EQ(Ticks(Currency::Max().Times(2)), std::nullopt);
}

TEST(Currency, RoundingToDecimalsAndText) {
  // With 2 decimals the step is 100 ticks. 12450 lies halfway, so even gives 12400 and away gives
  // 12500; 12350 gives 12400 both ways. For INT64_MAX the next whole unit up does not fit, so the
  // result is the one below.
  struct {
    std::int64_t ticks;
    int decimals;
    std::int64_t even, away;
  } cases[] = {
      {12350, 2, 12400, 12400},   {12450, 2, 12400, 12500},    {-12450, 2, -12400, -12500},
      {12451, 2, 12500, 12500},   {25000, 0, 20000, 30000},    {35000, 0, 40000, 40000},
      {12345, 4, 12345, 12345},   {INT64_MAX, 0, INT64_MAX - 5807, INT64_MAX - 5807},
      {-12345, 3, -12340, -12350}, {-12344, 3, -12340, -12340}, {4999, 0, 0, 0},   {-5000, 0, 0, -10000},
      // either side of 2^62, where the arithmetic changes width
      {4611686018427387903, 0, 4611686018427390000, 4611686018427390000},
      {-4611686018427387904, 0, -4611686018427390000, -4611686018427390000},
      {4611686018427385000, 0, 4611686018427380000, 4611686018427390000},
  };
  for (const auto& c : cases) {
    Currency v = Currency::FromTicks(c.ticks);
    EXPECT_EQ(v.RoundHalfEven(c.decimals).Ticks(), c.even) << c.ticks;
    EXPECT_EQ(v.RoundHalfAwayFromZero(c.decimals).Ticks(), c.away) << c.ticks;
  }
  EXPECT_EQ(Currency::FromTicks(12345000).ToText(2), "1234.50");
  EXPECT_EQ(Currency::FromTicks(-50).ToText(2), "-0.01");
  // An amount that rounds to zero loses its minus sign, while one tick more, above, reaches -0.01.
  EXPECT_EQ(Currency::FromTicks(-49).ToText(2), "0.00");
  EXPECT_EQ(Currency::Min().ToText(), "-922337203685477.5808");
  EXPECT_EQ(Currency::FromTicks(7).ToText(0), "0");
}

TEST(Date, ValidatesAndConvertsSerials) {
  EXPECT_FALSE(Date::Make(2005, 2, 29));
  EXPECT_TRUE(Date::Make(2004, 2, 29));
  // A century year is a leap year only when 400 divides it, so 1900 fails and 2000 passes.
  EXPECT_FALSE(Date::Make(1900, 2, 29));
  EXPECT_TRUE(Date::Make(2000, 2, 29));
  EXPECT_FALSE(Date::Make(99, 1, 1));
  EXPECT_TRUE(Date::Make(100, 1, 1));
  EXPECT_TRUE(Date::Make(9999, 12, 31));
  EXPECT_FALSE(Date::Make(2005, 13, 1));
  EXPECT_FALSE(Date::Make(2005, 1, 1, 24, 0, 0));
  EXPECT_DOUBLE_EQ((Date{2000, 1, 1}.Serial()), 36526.0);
  // Day 0 is 30 December 1899, which makes 1 January 1900 day 2.
  EXPECT_DOUBLE_EQ((Date{1900, 1, 1}.Serial()), 2.0);
  EXPECT_DOUBLE_EQ((Date{2000, 1, 1, 12, 0, 0}.Serial()), 36526.5);
  // Before day 0 the time still counts away from zero: day -1 at 06:00 is -1.25, not -0.75.
  EXPECT_DOUBLE_EQ((Date{1899, 12, 29, 6, 0, 0}.Serial()), -1.25);
  for (Date d : {Date{2005, 3, 7, 9, 5, 3}, Date{1899, 12, 29, 6, 0, 0}, Date{100, 1, 1},
                 Date{9999, 12, 31, 23, 59, 59}}) {
    // Times such as 09:05:03 have no exact binary fraction, so the way back must recover the whole
    // second.
    auto back = Date::FromSerial(d.Serial());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
  }
}

TEST(Variant, TypesEmptyAndNullAndSpanishText) {
  EXPECT_EQ(Variant().VarTypeNumber(), 0);
  EXPECT_EQ(Variant(Null{}).VarTypeNumber(), 1);
  // The cast matters: a plain 1 is an int and gives 3.
  EXPECT_EQ(Variant(std::int16_t{1}).VarTypeNumber(), 2);
  EXPECT_EQ(Variant(1).VarTypeNumber(), 3);
  EXPECT_EQ(Variant(1.5).VarTypeNumber(), 5);
  EXPECT_EQ(Variant(Currency()).VarTypeNumber(), 6);
  EXPECT_EQ(Variant(Date{2005, 1, 1}).VarTypeNumber(), 7);
  EXPECT_EQ(Variant("x").VarTypeNumber(), 8);
  EXPECT_EQ(Variant(true).VarTypeNumber(), 11);
  EXPECT_NE(Variant(), Variant(Null{}));
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant(Null{}).IsNull());

  EXPECT_EQ(CStr(Variant()), "");
  // Null has no text at all, unlike Empty, which gives an empty string.
  EXPECT_EQ(CStr(Variant(Null{})), std::nullopt);
  EXPECT_EQ(CStr(Variant(12.5)), "12,5");
  EXPECT_EQ(CStr(Variant(true)), "Verdadero");
  EXPECT_EQ(CStr(Variant(false)), "Falso");
  EXPECT_EQ(CStr(Variant(Currency::FromTicks(12345000))), "1234,5");
  // A time of midnight is left out of the text.
  EXPECT_EQ(CStr(Variant(Date{2005, 3, 7})), "07/03/2005");
  EXPECT_EQ(CStr(Variant(Date{2005, 3, 7, 13, 4, 0})), "07/03/2005 13:04:00");
  // True counts as -1, not 1, and text is not parsed into a number here.
  EXPECT_EQ(Variant(true).AsDouble(), -1.0);
  EXPECT_EQ(Variant("3").AsDouble(), std::nullopt);
}
