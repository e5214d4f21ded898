// The declarant's record controller on a real write database: load, save as new and as stored
// (with the person row it shares), delete with its recipients and its import mark, the contact
// person, validation and the records of types 1 and 8.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/database/database.h"
#include "relva_records/controladores.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"

// Declared outside the unnamed namespace so that it links to the definition in the library; inside
// it, the name would mean a function local to this file.
void relva_registrar_records(relva::Componentes& c);

using namespace prueba;
using relva::clsDeclaracion;
using relva::clsDeclarante;
using relva::forms::ScriptedResponder;

namespace {

// A complete declarant whose name and address go to the person row and whose contact goes to its
// own row. TIPODECLARACIONS is left out, so its column is expected as NULL. Tests also build it
// afresh as the expected value, so changing a value here changes both what is saved and what is
// compared.
kelt_objects::ValoresObjeto Declarante(const std::string& nif, const std::string& nombre) {
  return Registro("DECLARANTE", {{"NIF", nif},
                                 {"NOMBRE", nombre},
                                 {"TIPO_CONTACTO", "O"},
                                 {"NOMB_PERS", "LASA GOIKOA, IKER"},
                                 {"TELF_PERS", "#945123456"},
                                 {"SIGLAS", "CL"},
                                 {"VIA", "MAYOR"},
                                 {"NUMERO", "#12"},
                                 {"PISO", "3"},
                                 {"MUNICIPIO", "VITORIA-GASTEIZ"},
                                 {"DESCPROV", "ALAVA"},
                                 {"CODPROV", "#1"},
                                 {"COD_POS", "01001"},
                                 {"TIPODECLARACIONC", "C"}});
}

// Saves without handing over what was read of the person, so the record's name and address replace
// those of an existing person row outright. The tests on shared persons use a different helper
// that does pass the record read.
bool Guardar(kelt_objects::ValoresObjeto decl, bool alta, const std::string& idioma = "C") {
  kelt_objects::colObjetos set = Conjunto({{"DECLARANTE", std::move(decl)}});
  return clsDeclarante().booMEM_BAS(set, alta, idioma);
}

class Declarantes : public ::testing::Test {
 protected:
  Entorno e;
};

TEST_F(Declarantes, ANewDeclarantIsStoredWithItsPersonRowAndLoadsBackByItsNifTrimmedAndInUpperCase) {
  ScriptedResponder cajas;
  // One save as new must fill two tables. The following queries have no WHERE, so they also prove
  // that each table ends with exactly one row.
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE, SIGLAS, VIA, NUMERO, PISO, PRO_COD, PRO_DES, MUN_DES, COD_POS FROM PERSONAS"),
            "12345678Z|ARANA ETXEBERRIA, JON|CL|MAYOR|12|3|1|ALAVA|VITORIA-GASTEIZ|01001");
  EXPECT_EQ(e.Filas("SELECT NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, DECL_COMPLEMENTARIA, DECL_SUSTITUTIVA "
                    "FROM DECLARANTE"),
            "12345678Z|O|LASA GOIKOA, IKER|945123456|C|NULL");

