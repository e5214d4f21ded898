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

// Builds a complete presenter record. A leading # on a value is not part of what is read back:
// TELF_PERS given as "#944000111" returns as 944000111. TIPO_CONTACTO is "O", so the contact
// person stays distinct from NOMBRE, and a test can tell which of the two was stored.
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

// gtest constructs a new fixture for each test, so the environment e is also built anew and no
// test sees rows left by another.
class Presentadores : public ::testing::Test {
 protected:
  // Saves through booMEM_BAS without handing over a record read earlier, so there is no baseline
  // and the person row is written whole. The record is taken by value and moved into the set,
  // which leaves the caller's copy alone.
  bool Guardar(kelt_objects::ValoresObjeto p, bool alta, bool importacion = false) {
    kelt_objects::colObjetos set = Conjunto({{"PRESENTADOR", std::move(p)}});
    return clsPresentador().booMEM_BAS(set, alta, "C", importacion);
  }
  Entorno e;
};

// A false result does not mean an untouched record: booBAS_MEM still fills in the fixed key and
// TIPO_CONTACTO "P", so a caller can go on with r as a blank presenter. An absent row is not
// reported in a box.
TEST_F(Presentadores, WithoutAStoredPresenterTheLoadFailsWithTheKeyAndTheDefaults) {
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r;
  EXPECT_FALSE(clsPresentador().booBAS_MEM(r));
  EXPECT_EQ(Valor(r, "COD_PRESENTADOR"), "PRESENTADOR");
  EXPECT_EQ(Valor(r, "NIF"), "");
  EXPECT_EQ(Valor(r, "TIPO_CONTACTO"), "P");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// All three saves pass alta as true, yet only the first one inserts the presenter. The second
// changes the name under the same NIF, and the third points the single row at another person.
TEST_F(Presentadores, ASaveAsNewThatFindsAPresenterUpdatesItAndItsPersonRow) {
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true)) << Cajas(cajas);
  // Some record fields have other names in the table: NIF is stored as NIF_PRES, NOMB_PERS as
  // NOM_PERSONA and TELF_PERS as TEL_PERSONA. Filas joins columns with | and rows with a line
  // break.
  EXPECT_EQ(e.Filas("SELECT COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA FROM PRESENTADOR"),
            "PRESENTADOR|12345678Z|O|GOROSTIZA, MIREN|944000111");
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA SL"), true)) << Cajas(cajas);
  // A second presenter with another NIF: still one presenter row, now of that person.
  ASSERT_TRUE(Guardar(Presentador("87654321X", "ZUBIA, ANE"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "87654321X");
  // The first person keeps its row after the presenter moves to another NIF. Its name ends in SL,
  // which shows that the second save reached PERSONAS as well.
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF"), "12345678Z|ASESORIA ARANA SL\n87654321X|ZUBIA, ANE");
  kelt_objects::ValoresObjeto r;
  ASSERT_TRUE(clsPresentador().booBAS_MEM(r));
  for (const char* p : {"NIF", "NOMBRE", "NOMB_PERS", "TELF_PERS", "VIA", "DESCPROV", "CODPROV", "COD_POS"})
    EXPECT_EQ(Valor(r, p), Valor(Presentador("87654321X", "ZUBIA, ANE"), p)) << p;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// With no baseline record the save replaces the stored person's values, including those the record
// does not carry: SIGLAS goes from CL to NULL because Presentador() never sets it. Contrast this
// with PresentadorCompartido, where a baseline is passed.
TEST_F(Presentadores, ANewPresenterWhoseNifIsADeclarantsPersonOverwritesThatRow) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS) VALUES ('12345678Z', 'NOMBRE ANTIGUO', 'CL')",
         "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  ScriptedResponder cajas;
  ASSERT_TRUE(Guardar(Presentador("12345678Z", "ASESORIA ARANA"), true)) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE, SIGLAS, VIA FROM PERSONAS"), "ASESORIA ARANA|NULL|GRAN VIA");
  EXPECT_EQ(e.Filas("SELECT NIF_PRES FROM PRESENTADOR"), "12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger, not earlier ones in
// the same transaction. The person row therefore disappears only if the save itself rolls back,
// which is what the counts check.
TEST_F(Presentadores, AFailedSaveLeavesNothingOfIt) {
  // The presenter row is refused after a new person row was written: that row goes too.
  e.Sql({"CREATE TRIGGER NO_PRESENTADOR BEFORE INSERT ON PRESENTADOR BEGIN SELECT RAISE(ABORT, 'no'); END"});
  {
    // This responder lives only inside the block, so the one declared further down starts with its
    // own empty list and its count of 1 covers just the refused update.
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
  // This save passes alta as false and runs into NO_CAMBIO. The person must still be called
  // ASESORIA ARANA afterwards, so neither half of the save may survive alone.
  EXPECT_FALSE(Guardar(Presentador("12345678Z", "OTRO NOMBRE"), false));
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS"), "ASESORIA ARANA");
}

// booELIMINAR works on a loaded record, hence the booBAS_MEM before each delete. The DECLARANTE
// row with the same NIF is what keeps the first person; the second has no such row and is removed
// with its presenter.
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

// Calcular trims TIPO_CONTACTO and ignores its case before comparing it with P. On a match NOMBRE
// replaces NOMB_PERS, so " p " gives ASESORIA ARANA; any other type tried here, the empty one
// included, leaves GOROSTIZA, MIREN. The telephone is unchanged either way.
TEST_F(Presentadores, TheContactIsThePresenterForTypePTrimmedInAnyCase) {
  // The element type of the list is deduced from the first entry alone, so that entry has to spell
  // out std::pair; the bare braces after it would not compile without it.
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
  // Item counts from 1, so Item(1) is the record of type 0 and Item(2) that of type 6.
  ASSERT_EQ(lineas.Count(), 2u);
  EXPECT_EQ(lineas.Item(1)->size(), 250u);
  // The first 17 characters end with the NIF. The name follows, padded with spaces to 40: 14
  // letters and spaces plus 26 of filling, which makes the 57 compared.
  EXPECT_EQ(lineas.Item(1)->substr(0, 57), "0180200512345678ZASESORIA ARANA" + std::string(26, ' '));
  EXPECT_EQ(lineas.Item(2)->size(), 100u);
  // The comparison stops after 22 characters, 17 of them before the town, so only the first five
  // letters of BILBAO are checked.
  EXPECT_EQ(lineas.Item(2)->substr(0, 22), "6180200512345678ZBILBA");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// The presenter's person row shared with a declarant (whom another workstation works on): the
// presenter's save writes only what its window changed of what it read of the person, keeps what
// the other workstation changed meanwhile, and refuses whole, naming them, the values both changed
// otherwise; saving again then writes the presenter's.
class PresentadorCompartido : public Presentadores {
 protected:
  // Runs before each test of this class. The declarant and the presenter both refer to the one
  // person row 22222222J, and that is what makes it shared.
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_COD, PRO_DES, MUN_DES, COD_POS) VALUES "
           "('22222222J', 'MENDI GORRI LUR', 'CL', 'MAYOR', 12, 48, 'BIZKAIA', 'BILBAO', '48001')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('22222222J')",
           "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA) VALUES "
           "('PRESENTADOR', '22222222J', 'O', 'GOROSTIZA MIREN')"});
  }
  // Hides the base class's Guardar. The changes go onto a copy, while leido stays as the baseline:
  // booMEM_BAS can tell what this window changed only by comparing the two. Applying the changes
  // to leido itself would make every value look unchanged.
  bool Guardar(kelt_objects::ValoresObjeto& leido, const Cambios& cambios, bool alta, const std::string& idioma = "C") {
    kelt_objects::ValoresObjeto r = leido;
    Poner("PRESENTADOR", r, cambios);
    kelt_objects::colObjetos set = Conjunto({{"PRESENTADOR", std::move(r)}});
    return clsPresentador().booMEM_BAS(set, alta, idioma, false, &leido);
  }
  std::string Persona() {
    return e.Filas("SELECT NOMBRE, VIA, PRO_COD, PRO_DES, COD_POS FROM PERSONAS WHERE NIF = '22222222J'");
  }
  // There is no WHERE here on purpose of the check: a second presenter row would show up as an
  // extra line and fail the comparison.
  std::string Contacto() { return e.Filas("SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR"); }
};

