// The selection list's columns and filter combos: how a configuration row is read, the filter
// literal each value becomes, the printed layout of a value, and the combos' entries.
#include <gtest/gtest.h>

#include "entorno_presentacion.h"
#include "kelt_filing/cls_campo_consulta.h"
#include "kelt_filing/cls_ges_msg.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"

using namespace kelt_filing;
using prueba::Cajas;
using relva::forms::ScriptedResponder;

namespace {

FilaBAS Fila(std::vector<std::pair<std::string, std::string>> campos) {
  FilaBAS f;
  for (auto& [k, v] : campos) f.Add(v, k);
  return f;
}

FilaBAS FilaCampo(const std::string& campo, const std::string& tipo, const std::string& alineacion,
                  const std::string& visible, const std::string& tablaCas = "", const std::string& tablaEus = "") {
  return Fila({{"CAMPO", campo}, {"TIPO", tipo}, {"LONGITUD", "6"}, {"ALINEACION", alineacion},
               {"DES_CAS", "Descripción"}, {"DES_EUS", "Deskribapena"}, {"VISIBLE", visible}, {"ORDENABLE", " s "},
               {"ORDEN_INICIAL", "2.5"}, {"CAMPO_TABLA_CAS", tablaCas}, {"CAMPO_TABLA_EUS", tablaEus},
               {"TIT_CAS", "Título"}, {"TIT_EUS", "Izenburua"}, {"FORMATEO", " importe "}, {"ORDEN", "1"}});
}

}  // namespace

