// The values of the query: cells by kind, condition values by kind, the LIKE pattern, dates.

#include <gtest/gtest.h>

#include "kelt_screens/func_conversion.h"
#include "relva_queries/valores_consulta.h"

using namespace relva::consultas;
using relva::db::Value;
using relva::sys::Currency;

namespace {

// Checks how database values become list cells and totals, how typed text becomes query
// conditions, and how LIKE patterns, identifiers and dates are handled. Most tests walk a table of
// literals, call one conversion per row and compare the result, printing the input when a row
// fails. Expected amounts are written as text and go through C, which dereferences the parse
// result unchecked, so its literals must be readable amounts. The tests share no state and can run
// in any order.
Currency C(const char* t) { return *Currency::Parse(t); }

}  // namespace

TEST(Celdas, EachKindShowsAndTotalsItsValue) {
  struct Caso {
    Value valor;
    Tipo tipo;
    const char* texto;
    // Amount added to the column total, compared as a Currency rather than as text: "12" matches a
    // cell shown as "12,00".
    const char* total;
  };
  // Halves round away from zero, so 0.005 shows "0,01". A negative that rounds to nothing loses
  // its sign: -0.004 shows "0,00" and adds 0. The impossible date 31/02/2005 is shown as it stands
  // instead of being blanked.
  const Caso casos[] = {
      // Amounts: screen form with thousands marks and two decimals; none is zero.
      {Value(1234.5), Tipo::Importe, "1.234,50", "1234.50"},
      {Value(-99999999999.99), Tipo::Importe, "-99.999.999.999,99", "-99999999999.99"},
      {Value(0.005), Tipo::Importe, "0,01", "0.01"},
      {Value(-0.004), Tipo::Importe, "0,00", "0"},
      {Value(std::int64_t{12}), Tipo::Importe, "12,00", "12"},
      {Value("1.234,5"), Tipo::Importe, "1.234,50", "1234.50"},
      {Value(), Tipo::Importe, "0,00", "0"},
      {Value(12.34567), Tipo::Importe4, "12,3457", "12.3457"},
      {Value(), Tipo::Importe4, "0,0000", "0"},
      // Numbers: the value's text as it stands; none is "0".
      {Value(std::int64_t{2005}), Tipo::Numero, "2005", "2005"},
      {Value(12.5), Tipo::Numero, "12.5", "12.5"},
      {Value(), Tipo::Numero, "0", "0"},
      // Texts and dates add nothing; none is an empty text.
      {Value("  MUÑOZ  "), Tipo::Texto, "MUÑOZ", "0"},
      {Value(), Tipo::Texto, "", "0"},
      {Value("2005-03-01"), Tipo::Fecha, "01/03/2005", "0"},
      {Value("28/02/2005"), Tipo::Fecha, "28/02/2005", "0"},
      {Value("31/02/2005"), Tipo::Fecha, "31/02/2005", "0"},
      {Value(), Tipo::Fecha, "", "0"},
  };
  for (const Caso& c : casos) {
    Celda celda = CeldaDe(c.valor, c.tipo);
    EXPECT_EQ(celda.texto, c.texto) << c.valor.text();
    EXPECT_EQ(celda.valor, C(c.total)) << c.valor.text();
  }
}

TEST(Celdas, AmountsAreWrittenAsTheScreenWritesThem) {
  for (const char* v : {"0", "0.01", "-0.5", "999.99", "1000", "-1000", "123456.78", "-12345678901.23",
                        "922337203685477.58"}) {
    Currency c = C(v);
    // The amount travels as text because a double would lose cents at the top of the range: near
    // 922337203685477.58 neighbouring doubles are 0.125 apart.
    Celda celda = CeldaDe(Value(c.ToText(2)), Tipo::Importe);
    EXPECT_EQ(celda.texto, kelt_screens::strCUR_PAN(c, true, 2, true)) << v;
  }
}

TEST(Celdas, DatabaseTextsReadInEitherDecimalMarkAndRoundFromTheDigits) {
  struct Caso {
    const char* texto;
    int decimales;
    const char* valor;
  };
  // Rounding works once, on the decimal digits. "-1.005" gives -1.01, although the nearest double
  // lies just short of the half, and "1.00495" gives 1.00, where rounding first to four decimals
  // (1.0050) and then to two would give 1.01. Empty text counts as 0.
  const Caso casos[] = {
      {"1234.5", 2, "1234.50"},  {"1.234,56", 2, "1234.56"}, {"-1.005", 2, "-1.01"},  {"1.00495", 2, "1.00"},
      {"+7", 2, "7"},            {"", 2, "0"},                {"12,34567", 4, "12.3457"}, {"0.99999", 4, "1"},
  };
  for (const Caso& c : casos) {
    auto v = ImporteDeTexto(c.texto, c.decimales);
    // Stops the test on an unread text, since the next line dereferences the result.
    ASSERT_TRUE(v) << c.texto;
    EXPECT_EQ(*v, C(c.valor)) << c.texto;
  }
  // Twenty digits do not fit, and the result is empty rather than a wrapped or clipped amount.
  EXPECT_FALSE(ImporteDeTexto("99999999999999999999", 2));
}

