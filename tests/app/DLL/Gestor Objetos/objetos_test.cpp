// The object dictionary over a storage held in memory: loading, attribute queries, typed
// defaults, object records and their texts and field images.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "almacen_memoria.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/forms/msgbox.h"

using namespace kelt_objects;
using relva::forms::ScriptedResponder;

namespace {

Currency C(const char* t) { return *Currency::Parse(t); }

class Dictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.objetos = {"PERCEPTOR", "OTROS"};
    s_.filas = {
        Propiedad("PERCEPTOR", "NIF", " str ", "TEXTO", "9", "1", "", "", "", "S"),
        Propiedad("PERCEPTOR", "NUMERO", "LNG", "ENTERO", "6", "2", "", "", "12.5"),
        Propiedad("PERCEPTOR", "BASERET", "CUR", "IMPORTE", "2", "3", "12", "", "1234.567"),
        Propiedad("PERCEPTOR", "PORCRET", "CUR", "PORCENTAJE", "2", "4", "13", "2", "12.5"),
        Propiedad("PERCEPTOR", "FECHA", "STR", "FECHA", "10", "5", "", "", "", "", "1"),
        Propiedad("PERCEPTOR", "RESIDENTE", "BOO", "LOGICO", "1", "6", "", "", "S"),
        Propiedad("PERCEPTOR", "CLAVE", "LNG", "CODIGO", "4", "7", "", "", "7"),
        Propiedad("PERCEPTOR", "RARO", "DAT", "TEXTO", "1", "0"),
        Propiedad("OTROS", "TOTAL", "CUR", "ENTERO_EDIT", "0", "8", "14", "", ""),
    };
    ASSERT_TRUE(g_.booCargarGestorObjetos(s_));
    cajas_.clear();
  }
  AlmacenMemoria s_;
  clsgestorObjetos g_;
  ScriptedResponder cajas_;
};

TEST_F(Dictionary, AttributeQueriesIgnoreCaseAndReportUnknownNames) {
  EXPECT_EQ(g_.strTipoMemoria("perceptor", "nif"), "STR");
  EXPECT_EQ(g_.lngNumero("PERCEPTOR", "NIF"), 9);
  EXPECT_EQ(g_.lngPartida("PERCEPTOR", "BASERET"), 12);
  EXPECT_EQ(g_.intDecimales("PERCEPTOR", "PORCRET"), 2);
  EXPECT_EQ(g_.strDescripcion("PERCEPTOR", "NIF", " e "), "Eus NIF");
  EXPECT_EQ(g_.strDescripcion("PERCEPTOR", "NIF", "EUS"), "Des NIF");
  EXPECT_EQ(g_.Objetos().Item("PERCEPTOR")->strPropiedad(1), "NIF");
  EXPECT_TRUE(cajas_.calls().empty());
  EXPECT_EQ(g_.Objetos().Item("PERCEPTOR")->strPropiedad(0), "");
  EXPECT_EQ(g_.lngNumero("NADIE", "NIF"), 0);
  EXPECT_EQ(g_.strTipoDato("NADIE", "NIF"), "");
  ASSERT_EQ(cajas_.calls().size(), 3u);
  EXPECT_EQ(cajas_.calls()[0].title, "Propiedad");
  EXPECT_EQ(cajas_.calls()[1].title, "Numero");
  EXPECT_EQ(cajas_.calls()[2].title, "Partida");
  std::string o, p;
  EXPECT_TRUE(g_.booObtenerObjetoyPropiedadPorPartida(14, o, p));
  EXPECT_EQ(o + "." + p, "OTROS.TOTAL");
  EXPECT_FALSE(g_.booExisteNumeroPartida(0));
}

