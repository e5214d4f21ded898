// The declarant window driven headless through the screen engine: new and changed declarants,
// the field aids, the NIF look-ups, the contact options, validation and the save.
#include <gtest/gtest.h>

#include <QApplication>

#include "entorno.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/dialogs.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/globales.h"
#include "ventanas.h"

using namespace prueba;
using relva::F_DECLARANTE;
using relva::forms::ScriptedResponder;

namespace {

class VentanaDeclarante : public ::testing::Test {
 protected:
  // A window for a new declarant (no record) or for the one stored under `nif`.
  std::unique_ptr<F_DECLARANTE> Abrir(const std::string& nif = "", const std::string& idioma = "C") {
    auto v = std::make_unique<F_DECLARANTE>();
    v->strIdioma = idioma;
    if (!nif.empty()) {
      kelt_objects::ValoresObjeto r;
      relva::clsDeclarante().booBAS_MEM(r, nif);
      v->Datos.Add(std::move(r), "DECLARANTE");
    }
    relva::test::Activate(*v);
    return v;
  }
  // Fills what a valid declarant needs.
  void Rellenar(F_DECLARANTE& v, const std::string& nif) {
    Escribir(*v.txt[0], nif);
    Escribir(*v.txt[1], "arana etxeberria,  jon");
    Escribir(*v.txt[2], "CL");
    Escribir(*v.txt[3], "MAYOR");
    Escribir(*v.txt[4], "12");
    Escribir(*v.txt[9], "ALAVA");
    Escribir(*v.txt[10], "VITORIA-GASTEIZ");
    Escribir(*v.txt[11], "01001");
    Ir(*v.txt[13]);
    v.opt[1]->setValue(true);
    relva::test::ProcessEvents();
  }
  Entorno e;
};

TEST_F(VentanaDeclarante, ANewDeclarantStartsOnItsNifWithTheCaptionsOfItsLanguage) {
  ScriptedResponder cajas;
  for (const char* idioma : {"C", "E"}) {
    auto v = Abrir("", idioma);
    EXPECT_TRUE(v->booActivo);
    EXPECT_TRUE(v->txt[0]->Enabled());
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(0)");
    EXPECT_TRUE(v->opt[2]->Value());
    EXPECT_TRUE(v->optTipo[0]->Value());
    EXPECT_EQ(v->lbl[0]->Caption(), idioma[0] == 'E' ? "IFZ" : "NIF");
    EXPECT_EQ(v->optTipo[1]->Caption(), idioma[0] == 'E' ? "Osagarria" : "Complementaria");
    EXPECT_EQ(v->cmd[1]->Caption(), idioma[0] == 'E' ? "&Utzi" : "&Cancelar");
    EXPECT_FALSE(v->DatosGrabados.has_value());
    v->cmd[1]->Press();
    EXPECT_FALSE(v->booActivo);
    EXPECT_FALSE(v->booAceptar);
    EXPECT_FALSE(v->DatosGrabados.has_value());
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(VentanaDeclarante, TheFieldAidsNormaliseWhatIsLeft) {
  ScriptedResponder cajas;
  auto v = Abrir();
  // The postcode: 0 is emptied, four digits take a zero in front, short ones are filled out.
  for (auto [tecleado, queda] :
       {std::pair{"7", "07000"}, {"48", "48000"}, {"4800", "04800"}, {"0", ""}, {"01001", "01001"}}) {
    Escribir(*v->txt[11], tecleado);
    Ir(*v->txt[13]);
    EXPECT_EQ(v->txt[11]->Text(), queda) << tecleado;
  }
  // The province: a prefix is completed from the list; "OLDANIA" is "OLDANEA".
  for (auto [tecleado, queda] : {std::pair{" oldania ", "OLDANEA"}, {"bizk", "BIZKAIA"}, {"Alava", "ALAVA"}}) {
    Escribir(*v->txt[9], tecleado);
    Ir(*v->txt[10]);
    EXPECT_EQ(v->txt[9]->Text(), queda) << tecleado;
  }
  // A short NIF is padded, not refused.
  Escribir(*v->txt[0], "1234567Z");
  Ir(*v->txt[2]);
  EXPECT_EQ(v->txt[0]->Text(), "01234567Z");
  // Names are upper case with single blanks once the field is left (a person's NIF).
  Escribir(*v->txt[0], "12345678Z");
  Ir(*v->txt[2]);
  Escribir(*v->txt[1], "arana  etxeberria, jon");
  Ir(*v->txt[2]);
  EXPECT_EQ(v->txt[1]->Text(), "ARANA ETXEBERRIA JON");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(VentanaDeclarante, TheNifOfADeclarantIsRefusedAndAKnownPersonIsOffered) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_DES, MUN_DES, COD_POS) VALUES "
         "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL', 'MAYOR', 12, 'ALAVA', 'VITORIA-GASTEIZ', '01001'), "
         "('87654321X', 'ZUBIA ANE', 'AV', 'GASTEIZ', 3, 'BIZKAIA', 'BILBAO', '48001')",
         "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  auto v = Abrir();
  {
    ScriptedResponder cajas;
    Escribir(*v->txt[0], "12345678Z");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 6, "C"));
    EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
    EXPECT_EQ(v->txt[0]->Text(), "");
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(0)");
  }
  {
    ScriptedResponder cajas({relva::forms::vbNo});
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[3]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 5, "C"));
    EXPECT_EQ(v->txt[1]->Text(), "");
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(1)");
  }
  {
    // Left with the text it had on entry: no look-up.
    ScriptedResponder cajas;
    Ir(*v->txt[0]);
    Ir(*v->txt[1]);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  {
    ScriptedResponder cajas({relva::forms::vbYes});
    Escribir(*v->txt[0], "");
    Ir(*v->txt[1]);
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[3]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(v->txt[1]->Text(), "ZUBIA ANE");
    EXPECT_EQ(v->txt[2]->Text(), "AV");
    EXPECT_EQ(v->txt[3]->Text(), "GASTEIZ");
    EXPECT_EQ(v->txt[4]->Text(), "3");
    EXPECT_EQ(v->txt[9]->Text(), "BIZKAIA");
    EXPECT_EQ(v->txt[10]->Text(), "BILBAO");
    EXPECT_EQ(v->txt[11]->Text(), "48001");
    EXPECT_EQ(Nombre(ConFoco(*v)), "txt(13)");
  }
}

