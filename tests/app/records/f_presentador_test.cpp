// The presenter window: a new presenter, a changed NIF that makes the save a new presenter's,
// the contact options, a province the list lacks, and the close box.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/forms/dialogs.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/globales.h"
#include "ventanas.h"

using namespace prueba;
using relva::F_PRESENTADOR;
using relva::forms::ScriptedResponder;

namespace {

class VentanaPresentador : public ::testing::Test {
 protected:
  void SetUp() override {
    // What a save did, kept only when the save is. A presenter's insert when one is stored is
    // passed over (and traced) instead of refused, so that a new presenter's save shows.
    e.Sql({"CREATE TABLE TRAZA (QUE TEXT)",
           "CREATE TRIGGER TRAZA_ALTA BEFORE INSERT ON PERSONAS BEGIN INSERT INTO TRAZA VALUES ('ALTA ' || NEW.NIF); END",
           "CREATE TRIGGER TRAZA_CAMBIO BEFORE UPDATE ON PERSONAS BEGIN INSERT INTO TRAZA VALUES ('CAMBIO ' || NEW.NIF); "
           "END",
           "CREATE TRIGGER TRAZA_PRESENTADOR BEFORE INSERT ON PRESENTADOR BEGIN "
           "INSERT INTO TRAZA VALUES ('ALTA PRESENTADOR'); "
           "SELECT RAISE(IGNORE) WHERE EXISTS (SELECT 1 FROM PRESENTADOR); END"});
  }
  std::unique_ptr<F_PRESENTADOR> Abrir() {
    auto v = std::make_unique<F_PRESENTADOR>();
    kelt_objects::ValoresObjeto r;
    relva::clsPresentador().booBAS_MEM(r);
    v->Datos.Add(std::move(r), "PRESENTADOR");
    relva::test::Activate(*v);
    return v;
  }
  void Rellenar(F_PRESENTADOR& v, const std::string& nif) {
    Escribir(*v.txt[0], nif);
    Escribir(*v.txt[1], "GESTORIA ALDAI SL");
    Escribir(*v.txt[2], "CL");
    Escribir(*v.txt[3], "GRAN VIA");
    Escribir(*v.txt[9], "BIZKAIA");
    Escribir(*v.txt[10], "BILBAO");
    Escribir(*v.txt[11], "48001");
    Escribir(*v.txt[13], "GOROSTIZA, MIREN");
    Escribir(*v.txt[14], "944000111");
    Ir(*v.txt[1]);
  }
  Entorno e;
};

TEST_F(VentanaPresentador, WithoutAStoredPresenterItOpensEmptyOnAnotherPersonAndSavesANewOne) {
  ScriptedResponder cajas;
  auto v = Abrir();
  EXPECT_EQ(v->txt[0]->Text(), "");
  EXPECT_TRUE(v->Opt[1]->Value());
  EXPECT_EQ(v->Caption(), "Datos del presentador");
  Rellenar(*v, "B12345674");
  v->cmd[0]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  ASSERT_TRUE(v->DatosGrabados.has_value());
  EXPECT_FALSE(v->Loaded());
  EXPECT_EQ(e.Filas("SELECT QUE FROM TRAZA ORDER BY rowid"), "ALTA B12345674\nALTA PRESENTADOR");
  EXPECT_EQ(e.Filas("SELECT S.COD_PRESENTADOR, S.NIF_PRES, S.TIPO_CONTACTO, S.NOM_PERSONA, P.NOMBRE, P.PRO_COD "
                    "FROM PRESENTADOR S JOIN PERSONAS P ON P.NIF = S.NIF_PRES"),
            "PRESENTADOR|B12345674|O|GOROSTIZA MIREN|GESTORIA ALDAI SL|48");
}

TEST_F(VentanaPresentador, AChangedNifMakesTheSaveANewPresentersWhileTheWindowIsOpen) {
  {
    auto v = Abrir();
    Rellenar(*v, "B12345674");
    ScriptedResponder cajas;
    v->cmd[0]->Press();
    ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
  }
  e.Sql({"DELETE FROM TRAZA"});
  // Changed and changed back before Aceptar: the stored presenter is updated.
  {
    auto v = Abrir();
    ScriptedResponder cajas({relva::forms::vbNo});  // not the known person's data
    Escribir(*v->txt[0], "12345678Z");
    Ir(*v->txt[1]);
    Escribir(*v->txt[0], "B12345674");
    Ir(*v->txt[1]);
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    // A new street, so that the person row is written (it is not when nothing of it changed).
    Escribir(*v->txt[3], "KALE NAGUSIA");
    Ir(*v->txt[1]);
    v->cmd[0]->Press();
    ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
    EXPECT_EQ(e.Filas("SELECT QUE FROM TRAZA ORDER BY rowid"), "CAMBIO B12345674");
    EXPECT_EQ(e.Filas("SELECT VIA FROM PERSONAS WHERE NIF = 'B12345674'"), "KALE NAGUSIA");
  }
  e.Sql({"DELETE FROM TRAZA"});
  // An Aceptar with another NIF that fails, then the NIF loaded again: still a new presenter's save.
  auto v = Abrir();
  Escribir(*v->txt[0], "12345678Z");
  Escribir(*v->txt[9], "PROVINCIA INVENTADA");
  Ir(*v->txt[1]);
  {
    ScriptedResponder cajas;
    v->cmd[0]->Press();
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_FALSE(v->DatosGrabados.has_value());
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(9)");
  }
  ScriptedResponder cajas({relva::forms::vbNo});
  Escribir(*v->txt[0], "B12345674");
  Escribir(*v->txt[9], "BIZKAIA");
  Escribir(*v->txt[3], "ZUMALAKARREGI");
  Ir(*v->txt[1]);
  v->cmd[0]->Press();
  ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT QUE FROM TRAZA ORDER BY rowid"), "ALTA PRESENTADOR\nCAMBIO B12345674");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PRESENTADOR"), "1");
}

