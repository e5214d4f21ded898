#include "relva_common/xgl_for_numeros.h"

#include <gtest/gtest.h>

#include <string>

#include "relva/forms/msgbox.h"

namespace {

struct Troceo {
  const char* texto;
  const char* signo;
  const char* entero;
  const char* decimales;
};

TEST(NumberTexts, SplitsATypedNumberIntoSignIntegerAndDecimalDigits) {
  relva::forms::ScriptedResponder boxes;
  const Troceo casos[] = {
      {"1.234,56", "", "1234", "56"},
      {"-12.5", "-", "12", "5"},
      {"1.234.567", "", "1234567", ""},  // two points: neither is the mark
      {"12,5,3", "", "12", "53"},       // a later mark changes nothing
      {"+,5", "+", "", "5"},
      {"  007  ", "", "007", ""},       // zeros stay
      {"12-5", "", "125", ""},          // a sign past the first place is skipped
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"1.2.3,45", "", "123", "45"},    // a comma wins over any number of points
      {" -1 234,5x ", "-", "1234", "5"},
  };
  for (const Troceo& c : casos) {
    std::string s = "x", e = "x", d = "x";
    relva::TrocearNumeroTexto(c.texto, s, e, d);
    EXPECT_EQ(s, c.signo) << c.texto;
    EXPECT_EQ(e, c.entero) << c.texto;
    EXPECT_EQ(d, c.decimales) << c.texto;
  }
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(NumberTexts, InsertsTheDecimalSeparatorKeepingTheSignInFront) {
  struct Caso {
    const char* texto;
    const char* separador;
    int decimales;
    const char* resultado;
  } casos[] = {
      {"12345", ".", 2, "123.45"}, {"45", ".", 2, ".45"},     {"5", ".", 2, "0.05"},
      {"", ".", 2, "0.00"},        {"-12345", ".", 2, "-123.45"},
      {"-5", ",", 2, "-0,05"},     // the sign never counts as a digit
      {"-45", ".", 2, "-.45"},     {"+7", ".", 3, "+0.007"},
      {" 12345 ", ".", 0, "12345"}, {"12345", ".", -1, "12345"},
      {" 1a ", ".", 2, ".1a"},     // every character other than a leading sign counts
  };
  for (const Caso& c : casos)
    EXPECT_EQ(relva::insertarseparadordecimales(c.texto, c.separador, static_cast<std::int16_t>(c.decimales)),
              c.resultado)
        << c.texto;
}

TEST(NumberTexts, ReadsFileAmountsWithImpliedDecimalsForEuros) {
  relva::forms::ScriptedResponder boxes;
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("0012345", "E"), 123.45);
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("  0012345  ", "E"), 123.45);
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("", "E"), 0.0);
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("-5", "E"), -0.05);
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("-0012345", "E"), -123.45);
  // Digits alone, of every width a record holds and beyond: N digits are N cents.
  const struct {
    const char* texto;
    double valor;
  } digitos[] = {{"5", 0.05},
                 {"45", 0.45},
                 {"   ", 0.0},
                 {"0000000000000", 0.0},
                 {"0000000150000", 1500.0},
                 {"999999999999999", 9999999999999.99},
                 {"1234567890123456", 12345678901234.56},
                 {"12345678901234567", 123456789012345.67},
                 {"0012 345", 123.45}};
  for (const auto& d : digitos) EXPECT_DOUBLE_EQ(relva::curFic_VAL(d.texto, "E"), d.valor) << d.texto;
  // Another code: no implied decimals, whole units.
  EXPECT_DOUBLE_EQ(relva::curFic_VAL(" 123.5 ", "P"), 124.0);
  EXPECT_DOUBLE_EQ(relva::curFic_VAL("0012345", "P"), 12345.0);
  EXPECT_TRUE(boxes.calls().empty());
}

}  // namespace