TEST_F(VentanaDeclarante, TheContactOptionsFillOrEmptyTheContact) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'GESTORIA ALDAI')",
         "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
         "VALUES ('PRESENTADOR', '11111111H', 'O', 'GOROSTIZA MIREN', 944000111)"});
  ScriptedResponder cajas;
  auto v = Abrir();
  Escribir(*v->txt[1], "ARANA ETXEBERRIA JON");
  Escribir(*v->txt[13], "OTRA PERSONA");
  Escribir(*v->txt[14], "945123456");
  Ir(*v->txt[1]);
  v->opt[0]->setValue(true);  // the presenter's contact
  relva::test::ProcessEvents();
  EXPECT_EQ(v->txt[13]->Text(), "GOROSTIZA MIREN");
  EXPECT_EQ(v->txt[14]->Text(), "944000111");
  v->opt[1]->setValue(true);  // the declarant
  relva::test::ProcessEvents();
  EXPECT_EQ(v->txt[13]->Text(), "ARANA ETXEBERRIA JON");
  EXPECT_EQ(v->txt[14]->Text(), "");
  v->opt[2]->setValue(true);  // another person
  relva::test::ProcessEvents();
  EXPECT_EQ(v->txt[13]->Text(), "");
  EXPECT_EQ(v->txt[14]->Text(), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(VentanaDeclarante, TabReachesEveryFieldPickerAndOptionGroupInReadingOrder) {
  auto v = Abrir();
  v->optTipo[1]->setValue(true);
  Ir(*v->txt[0]);
  std::vector<std::string> orden{Nombre(ConFoco(*v))};
  for (int i = 0; i < 20; ++i) {
    relva::test::Stroke(nullptr, Qt::Key_Tab);
    orden.push_back(Nombre(ConFoco(*v)));
  }
  // The pickers right after their fields; each option group one stop, at its chosen option.
  EXPECT_EQ(orden, (std::vector<std::string>{"txt(0)", "txt(1)", "txt(2)", "cmdL(0)", "txt(3)", "txt(4)", "txt(5)",
                                             "txt(6)", "txt(7)", "txt(8)", "txt(9)", "cmdL(1)", "txt(10)", "txt(11)",
                                             "optTipo(1)", "opt(2)", "txt(13)", "txt(14)", "cmd(0)", "cmd(1)",
                                             "txt(0)"}));
  relva::test::Stroke(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Nombre(ConFoco(*v)), "cmd(1)");
  // A picker reached by Tab opens with the space bar.
  relva::forms::ScriptedDialogs dialogos;
  dialogos.pushModal([](relva::forms::Form& lista) { lista.Unload(); });
  Ir(*v->cmdL[1]);
  relva::test::Stroke(nullptr, Qt::Key_Space);
  EXPECT_EQ(dialogos.modals(), std::vector<std::string>{"F_LISTA"});
}

TEST_F(VentanaDeclarante, AValidationErrorKeepsTheWindowOpenOnItsField) {
  auto v = Abrir();
  Rellenar(*v, "12345678Z");
  Escribir(*v->txt[9], "PROVINCIA INVENTADA");
  Ir(*v->txt[10]);
  ScriptedResponder cajas;
  {
    CajasQueTomanLaVentana activacion;
    v->cmd[0]->Press();
  }
  relva::test::Activate(*v);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(Nombre(ConFoco(*v)), "txt(9)");
  // Only the field at fault shows the focus colours.
  for (relva::forms::Control* c : v->Controls())
    if (auto* t = dynamic_cast<relva::ctlTextBox*>(c); t && t->Enabled()) {
      EXPECT_EQ(t->lngBackColor(), Nombre(c) == "txt(9)" ? relva::forms::RGB(0, 0, 255) : relva::forms::RGB(255, 255, 255))
          << Nombre(c);
    }
  EXPECT_TRUE(v->booActivo);
  EXPECT_FALSE(v->booAceptar);
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM DECLARANTE"), "0");
  EXPECT_EQ(v->txt[9]->Text(), "PROVINCIA INVENTADA");  // what the user typed stays
}

TEST_F(VentanaDeclarante, ANewDeclarantIsSavedAndTheWindowCloses) {
  auto v = Abrir();
  Rellenar(*v, "12345678Z");
  v->optTipo[2]->setValue(true);
  ScriptedResponder cajas;
  v->cmd[0]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_FALSE(v->booActivo);
  EXPECT_TRUE(v->booAceptar);
  ASSERT_TRUE(v->DatosGrabados.has_value());
  EXPECT_EQ(Valor(*v->DatosGrabados->Item("DECLARANTE"), "NIF"), "12345678Z");
  EXPECT_EQ(e.Filas("SELECT D.NIF, P.NOMBRE, P.PRO_COD, P.COD_POS, D.TIPO_CONTACTO, D.NOM_PERSONA, "
                    "D.DECL_COMPLEMENTARIA, D.DECL_SUSTITUTIVA FROM DECLARANTE D JOIN PERSONAS P ON P.NIF = D.NIF"),
            "12345678Z|ARANA ETXEBERRIA JON|1|01001|R|ARANA ETXEBERRIA JON|NULL|S");
}

// A province typed under the other language's name is known in a window of either language: the
// declarant is saved with that name and its province's code.
TEST_F(VentanaDeclarante, AProvinceTypedUnderEitherLanguagesNameIsSavedWithItsCode) {
  const struct {
    const char *idioma, *nif, *provincia, *codigo;
  } casos[] = {{"C", "12345678Z", "ARABA", "1"}, {"E", "87654321X", "ALAVA", "1"},
               {"E", "11111111H", "NAFARROA", "31"}, {"C", "22222222J", "NAFARROA", "31"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.idioma) + " " + k.provincia);
    auto v = Abrir("", k.idioma);
    Rellenar(*v, k.nif);
    Escribir(*v->txt[9], k.provincia);
    Escribir(*v->txt[11], std::string(k.codigo).size() == 1 ? "01001" : "31001");
    Ir(*v->txt[13]);
    ScriptedResponder cajas;
    v->cmd[0]->Press();
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    EXPECT_TRUE(v->booAceptar);
    EXPECT_EQ(e.Filas(std::string("SELECT PRO_DES, PRO_COD FROM PERSONAS WHERE NIF = '") + k.nif + "'"),
              std::string(k.provincia) + "|" + k.codigo);
  }
}

