// Changing a declarant's or a recipient's NIF: the engine over the write database (one
// transaction, dependants carried), and the "Modificar Nif" dialog driven as a user would.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/mod_nif.h"
#include "window_support.h"

using namespace relva;
using namespace relva::forms;

namespace {

// NIFs of the tests, each with its control letter (the number mod 23 picks it from
// "TRWAGMYFPDXBNJZSQVHLCKE"): 12345678 -> Z, 1 -> R, 2 -> W, 11111111 -> H, 3 -> A.
class Nif : public ::testing::Test {
 protected:
  // A fatal failure in here keeps the test body from running, so each test can count on these
  // rows, on an engine that knows its tables and on an open database.
  void SetUp() override {
    e_.CargarGestores();
    bd_ = e_.P("RelvaW05.MDB");
    // Four persons in four roles: 12345678Z is a declarant, 00000001R its recipient in two rows,
    // 11111111H the presenter, and 00000002W stands in no other table. The tests choose the new
    // NIF by role, since that decides whether the engine asks.
    prueba::Sql(bd_, {
        "INSERT INTO PERSONAS (NIF, NOMBRE, VIA, PRO_COD) VALUES ('12345678Z', 'PEREZ LUIS', 'MAYOR', 48), "
        "('00000001R', 'GARCIA ANA', '', NULL), ('11111111H', 'PRESENTADORA SA', 'ALTA', 20), "
        "('00000002W', 'HUERFANA', NULL, NULL)",
        "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '11111111H')",
        "INSERT INTO DECLARANTE (NIF, IMP_RESUMEN_01) VALUES ('12345678Z', 100.5)",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET) VALUES "
        "('12345678Z', '00000001R', 1, 10), ('12345678Z', '00000001R', 2, 20)",
        "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('12345678Z')",
    });
    // A NIF found in one of these three tables counts as somebody's, and changing to it raises the
    // question. One that stands only in PERSONAS, such as 00000002W, is taken without asking.
    motor_.booAgregarTabla("PRESENTADOR", "NIF_PRES");
    motor_.booAgregarTabla("DECLARANTE", "NIF");
    motor_.booAgregarTabla("PERCEPTOR", "NIFPERC");
    // A dependant is tied to one main table: the import mark follows when a NIF of DECLARANTE
    // changes.
    motor_.booAgregarDependiente("DECLARANTE", "MARCAS_IMPORTACION", "IDENTIFICADOR");
    motor_.strTablaPersonas = "PERSONAS";
    motor_.strCampoNifPersonas = "NIF";
    motor_.strCampoNombrePersonas = "NOMBRE";
    motor_.strMSG_NifCoincidente = "Ya existe:";
    motor_.strMSG_DeseaContinuar = "¿Continuar?";
    ASSERT_TRUE(dtb_.open(bd_, false, false));
  }
  // Runs one change on the shared engine and database. "duplicado" is the text the engine must
  // hand back in mensaje_ when the new key is already taken. With extra left empty, every row of
  // tabla holding the old NIF changes.
  bool Cambiar(const std::string& tabla, const std::string& campo, const std::string& de, const std::string& a,
               const std::string& extra = "", db::Value valor = {}) {
    // Cleared before each call, so that a true left by an earlier change in the same test cannot
    // pass for this one's result.
    existente_ = false;
    return motor_.booModificacionNif(tabla, campo, "duplicado", de, a, dtb_, mensaje_, extra, valor, existente_);
  }
  // Reads through the file's path and not through dtb_. Columns come back joined by "|" and rows
  // by a line break, which is the form of the expected texts.
  std::string Q(const std::string& sql) { return prueba::Filas(bd_, sql); }
  prueba::Entorno e_;
  std::string bd_, mensaje_;
  bool existente_ = false;
  clsModNifPublica motor_;
  db::Database dtb_;
};

}  // namespace

