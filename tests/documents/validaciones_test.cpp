// The documents' validation rules, each on cases worked out from its rule, and the order in
// which a document runs them for a screen or for the whole document.

#include <gtest/gtest.h>

#include "dovanic/cls_validaciones.h"
#include "dovanic/familia.h"
#include "entorno.h"
#include "kelt_objects/gestor_objetos.h"

using namespace dovanic;
using relva::forms::ScriptedResponder;
using relva::sys::Currency;

namespace {

// A new record of the object with the values given: texts, whole numbers as "#123", amounts as
// "$12.34".
ValoresObjeto Nuevo(const std::string& objeto, const std::vector<std::pair<std::string, std::string>>& valores) {
  // The first character picks the type: "#1001" becomes the 32-bit number 1001, "$0.01" a
  // Currency, the rest text. Emptiness is tested before v[0] is read, and an empty string is
  // stored as an empty text. A text that itself begins with # or $ cannot be given this way, and
  // what follows the $ must parse, because the result is dereferenced at once.
  ValoresObjeto r;
  EXPECT_TRUE(Objetos().booCrearObjeto(objeto, r));
  for (const auto& [p, v] : valores) {
    if (!v.empty() && v[0] == '#') Asignar(objeto, p, Variant(static_cast<std::int32_t>(std::stol(v.substr(1)))), r);
    else if (!v.empty() && v[0] == '$') Asignar(objeto, p, Variant(*Currency::Parse(v.substr(1))), r);
    else Asignar(objeto, p, Variant(v), r);
  }
  return r;
}

// The rule's verdict and what it appended: "" when it passed, else "TIP COD CMP1" and the
// property it handed back.
struct Resultado {
  bool ok;
  std::string error, prop;
};
// Shows the first error only, and the list counts from 1; a test that cares how many there are
// checks Count itself. An error without a field leaves a space at the end, as in "GRV 4 ".
std::string Error(const ListaErrores& l) {
  if (l.Count() == 0) return {};
  const colError& e = *l.Item(1);
  return *e.Item("TIP")->Get<std::string>() + " " + std::to_string(*e.Item("COD")->Get<std::int32_t>()) + " " +
         *e.Item("CMP1")->Get<std::string>();
}

// These tests call one rule at a time on v, while those of Orden go through booValidarDocumento. A
// rule appends to the list it is given, so the loops make a new record and a new list for each
// case; otherwise Error would keep showing the first failure.
class Reglas : public testing::Test {
 protected:
  prueba::Entorno e;
  clsValidaciones v;
};

TEST_F(Reglas, NIFOfTheTaxpayerAndOfTheRepresentative) {
  struct Caso {
    std::string nif;
    bool contribuyente;
    std::string error;
  };
  // The letter of a personal NIF comes from the number modulo 23: 12345678 gives 14, which is Z,
  // so the A is wrong. For B12345674 the digits 2, 4, 6 add up to 12 and the doubled 1, 3, 5, 7 to
  // 2 + 6 + 1 + 5 = 14; the total 26 needs 4 to reach 30, so a final 5 fails.
  const std::vector<Caso> casos = {
      {"12345678Z", true, ""},
      {"01234567L", true, ""},  // 1234567 mod 23 = 19: L
      {"12345678A", true, "GRV 2 CONT_CON_NIF"},
      {"", true, "GRV 2 CONT_CON_NIF"},  // an empty taxpayer NIF is never valid
      {"", false, ""},                   // a representative is optional
      {"  ", false, ""},
      {"B12345674", false, ""},
      {"B12345675", false, "GRV 2 CONT_REP_NIF"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nif);
    // The flag chooses both the property filled in here and, in the call below, whether an empty
    // value is an error.
    ValoresObjeto r = Nuevo("CONTESTACION", {{c.contribuyente ? "CONT_CON_NIF" : "CONT_REP_NIF", c.nif}});
    ListaErrores l;
    // A marker value: a rule that passes must leave prop as it found it, and one that fails must
    // overwrite it.
    std::string prop = "sin tocar";
    EXPECT_EQ(v.booNIF_Correcto("CONTESTACION", prop, r, l, c.contribuyente), c.error.empty());
    EXPECT_EQ(Error(l), c.error);
    // Skips the six characters of "GRV 2 " to leave the property's name; this holds while the code
    // has one digit.
    EXPECT_EQ(prop, c.error.empty() ? "sin tocar" : c.error.substr(6));
  }
}

TEST_F(Reglas, TheBankAccountIsCheckedUnlessItIsBlankOrZero) {
  struct Caso {
    const char *entidad, *sucursal, *dc, *cuenta;
    bool ok;
  };
  // The first check digit covers bank and branch: with weights 4, 8, 5, 10 and 9, 7, 3, 6, 2085
  // and 0103 add up to 123, whose remainder by 11 is 2, and 11 - 2 = 9. The second covers the
  // account: 0300731702 adds up to 141, remainder 9, and 11 - 9 = 2. Hence 92 passes and 93 does
  // not.
  const std::vector<Caso> casos = {
      {"2085", "0103", "92", "0300731702", true},
      {"2085", "0103", "93", "0300731702", false},
      {"", "", "", "", true},
      {"0000", "0000", "00", "0000000000", true},
      {"2085", "", "", "", false},  // any part: the whole account goes to the check
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.entidad) + "/" + c.sucursal + "/" + c.dc + "/" + c.cuenta);
    ValoresObjeto r = Nuevo("RECURSO", {{"RECU_REC_CODENT", c.entidad}, {"RECU_REC_CODSUC", c.sucursal},
                                        {"RECU_REC_DIGCON", c.dc}, {"RECU_REC_NUMCTA", c.cuenta}});
    ListaErrores l;
    std::string prop;
    EXPECT_EQ(v.booDatosBancarios_Correctos("RECURSO", prop, r, l), c.ok);
    // The error names the account number whichever part is wrong or missing.
    EXPECT_EQ(Error(l), c.ok ? "" : "GRV 3 RECU_REC_NUMCTA");
  }
}