TEST_F(Dictionary, LoadFailures) {
  struct Caso {
    std::vector<std::string> objetos;
    std::vector<std::vector<std::string>> filas;
    const char* titulo;
  } casos[] = {
      {{"A", "B"}, {Propiedad("A", "X", "LNG", "ENTERO", "1", "0", "12"), Propiedad("B", "Y", "LNG", "ENTERO", "1", "0", "12")}, "Agregar Indice"},
      {{"A", "a"}, {}, "Crear Definicion Objeto"},
      {{"A"}, {Propiedad("B", "Y", "LNG", "ENTERO")}, "Cargar Gestor Objetos"},
      {{"A"}, {Propiedad("A", "X", "LNG", "ENTERO"), Propiedad("A", "x", "LNG", "ENTERO")}, "Cargar Propiedad"},
  };
  for (auto& c : casos) {
    AlmacenMemoria s;
    s.objetos = c.objetos;
    s.filas = c.filas;
    clsgestorObjetos g;
    cajas_.clear();
    EXPECT_FALSE(g.booCargarGestorObjetos(s)) << c.titulo;
    ASSERT_EQ(cajas_.calls().size(), 1u) << c.titulo;
    EXPECT_EQ(cajas_.calls()[0].title, c.titulo);
    if (std::string(c.titulo) == "Agregar Indice") {
      EXPECT_EQ(cajas_.calls()[0].prompt, "Hay dos propiedades con el mismo número de partida '12'");
    }
  }
  AlmacenMemoria vacia, falla;
  falla.fallar = true;
  clsgestorObjetos g1, g2;
  cajas_.clear();
  EXPECT_TRUE(g1.booCargarGestorObjetos(vacia));
  EXPECT_FALSE(g2.booCargarGestorObjetos(falla));
  EXPECT_TRUE(cajas_.calls().empty());
}

TEST_F(Dictionary, NewRecordsHoldTypedDefaultsInOrder) {
  ValoresObjeto r;
  r.Add(Variant("old"), "OTRA");
  EXPECT_TRUE(g_.booCrearObjeto("PERCEPTOR", r));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_EQ(cajas_.calls()[0].prompt, "Propiedad de tipo desconocido 'DAT'");
  ASSERT_EQ(r.Count(), 7u);
  EXPECT_EQ(*r.KeyAt(1), "NIF");
  EXPECT_EQ(*r.Item("NUMERO")->Get<std::int32_t>(), 12);  // 12.5 to even
  EXPECT_EQ(*r.Item("BASERET")->Get<Currency>(), C("1235"));  // no decimals given
  EXPECT_EQ(*r.Item("PORCRET")->Get<Currency>(), C("12.5"));
  EXPECT_TRUE(*r.Item("RESIDENTE")->Get<bool>());
  EXPECT_FALSE(r.Exists("OTRA"));
}

TEST_F(Dictionary, ValuesMoveOnlyThroughHoldersOfTheirType) {
  ValoresObjeto r;
  g_.booCrearObjeto("PERCEPTOR", r);
  cajas_.clear();
  std::string texto = "sin tocar";
  EXPECT_FALSE(g_.RecuperarValor("PERCEPTOR", "NUMERO", texto, r));
  EXPECT_EQ(texto, "sin tocar");
  EXPECT_FALSE(g_.AsignarValor("PERCEPTOR", "NUMERO", Variant(C("1")), r));
  EXPECT_FALSE(g_.AsignarValor("PERCEPTOR", "NADA", "x", r));
  ASSERT_EQ(cajas_.calls().size(), 4u);
  EXPECT_EQ(cajas_.calls()[0].prompt,
            "Intenta recuperar la propiedad 'NUMERO' del objeto 'PERCEPTOR' una variable que no es del tipo 'LNG'");
  EXPECT_EQ(cajas_.calls()[1].title, "Asignar Valor");
  EXPECT_EQ(*r.Item("NUMERO")->Get<std::int32_t>(), 12);
  EXPECT_TRUE(g_.AsignarValor("PERCEPTOR", "nif", "  ", r));
  EXPECT_EQ(*r.KeyAt(r.Count()), "nif");  // moved to the end
  EXPECT_TRUE(g_.booVacio("PERCEPTOR", "NIF", r));
  EXPECT_TRUE(g_.booErrorDatoObligatorio("PERCEPTOR", "NIF", r));
  EXPECT_FALSE(g_.booVacio("PERCEPTOR", "RESIDENTE", r));
  std::string clave = "igual";
  EXPECT_TRUE(g_.booContador("PERCEPTOR", "CLAVE", r, clave));
  EXPECT_EQ(clave, "K_7");

  // A copy is independent and in property order; an object set refuses a second copy.
  colObjetos origen, destino;
  origen.Add(r, "PERCEPTOR");
  EXPECT_TRUE(g_.booAgregarObjeto_Col("PERCEPTOR", origen, destino));
  EXPECT_EQ(*destino.Item("PERCEPTOR")->KeyAt(1), "NIF");
  cajas_.clear();
  EXPECT_FALSE(g_.booAgregarObjeto_Col("PERCEPTOR", origen, destino));
  EXPECT_EQ(cajas_.calls().size(), 4u);  // the copy's two unknown-type boxes, then two "Agregar Objeto"
}