TEST_F(Nif, ADeclarantsNewNifCarriesItsRecipientsMarksAndPerson) {
  ScriptedResponder cajas;
  // The new NIF stands only in the persons table: that row goes, the current person's is copied.
  ASSERT_TRUE(Cambiar("DECLARANTE", "NIF", "12345678Z", "00000002W")) << mensaje_;
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(mensaje_, "");
  // False although 00000002W had a row in PERSONAS: a person that no registered table uses does
  // not count as existing.
  EXPECT_FALSE(existente_);
  EXPECT_EQ(Q("SELECT NIF, IMP_RESUMEN_01 FROM DECLARANTE"), "00000002W|100.5");
  // NIFDECL_PERC was not registered as a dependant in SetUp, yet both recipient rows must point to
  // the new NIF, or they would be left without their declarant.
  EXPECT_EQ(Q("SELECT NIFDECL_PERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY 2"), "00000002W|1\n00000002W|2");
  EXPECT_EQ(Q("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), "00000002W");
  // The copy takes every column; the old row stays.
  EXPECT_EQ(Q("SELECT NIF, NOMBRE, VIA, PRO_COD FROM PERSONAS WHERE NIF IN ('00000002W', '12345678Z') ORDER BY NIF"),
            "00000002W|PEREZ LUIS|MAYOR|48\n12345678Z|PEREZ LUIS|MAYOR|48");
}

TEST_F(Nif, ANewNifThatBelongsToSomeoneIsAskedAbout) {
  // The answers are used up in order: No for the first change, Yes for the second.
  ScriptedResponder cajas({vbNo, vbYes});
  EXPECT_FALSE(Cambiar("DECLARANTE", "NIF", "12345678Z", "11111111H"));
  // A refusal by the user returns false with an empty message, which is how a caller tells it from
  // a failure, where the message holds the reason.
  EXPECT_EQ(mensaje_, "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Ya existe:\r\n\r\n11111111H - PRESENTADORA SA\r\n\r\n¿Continuar?");
  EXPECT_EQ(cajas.calls()[0].buttons, vbQuestion | vbYesNoCancel);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(Q("SELECT NIF FROM DECLARANTE"), "12345678Z");
  // Yes: the record takes the existing person, no row copied.
  ASSERT_TRUE(Cambiar("DECLARANTE", "NIF", "12345678Z", "11111111H")) << mensaje_;
  EXPECT_TRUE(existente_);
  EXPECT_EQ(Q("SELECT NIF FROM DECLARANTE"), "11111111H");
  // The name must still be the presenter's. Had the current person been copied, as happens with an
  // unused NIF, it would read PEREZ LUIS.
  EXPECT_EQ(Q("SELECT NOMBRE FROM PERSONAS WHERE NIF = '11111111H'"), "PRESENTADORA SA");
}

TEST_F(Nif, ARecipientIsNarrowedByItsNumber) {
  // Both recipient rows hold 00000001R, so the NIF alone would match the two. NUM_PERCEPCION = 2
  // limits the change to the second.
  ASSERT_TRUE(Cambiar("PERCEPTOR", "NIFPERC", "00000001R", "00000003A", "NUM_PERCEPCION", db::Value(2))) << mensaje_;
  EXPECT_EQ(Q("SELECT NIFPERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY 2"), "00000001R|1\n00000003A|2");
  EXPECT_EQ(Q("SELECT NOMBRE FROM PERSONAS WHERE NIF = '00000003A'"), "GARCIA ANA");
  // A blank narrowing column adds no condition (the new NIF is now a recipient's: asked, Yes).
  ScriptedResponder si({vbYes});
  // Row 2 already has 00000003A, so the change without a condition finds just row 1 under the old
  // NIF, and both end up alike.
  ASSERT_TRUE(Cambiar("PERCEPTOR", "NIFPERC", "00000001R", "00000003A", "  "));
  EXPECT_EQ(Q("SELECT NIFPERC FROM PERCEPTOR ORDER BY NUM_PERCEPCION"), "00000003A\n00000003A");
}

TEST_F(Nif, AChangeThatFailsIsUndoneWholeAndSaysWhy) {
  // Duplicating the main table's key gives the caller's message.
  prueba::Sql(bd_, {"INSERT INTO DECLARANTE (NIF) VALUES ('00000001R')"});
  // One answer is enough: 00000001R is in use and is asked about, while the later change to
  // 00000002W raises no question.
  ScriptedResponder cajas({vbYes});
  EXPECT_FALSE(Cambiar("DECLARANTE", "NIF", "12345678Z", "00000001R"));
  EXPECT_EQ(mensaje_, "duplicado");
  // A dependant that cannot follow: the update, the removed orphan person and the copied person
  // are all undone, and the database's reason is given.
  motor_.booAgregarDependiente("DECLARANTE", "NO_EXISTE", "NIF");
  EXPECT_FALSE(Cambiar("DECLARANTE", "NIF", "12345678Z", "00000002W"));
  // Only the table's name is looked for, because the rest of the text is the database's own
  // wording.
  EXPECT_NE(mensaje_.find("NO_EXISTE"), std::string::npos) << mensaje_;
  EXPECT_EQ(Q("SELECT NIF FROM DECLARANTE ORDER BY NIF"), "00000001R\n12345678Z");
  EXPECT_EQ(Q("SELECT NIFDECL_PERC FROM PERCEPTOR ORDER BY NUM_PERCEPCION"), "12345678Z\n12345678Z");
  // The change deletes this row and writes a copy of PEREZ LUIS under the same NIF, so finding
  // HUERFANA again proves that both steps were undone.
  EXPECT_EQ(Q("SELECT NOMBRE FROM PERSONAS WHERE NIF = '00000002W'"), "HUERFANA");
  EXPECT_EQ(Q("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), "12345678Z");
  // No person under the current NIF: nothing to copy, and that is said.
  prueba::Sql(bd_, {"PRAGMA foreign_keys = OFF", "DELETE FROM PERSONAS WHERE NIF = '00000001R'"});
  // A separate engine that knows only PERCEPTOR, without the dependant added above. It needs no
  // question texts, since nobody holds 00000003A.
  clsModNifPublica solo;
  solo.booAgregarTabla("PERCEPTOR", "NIFPERC");
  solo.strTablaPersonas = "PERSONAS";
  solo.strCampoNifPersonas = "NIF";
  solo.strCampoNombrePersonas = "NOMBRE";
  bool existe = false;
  EXPECT_FALSE(solo.booModificacionNif("PERCEPTOR", "NIFPERC", "dup", "00000001R", "00000003A", dtb_, mensaje_, "", {},
                                       existe));
  EXPECT_EQ(mensaje_, "No existe la persona con NIF '00000001R'.");
  EXPECT_EQ(Q("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '00000003A'"), "0");
}

namespace {

// Builds the dialog's object and fills in its form, which has to be done before ModificarNif shows
// it. The caller's unique_ptr keeps the ownership; the returned pointer is only a view of it.
clsModNifPrivada* Preparar(std::unique_ptr<clsModNifPrivada>& nif, const char* idioma) {
  nif = std::make_unique<clsModNifPrivada>();
  F_NIF& f = nif->frmNif();
  f.strNif = "12345678Z";
  f.strIdioma = idioma;
  f.strTabla = "DECLARANTE";
  f.strCampo = "NIF";
  f.strMensajeDup = varObtenerMensaje("CLS", 6, idioma);
  f.strMensajeProhibido = varObtenerMensaje("CLS", 7, idioma);
  f.booAgregarNif("00000001R");  // the declarant's recipient
  f.booAgregarNif("X");          // not a valid NIF, but forbidden first
  return nif.get();
}

}  // namespace

TEST_F(Nif, TheDialogChecksTheNewNifBeforeItChangesIt) {
  std::unique_ptr<clsModNifPrivada> nif;
  Preparar(nif, "C");
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  std::string titulo, formateado, mayusculas;
  // The function runs while ModificarNif has the dialog open. What it reads goes into outer
  // variables, to be checked once the dialog has closed.
  dialogos.pushModal([&](Form& f) {
    titulo = f.Caption();
    relva::test::Screenshot(f, "nif-change");
    auto* txt = f.FindAs<TextBox>("txt", 0);
    auto* aceptar = f.FindAs<CommandButton>("Cmd", 0);
    EXPECT_EQ(txt->Text(), "");  // emptied when it loads
    // In turn: the current NIF, nothing, a forbidden text that is no NIF, a wrong control letter
    // and a forbidden valid NIF. "X" draws the forbidden message, not the invalid one, so the
    // forbidden list is checked before the letter.
    for (const char* t : {"12345678Z", "", "X", "12345678A", "00000001R"}) {
      txt->setText(t);
      aceptar->Press();
      EXPECT_TRUE(f.Visible()) << t;
    }
    // Typed lower case, shown upper case; completed with zeros when the box loses the focus.
    relva::test::Activate(f);
    txt->setText("");
    ASSERT_TRUE(relva::test::Focus(*txt));
    relva::test::Type(nullptr, "1234567l");
    mayusculas = txt->Text();
    // Leaving the box is what completes the number: 1234567L becomes 01234567L. The letter still
    // fits, as 1234567 mod 23 is 19, which picks L.
    relva::test::Focus(*aceptar);
    formateado = txt->Text();
    aceptar->Press();
  });
  nif->ModificarNif();
  EXPECT_EQ(titulo, "Modificar Nif");
  EXPECT_EQ(mayusculas, "1234567L");
  EXPECT_EQ(formateado, "01234567L");
  std::vector<std::string> textos;
  for (const auto& c : cajas.calls()) textos.push_back(c.prompt);
  // Five refused attempts give five boxes; the accepted change adds none.
  EXPECT_EQ(textos, (std::vector<std::string>{"No se ha modificado el NIF: es el mismo que tenía.", "El NIF no es correcto.",
                                              "Ese NIF es el de uno de los perceptores del declarante.",
                                              "El NIF no es correcto.",
                                              "Ese NIF es el de uno de los perceptores del declarante."}));
  EXPECT_TRUE(nif->frmNif().booModificado);
  // After a change strNif holds the new NIF, in its completed form.
  EXPECT_EQ(nif->frmNif().strNif, "01234567L");
  EXPECT_EQ(Q("SELECT NIF FROM DECLARANTE"), "01234567L");
}

TEST_F(Nif, TheDialogRefusesAnotherDeclarantsNifAndCancelChangesNothing) {
  prueba::Sql(bd_, {"INSERT INTO DECLARANTE (NIF) VALUES ('00000002W')"});
  std::unique_ptr<clsModNifPrivada> nif;
  Preparar(nif, "E");
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](Form& f) {
    // 00000002W is valid and not on the forbidden list, so it gets as far as the duplicate check
    // against DECLARANTE.
    f.FindAs<TextBox>("txt", 0)->setText("00000002W");
    f.FindAs<CommandButton>("Cmd", 0)->Press();
    EXPECT_TRUE(f.Visible());
    f.FindAs<CommandButton>("Cmd", 1)->Press();
  });
  nif->ModificarNif();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Badago IFZ hori duen aitortzaile bat.");
  EXPECT_EQ(cajas.calls()[0].title, "IFZa aldatu");
  EXPECT_FALSE(nif->frmNif().booModificado);
  // Cancelling empties strNif and does not leave the old NIF there, so booModificado has to be
  // looked at before strNif is used.
  EXPECT_EQ(nif->frmNif().strNif, "");
  EXPECT_EQ(Q("SELECT NIF FROM DECLARANTE ORDER BY NIF"), "00000002W\n12345678Z");
  std::string m;
  EXPECT_FALSE(nif->booValidarNif("PRESENTADOR", "1", m));
  EXPECT_EQ(m, "No se puede modificar Nif del objeto 'PRESENTADOR'.");
}

namespace {

// Recipient rows of a declarant, each "NIF|code|number|represented person's name".
void Guardar(const std::string& bd, const std::string& declarante, const std::vector<std::string>& filas) {
  std::vector<std::string> sql;
  for (const std::string& f : filas) {
    std::vector<std::string> c;
    std::size_t desde = 0;
    // Empty pieces are kept and the text after the last bar is added below, so "12345678Z|0|10|"
    // gives four pieces with an empty name, stored as NULL. Each row therefore needs its three
    // bars, or c[3] would not exist.
    for (std::size_t i; (i = f.find('|', desde)) != std::string::npos; desde = i + 1) c.push_back(f.substr(desde, i - desde));
    c.push_back(f.substr(desde));
    sql.push_back("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO) "
                  "VALUES ('" + declarante + "', '" + c[0] + "', " + c[1] + ", " + c[2] + ", " +
                  (c[3].empty() ? std::string("NULL") : "'" + c[3] + "'") + ")");
  }
  prueba::Sql(bd, sql);
}

}  // namespace

TEST_F(Nif, ARepresentativesNewNifTakesItsRepresentedPersonsWithIt) {
  motor_.booAgregarRepresentados("PERCEPTOR", "NIFDECL_PERC", "COD_REPRESENTADO", "NOMBRE_REPRESENTADO");
  const std::string x = "12345678Z", y = "00000003A";
  // Code 0 marks the representative's own rows, higher codes the persons represented. In the last
  // case the new NIF already has HIJA DOS as 1 and OTRO as 2: HIJO UNO finds 1 taken and gets 3,
  // HIJA DOS joins 1 by name, and TERCERO, whose 3 is now taken, gets 4.
  struct Caso {
    const char* que;
    std::vector<std::string> decl, otro;  // the declarant's rows and the other declarant's
    std::vector<int> cambiar;             // the numbers of the representative's rows changed in turn
    const char* despues;                  // the declarant's rows afterwards: NIF|code|number, by number
    bool personaNueva = false;            // the new NIF is a stored person already
  } const casos[] = {
      {"the represented persons follow, each with its code; the other declarant's stay",
       {x + "|0|10|", x + "|1|11|HIJO UNO", x + "|2|12|HIJA DOS", "00000001R|1|13|AJENO"},
       {x + "|0|20|", x + "|1|21|HIJO UNO"},
       {10},
       "00000003A|0|10\n00000003A|1|11\n00000003A|2|12\n00000001R|1|13"},
      {"while the old NIF keeps a row of its own, they stay with it; its last row takes them",
       {x + "|0|10|", x + "|0|14|", x + "|1|11|HIJO UNO"},
       {},
       {10, 14},
       "00000003A|0|10\n00000003A|1|11\n00000003A|0|14"},
      {"a new NIF that represents persons already: the same name joins its code, a taken code moves on",
       {x + "|0|10|", x + "|1|11|HIJO UNO", x + "|2|12|HIJA DOS", x + "|3|15|TERCERO", y + "|0|30|",
        y + "|1|31|HIJA DOS", y + "|2|32|OTRO"},
       {},
       {10},
       "00000003A|0|10\n00000003A|3|11\n00000003A|1|12\n00000003A|4|15\n00000003A|0|30\n00000003A|1|31\n"
       "00000003A|2|32",
       true},
  };
  prueba::Sql(bd_, {"INSERT INTO DECLARANTE (NIF) VALUES ('11111111H')"});
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    // The person under the new NIF is removed too, because the previous case's change created it
    // and personaNueva must alone decide whether it exists.
    prueba::Sql(bd_, {"DELETE FROM PERCEPTOR", "DELETE FROM PERSONAS WHERE NIF = '" + y + "'"});
    if (k.personaNueva)
      prueba::Sql(bd_, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + y + "', 'YA ESTABA')"});
    Guardar(bd_, "12345678Z", k.decl);
    Guardar(bd_, "11111111H", k.otro);
    for (int n : k.cambiar) {
      // The Yes is needed when the new NIF already has recipient rows, as on the second change of
      // the middle case. Otherwise it stays unused.
      ScriptedResponder si({vbYes});
      ASSERT_TRUE(Cambiar("PERCEPTOR", "NIFPERC", x, y, "NUM_PERCEPCION", db::Value(n))) << mensaje_;
    }
    EXPECT_EQ(Q("SELECT NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION FROM PERCEPTOR WHERE NIFDECL_PERC = '12345678Z' "
                "ORDER BY NUM_PERCEPCION"),
              k.despues);
    if (!k.otro.empty()) {
      // The other declarant's rows hold the same representative NIF and must keep it: the
      // represented persons move only within the changed row's declarant.
      EXPECT_EQ(Q("SELECT NIFPERC, COD_REPRESENTADO FROM PERCEPTOR WHERE NIFDECL_PERC = '11111111H' ORDER BY 2"),
                x + "|0\n" + x + "|1");
    }
  }
}