  kelt_objects::ValoresObjeto leido;
  // Blanks around the NIF and the lower-case letter are given on purpose: the look-up must
  // normalise them to 12345678Z to find the row.
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(leido, "  12345678z ")) << Cajas(cajas);
  for (const char* p : {"NIF", "NOMBRE", "TIPO_CONTACTO", "NOMB_PERS", "TELF_PERS", "SIGLAS", "VIA", "NUMERO", "PISO",
                        "MUNICIPIO", "DESCPROV", "CODPROV", "COD_POS", "TIPODECLARACIONC", "TIPODECLARACIONS"})
    EXPECT_EQ(Valor(leido, p), Valor(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), p)) << p;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, LoadingWithoutANifOrForAnUnknownOneGivesTheDefaults) {
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r;
  // A blank NIF succeeds with the defaults, whereas an unknown one returns false. Neither shows a
  // message. After the failed look-up the record still holds the NIF searched for, in upper case,
  // with the name empty.
  EXPECT_TRUE(clsDeclarante().booBAS_MEM(r, "   "));
  EXPECT_EQ(Valor(r, "NIF"), "");
  EXPECT_EQ(Valor(r, "TIPO_CONTACTO"), "R");  // the dictionary's default
  EXPECT_FALSE(clsDeclarante().booBAS_MEM(r, "87654321x"));
  EXPECT_EQ(Valor(r, "NIF"), "87654321X");
  EXPECT_EQ(Valor(r, "NOMBRE"), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, ANewDeclarantWhoseNifIsAlreadyAPersonTakesOverAndOverwritesThatPersonRow) {
  // The person already exists and is the presenter as well. Saving the declarant as new must
  // therefore update the row instead of inserting a second one or failing on it, and the presenter
  // must go on pointing to the same NIF.
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA) VALUES ('12345678Z', 'NOMBRE ANTIGUO', 'VIEJA')",
         "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '12345678Z')"});
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE, VIA FROM PERSONAS"), "ARANA ETXEBERRIA, JON|MAYOR");
  EXPECT_EQ(e.Filas("SELECT NIF FROM DECLARANTE"), "12345678Z");
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, ANewDeclarantThatExistsShowsItsMessageAndChangesNoRow) {
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
  // Both tables are captured, since the refused save carries another name: a check made after
  // writing the person row would show up as a changed PERSONAS.
  std::string antes = e.Filas("SELECT * FROM PERSONAS") + "/" + e.Filas("SELECT * FROM DECLARANTE");
  // The title is the same in both languages; only the text follows the language asked for.
  for (const char* idioma : {"C", "E"}) {
    ScriptedResponder cajas;
    EXPECT_FALSE(Guardar(Declarante("12345678Z", "OTRO NOMBRE"), true, idioma));
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
    EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("CLS", 1, idioma));
    // Without this, a message text missing from the database could match an empty prompt and the
    // comparison above would pass.
    EXPECT_FALSE(cajas.calls()[0].prompt.empty());
  }
  EXPECT_EQ(e.Filas("SELECT * FROM PERSONAS") + "/" + e.Filas("SELECT * FROM DECLARANTE"), antes);
}

TEST_F(Declarantes, ASaveThatFailsHalfWayLeavesNothingOfIt) {
  // A new declarant whose row is refused after its new person row was written.
  e.Sql({"CREATE TRIGGER NO_DECLARANTE BEFORE INSERT ON DECLARANTE BEGIN SELECT RAISE(ABORT, 'rechazado'); END"});
  {
    ScriptedResponder cajas;
    EXPECT_FALSE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Error de grabación en Base de Datos ");
    // The message carries the statement that failed, which shows that the trigger stopped the
    // declarant's insert and not an earlier step.
    EXPECT_NE(cajas.calls()[0].prompt.find("INSERT INTO [DECLARANTE]"), std::string::npos) << Cajas(cajas);
    // The person row was written before the refused insert, so a count of 0 means that the whole
    // save was undone, not just its last statement.
    EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0");
  }
  // A stored declarant whose person update is refused: its own row is not updated either.
  e.Sql({"DROP TRIGGER NO_DECLARANTE"});
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
  e.Sql({"CREATE TRIGGER NO_PERSONA BEFORE UPDATE ON PERSONAS BEGIN SELECT RAISE(ABORT, 'rechazado'); END"});
  kelt_objects::ValoresObjeto cambiado = Declarante("12345678Z", "ARANA ETXEBERRIA, JON");
  // The changed value lives in the declarant's own row, while the trigger refuses the person's
  // update. Finding the old contact afterwards shows that the two updates stand or fall together.
  relva::Globales().objGestorObjetos->AsignarValor("DECLARANTE", "NOMB_PERS", std::string("OTRA PERSONA"), cambiado);
  ScriptedResponder cajas;
  EXPECT_FALSE(Guardar(cambiado, false));
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOM_PERSONA FROM DECLARANTE"), "LASA GOIKOA, IKER");
}

TEST_F(Declarantes, SavingAStoredDeclarantKeepsTheColumnsItDoesNotHold) {
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
  // These columns belong to the return and to the filing, and the declarant's record has no values
  // for them. A save that rewrote the whole row would blank them; the change from JON to JONE
  // proves that the save did write.
  e.Sql({"UPDATE DECLARANTE SET FECHA = '2006-02-01', HORA = '10:20:30', DESTINO = 'I', ACCESO = 'S', "
         "IMP_RESUMEN_01 = 125.5"});
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JONE"), false)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT P.NOMBRE, D.FECHA, D.HORA, D.DESTINO, D.ACCESO, D.IMP_RESUMEN_01 FROM DECLARANTE D "
                    "JOIN PERSONAS P ON P.NIF = D.NIF"),
            "ARANA ETXEBERRIA, JONE|2006-02-01|10:20:30|I|S|125.5");
}