TEST_F(VentanaDeclarante, AStoredDeclarantOpensWithItsNifLockedAndKeepsWhatTheWindowDoesNotShow) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, PRO_DES, PRO_COD, MUN_DES, COD_POS) VALUES "
         "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL', 'MAYOR', 'ALAVA', 1, 'VITORIA-GASTEIZ', '01001')",
         "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, DECL_COMPLEMENTARIA, DECL_SUSTITUTIVA, FECHA, DESTINO, ACCESO) "
         "VALUES ('12345678Z', 'p', 'C', 'S', '2006-01-31', 'P', 'S')"});
  ScriptedResponder cajas;
  auto v = Abrir("12345678Z");
  EXPECT_FALSE(v->txt[0]->Enabled());
  EXPECT_EQ(v->txt[0]->lngBackColor(), 0xC0FFFF);
  EXPECT_EQ(Nombre(ConFoco(*v)), "txt(1)");
  EXPECT_TRUE(v->opt[0]->Value()) << "a lower-case p is the presenter's contact";
  EXPECT_TRUE(v->optTipo[1]->Value()) << "complementary wins over substitutive";
  v->opt[1]->setValue(true);
  relva::test::ProcessEvents();
  v->cmd[0]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_TRUE(v->booAceptar);
  EXPECT_EQ(e.Filas("SELECT TIPO_CONTACTO, DECL_COMPLEMENTARIA, DECL_SUSTITUTIVA, FECHA, DESTINO, ACCESO FROM DECLARANTE"),
            "R|C|NULL|2006-01-31|P|S");
}