TEST_F(PresentadorCompartido, TheStoredPresenterKeepsWhatOnlyTheOtherWorkstationChangedAndRefusesAValueBothChanged) {
  PersonaDeVarios p;
  p.nif = "22222222J";
  p.mensaje = 11;
  // These statements put back the values that the cases alter. They need no WHERE because this
  // test has a single person and a single presenter.
  p.inicial = {"UPDATE PERSONAS SET NOMBRE = 'MENDI GORRI LUR', VIA = 'MAYOR', PRO_COD = 48, PRO_DES = 'BIZKAIA', "
               "COD_POS = '48001'",
               "UPDATE PRESENTADOR SET NOM_PERSONA = 'GOROSTIZA MIREN'"};
  p.leer = [] {
    kelt_objects::ValoresObjeto r;
    EXPECT_TRUE(clsPresentador().booBAS_MEM(r));
    return r;
  };
  // Each save also changes the presenter's own contact person.
  p.guardar = [&](kelt_objects::ValoresObjeto& leido, const Cambios& cambios, const std::string& idioma) {
    // The contact person is added to each case's changes, so the presenter's own row shows whether
    // a save went through: ZUBIA ANE after a success, GOROSTIZA MIREN while it is refused.
    Cambios todos = cambios;
    todos.push_back({"NOMB_PERS", "ZUBIA ANE"});
    return Guardar(leido, todos, false, idioma);
  };
  p.persona = "SELECT NOMBRE, VIA, PRO_COD, PRO_DES, COD_POS FROM PERSONAS WHERE NIF = '22222222J'";
  p.propio = "SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR";
  p.antes = "22222222J|GOROSTIZA MIREN";
  p.despues = "22222222J|ZUBIA ANE";
  // In the street case this window sets KALE BERRIA and the other sets NAGUSIA with province 20.
  // The first save is refused and names NAGUSIA; the repeated one writes KALE BERRIA but keeps 20
  // and OLDANEA, which only the other side changed. An empty message marks a case that is saved at
  // once.
  ProbarPersonaDeVarios(
      e, p,
      {{"nothing of the person changed here", {}, "NOMBRE = 'MENDI GORRI LUR ANDER', VIA = 'NAGUSIA'", "C",
        "MENDI GORRI LUR ANDER|NAGUSIA|48|BIZKAIA|48001", ""},
       {"each changed other values", {{"COD_POS", "48002"}}, "NOMBRE = 'MENDI GORRI LUR ANDER'", "C",
        "MENDI GORRI LUR ANDER|MAYOR|48|BIZKAIA|48002", ""},
       {"both changed the street otherwise", {{"VIA", "KALE BERRIA"}},
        "VIA = 'NAGUSIA', PRO_COD = 20, PRO_DES = 'OLDANEA'", "C", "MENDI GORRI LUR|NAGUSIA|20|OLDANEA|48001",
        "Nombre de la vía pública «NAGUSIA»", "MENDI GORRI LUR|KALE BERRIA|20|OLDANEA|48001"},
       {"both changed the postcode otherwise, in Basque", {{"COD_POS", "48002"}}, "COD_POS = '48003'", "E",
        "MENDI GORRI LUR|MAYOR|48|BIZKAIA|48003", "Posta kodea «48003»", "MENDI GORRI LUR|MAYOR|48|BIZKAIA|48002"}});
}