TEST_F(Declarantes, DeletingADeclarantDeletesItsRecipientsAndItsOwnImportMarkAndKeepsThePersonRows) {
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
  // One recipient appears twice, with codes 0 and 1, and both rows must go. The second mark,
  // 12345678ZX, begins with the declarant's NIF, so a deletion by prefix would wrongly take it
  // too.
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'BIDEGAIN LASA, ANE')",
         "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) VALUES "
         "('12345678Z', '87654321X', 0, 2), ('12345678Z', '87654321X', 1, 3)",
         "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('12345678Z'), ('12345678ZX')"});
  std::vector<std::string> llamadas;
  // Stands in for the import library and notes each call, adding "+" when deletion by prefix is
  // asked for. The expected list with the bare NIF therefore proves a single call for an exact
  // match. The delete runs on the database handed in by the controller.
  relva::EstablecerDesmarcadorImportacion([&](const std::string& id, relva::db::Database& bd, bool prefijos) {
    llamadas.push_back(id + (prefijos ? "+" : ""));
    return bd.execute("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", {relva::db::Value(id)});
  });
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r;
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(r, "12345678Z"));
  EXPECT_TRUE(clsDeclarante().booELIMINAR(r, "C")) << Cajas(cajas);
  // The function is held globally and refers to a local list of this test, so it must be removed
  // before the test ends; a later deletion would otherwise call it with a dangling reference.
  relva::EstablecerDesmarcadorImportacion(nullptr);
  EXPECT_EQ(llamadas, std::vector<std::string>{"12345678Z"});
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM DECLARANTE") + e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "00");
  // Person rows are shared with other roles, so the deletion leaves them all, the declarant's own
  // included.
  EXPECT_EQ(e.Filas("SELECT NIF FROM PERSONAS ORDER BY NIF"), "12345678Z\n87654321X");
  EXPECT_EQ(e.Filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), "12345678ZX");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, TheProgramRemovesTheImportMarkThroughTheImportLibrary) {
  ASSERT_TRUE(Guardar(Declarante("12345678Z", "ARANA ETXEBERRIA, JON"), true));
  e.Sql({"INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('12345678Z'), ('12345678ZX')"});
  relva::Componentes c;
  // No function for the marks is set by hand here. The deletion below depends on what this
  // registration puts in place, and the test clears it afterwards so that it does not carry over
  // into other tests.
  relva_registrar_records(c);
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r;
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(r, "12345678Z"));
  EXPECT_TRUE(clsDeclarante().booELIMINAR(r, "C")) << Cajas(cajas);
  relva::EstablecerDesmarcadorImportacion(nullptr);
  EXPECT_EQ(e.Filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), "12345678ZX");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, TheContactPersonFollowsTheContactType) {
  // The presenter's name and telephone both differ from the declarant's, so each row of the table
  // shows where the two values came from.
  kelt_objects::ValoresObjeto pres =
      Registro("PRESENTADOR", {{"NOMB_PERS", "GOROSTIZA, MIREN"}, {"TELF_PERS", "#944000111"}});
  // Type P takes both name and telephone from the presenter. Type R takes the declarant's own name
  // but keeps the telephone already there. Anything else changes nothing. Case is ignored, but a
  // leading blank makes the type unknown.
  struct Caso {
    const char* tipo;
    const char* nombre;
    const char* telefono;
  } casos[] = {{"P", "GOROSTIZA, MIREN", "944000111"},
               {"p", "GOROSTIZA, MIREN", "944000111"},
               {" P", "LASA GOIKOA, IKER", "945123456"},  // not trimmed: nothing changes
               {"R", "ARANA ETXEBERRIA, JON", "945123456"},
               {"r", "ARANA ETXEBERRIA, JON", "945123456"},
               {"O", "LASA GOIKOA, IKER", "945123456"},
               {"", "LASA GOIKOA, IKER", "945123456"}};
  for (const Caso& c : casos) {
    // A new record for each case, because the calculation writes into it and one case's contact
    // would otherwise reach the next.
    kelt_objects::ValoresObjeto d = Declarante("12345678Z", "ARANA ETXEBERRIA, JON");
    relva::Globales().objGestorObjetos->AsignarValor("DECLARANTE", "TIPO_CONTACTO", std::string(c.tipo), d);
    clsDeclarante().Calcular(pres, d);
    EXPECT_EQ(Valor(d, "NOMB_PERS"), c.nombre) << "'" << c.tipo << "'";
    EXPECT_EQ(Valor(d, "TELF_PERS"), c.telefono) << "'" << c.tipo << "'";
  }
}

