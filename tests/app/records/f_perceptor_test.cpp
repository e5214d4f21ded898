// The recipient window: a new and a stored recipient, the represented-person switch, the NIF
// checks and the known person's data, the provinces, the modality pair, the amount withheld, and
// the save with the keys the controller gives.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/globales.h"
#include "ventanas.h"

using namespace prueba;
using relva::F_PERCEPTOR;
using relva::forms::ScriptedResponder;
using relva::forms::vbChecked;
using relva::forms::vbUnchecked;

namespace {

// gtest builds a new fixture, and with it a new Entorno, for each test, so rows saved by one
// window are seen by later windows of the same test. The windows are locals of the test bodies and
// are therefore destroyed before the member e.
class VentanaPerceptor : public ::testing::Test {
 protected:
  void SetUp() override {
    // 12345678Z is both a person and the declarant, while 87654321X is only a person, which is
    // what lets a test type a known NIF that is not the declarant's. Neither row has a PRO_COD.
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) VALUES ('12345678Z', 'ARANA ETXEBERRIA JON', 'ALAVA'), "
           "('87654321X', 'ZUBIA ANE', 'BIZKAIA')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  }
  // A window for a new recipient, or for the stored one (NIF, code, number).
  std::unique_ptr<F_PERCEPTOR> Abrir(const std::string& nif = "", const std::string& codigo = "0", int numero = 0) {
    // The recipient is loaded with the declarant's record as an argument, so d is filled first and
    // both loads come before d is moved into Datos. An empty nif turns booAlta on. Datos and
    // booAlta are set before the window is activated, so a test can check the boxes as soon as
    // Abrir returns.
    auto v = std::make_unique<F_PERCEPTOR>();
    kelt_objects::ValoresObjeto d, p;
    relva::clsDeclarante().booBAS_MEM(d, "12345678Z");
    relva::clsPerceptor().booBAS_MEM(p, d, nif, codigo, numero);
    v->booAlta = nif.empty();
    v->Datos.Add(std::move(d), "DECLARANTE");
    v->Datos.Add(std::move(p), "PERCEPTOR");
    relva::test::Activate(*v);
    return v;
  }
  // Fills what a valid save needs except the NIF, which the caller types. The name is typed in
  // lower case with a double space on purpose: it is expected back as MENDI GORRI LUR. Ir moves
  // the focus on after the last box, and the modality is checked because a save without one is
  // refused.
  void Rellenar(F_PERCEPTOR& v) {
    Escribir(*v.txt[1], "mendi  gorri lur");
    Escribir(*v.txt[3], "OLDANEA");
    Escribir(*v.txt[6], "1000");
    Escribir(*v.txt[7], "15");
    Escribir(*v.txt[9], "2005");
    Ir(*v.txt[6]);
    v.ChkMod[0]->setValue(vbChecked);
  }
  Entorno e;
};

TEST_F(VentanaPerceptor, ANewRecipientIsNumberedBySavingAndAStoredOneKeepsItsKeys) {
  auto v = Abrir();
  EXPECT_TRUE(v->txt[0]->Enabled());
  EXPECT_TRUE(v->chk[0]->Enabled());
  // The amount withheld is not typed: 1000 at 15 percent gives 1000 * 15 / 100 = 150, shown as
  // 150,00 and stored as 150.
  EXPECT_FALSE(v->txt[8]->Enabled());
  EXPECT_EQ(Nombre(ConFoco(*v)), "txt(0)");
  EXPECT_EQ(v->lblDat->Caption(), "12345678Z     ARANA ETXEBERRIA JON");
  Escribir(*v->txt[0], "22222222J");
  Ir(*v->txt[1]);
  Rellenar(*v);
  EXPECT_EQ(v->txt[8]->Text(), "150,00") << "the amount withheld follows the percentage";
  // Given no answers, the responder serves to record message boxes; an empty calls() means the
  // save raised none.
  ScriptedResponder cajas;
  v->cmd[0]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  ASSERT_TRUE(v->DatosGrabados.has_value());
  const auto& grabado = *v->DatosGrabados->Item("PERCEPTOR");
  // The window was opened with number 0 and PERCEPTOR is empty, yet the first number given is 2,
  // not 1. The second window below must pass that number to find the row.
  EXPECT_EQ(Valor(grabado, "NUM_PERCEPCION"), "2");
  EXPECT_EQ(Valor(grabado, "COD_REPRESENTADO"), "0");
  // 22222222J had no row in PERSONAS, so the join finds one only if the save wrote the person as
  // well as the recipient. PRO_COD 20 comes from the province name OLDANEA, as no code was typed.
  EXPECT_EQ(e.Filas("SELECT R.NIFPERC, R.COD_REPRESENTADO, R.NUM_PERCEPCION, P.NOMBRE, P.PRO_COD, R.MODALIDAD, "
                    "R.BASERET, R.PORCRET, R.RETINGR, R.EJERDEV FROM PERCEPTOR R JOIN PERSONAS P ON P.NIF = R.NIFPERC"),
            "22222222J|0|2|MENDI GORRI LUR|20|1|1000|15|150|2005");

  // The same recipient again: locked NIF and switch, the name first, keys unchanged.
  auto w = Abrir("22222222J", "0", 2);
  EXPECT_FALSE(w->txt[0]->Enabled());
  EXPECT_FALSE(w->chk[0]->Enabled());
  EXPECT_EQ(Nombre(ConFoco(*w)), "txt(1)");
  EXPECT_TRUE(w->ChkMod[0]->Value());
  // Only the base changes. The stored 15 percent makes 2000 * 15 / 100 = 300, and the query has no
  // WHERE, so a second row inserted by mistake would show too.
  Escribir(*w->txt[6], "2000");
  Ir(*w->txt[1]);
  w->cmd[0]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NUM_PERCEPCION, BASERET, RETINGR FROM PERCEPTOR"), "2|2000|300");
}

TEST_F(VentanaPerceptor, TabReachesTheProvincePickerRightAfterTheProvince) {
  auto v = Abrir();
  Ir(*v->txt[0]);
  std::vector<std::string> orden{Nombre(ConFoco(*v))};
  // Twelve strokes after the starting box give thirteen names: the twelve controls that can take
  // the focus, then txt(0) again, which shows that the order wraps round. txt(8) is missing
  // because it is disabled.
  for (int i = 0; i < 12; ++i) {
    relva::test::Stroke(nullptr, Qt::Key_Tab);
    orden.push_back(Nombre(ConFoco(*v)));
  }
  // The boxes that share a place show one of the two; the amount withheld is worked out.
  EXPECT_EQ(orden, (std::vector<std::string>{"txt(0)", "chk(0)", "txt(1)", "txt(3)", "cmdL(0)", "txt(6)", "txt(7)",
                                             "txt(9)", "ChkMod(0)", "ChkMod(1)", "cmd(0)", "cmd(1)", "txt(0)"}));
}

TEST_F(VentanaPerceptor, ARepresentedPersonShowsItsOwnNameAndProvince) {
  // The represented person's name and province differ from ZUBIA ANE and BIZKAIA in PERSONAS, so
  // the values checked below can only come from the recipient's own row. MODALIDAD 2 corresponds
  // to ChkMod(1), the second box of the pair.
  e.Sql({"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
         "DESC_PROV_REP, MODALIDAD) VALUES ('12345678Z', '87654321X', 3, 7, 'BERRIO GORKA', 'ALAVA', 2)"});
  // Created before the window, so that a message raised while it opens is recorded too.
  ScriptedResponder cajas;
  auto v = Abrir("87654321X", "3", 7);
  EXPECT_EQ(v->chk[0]->Value(), vbChecked);
  EXPECT_TRUE(v->txt[2]->Visible());
  EXPECT_TRUE(v->txt[4]->Visible());
  EXPECT_FALSE(v->txt[1]->Visible());
  EXPECT_EQ(v->txt[2]->Text(), "BERRIO GORKA");
  EXPECT_EQ(v->txt[4]->Text(), "ALAVA");
  EXPECT_TRUE(v->ChkMod[1]->Value());
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// One window goes through all four blocks, each starting from what the last one left in the boxes.
// Each block has its own responder, so its count of calls starts at zero.
TEST_F(VentanaPerceptor, TheDeclarantsOwnNifIsRefusedAndAKnownPersonIsOffered) {
  auto v = Abrir();
  {
    ScriptedResponder cajas;
    Escribir(*v->txt[0], "12345678Z");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 3, "C"));
    EXPECT_EQ(v->txt[0]->Text(), "");
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(0)");
  }
  {
    // Answering No leaves the name empty and sends the focus back to the NIF, although Ir asked
    // for txt(1).
    ScriptedResponder cajas({relva::forms::vbNo});
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 5, "C"));
    EXPECT_EQ(v->txt[1]->Text(), "");
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(0)");
  }
  {
    ScriptedResponder cajas({relva::forms::vbYes});
    // The NIF is emptied and left first, so that typing 87654321X again is a change whatever the
    // refusal left in the box. The single call expected below also shows that leaving an empty NIF
    // raises no message.
    Escribir(*v->txt[0], "");
    Ir(*v->txt[3]);
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[1]);
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(v->txt[1]->Text(), "ZUBIA ANE");
    EXPECT_EQ(v->txt[3]->Text(), "BIZKAIA");
    // With the name and province filled in, the focus skips them and lands on the base.
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(6)");
  }
  {
    // A represented person: nothing is offered, the province is emptied.
    ScriptedResponder cajas;
    Escribir(*v->txt[0], "");
    Ir(*v->txt[6]);
    v->chk[0]->setValue(vbChecked);
    Escribir(*v->txt[4], "ALAVA");
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[6]);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    // txt(3) held BIZKAIA at the end of the previous block. The check does not tell which step of
    // this block emptied it.
    EXPECT_EQ(v->txt[3]->Text(), "");
    EXPECT_TRUE(v->txt[2]->Visible());
  }
}