// The person row a declarant shares with another declarant's recipient: the window writes back
// only what its user changed of what it read (the declarant it was given, or the person its NIF
// look-up found), and a value another workstation changed otherwise meanwhile is refused with the
// window left as the user typed it.
class DeclaranteDeDos : public VentanaDeclarante {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_COD, PRO_DES, MUN_DES, COD_POS) VALUES "
           "('22222222J', 'MENDI GORRI LUR', 'CL', 'MAYOR', 12, 48, 'BIZKAIA', 'BILBAO', '48001'), "
           "('87654321X', 'ZUBIA GORRI ANE', 'AV', 'GASTEIZ', 3, 48, 'BIZKAIA', 'BILBAO', '48002'), "
           "('11111111H', 'ALDAI UNAI', 'CL', 'NAGUSIA', 1, 1, 'ALAVA', 'VITORIA-GASTEIZ', '01001')",
           "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('22222222J', 'R'), ('11111111H', 'R')",
           "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
           "PORCRET, RETINGR, EJERDEV) VALUES ('11111111H', '22222222J', 0, 2, 1, 500, 15, 75, 2005), "
           "('11111111H', '87654321X', 0, 3, 1, 500, 15, 75, 2005)"});
  }
  // The other workstation's save of the person through its recipient of declarant 11111111H
  // ("" leaves a value as read).
  void OtroPuesto(const std::string& nif, int numero, const std::string& nombre, const std::string& provincia,
                  int codigo) {
    kelt_objects::ValoresObjeto d, p;
    ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(d, "11111111H"));
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(p, d, nif, "0", numero));
    kelt_objects::ValoresObjeto leido = p;
    if (!nombre.empty()) Poner("PERCEPTOR", p, {{"NOMBRE_PERCEPTOR", nombre}});
    if (!provincia.empty())
      Poner("PERCEPTOR", p, {{"DESC_PROV_PERC", provincia}, {"CODPROV_PERC", "#" + std::to_string(codigo)}});
    kelt_objects::colObjetos set = Conjunto({{"PERCEPTOR", std::move(p)}, {"DECLARANTE", std::move(d)}});
    ASSERT_TRUE(relva::clsPerceptor().booMEM_BAS(set, false, "C", &leido));
  }
  std::string Persona(const std::string& nif) {
    return e.Filas("SELECT NOMBRE, VIA, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '" + nif + "'");
  }
};

