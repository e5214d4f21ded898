/*
 * Checks how clsValNumero takes a decimal text apart into sign, leading zeros, integer digits,
 * separator and decimals, and turns it into a double. The table compares all these parts for one
 * text and one separator list. The other tests reuse an object to show that a new list judges the
 * held text again, that the integer part can be grouped in thousands, and that a number too large
 * for a double ends as an error.
 */
#include "kestro_general/valnumero.h"

#include <gtest/gtest.h>

#include <string>

#include "relva/forms/msgbox.h"

using kestro_general::clsValNumero;

namespace {

// For accepted texts without a separator, separador is one blank; for refused or empty texts it is
// empty. A leading blank counts as a sign, so " 12" expects signo true and strSigno " ".
struct Numero {
  const char* entrada;
  const char* separadores;
  bool correcto;
  int error;
  bool signo;
  const char* strSigno;
  bool negativo;
  int ceros;
  int enteros;
  const char* entero;
  bool decimal;
  const char* separador;
  int decimales;
  const char* strDecimal;
  bool cero;
  double valor;
};

class NumeroTabla : public ::testing::TestWithParam<Numero> {};

TEST_P(NumeroTabla, Partes) {
  const Numero& c = GetParam();
  clsValNumero v;
  v.strSeparadores_Decimales_Validos(c.separadores);
  v.strValor(c.entrada);
  EXPECT_EQ(v.booVal_Correcto(), c.correcto);
  EXPECT_EQ(v.booFmt_Correcto(), c.correcto);
  EXPECT_EQ(v.intError(), c.error);
  EXPECT_EQ(v.booTiene_Signo(), c.signo);
  EXPECT_EQ(v.strSigno(), c.strSigno);
  EXPECT_EQ(v.booNegativo(), c.negativo);
  // Zero counts as positive unless it carries a minus, and refused input is neither positive nor
  // negative.
  EXPECT_EQ(v.booPositivo(), c.correcto && !c.negativo);
  EXPECT_EQ(v.intNum_Ceros_Izquierda(), c.ceros);
  EXPECT_EQ(v.intNum_Enteros(), c.enteros);
  EXPECT_EQ(v.strValor_Entero(), c.entero);
  EXPECT_EQ(v.booEs_Decimal(), c.decimal);
  EXPECT_EQ(v.strSeparador_Decimal(), c.separador);
  EXPECT_EQ(v.intNum_Decimales(), c.decimales);
  EXPECT_EQ(v.strValor_Decimal(), c.strDecimal);
  EXPECT_EQ(v.booEs_Cero(), c.cero);
  EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), c.valor);
}

INSTANTIATE_TEST_SUITE_P(
    Numero, NumeroTabla,
    ::testing::Values(
        Numero{"-12,50", ".,", true, 0, true, "-", true, 0, 2, "12", true, ",", 2, "50", false, -12.5},
        Numero{"12.5", ".,", true, 0, false, "", false, 0, 2, "12", true, ".", 1, "5", false, 12.5},
        Numero{"+0012.05", ".,", true, 0, true, "+", false, 2, 2, "12", true, ".", 2, "05", false, 12.05},
        Numero{"1234567", ".,", true, 0, false, "", false, 0, 7, "1234567", false, " ", 0, "", false, 1234567},
        Numero{"007", ".,", true, 0, false, "", false, 2, 1, "7", false, " ", 0, "", false, 7},
        Numero{"000", ".,", true, 0, false, "", false, 2, 1, "0", false, " ", 0, "", true, 0},
        Numero{"100", ".,", true, 0, false, "", false, 0, 3, "100", false, " ", 0, "", false, 100},
        Numero{"+", ".,", true, 0, true, "+", false, 0, 0, "", false, " ", 0, "", true, 0},
        Numero{"-", ".,", true, 0, true, "-", true, 0, 0, "", false, " ", 0, "", true, 0},
        Numero{" ", ".,", true, 0, true, " ", false, 0, 0, "", false, " ", 0, "", true, 0},
        Numero{" 12", ".,", true, 0, true, " ", false, 0, 2, "12", false, " ", 0, "", false, 12},
        Numero{"+.5", ".,", true, 0, true, "+", false, 0, 0, "", true, ".", 1, "5", false, 0.5},
        Numero{"12.", ".,", true, 0, false, "", false, 0, 2, "12", true, ".", 0, "", false, 12},
        Numero{"-0,0", ".,", true, 0, true, "-", true, 0, 1, "0", true, ",", 1, "0", true, 0},
        Numero{"12x5", "", true, 0, false, "", false, 0, 2, "12", true, "x", 1, "5", false, 12.5},
        Numero{"3,5", ".", false, 2, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"12 ", ".,", false, 2, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{".5", ".,", false, 1, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"a1", ".,", false, 1, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"1a", ".,", false, 2, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"1.2.3", ".,", false, 3, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"1,2-", ".,", false, 3, false, "", false, 0, 0, "", false, "", 0, "", false, 0},
        Numero{"", ".,", false, 0, false, "", false, 0, 0, "", false, "", 0, "", false, 0}));

// The text 3,5 is assigned once; after that, only the list changes, and the verdict has to follow
// it in both directions.
TEST(ValNumero, SeparatorListChangeAnalysesAgain) {
  clsValNumero v;
  v.strValor("3,5");
  EXPECT_TRUE(v.booVal_Correcto());
  v.strSeparadores_Decimales_Validos(".");
  EXPECT_FALSE(v.booVal_Correcto());
  EXPECT_EQ(v.intError(), 2);
  v.strSeparadores_Decimales_Validos(",");
  EXPECT_TRUE(v.booVal_Correcto());
  EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), 3.5);
}

// Groups are counted from the right, so 123456 gets no separator in front. Sign, leading zeros and
// decimals are left out, and only the first character of the argument is used: "-x" gives
// 1-234-567.
TEST(ValNumero, ThousandsGrouping) {
  clsValNumero v;
  EXPECT_EQ(v.strEntero_con_miles(), "");
  v.strValor("1234567,8");
  EXPECT_EQ(v.strEntero_con_miles(), "1.234.567");
  EXPECT_EQ(v.strEntero_con_miles("'"), "1'234'567");
  EXPECT_EQ(v.strEntero_con_miles(""), "1234567");
  EXPECT_EQ(v.strEntero_con_miles("-x"), "1-234-567");
  v.strValor("-000123");
  EXPECT_EQ(v.strEntero_con_miles(), "123");
  v.strValor("0");
  EXPECT_EQ(v.strEntero_con_miles(), "0");
  v.strValor("123456");
  EXPECT_EQ(v.strEntero_con_miles(), "123.456");
}

// A 1 with 400 zeros is well formed digit by digit, but 10 to the power 400 exceeds the double
// range, which ends near 1.8 times 10 to the power 308. The failure arises in the conversion and
// must withdraw the format verdict too.
TEST(ValNumero, OverflowIsReported) {
  relva::forms::ScriptedResponder boxes;
  clsValNumero v;
  v.strValor("1" + std::string(400, '0'));
  EXPECT_EQ(v.intError(), 100);
  EXPECT_FALSE(v.booFmt_Correcto());
  // ASSERT stops the test here when no box was recorded, as the lines below index the first call.
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "[6]:Desbordamiento");
  EXPECT_EQ(boxes.calls()[0].title, "Analizar");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbOKOnly | relva::forms::vbExclamation);
}

}  // namespace