TEST_F(VentanaPresentador, TheContactOptionsAndTheCaseOfTheStoredContactType) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL')",
         "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
         "VALUES ('PRESENTADOR', 'B12345674', 'p', 'GOROSTIZA MIREN', 944000111)"});
  ScriptedResponder cajas;
  auto v = Abrir();
  EXPECT_FALSE(v->Opt[0]->Value()) << "a lower-case p selects no option";
  EXPECT_FALSE(v->Opt[1]->Value());
  v->Opt[0]->setValue(true);
  relva::test::ProcessEvents();
  EXPECT_EQ(v->txt[13]->Text(), "GESTORIA ALDAI SL");
  EXPECT_EQ(v->txt[14]->Text(), "");
  v->Opt[1]->setValue(true);
  relva::test::ProcessEvents();
  EXPECT_EQ(v->txt[13]->Text(), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(VentanaPresentador, TheCloseBoxSavesNothing) {
  ScriptedResponder cajas;
  auto v = Abrir();
  Rellenar(*v, "B12345674");
  v->Unload(relva::forms::vbFormControlMenu);
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PRESENTADOR"), "0");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// The person row the presenter shares with a declarant: the window writes back only what its user
// changed of what it read (the presenter it was given, or the person its NIF look-up found), and a
// value another workstation changed otherwise meanwhile is refused with the window left open.
class PresentadorDeDos : public VentanaPresentador {
 protected:
  void SetUp() override {
    // The statements as they are: a presenter's insert when one is stored is refused.
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_COD, PRO_DES, MUN_DES, COD_POS) VALUES "
           "('B12345674', 'GESTORIA ALDAI SL', 'CL', 'GRAN VIA', 1, 48, 'BIZKAIA', 'BILBAO', '48001'), "
           "('87654321X', 'ZUBIA GORRI ANE', 'AV', 'GASTEIZ', 3, 48, 'BIZKAIA', 'BILBAO', '48002')",
           "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('B12345674', 'R'), ('87654321X', 'R')",
           "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) VALUES "
           "('PRESENTADOR', 'B12345674', 'O', 'GOROSTIZA MIREN', 944000111)"});
  }
  // The other workstation's save of the person through its declarant ("" leaves a value as read).
  void OtroPuesto(const std::string& nif, const std::string& nombre, const std::string& via) {
    kelt_objects::ValoresObjeto d;
    ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(d, nif));
    kelt_objects::ValoresObjeto leido = d;
    if (!nombre.empty()) Poner("DECLARANTE", d, {{"NOMBRE", nombre}});
    if (!via.empty()) Poner("DECLARANTE", d, {{"VIA", via}});
    kelt_objects::colObjetos set = Conjunto({{"DECLARANTE", std::move(d)}});
    ASSERT_TRUE(relva::clsDeclarante().booMEM_BAS(set, false, "C", &leido));
  }
  std::string Persona(const std::string& nif) {
    return e.Filas("SELECT NOMBRE, VIA, NUMERO FROM PERSONAS WHERE NIF = '" + nif + "'");
  }
};

TEST_F(PresentadorDeDos, TheStoredPresenterKeepsTheOtherWorkstationsChangeAndRefusesAClashOpen) {
  ScriptedResponder cajas;
  {
    // Accepted as it opened; the other workstation corrected the name meanwhile.
    auto v = Abrir();
    OtroPuesto("B12345674", "GESTORIA ALDAI BERRIA SL", "");
    v->cmd[0]->Press();
    ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
    EXPECT_EQ(Persona("B12345674"), "GESTORIA ALDAI BERRIA SL|GRAN VIA|1");
  }
  ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The street typed here and there otherwise: refused, the window open with the street typed.
  auto v = Abrir();
  OtroPuesto("B12345674", "", "KALE NAGUSIA");
  Escribir(*v->txt[3], "ZUMALAKARREGI");
  Escribir(*v->txt[4], "9");
  Ir(*v->txt[1]);
  v->cmd[0]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            e.MensajePersonaCambiada(11, "B12345674", "Nombre de la vía pública «KALE NAGUSIA»"));
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_TRUE(v->Loaded());
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(v->txt[3]->Text(), "ZUMALAKARREGI");
  EXPECT_EQ(Persona("B12345674"), "GESTORIA ALDAI BERRIA SL|KALE NAGUSIA|1");
  // Accepted again, the street and the number typed here are written.
  cajas.clear();
  v->cmd[0]->Press();
  ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
  EXPECT_EQ(Persona("B12345674"), "GESTORIA ALDAI BERRIA SL|ZUMALAKARREGI|9");
}

TEST_F(PresentadorDeDos, ANewPresentersNifOfAKnownPersonKeepsWhatTheOtherWorkstationChangedSinceTheLookUp) {
  auto v = Abrir();
  {
    ScriptedResponder cajas({relva::forms::vbYes});  // the known person's data taken
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(v->txt[3]->Text(), "GASTEIZ");
  }
  ScriptedResponder cajas;
  OtroPuesto("87654321X", "ZUBIA GORRI ANE MIREN", "");
  Escribir(*v->txt[4], "4");
  Ir(*v->txt[1]);
  v->cmd[0]->Press();
  ASSERT_TRUE(v->DatosGrabados.has_value()) << Cajas(cajas);
  EXPECT_EQ(Persona("87654321X"), "ZUBIA GORRI ANE MIREN|GASTEIZ|4");
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "87654321X");
  EXPECT_EQ(Persona("B12345674"), "GESTORIA ALDAI SL|GRAN VIA|1");
}

}  // namespace