TEST_F(VentanaPerceptor, ProvincesModalityAndTheAmountWithheld) {
  ScriptedResponder cajas;
  auto v = Abrir();
  Escribir(*v->txt[3], " oldania ");
  Ir(*v->txt[6]);
  EXPECT_EQ(v->txt[3]->Text(), "OLDANEA");
  Escribir(*v->txt[6], "1000");
  Escribir(*v->txt[7], "19");
  Ir(*v->txt[9]);
  EXPECT_EQ(v->txt[8]->Text(), "190,00");
  v->ChkMod[1]->setValue(vbChecked);
  v->ChkMod[0]->setValue(vbChecked);
  EXPECT_EQ(v->ChkMod[1]->Value(), vbUnchecked) << "checking one unchecks the other";
  v->ChkMod[0]->setValue(vbUnchecked);
  EXPECT_EQ(v->ChkMod[1]->Value(), vbUnchecked) << "unchecking leaves both unchecked";
  // Without a modality the validation puts the focus on its first box.
  Escribir(*v->txt[0], "22222222J");
  Escribir(*v->txt[1], "MENDI GORRI LUR");
  Escribir(*v->txt[9], "2005");
  // The focus is put on txt(6) before accepting, so finding it on ChkMod(0) afterwards proves that
  // the validation moved it.
  Ir(*v->txt[6]);
  v->cmd[0]->Press();
  // The responder has been there since the start of the test, so this one call also shows that
  // none of the earlier steps raised a message.
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(Nombre(ConFoco(*v)), "ChkMod(0)");
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "0");
  v->cmd[1]->Press();
  EXPECT_FALSE(v->booActivo);
  EXPECT_FALSE(v->booAceptar);
}

