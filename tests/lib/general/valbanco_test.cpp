/*
 * Tests two validators: clsValBanco, which judges a bank account by its two check digits, and
 * clsValNumFijo, which judges a seven-digit number by its control letter. Values go in through
 * setters and verdicts come out through getters, which share a name and differ by having an
 * argument. Each validator has a value table run through a parameterised test, plus a test of the
 * object's state: a new or reformatted account, and a number followed by empty text.
 */
#include "kestro_general/valbanco.h"

#include <gtest/gtest.h>

using kestro_general::clsValBanco;
using kestro_general::clsValNumFijo;

namespace {

// The parts are text because their length and characters matter: short ones are filled with zeros,
// and wrong ones must be seen as typed.
struct Cuenta {
  const char* entidad;
  const char* sucursal;
  const char* dc;
  const char* cuenta;
  bool valida;
};

// Adds nothing to the base class; it only ties the row type to TEST_P.
class BancoTabla : public ::testing::TestWithParam<Cuenta> {};

TEST_P(BancoTabla, CheckDigits) {
  const Cuenta& c = GetParam();
  clsValBanco v;
  v.strEntidad(c.entidad);
  v.strSucursal(c.sucursal);
  v.strDC(c.dc);
  v.strCuenta(c.cuenta);
  EXPECT_EQ(v.booValidar(), c.valida)
      << c.entidad << "-" << c.sucursal << "-" << c.dc << "-" << c.cuenta;
}

// The first digit of dc covers entidad and sucursal, the second cuenta, each from a weighted sum
// modulo 11 taken from 11. For 1234-5678 the sum is 231, remainder 0, so 11, written as 0; for
// 1234567890 it is 280, remainder 5, so 6: "06". A lone "6" is therefore read as "06" and not
// "60". The account of zeros is refused although "40" does match its sums.
INSTANTIATE_TEST_SUITE_P(
    Banco, BancoTabla,
    ::testing::Values(Cuenta{"1234", "5678", "06", "1234567890", true},
                      Cuenta{"1234", "5678", "6", "1234567890", true},
                      Cuenta{"1234", "5678", "60", "1234567890", false},
                      Cuenta{"2100", "0418", "45", "0200051332", true},
                      Cuenta{"2100", "0418", "54", "0200051332", false},
                      Cuenta{"2100", "0418", "44", "0200051332", false},
                      Cuenta{"49", "1500", "05", "1", true},  // zeros in front of short parts
                      Cuenta{"0182", "0001", "30", "9999999999", true},
                      Cuenta{" 182 ", "1", "30", "9999999999", true},  // blanks around a part
                      // A bank code or an account of zeros is never valid.
                      Cuenta{"0000", "0418", "05", "0200051332", false},
                      Cuenta{"2100", "0418", "40", "0000000000", false},
                      // Non-digits and over-long parts are refused, never counted as zeros.
                      Cuenta{"1234", "5678", "06", "123456789X", false},
                      Cuenta{"1234", "5678", "06", "12345678900", false},
                      Cuenta{"12345", "5678", "06", "1234567890", false},
                      Cuenta{"1234", "5678", "0 6", "1234567890", false},
                      Cuenta{"1234", "", "06", "1234567890", false},
                      Cuenta{"-123", "5678", "06", "1234567890", false}));

TEST(ValBanco, NewAndFormatting) {
  clsValBanco v;
  // A new object reads as zeros in its parts and is not valid.
  EXPECT_FALSE(v.booValidar());
  EXPECT_EQ(v.strEntidad(), "0000");
  EXPECT_EQ(v.strCuenta(), "0000000000");
  v.strEntidad("49");
  EXPECT_EQ(v.strEntidad(), "0049");
  v.strDC("5");
  EXPECT_EQ(v.strDC(), "05");
  // Padding applies only to digits that fit. Over-long or non-numeric text is returned as it was
  // set.
  v.strSucursal("123456");
  EXPECT_EQ(v.strSucursal(), "123456");
  v.strCuenta("12A");
  EXPECT_EQ(v.strCuenta(), "12A");
}

// The first two fields go in, the others are expected results. letra is the computed control
// letter, not the typed one, so it shows the right letter when the typed one is wrong.
struct Fijo {
  const char* entrada;
  bool autoFormato;
  const char* valor;
  bool formato;
  bool correcto;
  int error;
  const char* letra;
  const char* tipo;
};

class FijoTabla : public ::testing::TestWithParam<Fijo> {};

TEST_P(FijoTabla, Resultado) {
  const Fijo& c = GetParam();
  clsValNumFijo v;
  // The switch goes in before the text, so it is in force when the text arrives.
  v.booAutoFormato(c.autoFormato);
  v.strValor(c.entrada);
  EXPECT_EQ(v.strValor(), c.valor);
  EXPECT_EQ(v.booFmtCorrecto(), c.formato);
  EXPECT_EQ(v.booValCorrecto(), c.correcto);
  EXPECT_EQ(v.intError(), c.error);
  EXPECT_EQ(v.strLetraControl(), c.letra);
  EXPECT_EQ(v.strTipo(), c.tipo);
}

// Text is trimmed and put in capitals. A wrong letter such as "1234567F" keeps the format correct
// and the error at 0, so only booValCorrecto reveals it. Automatic format fills the digits to
// seven, "123A" to "0000123A", but can't supply a missing letter: "123" still gives error 2.
INSTANTIATE_TEST_SUITE_P(
    NumFijo, FijoTabla,
    ::testing::Values(Fijo{"1234567E", false, "1234567E", true, true, 0, "E", ""},
                      Fijo{"A1234567E", false, "A1234567E", true, true, 0, "E", "A"},
                      Fijo{"1000000W", false, "1000000W", true, true, 0, "W", ""},
                      Fijo{" 1234567e ", false, "1234567E", true, true, 0, "E", ""},
                      Fijo{"1234567F", false, "1234567F", true, false, 0, "E", ""},
                      Fijo{"1234567", false, "1234567", false, false, 2, "", ""},
                      Fijo{"12345678E", false, "12345678E", false, false, 1, "", ""},
                      Fijo{"12a4567E", false, "12A4567E", false, false, 5, "", ""},
                      Fijo{"123", true, "0000123", false, false, 2, "", ""},
                      Fijo{"123A", true, "0000123A", true, false, 0, "N", ""},
                      // A type letter is padded to letter, 7 digits and the control letter.
                      Fijo{"A1234567E", true, "A1234567E", true, true, 0, "E", "A"},
                      Fijo{"B1W", true, "B0000001W", true, true, 0, "W", "B"}));

TEST(ValNumFijo, TypeLetterSurvivesEmptyText) {
  clsValNumFijo v;
  v.strValor("A1234567E");
  v.strValor("");
  // The type comes from the previous text, while the format flag and control letter are reset.
  // strTipo alone does not describe the current text.
  EXPECT_EQ(v.strTipo(), "A");
  EXPECT_FALSE(v.booFmtCorrecto());
  EXPECT_EQ(v.strLetraControl(), "");
}

}  // namespace