TEST_F(Nif, ARepresentedPersonThatCannotFollowUndoesTheWholeChange) {
  motor_.booAgregarRepresentados("PERCEPTOR", "NIFDECL_PERC", "COD_REPRESENTADO", "NOMBRE_REPRESENTADO");
  Guardar(bd_, "12345678Z", {"12345678Z|0|10|", "12345678Z|1|11|HIJO UNO", "12345678Z|2|12|HIJA DOS"});
  // The database refuses the second represented person's row.
  prueba::Sql(bd_, {"CREATE TRIGGER NO_MOVER BEFORE UPDATE OF NIFPERC ON PERCEPTOR WHEN OLD.NUM_PERCEPCION = 12 "
                    "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END"});
  const std::string antes = Q("SELECT NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION FROM PERCEPTOR ORDER BY 3");
  // Changing row 10 should carry rows 11 and 12 along, and the trigger stops row 12. The
  // comparison with the earlier listing shows that rows 10 and 11 did not stay changed.
  EXPECT_FALSE(Cambiar("PERCEPTOR", "NIFPERC", "12345678Z", "00000003A", "NUM_PERCEPCION", db::Value(10)));
  EXPECT_NE(mensaje_.find("fila bloqueada"), std::string::npos) << mensaje_;
  EXPECT_EQ(Q("SELECT NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION FROM PERCEPTOR ORDER BY 3"), antes);
  // The copied person is part of the same transaction, so it must be gone as well.
  EXPECT_EQ(Q("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '00000003A'"), "0");
}