TEST_F(Dictionary, TextsAndFieldImages) {
  ValoresObjeto r;
  g_.booCrearObjeto("PERCEPTOR", r);
  g_.AsignarValor("PERCEPTOR", "BASERET", Variant(C("-1234.5")), r);
  g_.AsignarValor("PERCEPTOR", "FECHA", "5/3/2005", r);
  const clsDefinicionObjeto& d = *g_.Definicion("PERCEPTOR");
  EXPECT_EQ(d.strValorPAN("BASERET", r, "C"), "-1.234,50");
  EXPECT_EQ(d.strValorFIC("BASERET", r), "-1234.50");
  EXPECT_EQ(d.strValorPAN("PORCRET", r, "C"), "12,50");
  EXPECT_EQ(d.strValorPAN("FECHA", r, "E"), "2005-03-05");
  EXPECT_EQ(d.strValorFIC("FECHA", r), "20050305");
  EXPECT_EQ(d.strValorPAN("CLAVE", r, "C"), "0007");
  EXPECT_EQ(d.strValorFIC("CLAVE", r), "7");
  EXPECT_EQ(d.strValorPAN("RESIDENTE", r, "C"), "X");
  bool renta = false;
  EXPECT_EQ(d.strValorTablaPartidas("BASERET", r, renta), "-123450");
  EXPECT_EQ(d.strValorTablaPartidas("PORCRET", r, renta), "1250");

  MAC mac;
  EXPECT_TRUE(g_.booObtenerMAC_FIC(r, "PERCEPTOR", mac));
  EXPECT_EQ(mac.Count(), 7u);
  EXPECT_EQ(*mac.Item("K_3"), "-1234.50");
  EXPECT_EQ(*mac.Item("K_2"), "12");
  MAC alt;
  EXPECT_TRUE(g_.booObtenerMAC_IMP(r, "PERCEPTOR", alt, true));
  ASSERT_EQ(alt.Count(), 1u);
  EXPECT_EQ(*alt.Item("K_1"), "05-03-2005");
  cajas_.clear();
  EXPECT_FALSE(g_.booObtenerMAC_FIC(r, "PERCEPTOR", mac));  // the image is not emptied
  EXPECT_EQ(cajas_.calls().size(), 7u);
  EXPECT_EQ(*mac.Item("K_3"), "-1234.50");

  TablaPartidas tabla;
  EXPECT_TRUE(g_.booObtenerTablaPartidas(r, "PERCEPTOR", tabla));
  ASSERT_EQ(tabla.Count(), 2u);
  EXPECT_EQ(tabla.Item("K_12")->VALOR, "-123450");
}

TEST_F(Dictionary, RecordDump) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "relva-dump-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  ValoresObjeto r;
  g_.booCrearObjeto("OTROS", r);
  g_.AsignarValor("OTROS", "TOTAL", Variant(C("12.5")), r);
  g_.MostrarValoresObjeto(tmpl, r, "OTROS");
  std::ifstream f(tmpl + "/QRM_OTROS.TXT", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), "TOTAL=12,5\r\n");
  cajas_.clear();
  g_.MostrarValoresObjeto(tmpl + "/no/existe", r, "OTROS");
  EXPECT_TRUE(cajas_.calls().empty());
  std::filesystem::remove_all(tmpl);
}

}  // namespace
