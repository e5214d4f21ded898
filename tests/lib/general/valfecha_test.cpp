/*
 * Tests clsValFecha, which splits a typed date into parts, gives short years a century, checks the
 * calendar and renders the result in several forms. Two verdicts are kept apart, one for the
 * layout and one for the date itself, with an error number for the rule that failed. The century
 * depends on a current year fixed for the whole process, so each test holds it with a Reloj before
 * giving any text. Changing a setting analyses the held text again; giving the same text again
 * does not.
 */
#include "kestro_general/valfecha.h"

#include <gtest/gtest.h>

using namespace kestro_general;

namespace {

// Fixes the current year for its scope. The destructor sets it back to 0 even when an assertion
// leaves the test early, so no later test inherits the year. It must be created before the text is
// analysed, because the century is decided then.
class Reloj {
 public:
  explicit Reloj(int ano) { FijarAnoActualParaPruebas(ano); }
  ~Reloj() { FijarAnoActualParaPruebas(0); }
};

// One row holds the clock, the layout and the text, then the expected verdicts. Errors 1 to 4
// belong to the layout, 10 to 16 to the calendar.
struct Fecha {
  int reloj;
  tipFormatoFecha formato;
  const char* entrada;
  bool formatoOk;
  bool valida;
  int error;
  const char* aaaammdd;  // strFecha_aaaammdd ("" while the layout is not correct)
};

class FechaTabla : public ::testing::TestWithParam<Fecha> {};

TEST_P(FechaTabla, Resultado) {
  const Fecha& c = GetParam();
  Reloj reloj(c.reloj);
  clsValFecha v;
  // The layout is set before the text, so the text is analysed once, in the layout of the row.
  v.Formato(c.formato);
  v.strValor(c.entrada);
  EXPECT_EQ(v.booFmt_Correcto(), c.formatoOk);
  EXPECT_EQ(v.booVal_Correcto(), c.valida);
  EXPECT_EQ(v.intError(), c.error);
  EXPECT_EQ(v.strFecha_aaaammdd(), c.aaaammdd);
}

// Short names that keep each table row on one line: D puts the day first, Y the year.
constexpr auto D = tipffDDMMAAAA;
constexpr auto Y = tipffaaaammdd;

// With the clock at 2005, "05" is 2005 and "06" is 1906; at 1999 and 2000 the last year placed in
// the 2000s is 20. Three digits don't slide: "005" gives 2005, "999" gives 1999. Errors 1, 2 and 3
// stand for day, month and year in both layouts, not for their position: "051231" read year first
// is year 0512, month 31 and no day, so error 1. An unknown layout leaves error 0 with both
// verdicts false, so 0 alone does not mean a valid date.
INSTANTIATE_TEST_SUITE_P(
    Fecha, FechaTabla,
    ::testing::Values(
        // Every separator, and none.
        Fecha{2005, D, "01/02/2005", true, true, 0, "20050201"},
        Fecha{2005, D, "01-02-2005", true, true, 0, "20050201"},
        Fecha{2005, D, "01.02.2005", true, true, 0, "20050201"},
        Fecha{2005, D, "1/2/5", true, true, 0, "20050201"},
        Fecha{2005, D, "010205", true, true, 0, "20050201"},
        Fecha{2005, D, "01022005", true, true, 0, "20050201"},
        Fecha{2005, D, "01/0205", true, true, 0, "20050201"},
        Fecha{2005, D, "1/2/005", true, true, 0, "20050201"},
        Fecha{2005, D, "1/2/999", true, true, 0, "19990201"},
        Fecha{2005, D, "1/2/500", true, true, 0, "15000201"},
        Fecha{2005, D, "01 02 2005", false, false, 1, ""},
        // Two-digit years slide with the clock.
        Fecha{2005, D, "01/01/05", true, true, 0, "20050101"},
        Fecha{2005, D, "01/01/06", true, true, 0, "19060101"},
        Fecha{2026, D, "01/01/26", true, true, 0, "20260101"},
        Fecha{2026, D, "01/01/27", true, true, 0, "19270101"},
        Fecha{2000, D, "01/01/20", true, true, 0, "20200101"},
        Fecha{2000, D, "01/01/21", true, true, 0, "19210101"},
        Fecha{1999, D, "01/01/20", true, true, 0, "20200101"},
        // Layout errors.
        Fecha{2005, D, "01-02/2005", false, false, 2, ""},
        Fecha{2005, D, "/01/2005", false, false, 1, ""},
        Fecha{2005, D, "01//2005", false, false, 2, ""},
        Fecha{2005, D, "01/02/2005/", false, false, 3, ""},
        Fecha{2005, D, "01/02/", false, false, 3, ""},
        Fecha{2005, D, "01/02/20051", false, false, 4, ""},
        Fecha{2005, D, "0102/2005", false, false, 2, ""},
        Fecha{2005, D, "a1/02/2005", false, false, 1, ""},
        // Calendar errors keep the layout.
        Fecha{2005, D, "31/04/2005", true, false, 14, "20050431"},
        Fecha{2005, D, "31/02/2005", true, false, 14, "20050231"},
        Fecha{2005, D, "31/12/2005", true, true, 0, "20051231"},
        Fecha{2005, D, "30/02/2004", true, false, 15, "20040230"},
        Fecha{2005, D, "29/02/2005", true, false, 16, "20050229"},
        Fecha{2005, D, "29/02/1900", true, false, 16, "19000229"},
        Fecha{2005, D, "29/02/2000", true, true, 0, "20000229"},
        Fecha{2005, D, "29/02/2004", true, true, 0, "20040229"},
        Fecha{2005, D, "00/02/2005", true, false, 10, "20050200"},
        Fecha{2005, D, "32/01/2005", true, false, 10, "20050132"},
        Fecha{2005, D, "01/13/2005", true, false, 11, "20051301"},
        Fecha{2005, D, "01/00/2005", true, false, 11, "20050001"},
        Fecha{2005, D, "01/01/1499", true, false, 13, "14990101"},
        Fecha{2005, D, "01/01/2501", true, false, 12, "25010101"},
        // Year first.
        Fecha{2005, Y, "2005/12/31", true, true, 0, "20051231"},
        Fecha{2005, Y, "2005-12-31", true, true, 0, "20051231"},
        Fecha{2005, Y, "20051231", true, true, 0, "20051231"},
        Fecha{2005, Y, "05/12/31", true, true, 0, "20051231"},
        Fecha{2005, Y, "051231", false, false, 1, ""},
        Fecha{2005, Y, "2005/12/3x", false, false, 1, ""},
        Fecha{2005, Y, "/12/31", false, false, 3, ""},
        // Another layout analyses nothing.
        Fecha{2005, static_cast<tipFormatoFecha>(5), "01/02/2005", false, false, 0, ""},
        Fecha{2005, D, "", false, false, 0, ""}));

TEST(ValFecha, PartsAndRenderings) {
  Reloj reloj(2005);
  clsValFecha v;
  // No layout was set, so a new object reads the day first.
  v.strValor("1/2/5");
  EXPECT_EQ(v.intDia(), 1);
  EXPECT_EQ(v.intMes(), 2);
  // intAno is the year as typed, intAno_con_siglo the one with its century; the digit count tells
  // "5" from "05".
  EXPECT_EQ(v.intAno(), 5);
  EXPECT_EQ(v.intNum_Digitos_Ano(), 1);
  EXPECT_EQ(v.intAno_con_siglo(), 2005);
  // The names with an S put separators in, the others run the parts together.
  EXPECT_EQ(v.strFechaS_ddmmaaaa("-"), "01-02-2005");
  EXPECT_EQ(v.strFechaS_ddmmaa(), "01/02/05");
  EXPECT_EQ(v.strFecha_ddmmaa(), "010205");
  EXPECT_EQ(v.strFecha_ddmmaaaa(), "01022005");
  EXPECT_EQ(v.strFecha_aammdd(), "050201");
  EXPECT_EQ(v.strFechaS_aammdd(), "05/02/01");
  EXPECT_EQ(v.strFechaS_aaaammdd("."), "2005.02.01");
  // These two follow the layout in force, here day first with a four-digit year.
  EXPECT_EQ(v.strFecha(), "01022005");
  EXPECT_EQ(v.strFechaS(), "01/02/2005");
  EXPECT_EQ(v.strDia(), "1");
  EXPECT_EQ(v.strDia_dd(), "01");
  EXPECT_EQ(v.strAno(), "5");
  EXPECT_EQ(v.strAno_aa(), "05");
  EXPECT_EQ(v.strSeparador(), "/");
  EXPECT_TRUE(v.booHay_Separador());

  // The separator typed is used when none is asked for; a blank argument counts as omitted.
  v.strValor("01.02.2005");
  EXPECT_EQ(v.strFechaS_ddmmaa(), "01.02.05");
  EXPECT_EQ(v.strFechaS_ddmmaa("-"), "01-02-05");
  EXPECT_EQ(v.strFechaS_ddmmaa(" "), "01.02.05");

  v.strValor("01022005");
  EXPECT_FALSE(v.booHay_Separador());
  // Without separators the getter still returns text, "0", so ask booHay_Separador first. The
  // renderings fall back to "/".
  EXPECT_EQ(v.strSeparador(), "0");
  EXPECT_EQ(v.strFechaS_ddmmaa(), "01/02/05");

  // A date whose layout is understood keeps its renderings even when it is no date.
  v.strValor("31/04/2005");
  EXPECT_EQ(v.strFechaS_ddmmaa(), "31/04/05");

  v.strValor("");
  EXPECT_EQ(v.strFecha(), "");
  // For a text without a date this getter returns no value, while strFecha returns an empty
  // string.
  EXPECT_FALSE(v.strFecha_aammdd().has_value());
  EXPECT_EQ(v.intDia(), 0);
  EXPECT_EQ(v.strValor(), "");
}

TEST(ValFecha, SettingsAnalyseAgain) {
  Reloj reloj(2005);
  clsValFecha v;
  v.strValor("31/12/2005");
  EXPECT_TRUE(v.booVal_Correcto());
  v.Formato(tipffaaaammdd);
  // The held text is read again year first: 31 is the year, 12 the month, and "2005" is too long
  // for a day.
  EXPECT_EQ(v.intError(), 4);
  // The text itself was kept, so going back to the first layout makes it valid again.
  v.Formato(tipffDDMMAAAA);
  EXPECT_TRUE(v.booVal_Correcto());

  v.strSeparadores_Validos("");
  v.strValor("01x02x2005");
  EXPECT_TRUE(v.booVal_Correcto());
  EXPECT_EQ(v.strSeparador(), "x");
  v.strSeparadores_Validos("/");
  // Narrowing the accepted separators analyses "01x02x2005" again, and it now fails at its first
  // part.
  EXPECT_EQ(v.intError(), 1);

  v.strValor("01/01/2400");
  EXPECT_TRUE(v.booVal_Correcto());
  // 2400 was inside the default limits; lowering the upper one rejects the held date at once.
  v.intAno_Mayor_Valido(2300);
  EXPECT_EQ(v.intError(), 12);
  v.intAno_Menor_Valido(1400);  // outside 1500..2500: ignored
  EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
  // Refused only because the upper limit is 2300 by now, so the order of these calls matters.
  v.intAno_Menor_Valido(2300);  // not below the upper limit: ignored
  EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
  // Above 2500, so the earlier 2300 stays in force.
  v.intAno_Mayor_Valido(2600);
  EXPECT_EQ(v.intAno_Mayor_Valido(), 2300);
  v.intAno_Mayor_Valido(2500);
  EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValFecha, SameTextIsAnalysedOnce) {
  Reloj reloj(2005);
  clsValFecha v;
  v.strValor("01/01/06");
  EXPECT_EQ(v.intAno_con_siglo(), 1906);
  // Under this clock "06" would be 2006, so the 1906 below proves that the second call analysed
  // nothing. The destructor of reloj undoes this change too.
  FijarAnoActualParaPruebas(2010);
  v.strValor("01/01/06");  // unchanged: the earlier result stays
  EXPECT_EQ(v.intAno_con_siglo(), 1906);
}

}  // namespace
