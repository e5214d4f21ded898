// The recipient's record controller: the numbering of recipients and represented persons, the
// person row it shares, the amount withheld, delete, load and the record of type 2.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace prueba;
using relva::clsPerceptor;
using relva::forms::ScriptedResponder;

namespace {

class Perceptores : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA ETXEBERRIA, JON'), "
           "('11111111H', 'ALDAI, UNAI')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z'), ('11111111H')"});
  }
  // Saves a recipient of the declarant; gives the code and number the controller assigned.
  std::pair<std::string, std::string> Guardar(const std::string& decl, const std::string& nif,
                                              const std::string& nombre, const std::string& codigo,
                                              const std::string& representado = "", bool alta = true,
                                              std::int32_t numero = 1, bool* ok = nullptr) {
    kelt_objects::colObjetos set = Conjunto(
        {{"PERCEPTOR", Registro("PERCEPTOR", {{"NIFPERC", nif},
                                              {"NOMBRE_PERCEPTOR", nombre},
                                              {"NOMBRE_REPRESENTADO", representado},
                                              {"COD_REPRESENTADO", codigo},
                                              {"NUM_PERCEPCION", "#" + std::to_string(numero)},
                                              {"DESC_PROV_PERC", "BIZKAIA"},
                                              {"CODPROV_PERC", "#48"},
                                              {"BASERET", "$1000"},
                                              {"PORCRET", "$15"},
                                              {"RETINGR", "$150"}})},
         {"DECLARANTE", Registro("DECLARANTE", {{"NIF", decl}})}});
    bool r = clsPerceptor().booMEM_BAS(set, alta, "C");
    if (ok) *ok = r;
    else EXPECT_TRUE(r);
    const auto& p = *set.Item("PERCEPTOR");
    return {Valor(p, "COD_REPRESENTADO"), Valor(p, "NUM_PERCEPCION")};
  }
  Entorno e;
};

TEST_F(Perceptores, RecipientsAreNumberedAcrossDeclarantsFrom2AndAStoredOneKeepsItsNumber) {
  ScriptedResponder cajas;
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0").second, "2");
  EXPECT_EQ(Guardar("11111111H", "22222222J", "MENDI, LUR", "0").second, "3");
  EXPECT_EQ(Guardar("12345678Z", "22222222J", "MENDI, LUR", "0").second, "4");
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0", "", false, 2).second, "2");
  EXPECT_EQ(e.Filas("SELECT NIFDECL_PERC, NIFPERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            "12345678Z|87654321X|2\n11111111H|22222222J|3\n12345678Z|22222222J|4");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, RepresentedPersonsAreNumberedByNameAsNumbersUnderEachDeclarantAndNif) {
  ScriptedResponder cajas;
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO GORKA").first, "1");
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "ETXE, MIKEL").first, "2");
  // The same person again, written otherwise, keeps its code for a further payment.
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "  berrio,  gorka ").first, "1");
  // Another declarant or another NIF starts again at 1.
  EXPECT_EQ(Guardar("11111111H", "87654321X", "ZUBIA, ANE", "1", "ETXE, MIKEL").first, "1");
  EXPECT_EQ(Guardar("12345678Z", "22222222J", "MENDI, LUR", "1", "ETXE, MIKEL").first, "1");
  for (int i = 3; i <= 10; ++i)
    EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "PERSONA " + std::to_string(i)).first,
              std::to_string(i));
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "PERSONA 11").first, "11");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE COD_REPRESENTADO = 1 AND "
                    "NIFDECL_PERC = '12345678Z' AND NIFPERC = '87654321X'"),
            "2");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, OnlyARecipientUnderItsOwnNifUpdatesAPersonRowThatExisted) {
  ScriptedResponder cajas;
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, PRO_DES) VALUES ('87654321X', 'NOMBRE ANTIGUO', 'MAYOR', 'ARABA')"});
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO, GORKA");  // represented: row untouched
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA, PRO_DES FROM PERSONAS WHERE NIF = '87654321X'"), "NOMBRE ANTIGUO|MAYOR|ARABA");
  bool ok = true;
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "", "", true, 1, &ok);  // no code: no key, nothing stored
  EXPECT_FALSE(ok);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Generar Insert");
  cajas.clear();
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS WHERE NIF = '87654321X'"), "NOMBRE ANTIGUO");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "1");
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");  // its own: name and province, the address kept
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA, PRO_DES FROM PERSONAS WHERE NIF = '87654321X'"), "ZUBIA, ANE|MAYOR|BIZKAIA");
  // A new person row takes the recipient's name.
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0");
  EXPECT_EQ(e.Filas("SELECT NOMBRE, PRO_COD FROM PERSONAS WHERE NIF = '22222222J'"), "MENDI, LUR|48");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, ARecipientThatIsStoredAlreadyShowsItsOwnMessageAndLeavesNoPersonRow) {
  // The fixture's own unique key makes the second recipient of the year a duplicate.
  e.Sql({"CREATE UNIQUE INDEX UNO_POR_EJERCICIO ON PERCEPTOR (NIFDECL_PERC, EJERDEV)"});
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");
  ScriptedResponder cajas;
  bool ok = true;
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0", "", true, 1, &ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 8, "C"));
  EXPECT_NE(cajas.calls()[0].prompt, e.Mensaje("CLS", 5, "C"));
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '22222222J'"), "0");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "1");
}

