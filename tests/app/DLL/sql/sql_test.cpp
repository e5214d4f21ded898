// Generated statements and their refusals, over a mapping held in memory.

#include <gtest/gtest.h>

#include "../Gestor Objetos/almacen_memoria.h"
#include "kelt_sql/conversiones.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/system/errors.h"
#include "relva/forms/msgbox.h"

using namespace kelt_sql;
using kelt_objects::Currency;
using kelt_objects::ValoresObjeto;
using relva::forms::ScriptedResponder;

namespace {

class Statements : public ::testing::Test {
 protected:
  void SetUp() override {
    objetos_.objetos = {"P"};
    objetos_.filas = {Propiedad("P", "NIF", "STR", "TEXTO", "9"), Propiedad("P", "NUM", "LNG", "ENTERO", "6"),
                      Propiedad("P", "IMP", "CUR", "IMPORTE", "2"), Propiedad("P", "FEC", "STR", "FECHA", "10"),
                      Propiedad("P", "NOMBRE", "STR", "TEXTO", "20")};
    ASSERT_TRUE(g_.booCargarGestorObjetos(objetos_));
    // connection, table, column, key, object, property, kind (sorted as the storage sorts)
    mapa_.filas = {{"C", "A", "FECHA", "", "P", "FEC", "fec"},      {"C", "A", "NIF", "s", "P", "NIF", "txt "},
                   {"C", "A", "NOMBRE", "", "P", "NOMBRE", "TXT"},  {"C", "B", "IMPORTE", "", "P", "IMP", "NUM"},
                   {"C", "B", "NUM", "S", "P", "NUM", "NUM"},       {"NUMTXT", "A", "NIF", "S", "P", "NOMBRE", "NUM"}};
    ASSERT_TRUE(c_.booCargarConexiones(mapa_));
    ValoresObjeto r;
    g_.booCrearObjeto("P", r);
    g_.AsignarValor("P", "NIF", "O'X", r);
    g_.AsignarValor("P", "NUM", kelt_objects::Variant(std::int32_t{-12}), r);
    g_.AsignarValor("P", "IMP", kelt_objects::Variant(*Currency::Parse("1234.5")), r);
    g_.AsignarValor("P", "FEC", "31-12-2005", r);
    g_.AsignarValor("P", "NOMBRE", "1 OR 1=1", r);
    set_.Add(std::move(r), "P");
    cajas_.clear();
  }
  std::string Unica(bool (clsGestorConexSQL::*gen)(const std::string&, const colObjetos&, const clsgestorObjetos&,
                                                   ListaSentencias&),
                    const std::string& conexion = "NUMTXT") {
    ListaSentencias l;
    if (!(c_.*gen)(conexion, set_, g_, l)) return "refused";
    return l.Item(1)->strSQL;
  }
  AlmacenMemoria objetos_, mapa_;
  clsgestorObjetos g_;
  clsGestorConexSQL c_;
  colObjetos set_;
  ScriptedResponder cajas_;
};

TEST_F(Statements, ShapesOfTheFourStatements) {
  ListaSentencias l;
  ASSERT_TRUE(c_.booGenerarINSERT("c", set_, g_, l));
  ASSERT_TRUE(c_.booGenerarUPDATE("C", set_, g_, l));
  ASSERT_TRUE(c_.booGenerarSELECT("C", set_, g_, l));
  ASSERT_TRUE(c_.booGenerarDELETE("C", set_, g_, l));
  ASSERT_EQ(l.Count(), 8u);
  const char* esperado[] = {
      "INSERT INTO [A] ([FECHA], [NIF], [NOMBRE]) VALUES ('2005-12-31', 'O''X', '1 OR 1=1')",
      "INSERT INTO [B] ([IMPORTE], [NUM]) VALUES (1234.50, -12)",
      "UPDATE [A] SET [FECHA]='2005-12-31', [NOMBRE]='1 OR 1=1' WHERE [NIF]='O''X'",
      "UPDATE [B] SET [IMPORTE]=1234.50 WHERE [NUM]=-12",
      "SELECT [FECHA], [NIF], [NOMBRE] FROM [A] WHERE [NIF]='O''X'",
      "SELECT [IMPORTE], [NUM] FROM [B] WHERE [NUM]=-12",
      "DELETE FROM [A] WHERE [NIF]='O''X'",
      "DELETE FROM [B] WHERE [NUM]=-12",
  };
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(l.Item(i + 1)->strSQL, esperado[i]);
  EXPECT_EQ(l.Item(3)->strParametrizada, "UPDATE [A] SET [FECHA]=?, [NOMBRE]=? WHERE [NIF]=?");
  ASSERT_EQ(l.Item(3)->parametros.size(), 3u);
  EXPECT_EQ(l.Item(3)->parametros[2].valor, "O'X");
  EXPECT_TRUE(cajas_.calls().empty());
}

// Statements generated one after another each show their own values, read after the next was
// made; an empty value shows as NULL, and a table of keys alone has nothing to set.
TEST_F(Statements, EachGeneratedUpdateShowsItsOwnValues) {
  ListaSentencias primera, segunda, claves;
  ASSERT_TRUE(c_.booGenerarUPDATE("C", set_, g_, primera));
  g_.AsignarValor("P", "NOMBRE", "", *set_.Item("P"));
  g_.AsignarValor("P", "NIF", "B2", *set_.Item("P"));
  ASSERT_TRUE(c_.booGenerarUPDATE("C", set_, g_, segunda));
  g_.AsignarValor("P", "NOMBRE", "77", *set_.Item("P"));
  ASSERT_TRUE(c_.booGenerarUPDATE("NUMTXT", set_, g_, claves));
  EXPECT_EQ(primera.Item(1)->strSQL, "UPDATE [A] SET [FECHA]='2005-12-31', [NOMBRE]='1 OR 1=1' WHERE [NIF]='O''X'");
  EXPECT_EQ(segunda.Item(1)->strSQL, "UPDATE [A] SET [FECHA]='2005-12-31', [NOMBRE]=NULL WHERE [NIF]='B2'");
  EXPECT_EQ(segunda.Item(2)->strSQL, "UPDATE [B] SET [IMPORTE]=1234.50 WHERE [NUM]=-12");
  EXPECT_EQ(segunda.Item(1)->strParametrizada, "UPDATE [A] SET [FECHA]=?, [NOMBRE]=? WHERE [NIF]=?");
  EXPECT_EQ(claves.Item(1)->strSQL, "UPDATE [A] SET  WHERE [NIF]=77");
  EXPECT_EQ(claves.Item(1)->strParametrizada, "UPDATE [A] SET  WHERE [NIF]=?");
  EXPECT_TRUE(cajas_.calls().empty());
}

// A text is written trimmed and cut to its property's length in characters (NIF: 9), trimmed
// again after the cut.
TEST_F(Statements, TextsAreTrimmedAndCutToTheirLength) {
  struct Caso {
    const char* valor;
    const char* literal;
  } casos[] = {
      {"  ABC  ", "'ABC'"},
      {"ABCDEFGHIJK", "'ABCDEFGHI'"},
      {" ABCDEFGH IJ", "'ABCDEFGH'"},
      {"ÑÁÉÍÓÚÜÇÑÑÑ", "'ÑÁÉÍÓÚÜÇÑ'"},
      {"AB'CDEFGH'IJ", "'AB''CDEFGH'"},
      {"ABCDEFGHI", "'ABCDEFGHI'"},
  };
  ValoresObjeto& r = *set_.Item("P");
  for (const Caso& c : casos) {
    g_.AsignarValor("P", "NIF", c.valor, r);
    ListaSentencias l;
    ASSERT_TRUE(c_.booGenerarINSERT("C", set_, g_, l)) << c.valor;
    EXPECT_EQ(l.Item(1)->strSQL,
              std::string("INSERT INTO [A] ([FECHA], [NIF], [NOMBRE]) VALUES ('2005-12-31', ") + c.literal +
                  ", '1 OR 1=1')")
        << c.valor;
  }
}

// The shown text of a generated INSERT is written when it is first read, from the statement's
// own parameters: it stays right through the moves of a growing list, in copies of the list made
// before any text was read, in a statement copied apart, and after being appended to or replaced.
TEST_F(Statements, TheShownTextOfAnInsertIsThatOfItsOwnValues) {
  ListaSentencias l;
  ValoresObjeto& r = *set_.Item("P");
  for (std::int32_t i = 1; i <= 40; ++i) {
    g_.AsignarValor("P", "NUM", kelt_objects::Variant(i), r);
    ASSERT_TRUE(c_.booGenerarINSERT("C", set_, g_, l));
  }
  ListaSentencias copia = l;
  // copied, and moved, before their texts were read
  kelt_objects::SentenciaSQL suelta = *l.Item(4);
  kelt_objects::SentenciaSQL paso = *l.Item(8);
  kelt_objects::SentenciaSQL movida = std::move(paso);
  auto esperado = [](int i) { return "INSERT INTO [B] ([IMPORTE], [NUM]) VALUES (1234.50, " + std::to_string(i) + ")"; };
  for (std::size_t i = 1; i <= 40; ++i) {
    EXPECT_EQ(copia.Item(2 * i)->strSQL, esperado(static_cast<int>(i)));
    EXPECT_EQ(l.Item(2 * i)->strSQL, esperado(static_cast<int>(i)));
  }
  EXPECT_EQ(l.Item(1)->strSQL, "INSERT INTO [A] ([FECHA], [NIF], [NOMBRE]) VALUES ('2005-12-31', 'O''X', '1 OR 1=1')");
  EXPECT_EQ(suelta.strSQL, esperado(2));
  EXPECT_EQ(movida.strSQL, esperado(4));
  // A text copied apart holds its own text.
  kelt_objects::TextoSQL aparte = copia.Item(6)->strSQL;
  copia.Clear();
  EXPECT_EQ(aparte, esperado(3));
  // Appending and assigning make it plain text; it reads as a std::string.
  suelta.strSQL += " -- fin";
  EXPECT_EQ(suelta.strSQL, esperado(2) + " -- fin");
  suelta.parametros.clear();
  EXPECT_EQ(std::string("> ") + suelta.strSQL, "> " + esperado(2) + " -- fin");
  suelta.strSQL = "SELECT 1";
  EXPECT_EQ(suelta.strSQL.size(), 8u);
  EXPECT_NE(suelta.strSQL.find("1"), std::string::npos);
}

TEST_F(Statements, RefusedValues) {
  // A text bound to a numeric column never reaches the statement.
  EXPECT_EQ(Unica(&clsGestorConexSQL::booGenerarINSERT), "refused");
  EXPECT_EQ(cajas_.calls().back().title, "Generar Insert");
  // A key whose value would be NULL (0 is NULL) is refused for the changing statements; a
  // SELECT keeps it as "=NULL", which matches no row.
  ValoresObjeto& r = *set_.Item("P");
  g_.AsignarValor("P", "NUM", kelt_objects::Variant(std::int32_t{0}), r);
  for (auto gen : {&clsGestorConexSQL::booGenerarINSERT, &clsGestorConexSQL::booGenerarUPDATE,
                   &clsGestorConexSQL::booGenerarDELETE}) {
    ListaSentencias l;
    EXPECT_FALSE((c_.*gen)("C", set_, g_, l));
    EXPECT_EQ(l.Count(), 1u);  // the first table's statement stays
  }
  {
    ListaSentencias l;
    cajas_.clear();
    ASSERT_TRUE(c_.booGenerarSELECT("C", set_, g_, l));
    EXPECT_TRUE(cajas_.calls().empty());
    EXPECT_EQ(l.Item(2)->strSQL, "SELECT [IMPORTE], [NUM] FROM [B] WHERE [NUM]=NULL");
    EXPECT_EQ(l.Item(2)->strParametrizada, "SELECT [IMPORTE], [NUM] FROM [B] WHERE [NUM]=?");
    ASSERT_EQ(l.Item(2)->parametros.size(), 1u);
    EXPECT_EQ(l.Item(2)->parametros[0].tipo, kelt_objects::ParametroSQL::Nulo);
  }
  // A value missing from the object set is refused, not written as NULL.
  colObjetos vacio;
  ListaSentencias l;
  cajas_.clear();
  EXPECT_FALSE(c_.booGenerarUPDATE("C", vacio, g_, l));
  EXPECT_EQ(l.Count(), 0u);
  EXPECT_EQ(cajas_.calls().front().title, "strValorBAS");
  // A text that is no date, bound to a date column, is refused rather than stored as NULL.
  g_.AsignarValor("P", "NUM", kelt_objects::Variant(std::int32_t{5}), r);
  g_.AsignarValor("P", "FEC", "32-01-2005", r);
  cajas_.clear();
  EXPECT_FALSE(c_.booGenerarINSERT("C", set_, g_, l));
  EXPECT_EQ(cajas_.calls().back().title, "Generar Insert");
  g_.AsignarValor("P", "FEC", "", r);
  EXPECT_TRUE(c_.booGenerarINSERT("C", set_, g_, l));
  EXPECT_EQ(l.Item(1)->strSQL, "INSERT INTO [A] ([FECHA], [NIF], [NOMBRE]) VALUES (NULL, 'O''X', '1 OR 1=1')");
  l.Clear();
  // An unknown connection.
  EXPECT_FALSE(c_.booGenerarINSERT("C ", set_, g_, l));
  EXPECT_EQ(cajas_.calls().back().title, "Generar SQL");
}

TEST_F(Statements, OneTableQuery) {
  ListaTextos orden;
  ListaCondiciones donde;
  std::string sql = "x";
  EXPECT_FALSE(c_.booGenerarCONSULTA("C", set_, orden, donde, g_, sql));
  EXPECT_EQ(cajas_.calls().back().title, "Desarrollo");
  EXPECT_EQ(sql, "x");

  ListaTextos orden1;
  ListaCondiciones vacias;
  mapa_.filas = {{"Q", "A", "FECHA", "", "P", "FEC", "FEC"}, {"Q", "A", "NIF", "S", "P", "NIF", "TXT"},
                 {"Q", "A", "NOMBRE", "", "P", "NOMBRE", "TXT"}};
  ASSERT_TRUE(c_.booCargarConexiones(mapa_));
  ASSERT_TRUE(c_.booGenerarCONSULTA("Q", set_, orden1, vacias, g_, sql));
  EXPECT_EQ(sql, "SELECT DISTINCT [FECHA], [NIF], [NOMBRE] FROM [A]");

  auto condicion = [](const char* campo, const char* op) {
    Condicion c;
    c.Add(kelt_objects::Variant(campo), "CAMPO");
    c.Add(kelt_objects::Variant(op), "OPERADOR");
    return c;
  };
  donde.Add(condicion("nif", "="));
  donde.Add(condicion("NOMBRE", "like"));
  orden.Add("NIF");
  orden.Add("FECHA");
  ASSERT_TRUE(c_.booGenerarCONSULTA("Q", set_, orden, donde, g_, sql));
  EXPECT_EQ(sql, "SELECT DISTINCT [FECHA], [NIF], [NOMBRE] FROM [A] WHERE nif = 'O''X' AND NOMBRE like '1 OR 1=1' "
                 "ORDER BY NIF ASC, FECHA ASC");
  SentenciaSQL s;
  ASSERT_TRUE(c_.booGenerarCONSULTA("Q", set_, orden, donde, g_, s));
  EXPECT_EQ(s.strParametrizada,
            "SELECT DISTINCT [FECHA], [NIF], [NOMBRE] FROM [A] WHERE nif = ? AND NOMBRE like ? ORDER BY NIF ASC, FECHA ASC");

  // Columns and operators that the connection does not have are refused.
  for (auto c : {condicion("NIF; DROP TABLE A", "="), condicion("NIF", "= 1 OR")}) {
    ListaCondiciones mala;
    mala.Add(c);
    EXPECT_FALSE(c_.booGenerarCONSULTA("Q", set_, orden1, mala, g_, sql));
    EXPECT_EQ(sql, "");
    EXPECT_EQ(cajas_.calls().back().title, "Generar CONSULTA");
  }
  kelt_objects::Filas entradas;
  kelt_objects::Fila e;
  e.Add("NIF", "CAMPO");
  e.Add("DESC, (SELECT 1)", "TIPO_ORDEN");
  entradas.Add(e);
  EXPECT_FALSE(c_.booGenerarCONSULTA("Q", set_, entradas, vacias, g_, s));
}

TEST_F(Statements, RowsIntoRecordsAndColumnNames) {
  mapa_.filas = {{"Q", "A", "FECHA", "", "P", "FEC", "FEC"}, {"Q", "A", "IMPORTE", "", "P", "IMP", "NUM"},
                 {"Q", "A", "NIF", "S", "P", "NIF", "TXT"}};
  ASSERT_TRUE(c_.booCargarConexiones(mapa_));
  kelt_objects::Fila fila;
  fila.Add("2005-12-31");
  fila.Add("99.5");
  colObjetos set;
  ValoresObjeto r;
  g_.booCrearObjeto("P", r);
  set.Add(std::move(r), "P");
  EXPECT_FALSE(c_.booBAS_MEM(" q", fila, set, g_));  // the third value is missing
  EXPECT_EQ(cajas_.calls().back().title, "BAS->MEM");
  std::string fecha;
  Currency imp;
  g_.RecuperarValor("P", "FEC", fecha, *set.Item("P"));
  g_.RecuperarValor("P", "IMP", imp, *set.Item("P"));
  EXPECT_EQ(fecha, "31-12-2005");
  EXPECT_EQ(imp, *Currency::Parse("99.5"));
  EXPECT_EQ(c_.strNombreCampoBas("Q", "P", "IMP"), "IMPORTE");
  EXPECT_EQ(c_.strNombreCampoBas("Q", "p", "IMP"), "");

  c_.colTablasExternas().Add("a ");
  kelt_objects::ListaDiseno d;
  c_.DiseñoBaseDatos(d);
  EXPECT_EQ(d.Count(), 0u);

  mapa_.filas = {{"X", "A", "NIF", "S", "P", "NIF", "DAT"}};
  cajas_.clear();
  EXPECT_FALSE(c_.booCargarConexiones(mapa_));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_EQ(cajas_.calls()[0].prompt, "Tipo de campo de conexión incorrecto: X,A,NIF de tipo 'DAT'");
}

// A connection that fails in its second table or its last row is not listed; those loaded whole
// before it stay.
TEST_F(Statements, AConnectionIsListedOnlyWhenItLoadedWhole) {
  struct Caso {
    std::vector<std::vector<std::string>> filas;
    const char* titulo;
  } casos[] = {
      {{{"A", "T", "NIF", "S", "P", "NIF", "TXT"},
        {"B", "T", "NIF", "S", "P", "NIF", "TXT"},
        {"B", "U", "NUM", "S", "P", "NUM", "NUM"},
        {"B", "U", "NUM", "", "P", "IMP", "NUM"}},  // one column bound twice
       "Cargar Tabla"},
      {{{"A", "T", "NIF", "S", "P", "NIF", "TXT"},
        {"B", "T", "NIF", "S", "P", "NIF", "TXT"},
        {"B", "U", "NUM", "S", "P", "NUM", "DAT"}},  // a kind that is none
       "Carga de Campo"},
  };
  for (const Caso& caso : casos) {
    mapa_.filas = caso.filas;
    cajas_.clear();
    EXPECT_FALSE(c_.booCargarConexiones(mapa_));
    ASSERT_FALSE(cajas_.calls().empty());
    EXPECT_EQ(cajas_.calls().front().title, caso.titulo);
    ListaSentencias l;
    EXPECT_TRUE(c_.booGenerarINSERT("A", set_, g_, l)) << caso.titulo;
    cajas_.clear();
    l.Clear();
    EXPECT_FALSE(c_.booGenerarINSERT("B", set_, g_, l)) << caso.titulo;
    EXPECT_EQ(l.Count(), 0u) << caso.titulo;
    ASSERT_FALSE(cajas_.calls().empty());
    EXPECT_EQ(cajas_.calls().back().title, "Generar SQL") << caso.titulo;
    EXPECT_EQ(c_.strNombreCampoBas("B", "P", "NIF"), "") << caso.titulo;
    kelt_objects::ListaDiseno d;
    c_.DiseñoBaseDatos(d);
    EXPECT_EQ(d.Count(), 1u) << caso.titulo;  // table T of A only
  }
}

// Each part is read as a currency value: a text that is none shows the failure's own box and
// counts 0; the decimal part is then divided by 10 once per character, each quotient a currency
// value (four decimals, halves to even).
TEST(Conversiones, FormarCurrencyReadsEachPartWhole) {
  ScriptedResponder cajas;
  const std::string tipo = relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch);
  const std::string desborde = relva::sys::ErrorDescription(relva::sys::err::kOverflow);
  struct {
    const char *signo, *entero, *decimales, *valor, *caja;
  } casos[] = {
      {"-", "12", "05", "-12.05", nullptr},
      {" ", " 12 ", "5000", "12.5", nullptr},
      {"", "", "", "0", nullptr},
      {"", "12a", "5", "0.5", "13"},
      {"-", "12", "5a", "-12", "13"},
      {"", "1 2", "", "0", "13"},
      {"", "99999999999999999999", "25", "0.25", "6"},
      // Past the fourth decimal: 12345 / 10^5 = 0.12345, a half, to the even 0.1234.
      {"", "1", "12345", "1.1234", nullptr},
      {"", "", "12355", "0.1236", nullptr},
      {"", "", "00005", "0", nullptr},
      {"", "", "123456", "0.1235", nullptr},
      {"", "", "0000499", "0", nullptr},
  };
  for (const auto& c : casos) {
    cajas.clear();
    EXPECT_EQ(kelt_sql::curFormarCurrency(c.signo, c.entero, c.decimales), *Currency::Parse(c.valor))
        << c.entero << " " << c.decimales;
    if (!c.caja) {
      EXPECT_TRUE(cajas.calls().empty()) << c.entero << " " << c.decimales;
      continue;
    }
    ASSERT_EQ(cajas.calls().size(), 1u) << c.entero << " " << c.decimales;
    EXPECT_EQ(cajas.calls()[0].title, "Formar Currency");
    EXPECT_EQ(cajas.calls()[0].prompt, std::string(c.caja) == "13" ? tipo : desborde);
  }
}

}  // namespace
