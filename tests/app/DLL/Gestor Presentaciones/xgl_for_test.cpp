#include "kelt_filing/xgl_for.h"

#include <gtest/gtest.h>

#include "relva/forms/msgbox.h"

using namespace kelt_filing;
using relva::sys::Currency;

namespace {
Currency Cur(const char* text) { return *Currency::Parse(text); }
}  // namespace

TEST(XglFor, DatabaseTextToValueRoundsByCurrencyCode) {
  struct C { const char* text; const char* code; const char* expected; };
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
  EXPECT_EQ(strCurrencyVAL_BAS(Cur("-0.001"), "E"), "0");

  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "E"), "1.234,50");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "P"), "1.235");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("1234.5"), "Z"), "1.235,00");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("-1234567.891"), "E"), "-1.234.567,89");
  EXPECT_EQ(strCurrencyVAL_PAN(Cur("0"), "E"), "");
  EXPECT_EQ(strCurrencyVAL_PAN(Currency::Max(), "E"), "922.337.203.685.477,58");

  EXPECT_EQ(strCurrencyBAS_PAN("0.004", "E"), "");
  EXPECT_EQ(strCurrencyBAS_PAN("1234567.5", "E"), "1.234.567,50");
}

TEST(XglFor, Pieces) {
  std::string s, e, d;
  voidTrocearNumero("1.234,56", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "+|1234|56");
  voidTrocearNumero("-007", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "-|7|0");
  voidTrocearNumero("", s, e, d, ",");
  EXPECT_EQ(s + "|" + e + "|" + d, "+|0|0");

  EXPECT_EQ(StrValorPantalla("+", "1", "567", 2, true), "1,56");  // cut, not rounded
  EXPECT_EQ(StrValorPantalla("-", "0012", "5", 2, false), "-12,50");
  EXPECT_EQ(StrValorPantalla("-", "0", "0", 2, true), "");
  EXPECT_EQ(StrValorPantalla("-", "1234", "9", 0, true), "-1.234");
  EXPECT_EQ(StrValorPantalla("+", "", "", 0, true), "");

  EXPECT_EQ(strIncorporarSeparadoresDeMiles("123", "."), "123");
  EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
  EXPECT_EQ(strIncorporarSeparadoresDeMiles("123456", "."), "123.456");

  EXPECT_EQ(strRedondearDecimales("567", 2), "0,57");
  EXPECT_EQ(strRedondearDecimales("995", 2), "1");
  EXPECT_EQ(strRedondearDecimales("5", 2), "0,5");
  EXPECT_EQ(strRedondearDecimales("4999", 0), "0");
  EXPECT_EQ(strRedondearDecimales("5", 0), "1");

  EXPECT_EQ(lngPotencia(10, 3), 1000);
  EXPECT_EQ(lngPotencia(10, 0), 1);
  EXPECT_EQ(lngPotencia(10, -1), 0);
  EXPECT_EQ(strCeroSiVacio("  "), "0");
  EXPECT_EQ(strEliminarCerosIzquierda("000"), "0");
  EXPECT_EQ(strEliminarCerosDerecha("1200"), "12");
}

TEST(XglFor, OverflowIsReportedAndCountsAsZero) {
  relva::forms::ScriptedResponder boxes;
  EXPECT_EQ(curBAS_VAL("99999999999999999999.5", "E"), Cur("0.5"));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Funciones generales de conversión de formatos:curCrearCurrency");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);
}