TEST_F(Perceptores, AStoredRecipientLoadsBackAndAnIncompleteIdentityGivesTheDefaults) {
  ScriptedResponder cajas;
  auto [codigo, numero] = Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO, GORKA");
  kelt_objects::ValoresObjeto decl = Registro("DECLARANTE", {{"NIF", "12345678Z"}}), r;
  ASSERT_TRUE(clsPerceptor().booBAS_MEM(r, decl, " 87654321x", codigo, std::stoi(numero))) << Cajas(cajas);
  EXPECT_EQ(Valor(r, "NIFPERC"), "87654321X");
  EXPECT_EQ(Valor(r, "NOMBRE_PERCEPTOR"), "ZUBIA, ANE");
  EXPECT_EQ(Valor(r, "NOMBRE_REPRESENTADO"), "BERRIO, GORKA");
  EXPECT_EQ(Valor(r, "BASERET"), "1000.00");
  EXPECT_EQ(Valor(r, "RETINGR"), "150.00");
  for (auto [nif, cod, num] : {std::tuple{"", "1", 2}, {"87654321X", "", 2}, {"87654321X", "1", 0}}) {
    EXPECT_TRUE(clsPerceptor().booBAS_MEM(r, decl, nif, cod, num));
    EXPECT_EQ(Valor(r, "NIFPERC"), "");
    EXPECT_EQ(Valor(r, "BASERET"), "0.00");
  }
  EXPECT_FALSE(clsPerceptor().booBAS_MEM(r, decl, "87654321X", "1", 99));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, DeletingARecipientKeepsItsPersonRow) {
  auto [codigo, numero] = Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0");
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto decl = Registro("DECLARANTE", {{"NIF", "12345678Z"}}), r;
  ASSERT_TRUE(clsPerceptor().booBAS_MEM(r, decl, "87654321X", codigo, std::stoi(numero)));
  ASSERT_TRUE(clsPerceptor().booELIMINAR(r, decl, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIFPERC FROM PERCEPTOR"), "22222222J");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '87654321X'"), "1");
}

TEST_F(Perceptores, TheAmountWithheldIsRoundedHalfAwayFromZeroToCents) {
  struct Caso {
    const char *base, *porcentaje, *cuota;
  } casos[] = {{"1000", "19", "190.00"}, {"0.05", "15", "0.01"},   {"-100", "19", "-19.00"},
               {"1000", "15", "150.00"}, {"0.1", "5", "0.01"},     {"-0.1", "5", "-0.01"},
               {"0.09", "5", "0.00"},    {"123.45", "18.5", "22.84"}, {"0", "21", "0.00"}};
  for (const Caso& c : casos) {
    kelt_objects::ValoresObjeto r =
        Registro("PERCEPTOR", {{"BASERET", std::string("$") + c.base}, {"PORCRET", std::string("$") + c.porcentaje}});
    EXPECT_TRUE(clsPerceptor().booCalcular(r, "C"));
    EXPECT_EQ(Valor(r, "RETINGR"), c.cuota) << c.base << " x " << c.porcentaje;
  }
}

TEST_F(Perceptores, TheRecordOfType2SplitsBackIntoItsValues) {
  kelt_objects::ValoresObjeto decl = Registro("DECLARANTE", {{"NIF", "12345678Z"}});
  kelt_objects::ValoresObjeto p = Registro("PERCEPTOR", {{"NIFPERC", "87654321X"},
                                                         {"NOMBRE_PERCEPTOR", "ZUBIA, ANE"},
                                                         {"CODPROV_PERC", "#48"},
                                                         {"MODALIDAD", "#2"},
                                                         {"BASERET", "$1234.5"},
                                                         {"PORCRET", "$18.75"},
                                                         {"RETINGR", "$231.47"},
                                                         {"EJERDEV", "#2004"}});
  ScriptedResponder cajas;
  kelt_objects::ListaTextos lineas;
  ASSERT_TRUE(clsPerceptor().booObtenerRegistros(decl, Registro("DEC_180"), p, Registro("OTROS"), lineas))
      << Cajas(cajas);
  ASSERT_EQ(lineas.Count(), 1u);
  const std::string& l = *lineas.Item(1);
  ASSERT_EQ(l.size(), 250u);
  // Type, model, year, declarant, recipient, representative, name, then the province, modality,
  // sign, base and percentage and withholding in cents, accrual year.
  EXPECT_EQ(l.substr(0, 35), "2180200512345678Z87654321X         ");
  EXPECT_EQ(l.substr(35, 40), "ZUBIA, ANE" + std::string(30, ' '));
  EXPECT_EQ(l.substr(75, 38), "482 0000000123450187500000000231472004");
  std::string formato;
  kelt_records::clsProcesadorFicheros::Textos mac;
  ASSERT_TRUE(relva::Globales().objProcesadorFicheros->booFTO_MAC(l, mac, formato));
  EXPECT_EQ(formato, "2");
  EXPECT_EQ(relva::sys::Trim(*mac.Item("K_60")), "87654321X");
  EXPECT_EQ(relva::sys::Trim(*mac.Item("K_39")), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
