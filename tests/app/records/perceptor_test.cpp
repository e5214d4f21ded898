// The recipient's record controller: the numbering of recipients and represented persons, the
// person row it shares, the amount withheld, delete, load and the record of type 2.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/system/variant.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace prueba;
using relva::clsPerceptor;
using relva::forms::ScriptedResponder;

namespace {

// Each test saves, loads, deletes or prints recipients through the controller and then compares
// the database rows and the message boxes a scripted responder recorded with what is expected.
// Guardar builds the two-object set the save takes, runs it and reads back from that same set the
// code and number the controller put there. The scripted responder is created once the boxes
// matter, so a test that ends with no recorded calls also proves that no error was shown on the
// way. The derived fixture further down reuses these declarants to play two workstations that
// share one person.
class Perceptores : public ::testing::Test {
 protected:
  // Two declarants are needed because the recipients' numbers run on across declarants, while the
  // codes of represented persons start again under each one.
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
    // The withheld amount is given by hand, 1000 x 15 / 100 = 150, because this helper saves
    // without calling booCalcular first. EJERDEV and MODALIDAD are not given, so records saved
    // through here agree in both.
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
    // A caller that expects a refusal passes ok and checks it itself; for the others a failed save
    // fails the test. It has to be EXPECT and not ASSERT, since a googletest ASSERT returns
    // without a value and this function gives back a pair.
    if (ok) *ok = r;
    else EXPECT_TRUE(r);
    // Read after the save, not before: the set went in with the number asked for, 1 by default,
    // and comes out with the one assigned, such as 2 for the first recipient.
    const auto& p = *set.Item("PERCEPTOR");
    return {Valor(p, "COD_REPRESENTADO"), Valor(p, "NUM_PERCEPCION")};
  }
  // googletest makes a new fixture object for each test, so each has its own environment. The
  // tests count on PERCEPTOR starting empty: the first recipient saved must get number 2.
  Entorno e;
};

TEST_F(Perceptores, RecipientsAreNumberedAcrossDeclarantsFrom2AndAStoredOneKeepsItsNumber) {
  ScriptedResponder cajas;
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0").second, "2");
  EXPECT_EQ(Guardar("11111111H", "22222222J", "MENDI, LUR", "0").second, "3");
  // The same NIF under the other declarant already has number 3, yet this one gets 4: the number
  // belongs to the recipient's row, not to the person.
  EXPECT_EQ(Guardar("12345678Z", "22222222J", "MENDI, LUR", "0").second, "4");
  // With alta false the number passed in, 2, is part of the identity of a stored row, so no new
  // one is given. The three rows read next show that this save updated and did not insert.
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0", "", false, 2).second, "2");
  EXPECT_EQ(e.Filas("SELECT NIFDECL_PERC, NIFPERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            "12345678Z|87654321X|2\n11111111H|22222222J|3\n12345678Z|22222222J|4");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// The code passed in only says whether there is a represented person, "0" or "1"; the code that
// comes back is the one found for the name, or the next free one under that declarant and NIF.
// Names match whatever their case, commas and extra spaces.
TEST_F(Perceptores, RepresentedPersonsAreNumberedByNameAsNumbersUnderEachDeclarantAndNif) {
  ScriptedResponder cajas;
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO GORKA").first, "1");
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "ETXE, MIKEL").first, "2");
  // The same person again, written otherwise, keeps its code for a further payment.
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "  berrio,  gorka ").first, "1");
  // Another declarant or another NIF starts again at 1.
  EXPECT_EQ(Guardar("11111111H", "87654321X", "ZUBIA, ANE", "1", "ETXE, MIKEL").first, "1");
  EXPECT_EQ(Guardar("12345678Z", "22222222J", "MENDI, LUR", "1", "ETXE, MIKEL").first, "1");
  // Codes 1 and 2 are taken, so these eight names must get 3 to 10, which takes the codes past one
  // digit.
  for (int i = 3; i <= 10; ++i)
    EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "PERSONA " + std::to_string(i)).first,
              std::to_string(i));
  // This is the step that tells numbers from text: as text "9" sorts after "10", so the highest
  // code would still seem to be 9 and the next would be 10 again instead of 11.
  EXPECT_EQ(Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "PERSONA 11").first, "11");
  // Two rows share code 1, the first payment and the further one saved under the name written
  // otherwise. The code names the represented person, and the number tells the payments apart.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE COD_REPRESENTADO = 1 AND "
                    "NIFDECL_PERC = '12345678Z' AND NIFPERC = '87654321X'"),
            "2");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, OnlyARecipientUnderItsOwnNifUpdatesAPersonRowThatExisted) {
  ScriptedResponder cajas;
  // The row has an address, which a recipient's save does not supply, so the later checks can tell
  // an update of some columns from a replaced row.
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, PRO_DES) VALUES ('87654321X', 'NOMBRE ANTIGUO', 'MAYOR', 'ARABA')"});
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO, GORKA");  // represented: row untouched
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA, PRO_DES FROM PERSONAS WHERE NIF = '87654321X'"), "NOMBRE ANTIGUO|MAYOR|ARABA");
  bool ok = true;
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "", "", true, 1, &ok);  // no code: no key, nothing stored
  EXPECT_FALSE(ok);
  // ASSERT, because the next line indexes the first call and there must be one.
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Generar Insert");
  // Emptied so that the check at the end speaks only of the two saves that follow, which must show
  // no box.
  cajas.clear();
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS WHERE NIF = '87654321X'"), "NOMBRE ANTIGUO");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "1");
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");  // its own: name and province, the address kept
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA, PRO_DES FROM PERSONAS WHERE NIF = '87654321X'"), "ZUBIA, ANE|MAYOR|BIZKAIA");
  // A new person row takes the recipient's name.
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0");
  // Here no person row existed, so the save inserts one with the recipient's name and province
  // code.
  EXPECT_EQ(e.Filas("SELECT NOMBRE, PRO_COD FROM PERSONAS WHERE NIF = '22222222J'"), "MENDI, LUR|48");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, ARecipientThatIsStoredAlreadyShowsItsOwnMessageAndLeavesNoPersonRow) {
  // The fixture's own unique key makes the second recipient of the year a duplicate.
  e.Sql({"CREATE UNIQUE INDEX UNO_POR_EJERCICIO ON PERCEPTOR (NIFDECL_PERC, EJERDEV)"});
  // This save fills the only place the index leaves for the declarant and year. The next recipient
  // has another NIF but the same declarant and year, so its insert fails on the index.
  Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");
  ScriptedResponder cajas;
  bool ok = true;
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0", "", true, 1, &ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 8, "C"));
  // Checks that messages 8 and 5 differ in text; if they read the same, the comparison above would
  // pass whichever of the two was shown.
  EXPECT_NE(cajas.calls()[0].prompt, e.Mensaje("CLS", 5, "C"));
  // The person was new too, so a row for it must not outlast the failed save: person and recipient
  // are stored together or not at all.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '22222222J'"), "0");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "1");
}