TEST_F(Declarantes, ValidationShowsOnlyTheFirstErrorAndNamesItsProperty) {
  // Two errors at once, yet only one message is expected, so validation must stop at the first.
  kelt_objects::colObjetos set = Conjunto({{"DECLARANTE", Declarante("12345678A", "")}});  // wrong letter, no name
  ScriptedResponder cajas;
  // A marker that no property is called: it must be replaced when validation fails and, as checked
  // further down, left as it is when validation succeeds.
  std::string prop = "SIN CAMBIO";
  EXPECT_FALSE(clsDeclarante().booVALIDAR(set, prop, "C"));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
  EXPECT_FALSE(prop.empty());
  EXPECT_NE(prop, "SIN CAMBIO");
  EXPECT_NE(cajas.calls()[0].prompt.find(prop), std::string::npos) << Cajas(cajas);

  kelt_objects::colObjetos bueno = Conjunto({{"DECLARANTE", Declarante("12345678Z", "ARANA ETXEBERRIA, JON")}});
  cajas.clear();
  prop = "SIN CAMBIO";
  EXPECT_TRUE(clsDeclarante().booVALIDAR(bueno, prop, "C")) << Cajas(cajas);
  EXPECT_EQ(prop, "SIN CAMBIO");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, TheRecordsOfTypes1And8SplitBackIntoTheirValues) {
  kelt_objects::ValoresObjeto d = Declarante("12345678Z", "ARANA ETXEBERRIA, JON");
  kelt_objects::ValoresObjeto r = Registro("DEC_180", {{"IMP_RESUMEN_01", "$1234.56"},
                                                       {"IMP_RESUMEN_12", "$-7.5"},
                                                       {"IMP_RESUMEN_TOTAL", "$1227.06"},
                                                       {"RETEN_115", "S"}});
  kelt_objects::ValoresObjeto o = Registro("OTROS");
  ScriptedResponder cajas;
  kelt_objects::ListaTextos lineas;
  // A line already in the list must survive. Each of the two calls adds a record of type 1 and one
  // of type 8, so the count is 1 + 2 × 2 = 5, with type 1 at positions 2 and 4 and type 8 at 3 and
  // 5. Positions count from 1.
  lineas.Add("ya estaba");
  ASSERT_TRUE(clsDeclarante().booObtenerRegistros(d, r, o, lineas)) << Cajas(cajas);
  ASSERT_TRUE(clsDeclarante().booObtenerRegistros(d, r, o, lineas)) << Cajas(cajas);
  ASSERT_EQ(lineas.Count(), 5u);
  EXPECT_EQ(*lineas.Item(1), "ya estaba");
  auto& p = *relva::Globales().objProcesadorFicheros;
  for (std::size_t i = 2; i <= 5; ++i) {
    std::string formato;
    kelt_records::clsProcesadorFicheros::Textos mac;
    // Reading the line back recognises its format from the text itself and returns the fields, so
    // the test does not need to tell it which type to expect.
    ASSERT_TRUE(p.booFTO_MAC(*lineas.Item(i), mac, formato)) << i;
    EXPECT_EQ(formato, i % 2 == 0 ? "1" : "8");
    EXPECT_EQ(lineas.Item(i)->size(), static_cast<std::size_t>(p.lngLongitudFormato(formato)));
    // Both types begin alike after the type digit: 180, the year 2005 and the nine characters of
    // the NIF, which make 1 + 3 + 4 + 9 = 17.
    EXPECT_EQ(lineas.Item(i)->substr(0, 17), (i % 2 == 0 ? "1" : "8") + std::string("180200512345678Z"));
    EXPECT_EQ(relva::sys::Trim(*mac.Item("K_20")), "ARANA ETXEBERRIA, JON");
  }
  // Type 1: the contact, the complementary mark; type 8: the address and the amounts in cents.
  const std::string& uno = *lineas.Item(2);
  // Offsets count from 0 here. The telephone takes 58 to 66 and the contact's name starts right
  // after it, its 17 characters filled with 23 blanks to the width of 40.
  EXPECT_EQ(uno.substr(58, 9), "945123456");
  EXPECT_EQ(uno.substr(67, 40), "LASA GOIKOA, IKER" + std::string(23, ' '));
  // The complementary mark is followed by the place of the substitutive one, blank because the
  // declarant has none.
  EXPECT_EQ(uno.substr(120, 2), "C ");
  std::string formato;
  kelt_records::clsProcesadorFicheros::Textos ocho;
  ASSERT_TRUE(p.booFTO_MAC(*lineas.Item(3), ocho, formato));
  EXPECT_EQ(relva::sys::Trim(*ocho.Item("K_26")), "MAYOR");
  EXPECT_EQ(relva::sys::Trim(*ocho.Item("K_35")), "01001");
  // An amount is a sign and 14 digits without a decimal point: 1234.56 becomes 123456 cents.
  // December lies eleven fields of 15 further on, 151 + 165 = 316, and -7.5 becomes 750 with its
  // minus sign.
  EXPECT_EQ(lineas.Item(3)->substr(151, 15), "+00000000123456");  // January, signed cents
  EXPECT_EQ(lineas.Item(3)->substr(316, 15), "-00000000000750");  // December
  EXPECT_EQ(relva::sys::Trim(*ocho.Item("K_54")), "S");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declarantes, ARecordTheFormatRefusesIsReportedAndNoLineIsAppended) {
  kelt_objects::ValoresObjeto d = Declarante("12345678Z", "ARANA ETXEBERRIA, JON");
  // Ten digits fit in the 32-bit integer but not in the nine places that the record of type 1 has
  // for the telephone.
  relva::Globales().objGestorObjetos->AsignarValor("DECLARANTE", "TELF_PERS", relva::sys::Variant(std::int32_t{1234567890}), d);
  ScriptedResponder cajas;
  kelt_objects::ListaTextos lineas;
  EXPECT_FALSE(clsDeclarante().booObtenerRegistros(d, Registro("DEC_180"), Registro("OTROS"), lineas));
  // Neither of the two records may be appended when one fails, so that the caller never gets half
  // a declarant.
  EXPECT_EQ(lineas.Count(), 0u);
  // Only the last message is checked, because the number of messages shown before it is not fixed
  // here.
  ASSERT_FALSE(cajas.calls().empty());
  EXPECT_EQ(cajas.calls().back().title, "(Declarante) ObtenerRegistros");
}