TEST(Columnas, ARowIsReadTrimmedInUpperCaseAndInTheManagersLanguage) {
  ScriptedResponder cajas;
  for (const char* idioma : {"C", "E", "X"}) {
    clsGesPresentacion g;
    g.strIdioma = idioma;
    clsCampoConsulta c;
    c.objGesPresentacion = &g;
    ASSERT_TRUE(c.booCargar(FilaCampo(" nif ", " str ", " d ", "S", " nif_cas ", ""))) << idioma;
    const bool cas = std::string(idioma) == "C";
    EXPECT_EQ(c.strNombre, "NIF");
    EXPECT_EQ(c.strTipo, "STR");
    EXPECT_EQ(c.lngLongitud, 6);
    EXPECT_EQ(c.strAlinecion, "D");
    EXPECT_EQ(c.lngColAlignment(), 1);
    EXPECT_TRUE(c.booVisible);
    EXPECT_TRUE(c.booOrdenable);
    EXPECT_EQ(c.intOrdenInicial, 2);  // 2.5 rounds half to even
    EXPECT_EQ(c.strFormateo, "IMPORTE");
    EXPECT_EQ(c.strDescripcion, cas ? "Descripción" : "Deskribapena");
    EXPECT_EQ(c.strTitulo, cas ? "Título" : "Izenburua");
    // Basque without a column of its own uses the Spanish one.
    EXPECT_EQ(c.strCampoTablaEus, "NIF_CAS");
    EXPECT_EQ(c.strCampoTabla(), "NIF_CAS");
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST(Columnas, QueryColumnsVisibilityAndAlignment) {
  ScriptedResponder cajas;
  clsGesPresentacion g;
  g.strIdioma = "E";
  struct Caso {
    std::string alineacion, visible, cas, eus;
    std::string tablaCas, tablaEus, alineacionLeida;
    int codigo;
  } casos[] = {
      {"D", "S", "", "", "TOTAL", "TOTAL", "D", 1},          // both empty: the column's name
      {"c", "s", "A_CAS", "A_EUS", "A_CAS", "A_EUS", "C", 2},  // each language its own
      {"D", "N", "", "", "TOTAL", "TOTAL", "I", 0},          // a hidden column is left-aligned
      {"x", "S", "", "", "TOTAL", "TOTAL", "X", 0},          // an unknown code acts as left
  };
  for (const Caso& k : casos) {
    clsCampoConsulta c;
    c.objGesPresentacion = &g;
    ASSERT_TRUE(c.booCargar(FilaCampo("total", "NUM", k.alineacion, k.visible, k.cas, k.eus)));
    EXPECT_EQ(c.strCampoTablaCas, k.tablaCas);
    EXPECT_EQ(c.strCampoTablaEus, k.tablaEus);
    EXPECT_EQ(c.strCampoTabla(), k.tablaEus);
    EXPECT_EQ(c.strAlinecion, k.alineacionLeida);
    EXPECT_EQ(c.lngColAlignment(), k.codigo);
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST(Columnas, ARowWithoutAFieldOrWithAnOrderOutsideSixteenBitsFailsWithABox) {
  clsGesPresentacion g;
  clsCampoConsulta c;
  c.objGesPresentacion = &g;
  FilaBAS sinTipo = FilaCampo("NIF", "STR", "I", "S");
  sinTipo.Remove("TIPO");
  {
    ScriptedResponder cajas;
    EXPECT_FALSE(c.booCargar(sinTipo));
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Valores de Campo");
    EXPECT_EQ(c.strNombre, "NIF");  // the other fields were read
  }
  FilaBAS grande = FilaCampo("NIF", "STR", "I", "S");
  *grande.Item("ORDEN_INICIAL") = "40000";
  ScriptedResponder cajas;
  EXPECT_FALSE(c.booCargar(grande));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Valores de Campo");
}

TEST(Columnas, TheFilterValueIsAlwaysALiteralThatCannotChangeTheStatement) {
  clsGesPresentacion g;
  struct Caso {
    std::string tipo, valor, literal;
  } casos[] = {
      {"STR", "", "NULL"},
      {"STR", "   ", "NULL"},  // blanks only: no filter
      {"STR", "O'BRIEN", "'O''BRIEN'"},
      {"STR", " x' OR '1'='1 ", "'x'' OR ''1''=''1'"},
      {"STR", "12", "'12'"},  // a text column compares as text
      {"NUM", "12.5", "12.5"},
      {"NUM", " 2005 ", "2005"},
      {"NUM", "-3", "-3"},
      {"NUM", "+7", "7"},    // one leading sign
      {"NUM", ".5", "0.5"},  // one decimal point, the value unchanged
      {"NUM", "5.", "5"},
      {"NUM", "12a", "'12a'"},  // not a plain number: a text literal
      {"NUM", "-", "'-'"},      // a number needs at least one digit
      {"NUM", ".", "'.'"},
      {"NUM", "+-1", "'+-1'"},
      {"NUM", "1.2.3", "'1.2.3'"},
      {"NUM", "1;DROP TABLE DECLARANTE", "'1;DROP TABLE DECLARANTE'"},
      {"STR", std::string("a\0b", 3), ""},  // no literal can hold it
  };
  for (const Caso& k : casos) {
    clsCampoConsulta c;
    c.objGesPresentacion = &g;
    c.strTipo = k.tipo;
    c.strValorSeleccion = k.valor;
    EXPECT_EQ(c.strValorSQL(), k.literal) << k.tipo << " [" << k.valor << "]";
  }
}

TEST(Columnas, APrintedValueFillsItsWidthByItsAlignment) {
  struct Caso {
    std::string alineacion;
    long longitud;
    std::string valor, resultado;
  } casos[] = {
      {"D", 6, "ABC", "   ABC"}, {"C", 6, "ABC", " ABC  "}, {"I", 6, "ABC", "ABC   "}, {"X", 6, "ABC", "ABC   "},
      {"D", 2, "ABC", "AB"},     {"C", 2, "ABC", "AB"},     {"I", 2, "ABC", "AB"},     {"C", 5, "AB", " AB  "},
      {"I", 6, "  AB  ", "AB    "}, {"D", 3, "AB CD", " AB"},  // cut to the width, then trimmed again
      {"I", 0, "ABC", ""},
  };
  for (const Caso& k : casos) {
    clsCampoConsulta c;
    c.strAlinecion = k.alineacion;
    c.lngLongitud = k.longitud;
    EXPECT_EQ(c.strValorFormateado(k.valor), k.resultado) << k.alineacion << k.longitud << k.valor;
  }
}

namespace {

// A manager whose columns and combos come from the installed configuration, over a write
// database of a few declarants.
class Combos : public testing::Test {
 protected:
  void SetUp() override {
    c.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('11111111H', 'ARANA, JON', 1, 'ARABA/ALAVA'),"
           " ('22222222J', 'BIDEGAIN, ANE', 48, 'BIZKAIA'), ('33333333P', 'ZUBIRI, MIKEL', 48, 'BIZKAIA'),"
           " ('44444444A', 'ETXEBERRIA, ANE', 48, 'VIZCAYA')",
           "INSERT INTO DECLARANTE (NIF, EJERCICIO, DESTINO, FECHA, HORA) VALUES ('11111111H', 2005, 'P', "
           "'03/02/2006', '10:00:00'), ('22222222J', 2005, 'I', '01/02/2006', '09:30:00'), ('33333333P', 2005, NULL, "
           "NULL, NULL), ('44444444A', 2005, NULL, NULL, NULL)"});
    g = c.Gestor();
    ScriptedResponder cajas;
    ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
    ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  std::vector<std::string> Entradas(relva::forms::ComboBox& cbo) {
    std::vector<std::string> r;
    for (int i = 0; i < cbo.ListCount(); ++i) r.push_back(cbo.List(i));
    return r;
  }
  prueba::Carpeta c;
  std::unique_ptr<clsGesPresentacion> g;
};

class Ventana : public relva::forms::Form {
 public:
  Ventana() : Form("PRUEBA") { cbo = Add<relva::forms::ComboBox>("cbo", -1, nullptr, 2); }
  relva::forms::ComboBox* cbo;
};

}  // namespace

TEST_F(Combos, ACodeWithTwoDescriptionsIsListedTwiceAfterTheAllEntry) {
  ScriptedResponder cajas;
  clsComboConsulta& provincia = **g->colCombos.Item("PROVINCIA");
  Ventana v;
  provincia.CargarComboBox(*v.cbo);
  // Ordered by code: the two descriptions of code 48 come after code 1, in either order.
  std::vector<std::string> e = Entradas(*v.cbo);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0], "(TODOS)");
  EXPECT_EQ(e[1], "ARABA/ALAVA");
  EXPECT_TRUE((e[2] == "BIZKAIA" && e[3] == "VIZCAYA") || (e[2] == "VIZCAYA" && e[3] == "BIZKAIA"));
  EXPECT_EQ(v.cbo->ListIndex(), 0);  // no filter: the "all" entry
  EXPECT_EQ(v.cbo->ToolTipText(), "Provincia");
  // Choosing an entry filters by its code; "all" and -1 clear the filter.
  provincia.lngValorSeleccionado(3);
  EXPECT_EQ(provincia.objCampoCodigo->strValorSeleccion, "48");
  EXPECT_NE(g->strSQL_SELECT().find(" WHERE PROVINCIA_COD=48 ORDER BY "), std::string::npos) << g->strSQL_SELECT();
  provincia.lngValorSeleccionado(0);
  EXPECT_EQ(provincia.objCampoCodigo->strValorSeleccion, "");
  provincia.lngValorSeleccionado(2);
  provincia.lngValorSeleccionado(-1);
  EXPECT_EQ(provincia.objCampoCodigo->strValorSeleccion, "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Combos, TheSelectedEntryIsFoundIgnoringCaseAndBlanksAndTheLastMatchStays) {
  ScriptedResponder cajas;
  clsComboConsulta& estado = **g->colCombos.Item("ESTADO");
  Ventana v;
  estado.objCampoCodigo->strValorSeleccion = " i ";
  estado.CargarComboBox(*v.cbo);
  EXPECT_EQ(Entradas(*v.cbo), (std::vector<std::string>{"(TODOS)", "INTERNET", "SIN PRESENTAR", "PAPEL"}));
  EXPECT_EQ(v.cbo->Text(), "INTERNET");
  // Two descriptions for code 48: the last one listed is selected.
  clsComboConsulta& provincia = **g->colCombos.Item("PROVINCIA");
  provincia.objCampoCodigo->strValorSeleccion = "48";
  provincia.CargarComboBox(*v.cbo);
  EXPECT_EQ(v.cbo->ListIndex(), 3);
  // A value no longer in the data leaves the combo without a selection, and the filter as it was.
  provincia.objCampoCodigo->strValorSeleccion = "20";
  provincia.CargarComboBox(*v.cbo);
  EXPECT_EQ(v.cbo->ListIndex(), -1);
  EXPECT_EQ(provincia.objCampoCodigo->strValorSeleccion, "20");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Combos, WithoutAnAllEntryAnEmptyQueryGivesNoEntriesAndAFailedQueryOnlyTheAllEntry) {
  ScriptedResponder cajas;
  clsComboConsulta& provincia = **g->colCombos.Item("PROVINCIA");
  provincia.booOpcionTodos = false;
  c.Sql({"DELETE FROM DECLARANTE"});
  provincia.CargarValores();
  EXPECT_TRUE(provincia.colValores.Empty());
  provincia.booOpcionTodos = true;
  provincia.CargarValores();
  ASSERT_EQ(provincia.colValores.Count(), 1u);
  EXPECT_TRUE(provincia.colValores.Item(1)->Empty());
  // A query that fails shows the loader's box; the "all" entry is still there.
  g->strConsulta = "NO_EXISTE";
  provincia.CargarValores();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "booBAS_CargarColeccion");
  EXPECT_EQ(provincia.colValores.Count(), 1u);
}

TEST_F(Combos, AComboNamingNoLoadedColumnFailsWithItsBox) {
  ScriptedResponder cajas;
  clsComboConsulta k;
  k.objGesPresentacion = g.get();
  EXPECT_FALSE(k.booCargar(Fila({{"NOMBRE", "X"}, {"DES_CAS", "X"}, {"DES_EUS", "X"}, {"CAMPO_CODIGO", "NO_EXISTE"},
                                 {"CAMPO_DESCRIPCION", "nombre"}, {"OPCION_TODOS", "S"}, {"ANCHURA", "0"}})));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Valores de Combo");
  // The description column was found without regard to case.
  ASSERT_TRUE(k.objCampoDescripcion);
  EXPECT_EQ(k.objCampoDescripcion->strNombre, "NOMBRE");
}