// The presenter is first moved to B12345674, so the save as new finds a stored presenter that
// belongs to a different person from the one looked up.
TEST_F(PresentadorCompartido, ANewPresenterOfAStoredPersonWritesOnlyWhatItChangedOfWhatItLookedUp) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL')",
         "UPDATE PRESENTADOR SET NIF_PRES = 'B12345674'"});
  ScriptedResponder cajas;
  // The stored presenter's window takes the NIF of a declarant's person, whose data it looks up;
  // the street is corrected elsewhere after the look-up.
  kelt_objects::ValoresObjeto leido;
  bool encontrada = false;
  // The look-up accepts the NIF in lower case and returns it in upper case. Its return value and
  // encontrada are separate answers, so both are checked.
  ASSERT_TRUE(clsPresentador().booLeerPersona(leido, "22222222j", encontrada));
  ASSERT_TRUE(encontrada);
  EXPECT_EQ(Valor(leido, "NIF"), "22222222J");
  EXPECT_EQ(Valor(leido, "COD_POS"), "48001");
  e.Sql({"UPDATE PERSONAS SET VIA = 'NAGUSIA' WHERE NIF = '22222222J'"});
  // leido comes from a person look-up and not from a presenter load, so the key COD_PRESENTADOR is
  // supplied among the changes.
  const Cambios cambios = {
      {"COD_PRESENTADOR", "PRESENTADOR"}, {"NOMBRE", "MENDI GORRI LUR ANDER"}, {"NOMB_PERS", "ZUBIA ANE"}};
  ASSERT_TRUE(Guardar(leido, cambios, true)) << Cajas(cajas);
  // leido still holds MAYOR, but the street was not changed in this window, so NAGUSIA survives
  // while the new name is written.
  EXPECT_EQ(Persona(), "MENDI GORRI LUR ANDER|NAGUSIA|48|BIZKAIA|48001");
  EXPECT_EQ(Contacto(), "22222222J|ZUBIA ANE");
  // The presenter's former person keeps its row and its name; the new name must not land there.
  EXPECT_EQ(e.Filas("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B12345674'"), "GESTORIA ALDAI SL");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