// A person who is this declarant and also someone else's (a recipient of another declarant, whom
// another workstation works on): the declarant's save writes only what its window changed of what
// it read of the person, keeps what the other workstation changed meanwhile, and refuses whole,
// naming them, the values both changed otherwise; saving again then writes the declarant's.
class DeclaranteCompartido : public Declarantes {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, LETRA, PISO, PRO_COD, PRO_DES, MUN_DES, COD_POS) "
           "VALUES ('22222222J', 'MENDI GORRI LUR', 'CL', 'MAYOR', 12, 'B', '3', 48, 'BIZKAIA', 'BILBAO', '48001')",
           "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA) VALUES ('22222222J', 'O', 'LASA GOIKOA IKER')"});
  }
  // The record read (as loaded or looked up) with the values given, saved with what was read.
  bool Guardar(kelt_objects::ValoresObjeto& leido, const Cambios& cambios, bool alta, const std::string& idioma = "C") {
    // The changes go into a copy, so that the record read stays as the point of comparison: a
    // value that differs between the two is one changed in the window. Inside this class the
    // function hides the one of the same name above, so these tests always pass what was read.
    kelt_objects::ValoresObjeto r = leido;
    Poner("DECLARANTE", r, cambios);
    kelt_objects::colObjetos set = Conjunto({{"DECLARANTE", std::move(r)}});
    return clsDeclarante().booMEM_BAS(set, alta, idioma, &leido);
  }
  std::string Persona(const std::string& nif = "22222222J") {
    return e.Filas("SELECT NOMBRE, VIA, NUMERO, LETRA, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '" + nif + "'");
  }
};