TEST_F(Reglas, ExactlyOneKindOfAppealedAct) {
  // The position of a character in marcas is the index of its kind here, so the two orders must
  // stay in step.
  const char* kinds[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                         "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
  struct Caso {
    std::string marcas;  // one character a kind, in order; '_' for an empty value
    bool ok;
  };
  // Capital S marks are counted first and there must be one. Only without them do the X marks of a
  // record prepared for printing count, again one: "___X___" passes and "X_____X" fails. A small
  // "s" is no mark, so "NsNNNNN" has none and fails.
  const std::vector<Caso> casos = {{"NSNNNNN", true},  {"SSNNNNN", false}, {"NNNNNNN", false},
                                   {"___X___", true},  {"X_____X", false}, {"NsNNNNN", false},
                                   {"SNNNNNX", true}};  // an "S" decides; the X is not counted then
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marcas);
    std::vector<std::pair<std::string, std::string>> valores;
    for (int i = 0; i < 7; ++i) valores.push_back({kinds[i], c.marcas[i] == '_' ? "" : std::string(1, c.marcas[i])});
    ValoresObjeto r = Nuevo("RECURSO", valores);
    ListaErrores l;
    std::string prop;
    EXPECT_EQ(v.booActoRecurrido(prop, r, l), c.ok);
    // The error itself names no field, but prop still hands back the first of the kinds.
    EXPECT_EQ(Error(l), c.ok ? "" : "GRV 4 ");
    EXPECT_EQ(prop, c.ok ? "" : "RECU_LIQ_ING_DEV");
  }
}

TEST_F(Reglas, AMarkedGuaranteeNeedsAnAmountAboveZero) {
  struct Caso {
    std::string deposito, aval, importe;
    bool ok;
  };
  // S and X both count as a mark. The amount is looked at only when there is one, so 1500 without
  // a guarantee passes; with one, 0.01 is enough and 0 is not.
  const std::vector<Caso> casos = {{"N", "N", "$0", true},     {"N", "S", "$0", false},
                                   {"N", "S", "$1500", true},  {"X", "", "$0", false},
                                   {"N", "N", "$1500", true},  {"S", "S", "$0.01", true},
                                   {"S", "N", "$-5", false}};  // a negative amount guarantees nothing
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.deposito + c.aval + c.importe);
    ValoresObjeto r = Nuevo("RECURSO", {{"RECU_DEPOSITO", c.deposito}, {"RECU_AVAL", c.aval},
                                        {"RECU_IMP_GARAN", c.importe}});
    ListaErrores l;
    std::string prop;
    EXPECT_EQ(v.booGarantia(prop, r, l), c.ok);
    EXPECT_EQ(Error(l), c.ok ? "" : "GRV 5 RECU_IMP_GARAN");
  }
}