// The person row a recipient shares with another declarant's: the window writes back only what
// its user changed of it, and a value another workstation changed otherwise meanwhile is refused
// with the window left as the user typed it.
class PersonaDeDos : public VentanaPerceptor {
 protected:
  // The base SetUp runs first and adds declarant 12345678Z, whose windows Abrir opens. The second
  // declarant already has 22222222J as its recipient number 3, so both depend on one PERSONAS row.
  void SetUp() override {
    VentanaPerceptor::SetUp();
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('11111111H', 'ALDAI UNAI', 1, 'ALAVA'), "
           "('22222222J', 'MENDI GORRI LUR', 48, 'BIZKAIA')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('11111111H')",
           "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
           "PORCRET, RETINGR, EJERDEV) VALUES ('11111111H', '22222222J', 0, 3, 1, 500, 15, 75, 2005)"});
  }
  // The other workstation's save of its own recipient of the person.
  void OtroPuesto(const std::string& nombre, const std::string& provincia, int codigo) {
    // Reads the records afresh at each call, so it starts from what is stored at that moment and
    // not from what the open window read. A failed ASSERT here ends only this helper; the test
    // body goes on.
    kelt_objects::ValoresObjeto d, p;
    ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(d, "11111111H"));
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(p, d, "22222222J", "0", 3));
    // The copy is taken before any change and goes to the save as the values read, beside the
    // changed ones in p. An empty nombre or provincia leaves that value as read, and codigo counts
    // only with a provincia.
    kelt_objects::ValoresObjeto leido = p;
    auto& g = *relva::Globales().objGestorObjetos;
    if (!nombre.empty()) g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", relva::sys::Variant(nombre), p);
    if (!provincia.empty()) {
      g.AsignarValor("PERCEPTOR", "DESC_PROV_PERC", relva::sys::Variant(provincia), p);
      g.AsignarValor("PERCEPTOR", "CODPROV_PERC", relva::sys::Variant(std::int32_t{codigo}), p);
    }
    kelt_objects::colObjetos set = Conjunto({{"PERCEPTOR", std::move(p)}, {"DECLARANTE", std::move(d)}});
    ASSERT_TRUE(relva::clsPerceptor().booMEM_BAS(set, false, "C", &leido));
  }
  std::string Persona() { return e.Filas("SELECT NOMBRE, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'"); }
};