TEST(Condiciones, EachKindGivesATypedValue) {
  struct Caso {
    const char* texto;
    Tipo tipo;
    Value valor;
  };
  // Amounts are rounded to the decimals of their kind: "0,125" becomes 0.13 with two, "0,12345"
  // becomes 0.1235 with four. Whole numbers are expected as 64-bit integers and fractional ones as
  // doubles.
  const Caso casos[] = {
      {"  Muñoz ", Tipo::Texto, Value("Muñoz")},
      {"01-03-2005", Tipo::Fecha, Value("2005-03-01")},
      {"1/3/2005", Tipo::Fecha, Value("2005-03-01")},
      // The screen's amounts: thousands marks, a decimal comma, a sign; a typed "." alone is the
      // decimal mark.
      {"1.234,56", Tipo::Importe, Value(1234.56)},
      {"-250", Tipo::Importe, Value(-250.0)},
      {"12.5", Tipo::Importe, Value(12.5)},
      {"1.234.567", Tipo::Importe, Value(1234567.0)},
      {"0,125", Tipo::Importe, Value(0.13)},
      {"0,12345", Tipo::Importe4, Value(0.1235)},
      // Numbers read by VB's Val: "." is the decimal point and a comma ends the number.
      {"08", Tipo::Numero, Value(std::int64_t{8})},
      {"2005", Tipo::Numero, Value(std::int64_t{2005})},
      {"15,5", Tipo::Numero, Value(std::int64_t{15})},
      {"15.5", Tipo::Numero, Value(15.5)},
      {"abc", Tipo::Numero, Value(std::int64_t{0})},
  };
  for (const Caso& c : casos) {
    Value v;
    std::string error;
    ASSERT_TRUE(ValorCondicion(c.texto, c.tipo, v, error)) << c.texto << ": " << error;
    EXPECT_EQ(v, c.valor) << c.texto << " gave " << v.text();
  }
  Value v;
  std::string error;
  // A condition is stricter than a cell: 31 February is refused here, and the message must quote
  // what was typed.
  EXPECT_FALSE(ValorCondicion("31-02-2005", Tipo::Fecha, v, error));
  EXPECT_NE(error.find("31-02-2005"), std::string::npos);
  EXPECT_FALSE(ValorCondicion("1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8,00", Tipo::Importe, v, error));
}

TEST(Condiciones, TheContainsPatternTakesTheTypedTextAsItStands) {
  EXPECT_EQ(PatronContiene("MUÑOZ"), "%MUÑOZ%");
  // The wildcards % and _ and the backslash itself each gain a backslash, so they match literally;
  // only the outer % signs remain wildcards. The typed 50%_A\B becomes %50\%\_A\\B%.
  EXPECT_EQ(PatronContiene("50%_A\\B"), "%50\\%\\_A\\\\B%");
  EXPECT_TRUE(IdentificadorValido("LISTA PERIODOS"));
  // Spaces inside a name are accepted, but a blank name, either square bracket or a line break is
  // refused.
  for (const char* malo : {"", "  ", "A]B", "A[B", "X\nY"}) EXPECT_FALSE(IdentificadorValido(malo)) << malo;
}

TEST(Fechas, ReadInTheFormsTheSystemWrites) {
  EXPECT_EQ(TextoFecha(*FechaDe("2005-12-31")), "31/12/2005");
  // A time after the date is accepted and dropped.
  EXPECT_EQ(TextoFecha(*FechaDe("05/01/2005 10:20:30")), "05/01/2005");
  EXPECT_EQ(TextoFecha(*FechaDe("29-02-2004")), "29/02/2004");
  // Refused in turn: 29 February outside a leap year, month 13, a word, empty text, a date with
  // two parts and a one-digit year.
  for (const char* malo : {"29-02-2005", "2005/13/01", "hoy", "", "12-2005", "1-2-3"}) EXPECT_FALSE(FechaDe(malo)) << malo;
}