TEST_F(DeclaranteCompartido, AStoredDeclarantKeepsWhatOnlyTheOtherWorkstationChangedAndRefusesAValueBothChanged) {
  PersonaDeVarios p;
  p.nif = "22222222J";
  p.mensaje = 10;
  // Puts back the values that SetUp inserted. No WHERE is needed, as this test has a single person
  // and a single declarant.
  p.inicial = {"UPDATE PERSONAS SET NOMBRE = 'MENDI GORRI LUR', VIA = 'MAYOR', NUMERO = 12, LETRA = 'B', PRO_COD = 48, "
               "PRO_DES = 'BIZKAIA'",
               "UPDATE DECLARANTE SET NOM_PERSONA = 'LASA GOIKOA IKER'"};
  p.leer = [] {
    kelt_objects::ValoresObjeto r;
    EXPECT_TRUE(clsDeclarante().booBAS_MEM(r, "22222222J"));
    return r;
  };
  // Each save also changes the declarant's own contact person.
  p.guardar = [&](kelt_objects::ValoresObjeto& leido, const Cambios& cambios, const std::string& idioma) {
    // The contact person belongs to the declarant's row and is never in dispute. If it still reads
    // LASA GOIKOA after a refusal, the save was refused whole; if it changed, part of it got
    // through.
    Cambios todos = cambios;
    todos.push_back({"NOMB_PERS", "ZUBIA ANE"});
    return Guardar(leido, todos, false, idioma);
  };
  p.persona = "SELECT NOMBRE, VIA, NUMERO, LETRA, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'";
  p.propio = "SELECT NOM_PERSONA FROM DECLARANTE WHERE NIF = '22222222J'";
  p.antes = "LASA GOIKOA IKER";
  p.despues = "ZUBIA ANE";
  // Each case gives the window's changes, the other workstation's update, the language, the person
  // row expected, the conflicts named and, after a conflict, the row once saved again. Writing the
  // same street on both sides is no conflict. When both change the name, the first save leaves the
  // other's name; saving again writes IRATI but keeps NAGUSIA, which only the other changed. A
  // value emptied elsewhere counts as changed and is named as «».
  ProbarPersonaDeVarios(
      e, p,
      {{"nothing of the person changed here", {},
        "NOMBRE = 'MENDI GORRI LUR ANDER', VIA = 'NAGUSIA', PRO_COD = 20, PRO_DES = 'OLDANEA'", "C",
        "MENDI GORRI LUR ANDER|NAGUSIA|12|B|20|OLDANEA", ""},
       {"each changed other values", {{"VIA", "KALE BERRIA"}, {"NUMERO", "#7"}}, "NOMBRE = 'MENDI GORRI LUR ANDER'",
        "C", "MENDI GORRI LUR ANDER|KALE BERRIA|7|B|48|BIZKAIA", ""},
       {"both changed the street alike", {{"VIA", "NAGUSIA"}}, "VIA = 'NAGUSIA', NUMERO = 5", "C",
        "MENDI GORRI LUR|NAGUSIA|5|B|48|BIZKAIA", ""},
       {"both changed the name otherwise", {{"NOMBRE", "MENDI GORRI IRATI"}},
        "NOMBRE = 'MENDI GORRI LUR ANDER', VIA = 'NAGUSIA'", "C", "MENDI GORRI LUR ANDER|NAGUSIA|12|B|48|BIZKAIA",
        "Apellidos y nombre o razón social «MENDI GORRI LUR ANDER»", "MENDI GORRI IRATI|NAGUSIA|12|B|48|BIZKAIA"},
       {"both changed the number and the province otherwise, in Basque",
        {{"NUMERO", "#7"}, {"DESCPROV", "ALAVA"}, {"CODPROV", "#1"}}, "NUMERO = 9, PRO_COD = 20, PRO_DES = 'OLDANEA'",
        "E", "MENDI GORRI LUR|MAYOR|9|B|20|OLDANEA", "Zenbakia «9»; Probintzia «OLDANEA»; Probintziaren kodea «20»",
        "MENDI GORRI LUR|MAYOR|7|B|1|ALAVA"},
       {"the other emptied a value changed here", {{"LETRA", "C"}}, "LETRA = NULL", "C",
        "MENDI GORRI LUR|MAYOR|12|NULL|48|BIZKAIA", "Letra «»", "MENDI GORRI LUR|MAYOR|12|C|48|BIZKAIA"}});
}