TEST_F(PersonaDeDos, AStoredRecipientKeepsTheOtherWorkstationsChangeAndRefusesAClashOpen) {
  e.Sql({"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
         "PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', '22222222J', 0, 2, 1, 1000, 15, 150, 2005)"});
  ScriptedResponder cajas;
  {
    // Only the base typed here; the other workstation corrected the name and the province.
    auto v = Abrir("22222222J", "0", 2);
    // Comes after Abrir, so the window still holds MENDI GORRI LUR and BIZKAIA when it saves.
    // Writing back all its boxes would undo this change.
    OtroPuesto("MENDI GORRI LUR ANDER", "OLDANEA", 20);
    Escribir(*v->txt[6], "2000");
    Ir(*v->txt[1]);
    v->cmd[0]->Press();
    EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
    EXPECT_EQ(Persona(), "MENDI GORRI LUR ANDER|20|OLDANEA");
    EXPECT_EQ(e.Filas("SELECT BASERET FROM PERCEPTOR WHERE NUM_PERCEPCION = 2"), "2000");
  }
  ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The name typed here and there otherwise: refused, the window open with the name typed.
  auto v = Abrir("22222222J", "0", 2);
  // Three different names meet here: the window read MENDI GORRI LUR ANDER, the table now holds
  // MENDI GORRI LUR, and the user types MENDI GORRI IRATI. The empty province makes the 0
  // irrelevant.
  OtroPuesto("MENDI GORRI LUR", "", 0);
  Escribir(*v->txt[1], "MENDI GORRI IRATI");
  Escribir(*v->txt[6], "3000");
  Ir(*v->txt[7]);
  v->cmd[0]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  std::string texto = e.Mensaje("CLS", 9, "C");
  // %1 takes the person's NIF, and %2 the field's label with the value the other workstation
  // stored, not the one typed here.
  texto.replace(texto.find("%1"), 2, "22222222J");
  texto.replace(texto.find("%2"), 2, "Apellidos y nombre del perceptor «MENDI GORRI LUR»");
  EXPECT_EQ(cajas.calls()[0].prompt, texto);
  EXPECT_TRUE(v->booActivo);
  EXPECT_FALSE(v->booAceptar);
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(v->txt[1]->Text(), "MENDI GORRI IRATI");
  EXPECT_EQ(Persona(), "MENDI GORRI LUR|20|OLDANEA");
  // The base typed, 3000, is not stored either: a clash on the person also holds back the
  // recipient's row.
  EXPECT_EQ(e.Filas("SELECT BASERET FROM PERCEPTOR WHERE NUM_PERCEPCION = 2"), "2000");
  // Accepted again, the name typed here is written; the province stays the other's.
  cajas.clear();
  v->cmd[0]->Press();
  EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
  EXPECT_EQ(Persona(), "MENDI GORRI IRATI|20|OLDANEA");
  EXPECT_EQ(e.Filas("SELECT BASERET FROM PERCEPTOR WHERE NUM_PERCEPCION = 2"), "3000");
}

TEST_F(PersonaDeDos, ANewRecipientOfAKnownPersonKeepsWhatTheOtherWorkstationChangedSinceTheLookUp) {
  auto v = Abrir();
  {
    ScriptedResponder cajas({relva::forms::vbYes});  // the known person's data taken
    Escribir(*v->txt[0], "22222222J");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(v->txt[3]->Text(), "BIZKAIA");
  }
  ScriptedResponder cajas;
  // The window took BIZKAIA from the look-up and goes on showing it. As its user never edits the
  // province, the save must leave OLDANEA and 20 in place.
  OtroPuesto("", "OLDANEA", 20);
  Escribir(*v->txt[6], "1000");
  Escribir(*v->txt[7], "15");
  Escribir(*v->txt[9], "2005");
  Ir(*v->txt[6]);
  v->ChkMod[0]->setValue(vbChecked);
  v->cmd[0]->Press();
  EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
  EXPECT_EQ(Persona(), "MENDI GORRI LUR|20|OLDANEA");
  // The two rows are the other declarant's number 3 and the one just saved.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = '22222222J'"), "2");
}

}  // namespace
