// The presenter's record controller: the single presenter row under its fixed key, a save as new
// that finds one stored, the person row it shares, delete, the contact person and the records of
// types 0 and 6.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace prueba;
using relva::clsPresentador;
using relva::forms::ScriptedResponder;

namespace {

kelt_objects::ValoresObjeto Presentador(const std::string& nif, const std::string& nombre) {
  return Registro("PRESENTADOR", {{"COD_PRESENTADOR", "PRESENTADOR"},
                                  {"NIF", nif},
                                  {"NOMBRE", nombre},
                                  {"TIPO_CONTACTO", "O"},
                                  {"NOMB_PERS", "GOROSTIZA, MIREN"},
                                  {"TELF_PERS", "#944000111"},
                                  {"VIA", "GRAN VIA"},
                                  {"DESCPROV", "BIZKAIA"},
                                  {"CODPROV", "#48"},
                                  {"COD_POS", "48001"}});
}

class Presentadores : public ::testing::Test {
 protected:
  bool Guardar(kelt_objects::ValoresObjeto p, bool alta, bool importacion = false) {
    kelt_objects::colObjetos set = Conjunto({{"PRESENTADOR", std::move(p)}});
    return clsPresentador().booMEM_BAS(set, alta, "C", importacion);
  }
  Entorno e;
};

TEST_F(Presentadores, WithoutAStoredPresenterTheLoadFailsWithTheKeyAndTheDefaults) {
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r;
  EXPECT_FALSE(clsPresentador().booBAS_MEM(r));
  EXPECT_EQ(Valor(r, "COD_PRESENTADOR"), "PRESENTADOR");
  EXPECT_EQ(Valor(r, "NIF"), "");
  EXPECT_EQ(Valor(r, "TIPO_CONTACTO"), "P");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentadores, ASaveAsNewThatFindsAPresenterUpdatesItAndItsPersonRow) {
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA FROM PRESENTADOR"),
            "PRESENTADOR|12345678Z|O|GOROSTIZA, MIREN|944000111");
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA SL"), true)) << Cajas(cajas);
  // A second presenter with another NIF: still one presenter row, now of that person.
  ASSERT_TRUE(Guardar(Presentador("87654321X", "ZUBIA, ANE"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "87654321X");
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF"), "12345678Z|ASESORIA ARANA SL\n87654321X|ZUBIA, ANE");
  kelt_objects::ValoresObjeto r;
  ASSERT_TRUE(clsPresentador().booBAS_MEM(r));
  for (const char* p : {"NIF", "NOMBRE", "NOMB_PERS", "TELF_PERS", "VIA", "DESCPROV", "CODPROV", "COD_POS"})
    EXPECT_EQ(Valor(r, p), Valor(Presentador("87654321X", "ZUBIA, ANE"), p)) << p;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentadores, ANewPresenterWhoseNifIsADeclarantsPersonOverwritesThatRow) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS) VALUES ('12345678Z', 'NOMBRE ANTIGUO', 'CL')",
         "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE, SIGLAS, VIA FROM PERSONAS"), "ASESORIA ARANA|NULL|GRAN VIA");
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentadores, AFailedSaveLeavesNothingOfIt) {
  // The presenter row is refused after a new person row was written: that row goes too.
  e.Sql({"CREATE TRIGGER NO_PRESENTADOR BEFORE INSERT ON PRESENTADOR BEGIN SELECT RAISE(ABORT, 'no'); END"});
  {
    ScriptedResponder cajas;
    EXPECT_FALSE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true));
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0");
    // The import flag silences the boxes of a new presenter's statements.
    cajas.clear();
    EXPECT_FALSE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true, true));
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  // A stored presenter whose update is refused: its person row is not updated.
  e.Sql({"DROP TRIGGER NO_PRESENTADOR"});
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true));
  e.Sql({"CREATE TRIGGER NO_CAMBIO BEFORE UPDATE ON PRESENTADOR BEGIN SELECT RAISE(ABORT, 'no'); END"});
  ScriptedResponder cajas;
  EXPECT_FALSE(Guardar(Presentador("12345678Z", "OTRO NOMBRE"), false));
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS"), "ASESORIA ARANA");
}

TEST_F(Presentadores, DeletingThePresenterKeepsAPersonRowThatOthersShare) {
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true));
  e.Sql({"INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  kelt_objects::ValoresObjeto r;
  ASSERT_TRUE(clsPresentador().booBAS_MEM(r));
  EXPECT_TRUE(clsPresentador().booELIMINAR(r, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PRESENTADOR"), "0");
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE FROM PERSONAS"), "12345678Z|ASESORIA ARANA");
  // Alone, it takes its person row with it.
  ASSERT_TRUE(Guardar(Presentador("87654321X", "ZUBIA, ANE"), true));
  ASSERT_TRUE(clsPresentador().booBAS_MEM(r));
  EXPECT_TRUE(clsPresentador().booELIMINAR(r, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF FROM PERSONAS"), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentadores, TheContactIsThePresenterForTypePTrimmedInAnyCase) {
  for (auto [tipo, nombre] : {std::pair{" p ", "ASESORIA ARANA"}, {"P", "ASESORIA ARANA"}, {"R", "GOROSTIZA, MIREN"},
                              {"", "GOROSTIZA, MIREN"}, {"O", "GOROSTIZA, MIREN"}}) {
    kelt_objects::ValoresObjeto p = Presentador("12345678Z", "ASESORIA ARANA");
    relva::Globales().objGestorObjetos->AsignarValor("PRESENTADOR", "TIPO_CONTACTO", std::string(tipo), p);
    clsPresentador().Calcular(p);
    EXPECT_EQ(Valor(p, "NOMB_PERS"), nombre) << "'" << tipo << "'";
    EXPECT_EQ(Valor(p, "TELF_PERS"), "944000111");
  }
}

TEST_F(Presentadores, TheRecordOfType0ComesBeforeTheRecordOfType6) {
  kelt_objects::ValoresObjeto p = Presentador("12345678Z", "ASESORIA ARANA");
  kelt_objects::ValoresObjeto o = Registro("OTROS", {{"FIRMA_LOCALIDAD_6", "BILBAO"}});
  ScriptedResponder cajas;
  kelt_objects::ListaTextos lineas;
  ASSERT_TRUE(clsPresentador().booObtenerRegistros(p, o, lineas)) << Cajas(cajas);
  ASSERT_EQ(lineas.Count(), 2u);
  EXPECT_EQ(lineas.Item(1)->size(), 250u);
  EXPECT_EQ(lineas.Item(1)->substr(0, 57), "0180200512345678ZASESORIA ARANA" + std::string(26, ' '));
  EXPECT_EQ(lineas.Item(2)->size(), 100u);
  EXPECT_EQ(lineas.Item(2)->substr(0, 22), "6180200512345678ZBILBA");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