TEST_F(DeclaranteDeDos, AStoredDeclarantKeepsTheOtherWorkstationsChangeAndRefusesAClashOpen) {
  ScriptedResponder cajas;
  {
    // Only the street typed here; the other workstation corrected the name and the province.
    auto v = Abrir("22222222J");
    OtroPuesto("22222222J", 2, "MENDI GORRI LUR ANDER", "OLDANEA", 20);
    Escribir(*v->txt[3], "KALE BERRIA");
    Ir(*v->txt[1]);
    v->cmd[0]->Press();
    EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
    EXPECT_EQ(Persona("22222222J"), "MENDI GORRI LUR ANDER|KALE BERRIA|20|OLDANEA");
  }
  ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The name typed here and there otherwise: refused, the window open with the name typed.
  auto v = Abrir("22222222J");
  OtroPuesto("22222222J", 2, "MENDI GORRI LUR", "", 0);
  Escribir(*v->txt[1], "MENDI GORRI IRATI");
  Escribir(*v->txt[4], "7");
  Ir(*v->txt[3]);
  v->cmd[0]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            e.MensajePersonaCambiada(10, "22222222J", "Apellidos y nombre o razón social «MENDI GORRI LUR»"));
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_TRUE(v->booActivo);
  EXPECT_FALSE(v->booAceptar);
  EXPECT_FALSE(v->DatosGrabados.has_value());
  EXPECT_EQ(v->txt[1]->Text(), "MENDI GORRI IRATI");
  EXPECT_EQ(e.Filas("SELECT NOMBRE, NUMERO FROM PERSONAS WHERE NIF = '22222222J'"), "MENDI GORRI LUR|12");
  // Accepted again, the name and the number typed here are written; the province stays the other's.
  cajas.clear();
  v->cmd[0]->Press();
  EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA, NUMERO, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'"),
            "MENDI GORRI IRATI|KALE BERRIA|7|20|OLDANEA");
  // The other declarant's recipient list shows the name as it is now.
  EXPECT_EQ(e.Filas("SELECT NOMBRE_LISTA FROM PERCEPTOR WHERE NIFPERC = '22222222J'"), "MENDI GORRI IRATI");
}

TEST_F(DeclaranteDeDos, ANewDeclarantOfAKnownPersonKeepsWhatTheOtherWorkstationChangedSinceTheLookUp) {
  auto v = Abrir();
  {
    ScriptedResponder cajas({relva::forms::vbYes});  // the known person's data taken
    Escribir(*v->txt[0], "87654321X");
    Ir(*v->txt[1]);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(v->txt[9]->Text(), "BIZKAIA");
  }
  ScriptedResponder cajas;
  OtroPuesto("87654321X", 3, "", "OLDANEA", 20);
  Escribir(*v->txt[13], "GOROSTIZA MIREN");
  Ir(*v->txt[14]);
  v->cmd[0]->Press();
  EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
  EXPECT_EQ(Persona("87654321X"), "ZUBIA GORRI ANE|GASTEIZ|20|OLDANEA");
  EXPECT_EQ(e.Filas("SELECT NIF, NOM_PERSONA FROM DECLARANTE WHERE NIF = '87654321X'"), "87654321X|GOROSTIZA MIREN");
}