TEST_F(DeclaranteCompartido, ANewDeclarantOfAStoredPersonTakesItsNameAndAddressAsChangedFromWhatItLookedUp) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, LETRA, PRO_COD, PRO_DES) VALUES "
         "('87654321X', 'ZUBIA GORRI ANE', 'AV', 'GASTEIZ', 3, 'A', 48, 'BIZKAIA')"});
  ScriptedResponder cajas;
  // The person's data taken at the look-up, the name changed; the province corrected elsewhere
  // after the look-up stays.
  kelt_objects::ValoresObjeto leido;
  bool encontrada = false;
  // The result says whether the look-up worked and the last argument whether there is such a
  // person; further down an unknown NIF also returns true. The NIF is trimmed and put in upper
  // case here too.
  ASSERT_TRUE(clsDeclarante().booLeerPersona(leido, " 87654321x ", encontrada));
  ASSERT_TRUE(encontrada);
  EXPECT_EQ(Valor(leido, "NIF"), "87654321X");
  EXPECT_EQ(Valor(leido, "VIA"), "GASTEIZ");
  // The record read still holds province 48. As the window does not touch it, the save must not
  // write that old value back over 20.
  e.Sql({"UPDATE PERSONAS SET PRO_COD = 20, PRO_DES = 'OLDANEA' WHERE NIF = '87654321X'"});
  ASSERT_TRUE(Guardar(leido, {{"NOMBRE", "ZUBIA GORRI ANE MIREN"}}, true)) << Cajas(cajas);
  EXPECT_EQ(Persona("87654321X"), "ZUBIA GORRI ANE MIREN|GASTEIZ|3|A|20|OLDANEA");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = '87654321X'"), "1");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // Not taken: the declarant's own name and address, the letter left empty, replace the person's.
  e.Sql({"DELETE FROM DECLARANTE WHERE NIF = '87654321X'",
         "UPDATE PERSONAS SET NOMBRE = 'ZUBIA GORRI ANE', VIA = 'GASTEIZ', LETRA = 'A' WHERE NIF = '87654321X'"});
  // Read again so that the comparison starts from the row as it now stands, with province 20 and
  // letter A.
  ASSERT_TRUE(clsDeclarante().booLeerPersona(leido, "87654321X", encontrada));
  // Built from nothing instead of from the record read. The letter it lacks counts as a change
  // from A to empty, so the save writes NULL; the number and the province equal what was read.
  kelt_objects::ValoresObjeto propio = Registro("DECLARANTE", {{"NIF", "87654321X"},
                                                              {"NOMBRE", "ZUBIA GORRI ANE MIREN"},
                                                              {"VIA", "KALE BERRIA"},
                                                              {"NUMERO", "#3"},
                                                              {"CODPROV", "#20"},
                                                              {"DESCPROV", "OLDANEA"}});
  kelt_objects::colObjetos set = Conjunto({{"DECLARANTE", std::move(propio)}});
  ASSERT_TRUE(clsDeclarante().booMEM_BAS(set, true, "C", &leido)) << Cajas(cajas);
  EXPECT_EQ(Persona("87654321X"), "ZUBIA GORRI ANE MIREN|KALE BERRIA|3|NULL|20|OLDANEA");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // A NIF that was no person's at the look-up, made one elsewhere meanwhile with another name:
  // both wrote the name. Nothing is stored until saving again.
  kelt_objects::ValoresObjeto nadie;
  ASSERT_TRUE(clsDeclarante().booLeerPersona(nadie, "33333333P", encontrada));
  ASSERT_FALSE(encontrada);
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'OTXOA BELTZ ENE')"});
  // The look-up found nobody, so the name read was empty and the other workstation's insert counts
  // as its change. Only the name is in conflict: the street was written here alone and is not
  // listed. The declarant's row must not be stored either.
  EXPECT_FALSE(Guardar(nadie, {{"NOMBRE", "OTXOA BELTZ ENEKO"}, {"VIA", "MAYOR"}}, true));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            e.MensajePersonaCambiada(10, "33333333P", "Apellidos y nombre o razón social «OTXOA BELTZ ENE»"));
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = '33333333P'"), "0");
  EXPECT_EQ(Persona("33333333P"), "OTXOA BELTZ ENE|NULL|NULL|NULL|NULL|NULL");
  cajas.clear();
  // Still saved as new, because the refusal stored no declarant. The same record and the same
  // changes are passed again, and this time the name written here replaces the other one.
  ASSERT_TRUE(Guardar(nadie, {{"NOMBRE", "OTXOA BELTZ ENEKO"}, {"VIA", "MAYOR"}}, true)) << Cajas(cajas);
  EXPECT_EQ(Persona("33333333P"), "OTXOA BELTZ ENEKO|MAYOR|NULL|NULL|NULL|NULL");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = '33333333P'"), "1");
}

}  // namespace
