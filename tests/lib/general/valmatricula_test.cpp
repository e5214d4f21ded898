/*
 * Checks how clsValMatricula splits a plate text into prefix, digits and suffix and judges it.
 * Table rows hand a separator list and a text to a fresh validator, then compare its verdicts,
 * error number, layout code, province and rebuilt plate. The other tests keep one validator across
 * several calls, because the parts, the layout code and the separator list live in the object.
 */
#include "kestro_general/valmatricula.h"

#include <gtest/gtest.h>

using kestro_general::clsValMatricula;

namespace {

// The two verdicts differ: XX-1234-AB has a readable shape and even layout code 11, but no
// province is found for XX, so only formatoOk holds. Rows with a nonzero error expect both false
// and the last three texts empty.
struct Placa {
  const char* entrada;
  const char* separadores;
  bool formatoOk;
  bool valida;
  int error;
  const char* formato;
  const char* provincia;
  const char* conSeparadores;  // strMatriculaS
};

class PlacaTabla : public ::testing::TestWithParam<Placa> {};

// The layout code outlives an empty text, so a validator shared between rows would spoil the blank
// strFormato expected for the empty entry.
TEST_P(PlacaTabla, Resultado) {
  const Placa& c = GetParam();
  clsValMatricula v;
  v.strSeparadores_Validos(c.separadores);
  v.strValor(c.entrada);
  EXPECT_EQ(v.booFmt_Correcto(), c.formatoOk);
  EXPECT_EQ(v.booVal_Correcto(), c.valida);
  EXPECT_EQ(v.intError(), c.error);
  EXPECT_EQ(v.strFormato(), c.formato);
  EXPECT_EQ(v.strProvincia(), c.provincia);
  EXPECT_EQ(v.strMatriculaS(), c.conSeparadores);
}

// A one-letter province is filled up with a space: M 1234AB passes and comes back as M -1234-AB,
// while M-1234-AB finds no layout. With an empty separator list the slash in SA/1234/AB is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Matricula, PlacaTabla,
    ::testing::Values(
        // National layouts.
        Placa{"1234BCD", "-", true, true, 0, "2N", "", "1234-BCD"},
        Placa{"E-1234-BCD", "-", true, true, 0, "2E", "", "E-1234-BCD"},
        Placa{"E1234BCD", "-", true, true, 0, "2E", "", "E-1234-BCD"},
        Placa{"R-0001-XYZ", "-", true, true, 0, "2R", "", "R-0001-XYZ"},
        Placa{"C1234BBB", "-", true, true, 0, "2C", "", "C-1234-BBB"},
        Placa{"E 1234BCD", "-", true, false, 0, "", "", "E -1234-BCD"},
        Placa{"X1234BCD", "-", true, false, 0, "", "", "X-1234-BCD"},
        Placa{"1234B D", "-", true, false, 0, "", "", "1234-B D"},
        // Provincial layouts.
        Placa{"SA-1234-AB", "-", true, true, 0, "11", "SA", "SA-1234-AB"},
        Placa{"SA-1234AB", "-", true, true, 0, "11", "SA", "SA-1234-AB"},
        Placa{"M 1234AB", "-", true, true, 0, "11", "M", "M -1234-AB"},
        Placa{"SA-12345-VE", "-", true, true, 0, "14", "SA", "SA-12345-VE"},
        Placa{"SA-12345-R", "-", true, true, 0, "15", "SA", "SA-12345-R"},
        Placa{"SA-12345-A", "-", true, true, 0, "12", "SA", "SA-12345-A"},
        Placa{"SA-123456", "-", true, true, 0, "13", "SA", "SA-123456"},
        Placa{"C 123456", "-", true, true, 0, "13", "C", "C -123456"},
        Placa{"ML-1234-BB", "-", true, true, 0, "11", "ML", "ML-1234-BB"},
        Placa{"XX-1234-AB", "-", true, false, 0, "11", "", "XX-1234-AB"},
        Placa{"M-1234-AB", "-", true, false, 0, "", "", "M-1234-AB"},
        Placa{"SA-1234-A", "-", true, false, 0, "", "", "SA-1234-A"},
        Placa{"SA-1234-ABC", "-", true, false, 0, "", "", "SA-1234-ABC"},
        // Errors.
        Placa{"-1234-BCD", "-", false, false, 1, "", "", ""},
        Placa{"sa-1234-ab", "-", false, false, 1, "", "", ""},
        Placa{"SA/1234/AB", "-", false, false, 1, "", "", ""},
        Placa{"SA 1234 AB", "-", false, false, 2, "", "", ""},
        Placa{"1234-BCD", "-", false, false, 3, "", "", ""},
        Placa{"1234567", "-", false, false, 3, "", "", ""},
        Placa{"1234 BCD", "-", false, false, 4, "", "", ""},
        Placa{"SA-1234-ABCD", "-", false, false, 4, "", "", ""},
        Placa{"SA-ABCD", "-", false, false, 2, "", "", ""},
        // Other separators.
        Placa{"SA/1234/AB", "", true, true, 0, "11", "SA", "SA/1234/AB"},
        Placa{"SA.1234.AB", "./", true, true, 0, "11", "SA", "SA.1234.AB"},
        Placa{"", "-", false, false, 0, "", "", ""}));

TEST(ValMatricula, Parts) {
  clsValMatricula v;
  v.strValor("SA-1234-AB");
  EXPECT_EQ(v.strMatricula(), "SA1234AB");
  EXPECT_EQ(v.strPrefijo(), "SA");
  EXPECT_EQ(v.strDigitos(), "1234");
  EXPECT_EQ(v.strSufijo(), "AB");
  EXPECT_EQ(v.intNum_Car_Prefijo(), 2);
  EXPECT_EQ(v.intNum_Digitos(), 4);
  EXPECT_EQ(v.intNum_Car_Sufijo(), 2);
  EXPECT_TRUE(v.booHay_Separador());
  EXPECT_EQ(v.strSeparador(), "-");

  v.strValor("M 1234AB");
  EXPECT_TRUE(v.booHay_Espacio_Prefijo());
  EXPECT_FALSE(v.booHay_Espacio_Sufijo());
  // A plate written without separator answers the text 0, not the dash left from the plate before.
  EXPECT_EQ(v.strSeparador(), "0");
  EXPECT_EQ(v.strMatricula(), "M 1234AB");

  // An empty text keeps the layout code of the previous plate.
  v.strValor("");
  // The code 11 below belongs to M 1234AB, so a caller must look at booVal_Correcto before using
  // strFormato.
  EXPECT_FALSE(v.booVal_Correcto());
  EXPECT_EQ(v.strFormato(), "11");
  EXPECT_EQ(v.strMatricula(), "");
}

TEST(ValMatricula, SeparatorChangeAnalysesAgain) {
  clsValMatricula v;
  v.strValor("SA/1234/AB");
  EXPECT_EQ(v.intError(), 1);
  // The new list alone has to turn the verdict, without another call of strValor.
  v.strSeparadores_Validos("/");
  EXPECT_TRUE(v.booVal_Correcto());
  EXPECT_EQ(v.strSeparador(), "/");
}

}  // namespace