TEST_F(Reglas, TheRepresentativesData) {
  struct Caso {
    std::string nombre;
    std::vector<std::pair<std::string, std::string>> valores;
    std::string error;
  };
  const std::vector<std::pair<std::string, std::string>> completo = {
      {"CONT_REP_NIF", "87654321X"}, {"CONT_REP_NOM", "LASA GOIKOETXEA MIREN"}, {"CONT_REP_VIA", "CL NAGUSIA 3"},
      {"CONT_REP_CPO", "#1001"},    {"CONT_REP_MUN", "GASTEIZ"},              {"CONT_REP_PRO", "ARABA"}};
  // Returns a copy of completo less one property, so each case built with it lacks a single item
  // and the expected error can name it.
  auto sin = [&](const std::string& p) {
    auto v = completo;
    std::erase_if(v, [&](auto& x) { return x.first == p; });
    return v;
  };
  // A postal code or a telephone is enough to say that there is a representative, and then the NIF
  // is the first thing asked for; a staircase and a door are not. The NIF " 12345678z " equals the
  // taxpayer's 12345678Z once spaces and case are set aside, which gives error 6.
  const std::vector<Caso> casos = {
      {"no representative", {}, ""},
      {"only the postal code", {{"CONT_REP_CPO", "#48001"}}, "GRV 1 CONT_REP_NIF"},
      {"only the telephone", {{"CONT_REP_TEL", "944000111"}}, "GRV 1 CONT_REP_NIF"},
      {"only staircase and door", {{"CONT_REP_ESC", "2"}, {"CONT_REP_PTA", "B"}}, ""},
      {"the taxpayer's NIF", {{"CONT_REP_NIF", " 12345678z "}}, "GRV 6 CONT_REP_NIF"},
      {"complete", completo, ""},
      {"no street", sin("CONT_REP_VIA"), "GRV 1 CONT_REP_VIA"},
      {"no postal code", sin("CONT_REP_CPO"), "GRV 1 CONT_REP_CPO"},
      {"no province", sin("CONT_REP_PRO"), "GRV 1 CONT_REP_PRO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto valores = c.valores;
    // Given to each case, so that the comparison between the two NIFs has something to compare
    // with.
    valores.push_back({"CONT_CON_NIF", "12345678Z"});
    ValoresObjeto r = Nuevo("CONTESTACION", valores);
    ListaErrores l;
    std::string prop;
    EXPECT_EQ(v.booDatosRepresentanteCorrectos("CONTESTACION", prop, r, l), c.error.empty());
    EXPECT_EQ(Error(l), c.error);
  }
}

TEST_F(Reglas, MandatoryFieldsByScreenAndTheBlankTexts) {
  // Two empty mandatory properties of the header screen: only the first in dictionary order.
  ValoresObjeto r = Nuevo("CONTESTACION", {{"CONT_CONC_IMP", "MODELO 180"}});
  ListaErrores l;
  std::string prop;
  // The screen's name is matched without regard to case or to the spaces around it.
  EXPECT_FALSE(v.booCamposObligatorios("CONTESTACION", prop, " f_cab_req ", r, l));
  EXPECT_EQ(Error(l), "GRV 1 CONT_ORGANO");
  // Error shows only the first entry, so the count is what proves that the second empty property
  // was not reported.
  EXPECT_EQ(l.Count(), 1u);
  // The persons screen does not look at the header's properties.
  ListaErrores l2;
  ValoresObjeto p = Nuevo("CONTESTACION", {{"CONT_CON_NIF", "12345678Z"}, {"CONT_CON_NOM", "ARANA JON"},
                                           {"CONT_CON_VIA", "CL MAYOR 1"}, {"CONT_CON_CPO", "#1001"},
                                           {"CONT_CON_MUN", "VITORIA"}, {"CONT_CON_PRO", "ALAVA"}});
  // This record has no CONT_ORGANO either, as the single-field check below shows, yet the persons
  // screen passes.
  EXPECT_TRUE(v.booCamposObligatorios("CONTESTACION", prop, "F_REQ_PERSONAS", p, l2));
  EXPECT_TRUE(v.booCampoObligatorio("CONTESTACION", "CONT_CON_NIF", p, l2));
  EXPECT_FALSE(v.booCampoObligatorio("CONTESTACION", "CONT_ORGANO", p, l2));
  // l2 has gone through two passing rules before the failing one, so finding this error first also
  // shows that those two appended nothing.
  EXPECT_EQ(Error(l2), "GRV 1 CONT_ORGANO");
  // A property the dictionary does not mark mandatory never fails.
  EXPECT_TRUE(v.booCampoObligatorio("CONTESTACION", "CONT_CON_TEL", p, l2));

  ListaErrores l3;
  ValoresObjeto t = Nuevo("RECURSO", {{"RECU_ALEGACION", ""}, {"RECU_DOC", "   \r\n "}});
  // An empty text and one of spaces and line breaks are both blank. The error is of type AVI, not
  // GRV, and in a whole document it becomes a question the user can accept.
  EXPECT_FALSE(v.booAlegDocRellenas("RECURSO", prop, t, l3));
  EXPECT_EQ(Error(l3), "AVI 1 ");
  EXPECT_EQ(prop, "RECU_ALEGACION");
  ValoresObjeto t2 = Nuevo("RECURSO", {{"RECU_DOC", "Copia de la liquidación"}});
  // One of the two texts is enough. l3 still holds the earlier error, so only the verdict is
  // checked here.
  EXPECT_TRUE(v.booAlegDocRellenas("RECURSO", prop, t2, l3));
}

// ------------------------------------------------------------------------ the documents' order

class Orden : public testing::Test {
 protected:
  prueba::Entorno e;
  // Each family is paired with the records of its own object below: req with CONTESTACION, rec
  // with RECURSO, rect with RECTIFICACION.
  const Familia& req = FamiliaDe(TipoDocumento::Requerimiento);
  const Familia& rec = FamiliaDe(TipoDocumento::Recurso);
  const Familia& rect = FamiliaDe(TipoDocumento::Rectificacion);
};

TEST_F(Orden, APersonsScreenWithoutTheTaxpayersNIFReportsThatAlone) {
  // Two things are wrong: the taxpayer's NIF is missing and the representative's has a bad letter.
  // Mandatory data are checked first and the validation stops there, so one message box appears.
  ValoresObjeto r = Nuevo("CONTESTACION", {{"CONT_REP_NIF", "12345678A"}});
  ScriptedResponder cajas;
  EXPECT_FALSE(booValidarDocumento(req, r, "C", nullptr, "F_REQ_PERSONAS"));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, "Falta un dato obligatorio:\nNIF del contribuyente");
  EXPECT_EQ(cajas.calls()[0].title, "Contestación a Requerimiento");
  // In Basque, with the document's Basque name.
  cajas.clear();
  // The calls were cleared just above, so index 0 is now the Basque message. The language changes
  // the sentence, the field's name and the title, not the verdict.
  EXPECT_FALSE(booValidarDocumento(req, r, "E", nullptr, "F_REQ_PERSONAS"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Nahitaezko datu bat falta da:\nZergadunaren IFZ");
  EXPECT_EQ(cajas.calls()[0].title, "Agindei erantzuna");
}

TEST_F(Orden, EachScreenRunsItsOwnRules) {
  // The suspension screen: its mandatory fields and the guarantee; a wrong NIF is not looked at.
  ValoresObjeto a = Nuevo("RECURSO", {{"RECU_REC_NIF", "12345678A"}, {"RECU_AVAL", "S"}, {"RECU_IMP_GARAN", "$0"}});
  ScriptedResponder cajas;
  // The record also has a wrong NIF and no kind of act marked; neither belongs to this screen, so
  // the guarantee's message is the only one.
  EXPECT_FALSE(booValidarDocumento(rec, a, "C", nullptr, "F_SOL_SUSPENSION"));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            "Ha marcado un tipo de garantía: el importe garantizado debe ser mayor que cero:\nImporte garantizado");
  EXPECT_EQ(cajas.calls()[0].title, "Recurso de Reposición");
  // The same record with only the amount corrected, which shows that the zero was the sole
  // obstacle.
  Asignar("RECURSO", "RECU_IMP_GARAN", Variant(*Currency::Parse("1500")), a);
  cajas.clear();
  EXPECT_TRUE(booValidarDocumento(rec, a, "C", nullptr, "F_SOL_SUSPENSION"));
  EXPECT_TRUE(cajas.calls().empty());
  // The rectification's persons rules run on its own persons screen only.
  ValoresObjeto r = Nuevo("RECTIFICACION", {});
  // The same empty record passes under another document's screen name and fails under its own, so
  // a wrong name here would leave those rules unrun.
  EXPECT_TRUE(booValidarDocumento(rect, r, "C", nullptr, "F_REQ_PERSONAS"));
  EXPECT_FALSE(booValidarDocumento(rect, r, "C", nullptr, "F_REC_PERSONAS"));
}

TEST_F(Orden, TheWholeAppealStopsAtTheFirstFailingRuleAndAsksAboutBlankTexts) {
  // Complete except for two failures left on purpose: no kind of act is marked, and the guarantee
  // is marked with an amount of zero.
  std::vector<std::pair<std::string, std::string>> completo = {
      {"RECU_REC_NIF", "12345678Z"},      {"RECU_REC_NOM", "ARANA JON"},   {"RECU_REC_VIA", "CL MAYOR 1"},
      {"RECU_REC_CPO", "#1001"},         {"RECU_REC_MUN", "VITORIA"},      {"RECU_REC_PRO", "ALAVA"},
      {"RECU_ORGANO", "HACIENDA FORAL"}, {"RECU_NUM_LIQ", "L-2005-77"},   {"RECU_CONC_IMP", "MODELO 180"},
      {"RECU_EJERCICIO", "#2005"},       {"RECU_PERIODO", "10"},          {"RECU_AVAL", "S"},
      {"RECU_IMP_GARAN", "$0"}};
  ValoresObjeto r = Nuevo("RECURSO", completo);
  ScriptedResponder cajas;
  // An empty screen name asks for the whole document. The mandatory data pass, the rule on the act
  // fails, and the guarantee after it is not reached.
  EXPECT_FALSE(booValidarDocumento(rec, r, "C", nullptr, ""));
  ASSERT_EQ(cajas.calls().size(), 1u) << "the act's error alone; the guarantee is not looked at: "
                                      << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, "Marque un tipo de acto recurrido, y solo uno");
  // Prepared for printing ("X" marks), with the amount: the blank texts' question decides.
  Asignar("RECURSO", "RECU_SANCION", Variant("X"), r);
  // Both marks are now X where the dialogs would store S; the rules on the act and on the
  // guarantee accept either.
  Asignar("RECURSO", "RECU_AVAL", Variant("X"), r);
  Asignar("RECURSO", "RECU_IMP_GARAN", Variant(*Currency::Parse("250")), r);
  // From here the message boxes are answered by this responder, though cajas is still alive. The
  // record does not change between the two calls below: the No makes the first fail and the Yes
  // lets the second pass.
  ScriptedResponder respuestas({relva::forms::vbNo, relva::forms::vbYes});
  EXPECT_FALSE(booValidarDocumento(rec, r, "C", nullptr, ""));
  EXPECT_TRUE(booValidarDocumento(rec, r, "C", nullptr, ""));
  ASSERT_EQ(respuestas.calls().size(), 2u);
  EXPECT_EQ(respuestas.calls()[0].buttons, relva::forms::vbYesNo | relva::forms::vbQuestion);
  // Missing mandatory data of the whole document come first.
  ValoresObjeto vacio = Nuevo("RECURSO", {});
  ScriptedResponder otra;
  // The empty record has no kind of act marked either, but the first missing mandatory field is
  // reported before that rule runs.
  EXPECT_FALSE(booValidarDocumento(rec, vacio, "C", nullptr, ""));
  ASSERT_EQ(otra.calls().size(), 1u);
  EXPECT_EQ(otra.calls()[0].prompt, "Falta un dato obligatorio:\nNIF del recurrente");
}

}  // namespace