TEST_F(Perceptores, AStoredRecipientLoadsBackAndAnIncompleteIdentityGivesTheDefaults) {
  ScriptedResponder cajas;
  auto [codigo, numero] = Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "1", "BERRIO, GORKA");
  kelt_objects::ValoresObjeto decl = Registro("DECLARANTE", {{"NIF", "12345678Z"}}), r;
  // The NIF is given with a leading space and a small letter, and must still find the row stored
  // under the trimmed, upper-case one.
  ASSERT_TRUE(clsPerceptor().booBAS_MEM(r, decl, " 87654321x", codigo, std::stoi(numero))) << Cajas(cajas);
  EXPECT_EQ(Valor(r, "NIFPERC"), "87654321X");
  EXPECT_EQ(Valor(r, "NOMBRE_PERCEPTOR"), "ZUBIA, ANE");
  EXPECT_EQ(Valor(r, "NOMBRE_REPRESENTADO"), "BERRIO, GORKA");
  EXPECT_EQ(Valor(r, "BASERET"), "1000.00");
  EXPECT_EQ(Valor(r, "RETINGR"), "150.00");
  // Each case lacks one part of the identity: the NIF, the code or the number. That counts as a
  // blank recipient and not as a failed search, so the answer is true. As r still holds the
  // recipient loaded above, the first pass also shows that the defaults replace old values.
  for (auto [nif, cod, num] : {std::tuple{"", "1", 2}, {"87654321X", "", 2}, {"87654321X", "1", 0}}) {
    EXPECT_TRUE(clsPerceptor().booBAS_MEM(r, decl, nif, cod, num));
    EXPECT_EQ(Valor(r, "NIFPERC"), "");
    EXPECT_EQ(Valor(r, "BASERET"), "0.00");
  }
  // The identity is complete but no row has number 99, and that is what gives false.
  EXPECT_FALSE(clsPerceptor().booBAS_MEM(r, decl, "87654321X", "1", 99));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Perceptores, DeletingARecipientKeepsItsPersonRow) {
  auto [codigo, numero] = Guardar("12345678Z", "87654321X", "ZUBIA, ANE", "0");
  Guardar("12345678Z", "22222222J", "MENDI, LUR", "0");
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto decl = Registro("DECLARANTE", {{"NIF", "12345678Z"}}), r;
  // The delete takes its recipient from a loaded record, so the load comes first and must succeed.
  ASSERT_TRUE(clsPerceptor().booBAS_MEM(r, decl, "87654321X", codigo, std::stoi(numero)));
  ASSERT_TRUE(clsPerceptor().booELIMINAR(r, decl, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIFPERC FROM PERCEPTOR"), "22222222J");
  // The person row stays because other declarants' recipients, or a declarant, may use the same
  // NIF.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '87654321X'"), "1");
}

// The amount is base x percentage / 100, rounded once. For 0.1 at 5 % it is 0.005, which gives
// 0.01 where rounding half to even would give 0.00, and -0.1 gives -0.01. For 0.09 at 5 % it is
// 0.0045, which must give 0.00: rounding first to 0.005 and then to cents would give 0.01.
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
  // The record is made in memory and never saved, so its withholding has to be given already
  // computed: 1234.50 x 18.75 / 100 = 231.46875, to the cent 231.47.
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
  // The name fills 40 places from offset 35, left-aligned and padded with blanks: 10 letters and
  // 30 blanks.
  EXPECT_EQ(l.substr(35, 40), "ZUBIA, ANE" + std::string(30, ' '));
  // Offset 75 on, read as 48, 2, a blank sign, 0000000123450 for 1234.50, 1875 for 18.75,
  // 0000000023147 for 231.47 and 2004. The widths 2+1+1+13+4+13+4 make the 38 places compared.
  EXPECT_EQ(l.substr(75, 38), "482 0000000123450187500000000231472004");
  std::string formato;
  kelt_records::clsProcesadorFicheros::Textos mac;
  // Reads the line back with the file processor, so the writer and the reader are held to the same
  // layout; formato comes out as the record's type.
  ASSERT_TRUE(relva::Globales().objProcesadorFicheros->booFTO_MAC(l, mac, formato));
  EXPECT_EQ(formato, "2");
  EXPECT_EQ(relva::sys::Trim(*mac.Item("K_60")), "87654321X");
  EXPECT_EQ(relva::sys::Trim(*mac.Item("K_39")), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace

// Two declarants share a person: A's save of its recipient writes only what A changed of the
// person, keeps what B changed meanwhile, and refuses whole, naming it, a value both changed
// otherwise; saving again then writes A's.
class PersonaCompartida : public Perceptores {
 protected:
  // The base set-up goes first because it stores the two declarants these recipients belong to.
  // One person is then recipient number 2 of the first and number 3 of the second, so either one's
  // save can reach the same person row.
  void SetUp() override {
    Perceptores::SetUp();
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('22222222J', 'MENDI GORRI LUR', 48, 'BIZKAIA')",
           "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
           "PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', '22222222J', 0, 2, 1, 1000, 15, 150, 2005), "
           "('11111111H', '22222222J', 0, 3, 1, 500, 15, 75, 2005)"});
  }
  // A recipient as its window loads it.
  kelt_objects::ValoresObjeto Cargar(const std::string& decl, int numero) {
    kelt_objects::ValoresObjeto d = Registro("DECLARANTE", {{"NIF", decl}}), r;
    EXPECT_TRUE(clsPerceptor().booBAS_MEM(r, d, "22222222J", "0", numero));
    return r;
  }
  // The loaded recipient with the person's values given ("" leaves one as read) and a new base,
  // saved with what was read.
  bool Guardar(const std::string& decl, kelt_objects::ValoresObjeto& leido, const std::string& nombre,
               const std::string& provincia, int codigo, const std::string& base) {
    // The edits go into r, while leido keeps the values as read and goes to the save as its last
    // argument. Comparing the two tells what this workstation changed; comparing leido with the
    // stored row tells what the other one did.
    kelt_objects::ValoresObjeto r = leido;
    auto& g = *relva::Globales().objGestorObjetos;
    if (!nombre.empty()) g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", relva::sys::Variant(nombre), r);
    // The province's name and code change together, so codigo counts only when provincia is given.
    if (!provincia.empty()) {
      g.AsignarValor("PERCEPTOR", "DESC_PROV_PERC", relva::sys::Variant(provincia), r);
      g.AsignarValor("PERCEPTOR", "CODPROV_PERC", relva::sys::Variant(std::int32_t{codigo}), r);
    }
    // The result of Parse is dereferenced unchecked, so base must be a well-formed amount.
    g.AsignarValor("PERCEPTOR", "BASERET", relva::sys::Variant(*relva::sys::Currency::Parse(base)), r);
    kelt_objects::colObjetos set = Conjunto({{"PERCEPTOR", r}, {"DECLARANTE", Registro("DECLARANTE", {{"NIF", decl}})}});
    return clsPerceptor().booMEM_BAS(set, false, "C", &leido);
  }
  std::string Persona() { return e.Filas("SELECT NOMBRE, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'"); }
  std::string BaseDeA() { return e.Filas("SELECT BASERET FROM PERCEPTOR WHERE NUM_PERCEPCION = 2"); }
};

TEST_F(PersonaCompartida, WhatOnlyTheOtherWorkstationChangedIsKeptAndAValueBothChangedIsRefused) {
  struct Cambio {
    std::string nombre, provincia;
    int codigo = 0;
  };
  // A value is in conflict only when both sides changed it and to different results. In the fourth
  // case the name is refused, but the province, changed by B alone, is not named in the box and
  // survives A's second save. In the last case the code and the name of the province are two
  // values, so the box lists both, parted by a semicolon.
  const struct {
    const char* que;
    Cambio a, b;
    bool guardado;
    // The person row after A's save; what the box names; the row after A saves again.
    std::string persona, conflicto, otraVez;
  } casos[] = {
      {"A changes nothing of the person", {}, {"MENDI GORRI LUR ANDER", "OLDANEA", 20}, true,
       "MENDI GORRI LUR ANDER|20|OLDANEA", ""},
      {"each changes another value", {"MENDI GORRI IRATI"}, {"", "OLDANEA", 20}, true,
       "MENDI GORRI IRATI|20|OLDANEA", ""},
      {"both change the name alike", {"MENDI GORRI IRATI"}, {"MENDI GORRI IRATI"}, true,
       "MENDI GORRI IRATI|48|BIZKAIA", ""},
      {"both change the name otherwise", {"MENDI GORRI IRATI", "", 0}, {"MENDI GORRI LUR ANDER", "OLDANEA", 20}, false,
       "MENDI GORRI LUR ANDER|20|OLDANEA", "Apellidos y nombre del perceptor «MENDI GORRI LUR ANDER»",
       "MENDI GORRI IRATI|20|OLDANEA"},
      {"both change the province otherwise", {"", "ALAVA", 1}, {"", "OLDANEA", 20}, false, "MENDI GORRI LUR|20|OLDANEA",
       "Código de provincia del perceptor «20»; Provincia del perceptor «OLDANEA»", "MENDI GORRI LUR|1|ALAVA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // The cases share one database, so each starts by putting back the person's values and A's
    // base, which an earlier case may have left at 2000. B's base is saved as 500 each time and
    // needs no reset.
    e.Sql({"UPDATE PERSONAS SET NOMBRE = 'MENDI GORRI LUR', PRO_COD = 48, PRO_DES = 'BIZKAIA'",
           "UPDATE PERCEPTOR SET BASERET = 1000 WHERE NUM_PERCEPCION = 2"});
    // Both load before either saves; this is what makes A's copy out of date once B has saved.
    // Loading A after B's save would leave nothing to conflict.
    kelt_objects::ValoresObjeto leidoA = Cargar("12345678Z", 2), leidoB = Cargar("11111111H", 3);
    ScriptedResponder cajas;
    ASSERT_TRUE(Guardar("11111111H", leidoB, c.b.nombre, c.b.provincia, c.b.codigo, "500"));
    bool ok = Guardar("12345678Z", leidoA, c.a.nombre, c.a.provincia, c.a.codigo, "2000");
    EXPECT_EQ(ok, c.guardado);
    EXPECT_EQ(Persona(), c.persona);
    if (c.guardado) {
      EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
      EXPECT_EQ(BaseDeA(), "2000");
      continue;
    }
    // Nothing of the save is kept, the box names what the other workstation wrote.
    EXPECT_EQ(BaseDeA(), "1000");
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    std::string texto = e.Mensaje("CLS", 9, "C");
    texto.replace(texto.find("%1"), 2, "22222222J");
    texto.replace(texto.find("%2"), 2, c.conflicto);
    EXPECT_EQ(cajas.calls()[0].prompt, texto);
    EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
    // Saving again writes A's value over it, and still keeps what only B changed.
    cajas.clear();
    // A does not load again: the same leidoA and the same edits go in, and this time the save must
    // go through.
    ASSERT_TRUE(Guardar("12345678Z", leidoA, c.a.nombre, c.a.provincia, c.a.codigo, "2000")) << Cajas(cajas);
    EXPECT_EQ(BaseDeA(), "2000");
    EXPECT_EQ(Persona(), c.otraVez);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
}

TEST_F(PersonaCompartida, ANewRecipientOfAStoredPersonWritesOnlyWhatItChangedOfWhatItLookedUp) {
  ScriptedResponder cajas;
  // A looks the NIF up and takes the person's data; B then corrects the province.
  kelt_objects::ValoresObjeto leidoA;
  bool encontrada = false;
  // Looking up the person alone fills leidoA with what the window would show for that NIF; there
  // is no recipient to load yet.
  ASSERT_TRUE(clsPerceptor().booLeerPersona(leidoA, "22222222J", encontrada));
  ASSERT_TRUE(encontrada);
  kelt_objects::ValoresObjeto leidoB = Cargar("11111111H", 3);
  ASSERT_TRUE(Guardar("11111111H", leidoB, "", "OLDANEA", 20, "500"));
  kelt_objects::colObjetos set = Conjunto(
      {{"PERCEPTOR", Registro("PERCEPTOR", {{"NIFPERC", "22222222J"},
                                            {"NOMBRE_PERCEPTOR", "MENDI GORRI LUR"},
                                            {"DESC_PROV_PERC", "BIZKAIA"},
                                            {"CODPROV_PERC", "#48"},
                                            {"COD_REPRESENTADO", "0"},
                                            {"NUM_PERCEPCION", "#1"},
                                            {"BASERET", "$300"}})},
       {"DECLARANTE", Registro("DECLARANTE", {{"NIF", "12345678Z"}})}});
  // The new record repeats the province as A read it, 48, so A changed nothing of the person and
  // B's 20 stays. Without leidoA the save could not tell an old value from one A had chosen.
  ASSERT_TRUE(clsPerceptor().booMEM_BAS(set, true, "C", &leidoA)) << Cajas(cajas);
  EXPECT_EQ(Persona(), "MENDI GORRI LUR|20|OLDANEA");
  // A NIF that was no person's when A looked it up, made one by B meanwhile with another name:
  // both wrote the name.
  kelt_objects::ValoresObjeto nadie;
  // The lookup succeeds though no person has the NIF; encontrada, still true from the first
  // lookup, has to come back false.
  ASSERT_TRUE(clsPerceptor().booLeerPersona(nadie, "33333333P", encontrada));
  ASSERT_FALSE(encontrada);
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'OTXOA BELTZ ENE')"});
  kelt_objects::colObjetos nuevo = Conjunto(
      {{"PERCEPTOR", Registro("PERCEPTOR", {{"NIFPERC", "33333333P"},
                                            {"NOMBRE_PERCEPTOR", "OTXOA BELTZ ENEKO"},
                                            {"COD_REPRESENTADO", "0"},
                                            {"NUM_PERCEPCION", "#1"}})},
       {"DECLARANTE", Registro("DECLARANTE", {{"NIF", "12345678Z"}})}});
  // What was read had no name, so the name A gives and the one now stored both count as changes,
  // and they differ.
  EXPECT_FALSE(clsPerceptor().booMEM_BAS(nuevo, true, "C", &nadie));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_NE(cajas.calls()[0].prompt.find("«OTXOA BELTZ ENE»"), std::string::npos) << cajas.calls()[0].prompt;
  // The refusal leaves neither a recipient nor a changed name.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = '33333333P'"), "0");
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS WHERE NIF = '33333333P'"), "OTXOA BELTZ ENE");
}

TEST_F(PersonaCompartida, InBasqueTheRefusalNamesTheValueInBasque) {
  kelt_objects::ValoresObjeto leidoA = Cargar("12345678Z", 2), leidoB = Cargar("11111111H", 3);
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar("11111111H", leidoB, "MENDI GORRI LUR ANDER", "", 0, "500"));
  // The save is written out here because Guardar always asks for language "C", and this one needs
  // "E".
  kelt_objects::ValoresObjeto r = leidoA;
  relva::Globales().objGestorObjetos->AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR",
                                                    relva::sys::Variant(std::string("MENDI GORRI IRATI")), r);
  kelt_objects::colObjetos set =
      Conjunto({{"PERCEPTOR", r}, {"DECLARANTE", Registro("DECLARANTE", {{"NIF", "12345678Z"}})}});
  EXPECT_FALSE(clsPerceptor().booMEM_BAS(set, false, "E", &leidoA));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  std::string texto = e.Mensaje("CLS", 9, "E");
  texto.replace(texto.find("%1"), 2, "22222222J");
  // Only the name of the field changes with the language; the value between the quotes is the one
  // B stored.
  texto.replace(texto.find("%2"), 2, "Hartzailearen abizenak eta izena «MENDI GORRI LUR ANDER»");
  EXPECT_EQ(cajas.calls()[0].prompt, texto);
}
