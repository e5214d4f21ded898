// The value conversions, from the worked examples of the system's value forms.

#include <gtest/gtest.h>

#include "kelt_conv/conversion.h"
#include "relva/forms/msgbox.h"

using namespace kelt_conv;

namespace {

// The result of Parse is dereferenced unchecked, so the text must be a valid amount.
Currency C(const char* t) { return *Currency::Parse(t); }

TEST(Conversion, CurrencyTexts) {
  relva::forms::ScriptedResponder cajas;
  EXPECT_EQ(strCUR_BAS(C("1234.5"), 2), "1234.50");
  // Halves round away from zero: -0.005 gives -0.01, and 1234.5 with no decimals gives 1235 below.
  EXPECT_EQ(strCUR_BAS(C("-0.005"), 2), "-0.01");
  EXPECT_EQ(strCUR_BAS(C("7"), 0), "7");
  // An exact zero gives an empty text, while 0.001 is not zero and is written as "0.00".
  EXPECT_EQ(strCUR_BAS(C("0"), 2), "");
  EXPECT_EQ(strCUR_BAS(C("0.001"), 2), "0.00");
  EXPECT_EQ(strCUR_BAS(C("1234.5"), 0), "1235");
  // Nine decimals are asked for but four come out, as many as a Currency holds.
  EXPECT_EQ(strCUR_BAS(C("1234.5"), 9), "1234.5000");
  EXPECT_EQ(strCUR_PAN(C("1234.5"), true, 2, false), "1.234,50");
  EXPECT_EQ(strCUR_PAN(C("-1234567.5"), true, 2, false), "-1.234.567,50");
  EXPECT_EQ(strCUR_PAN(C("0"), true, 2, true), "0,00");
  // Here the sign goes behind the digits, unlike in strCUR_PAN above.
  EXPECT_EQ(strPonerSeparadoresMiles("-1234"), "1.234-");
  EXPECT_EQ(curBAS_MEM("1234.567", 2, false), C("1234.57"));
  EXPECT_EQ(curBAS_MEM("-12.5", 0, true), C("-13"));
  EXPECT_EQ(curBAS_MEM("", 2, true), C("0"));
  // The decimals are read by position: "05" is five hundredths and "5000" is a half. An empty
  // whole part counts as zero.
  EXPECT_EQ(curFormarCurrency("-", "12", "05"), C("-12.05"));
  EXPECT_EQ(curFormarCurrency("", "", "5000"), C("0.5"));
  EXPECT_EQ(curPAN_MEM("1.234,56", 2), C("1234.56"));
  // No box may have come up so far, so the single one counted below belongs to the oversized
  // amount, which also gives zero.
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(curPAN_MEM("99999999999999999999", 2), C("0"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Importe demasiado grande");
}

TEST(Conversion, DatesIntegersAndMemoryToDatabase) {
  relva::forms::ScriptedResponder cajas;
  // Digits alone are read as day, month and year, with two or four digits for the year: 05 becomes
  // 2005 and 99 becomes 1999. Impossible days, such as 29 February 2005, give an empty text.
  struct {
    const char* in;
    const char* out;
  } fechas[] = {{"5/3/2005", "05-03-2005"}, {"05032005", "05-03-2005"}, {"050305", "05-03-2005"},
                {"1.2.99", "01-02-1999"}, {"32-01-2005", ""}, {"29/02/2005", ""}, {"abc", ""}, {"", ""}};
  for (auto& f : fechas) EXPECT_EQ(strNormalizarFecha(f.in), f.out) << f.in;
  EXPECT_EQ(strFEC_BAS("5/3/2005"), "2005-03-05");
  EXPECT_EQ(strFEC_BAS("32-01-2005"), "");
  EXPECT_EQ(strFEC_FIC("05032005"), "20050305");
  EXPECT_EQ(strFEC_FIC("05-03-2005"), "");
  EXPECT_EQ(strBAS_MEM("2005-12-31", 10, "fec"), "31-12-2005");
  // Blanks are trimmed before the cut; the other way round " ABCDEFG " would give " ABCD".
  EXPECT_EQ(strBAS_MEM(" ABCDEFG ", 5, "TXT"), "ABCDE");
  EXPECT_EQ(strQuitarPuntoDecimal("1234.50"), "123450");
  // Unlike the amounts, whole numbers round halves to even: 12.5 gives 12 and 13.5 gives 14.
  EXPECT_EQ(lngBAS_MEM("12.5", 0), 12);
  EXPECT_EQ(lngBAS_MEM("13.5", 0), 14);
  EXPECT_TRUE(booBAS_BOO(" s "));
  EXPECT_FALSE(booBAS_BOO("SI"));
  EXPECT_EQ(strLNG_PAN(123, 5, false, false, true), "00123");
  EXPECT_EQ(strLNG_PAN(-123, 5, false, false, true), "00123");
  // A number too long for the width keeps its first digits, so 123456 in three places is "123".
  EXPECT_EQ(strLNG_PAN(123456, 3, false, false, true), "123");
  // The third argument decides whether zero is padded, as here, or left empty, as in the next
  // check.
  EXPECT_EQ(strLNG_PAN(0, 4, true, false, true), "0000");
  EXPECT_EQ(strLNG_PAN(0, 4, false, false, true), "");
  EXPECT_EQ(strLNG_PAN(-42, 0, false, false, false), "-42");
  EXPECT_EQ(strMEM_BAS(Variant("  ABCDEF  "), 3), "ABC");
  EXPECT_EQ(strMEM_BAS(Variant(true), 0), "S");
  EXPECT_EQ(strMEM_BAS(Variant(std::int32_t{0}), 0), "");
  EXPECT_EQ(strMEM_BAS(Variant(C("1234.5")), 13), "1234.5000");
  EXPECT_TRUE(cajas.calls().empty());
  // A double is not among the types handled, so the answer is empty and the box names its type
  // number, 5.
  EXPECT_EQ(strMEM_BAS(Variant(1.5), 2), "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Variable de tipo no tratable '5'");
}

// Database texts read into memory values: the plain forms the database writes and the ones only
// the general reading takes give the amounts, numbers and texts of the rules.
TEST(Conversion, DatabaseTextsIntoMemory) {
  relva::forms::ScriptedResponder cajas;
  struct {
    const char* texto;
    int decimales;
    const char* importe;
  } importes[] = {{"1000", 13, "1000"},       {"150.15", 2, "150.15"}, {" -0.125 ", 2, "-0.13"},
                  {"1.23456", 4, "1.2345"},   {"007.50", 2, "7.5"},    {"-0", 2, "0"},
                  {"0.00005", 4, "0"},        {"12.", 2, "12"},        {".5", 2, "0.5"},
                  {"12a", 2, "12"},           {"1.005", 2, "1.01"},    {"123456789012345", 2, "123456789012345"},
                  {"-99999999999999.9999", 4, "-99999999999999.9999"}};
  // Digits past the fourth decimal are cut before rounding: 1.23456 gives 1.2345 and 0.00005 gives
  // 0, while 1.005 at two places rounds to 1.01. The last amount has eighteen digits, more than a
  // double could carry exactly.
  for (auto& c : importes) EXPECT_EQ(curBAS_MEM(c.texto, c.decimales, true), C(c.importe)) << c.texto;
  struct {
    const char* texto;
    int longitud;
    std::int32_t numero;
  } enteros[] = {{"48", 2, 48},     {"-7", 0, -7},           {"0012", 0, 12},        {" 123 ", 2, 12},
                 {"999999999", 9, 999999999}, {"2147483647", 0, 2147483647}, {"-", 0, 0}, {"", 2, 0}};
  // The text is trimmed and then cut to the length, so " 123 " at two gives 12. A length of 0
  // means no cut, and a lone sign or an empty text gives 0.
  for (auto& c : enteros) EXPECT_EQ(lngBAS_MEM(c.texto, c.longitud), c.numero) << c.texto;
  // The length counts characters, not bytes.
  EXPECT_EQ(strBAS_MEM("ÁÉÍÓÚ", 3, "TXT"), "ÁÉÍ");
  EXPECT_EQ(strBAS_MEM(" ÁÉ ", 3, "TXT"), "ÁÉ");
  EXPECT_EQ(strBAS_MEM("ABC", 3, "TXT"), "ABC");
  // The cut at three leaves "AB ", and the blank at its end is trimmed as well. The type name is
  // matched without regard to blanks or case.
  EXPECT_EQ(strBAS_MEM("AB CD", 3, " txt "), "AB");
  EXPECT_EQ(strBAS_MEM(" 2005-12-31 ", 0, " FeC "), "31-12-2005");
  // "FECHA" is not the type "FEC", so the date passes through as plain text.
  EXPECT_EQ(strBAS_MEM("2005-12-31", 0, "FECHA"), "2005-12-31");
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