TEST_F(DeclaranteDeDos, AnUnchangedAcceptKeepsEveryValueAnotherWorkstationWroteMeanwhile) {
  // Stored with values the window shows as empty, and with all of them.
  for (const char* antes : {"NOMBRE = 'MENDI GORRI LUR', SIGLAS = NULL, VIA = NULL, NUMERO = NULL, LETRA = NULL, "
                            "ESCALERA = NULL, PISO = NULL, MANO = NULL, PRO_COD = NULL, PRO_DES = NULL, "
                            "MUN_DES = NULL, COD_POS = NULL",
                            "NOMBRE = 'MENDI GORRI LUR', SIGLAS = 'CL', VIA = 'MAYOR', NUMERO = 12, LETRA = 'B', "
                            "ESCALERA = '1', PISO = '3', MANO = 'IZ', PRO_COD = 48, PRO_DES = 'BIZKAIA', "
                            "MUN_DES = 'BILBAO', COD_POS = '48001'"}) {
    SCOPED_TRACE(antes);
    e.Sql({std::string("UPDATE PERSONAS SET ") + antes + " WHERE NIF = '22222222J'"});
    ScriptedResponder cajas;
    auto v = Abrir("22222222J");
    e.Sql({"UPDATE PERSONAS SET NOMBRE = 'MENDI GORRI LUR ANDER', SIGLAS = 'AV', VIA = 'NAGUSIA', NUMERO = 5, "
           "LETRA = 'C', ESCALERA = '2', PISO = '4', MANO = 'DE', PRO_COD = 20, PRO_DES = 'OLDANEA', "
           "MUN_DES = 'ARRASATE', COD_POS = '20500' WHERE NIF = '22222222J'"});
    v->cmd[0]->Press();
    EXPECT_TRUE(v->booAceptar) << Cajas(cajas);
    EXPECT_EQ(e.Filas("SELECT NOMBRE, SIGLAS, VIA, NUMERO, LETRA, ESCALERA, PISO, MANO, PRO_COD, PRO_DES, MUN_DES, "
                      "COD_POS FROM PERSONAS WHERE NIF = '22222222J'"),
              "MENDI GORRI LUR ANDER|AV|NAGUSIA|5|C|2|4|DE|20|OLDANEA|ARRASATE|20500");
  }
}

}  // namespace

// A screen row that names a control the window lacks: the look-up says so, and the window does
// not open half-bound; its opener's wait ends at once.
TEST(PantallaIncompleta, AWindowWhoseScreenNamesAMissingControlDoesNotOpen) {
  struct Caso {
    const char* sql;
    const char* control;
  } casos[] = {
      {"UPDATE INTERFACES_PAN SET CONTROL = 'txtFantasma' WHERE PANTALLA = 'F_DECLARANTE' AND PROPIEDAD = 'VIA'",
       "txtFantasma"},
      {"INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) "
       "VALUES ('F_DECLARANTE', 'lblFantasma', 0, 'Fantasma', 'Mamua', 'LABEL')",
       "lblFantasma"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.control);
    Entorno e(false);
    {
      relva::db::Database d;
      ASSERT_TRUE(d.open(e.P("RelvaR05.MDB"), false, false));
      ASSERT_TRUE(d.execute(c.sql));
    }
    ASSERT_TRUE(CargarGestores(e.programa.string()));
    ScriptedResponder cajas;
    F_DECLARANTE v;
    v.strIdioma = "C";
    v.Show(relva::forms::vbModeless);
    EXPECT_FALSE(v.Loaded());
    EXPECT_FALSE(v.Visible());
    EXPECT_FALSE(v.booActivo);
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_NE(cajas.calls()[0].prompt.find(c.control), std::string::npos) << Cajas(cajas);
    v.booActivo.WaitWhile(true);  // returns at once
  }
}
