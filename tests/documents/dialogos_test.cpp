// The persons, free-text and print-options dialogs, driven headless in both languages.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_impresora.h"
#include "dovanic/f_personas.h"
#include "dovanic/principal.h"
#include "entorno.h"
#include "relva/forms/dialogs.h"
#include "relva/print/printer.h"
#include "relva/system/ini.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "window_support.h"

using namespace dovanic;
using relva::forms::Form;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
using relva::forms::vbModal;
namespace t = relva::test;

namespace {

// ------------------------------------------------------------------------ persons

const Collection<std::string> kDeclarante =
    prueba::Persona({{"NIF", "12345678Z"}, {"NOM", "ARANA ETXEBERRIA JON"}, {"VIA", "CL MAYOR"}, {"NUM", "12"},
                     {"PISO", "3"}, {"CPO", "01001"}, {"MUN", "VITORIA-GASTEIZ"}, {"PRO", "ALAVA"},
                     {"ESC", "1"}, {"PTA", "B"}});

// Members are built in this order, so the temporary database and folders of `e` exist before the
// scripted dialogs, and they are removed after the other members are gone. Message boxes raised in
// a test collect in `cajas`, which the tests read to learn whether something was refused. `vacia`
// stands for a person with no data.
struct Personas : testing::Test {
  prueba::Entorno e;
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;
  Collection<std::string> vacia;

  // Opens the dialog for the document and runs `accion` while it is shown.
  bool Abrir(prueba::DocumentoPrueba& d, const std::string& idioma, bool alta, const Collection<std::string>& titular,
             const std::function<void(F_PERSONAS&)>& accion) {
    // The form keeps pointers to `d`, `titular` and `vacia`, so it is a local that dies before
    // them. Language, mode and document are set before Show, because the window opens with them.
    F_PERSONAS f;
    f.strIdioma = idioma;
    f.booAlta = alta;
    f.PasarClase(&d, d.familia().strTipo);
    f.colRecurrente = &titular;
    f.colRepresentante = &vacia;
    // The action has to be queued before Show, which is modal and does not return until the window
    // is done. The cast is to a reference: if another kind of window came up, it would throw
    // instead of acting on the wrong one.
    dialogos.pushModal([&](Form& w) { accion(dynamic_cast<F_PERSONAS&>(w)); });
    f.Show(vbModal);
    return f.booAceptar;
  }
};

// Sets the text directly, with no focus change and no keystrokes. Steps that check what happens on
// typing or on leaving a box use Focus and Type instead.
void Escribir(relva::ctlTextBox* c, const std::string& texto) { c->setText(texto); }

// Two openings of one document: the first inserts from the caller's data, the second must read
// back from the database and update. Both depend on `lngSecuencia`, the key under which the test
// document stores and finds its row.
TEST_F(Personas, TheAppealShowsTheDeclarantAndStoresPersonsAndItsRowTogether) {
  prueba::DocumentoPrueba d(TipoDocumento::Recurso);
  d.lngSecuencia = 1;
  bool aceptado = Abrir(d, "C", true, kDeclarante, [&](F_PERSONAS& f) {
    EXPECT_EQ(f.Caption(), "Recurrente y representante");
    EXPECT_EQ(f.fra[1]->Caption(), "Recurrente");
    EXPECT_EQ(f.fra[2]->Caption(), "Representante");
    EXPECT_EQ(f.lbl[20]->Caption(), "Datos bancarios (entidad, sucursal, D.C., cuenta)");
    EXPECT_TRUE(f.txt[0]->Visible()) << "the appeal's bank row";
    EXPECT_FALSE(f.txt[4]->Enabled()) << "the declarant's NIF cannot be changed";
    EXPECT_EQ(f.txt[4]->Text(), "12345678Z");
    EXPECT_EQ(f.txt[5]->Text(), "ARANA ETXEBERRIA JON");
    EXPECT_EQ(f.txt[9]->Text(), "01001");
    EXPECT_EQ(f.txt[24]->Text(), "1");
    EXPECT_EQ(f.txt[14]->Text(), "") << "no representative given";
    t::Screenshot(f, "personas-recurso-es");
    Escribir(f.txt[0], "2085");
    Escribir(f.txt[1], "0103");
    Escribir(f.txt[2], "92");
    Escribir(f.txt[3], "0300731702");
    // In this window `cmd[0]` accepts and `cmd[1]` cancels. Accept validates, stores and closes,
    // so what follows the dialog can check the database.
    f.cmd[0]->Press();
  });
  EXPECT_TRUE(aceptado) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // The postal code typed as 01001 is stored as 1001, without its leading zero. The second opening
  // below expects 01001 in the box again, so the zero is restored on reading.
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE, VIA, NUMERO, ESCALERA, PISO, PUERTA, COD_POSTAL, MUNICIPIO, PROVINCIA "
                    "FROM PERSONAS"),
            "12345678Z|ARANA ETXEBERRIA JON|CL MAYOR|12|1|3|B|1001|VITORIA-GASTEIZ|ALAVA");
  // Unlike the postal code, the bank data keep their leading zeros: 0103 and 0300731702 come back
  // as typed. The missing representative is NULL in the row, not an empty text.
  EXPECT_EQ(e.Filas("SELECT SECUENCIA, NIF_RECURRENTE, NIF_REPRESENTANTE, ENTIDAD, SUCURSAL, DIGITOS_CONTROL, CUENTA "
                    "FROM RECURSO"),
            "1|12345678Z|NULL|2085|0103|92|0300731702");
  // The order matters: the person goes in before the appeal's row that names its NIF. With no
  // representative given, no store is attempted for one, so there are two names and not three.
  EXPECT_EQ(d.guardadas, (std::vector<std::string>{"PERSONA_RECURRENTE_RECURSO", "RECURSO_REPOSICION"}));
  EXPECT_FALSE(d.booPrimeraVez);

  // Opened again for the same appeal, it shows what is stored, not the caller's data.
  const Collection<std::string> otro = prueba::Persona({{"NIF", "87654321X"}, {"NOM", "OTRO"}});
  // `otro` is a different person on purpose: if the window took the caller's data once the appeal
  // is stored, the NIF check would show 87654321X.
  Abrir(d, "C", false, otro, [&](F_PERSONAS& f) {
    EXPECT_EQ(f.txt[4]->Text(), "12345678Z");
    EXPECT_EQ(f.txt[3]->Text(), "0300731702");
    EXPECT_EQ(f.txt[9]->Text(), "01001");
    // A representative now, its NIF typed in lower case: it is stored, and the appeal's row updated.
    ASSERT_TRUE(t::Focus(*f.txt[14]));
    t::Type(nullptr, "b12345674");
    ASSERT_TRUE(t::Focus(*f.txt[15]));
    Escribir(f.txt[15], "GESTORIA ALDAI SL");
    Escribir(f.txt[16], "CL GRAN VIA 25");
    Escribir(f.txt[19], "48001");
    Escribir(f.txt[20], "BILBAO");
    Escribir(f.txt[21], "BIZKAIA");
    f.cmd[0]->Press();
  });
  // The second accept adds the representative and leaves the declarant with the one row stored at
  // the first.
  EXPECT_EQ(e.Filas("SELECT NIF FROM PERSONAS ORDER BY NIF"), "12345678Z\nB12345674");
  EXPECT_EQ(e.Filas("SELECT NIF_REPRESENTANTE FROM RECURSO WHERE SECUENCIA = 1"), "B12345674");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

// Compares the reply with the appeal, whose window is the taller one because of its bank row, and
// takes the screenshots of the language and document pairs not covered by the first test.
TEST_F(Personas, TheReplyHasNoBankRowAndItsBasqueCaptions) {
  prueba::DocumentoPrueba r(TipoDocumento::Requerimiento), a(TipoDocumento::Recurso);
  long altoRecurso = 0, arribaRecurso = 0;
  // Measures the appeal's window as the baseline, so the checks below compare differences and do
  // not depend on absolute sizes. No button is pressed: the dialog ends when the action returns,
  // and that counts as not accepted.
  Abrir(a, "C", true, vacia, [&](F_PERSONAS& f) {
    altoRecurso = f.Height();
    arribaRecurso = f.fra[2]->Top();
  });
  Abrir(r, "E", true, vacia, [&](F_PERSONAS& f) {
    EXPECT_EQ(f.Caption(), "Zergaduna eta ordezkaria");
    EXPECT_EQ(f.fra[1]->Caption(), "Zergaduna");
    EXPECT_EQ(f.lbl[1]->Caption(), "Abizenak eta izena edo sozietatearen izena");
    EXPECT_EQ(f.cmd[1]->Caption(), "&Ezeztatu");
    EXPECT_FALSE(f.txt[0]->Visible());
    EXPECT_FALSE(f.lbl[20]->Visible());
    EXPECT_TRUE(f.txt[4]->Enabled()) << "no taxpayer given: every box is open";
    // Hiding the bank row takes 620 off the height, and the representative's frame moves up by the
    // same 620, so no gap is left where the row was.
    EXPECT_EQ(f.Height(), altoRecurso - 620);
    EXPECT_EQ(f.fra[2]->Top(), arribaRecurso - 620);
    t::Screenshot(f, "personas-requerimiento-eu");
    f.cmd[1]->Press();
  });
  prueba::DocumentoPrueba c(TipoDocumento::Rectificacion);
  Abrir(c, "C", true, vacia, [&](F_PERSONAS& f) {
    EXPECT_EQ(f.Caption(), "Contribuyente y representante");
    EXPECT_EQ(f.fra[1]->Caption(), "Contribuyente");
    t::Screenshot(f, "personas-rectificacion-es");
  });
  Abrir(a, "E", true, kDeclarante, [&](F_PERSONAS& f) { t::Screenshot(f, "personas-recurso-eu"); });
  Abrir(r, "C", true, kDeclarante, [&](F_PERSONAS& f) { t::Screenshot(f, "personas-requerimiento-es"); });
  Abrir(c, "E", true, kDeclarante, [&](F_PERSONAS& f) { t::Screenshot(f, "personas-rectificacion-eu"); });
  // The test document notes a connection's name before trying to store it, so empty lists show
  // that no store was even attempted, which is stronger than finding no rows.
  EXPECT_TRUE(r.guardadas.empty() && a.guardadas.empty() && c.guardadas.empty()) << "cancelled: nothing stored";
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0");
}

// One window goes through two refusals in a row and is then cancelled, which shows that a refused
// accept leaves it usable.
TEST_F(Personas, ARefusedAcceptStoresNothingAndLeavesTheWindowOpen) {
  prueba::DocumentoPrueba d(TipoDocumento::Requerimiento);
  d.lngSecuencia = 3;
  Abrir(d, "C", true, kDeclarante, [&](F_PERSONAS& f) {
    // A NIF typed short and in lower case is completed when its box is left.
    ASSERT_TRUE(t::Focus(*f.txt[14]));
    t::Type(nullptr, "1234567l");
    ASSERT_TRUE(t::Focus(*f.txt[15]));
    // Eight characters were typed, 1234567l: the number is filled with a zero on the left to eight
    // digits and the letter becomes upper case, giving 01234567L.
    EXPECT_EQ(f.txt[14]->Text(), "01234567L");
    Escribir(f.txt[14], "12345678Z");  // the taxpayer's own NIF
    f.cmd[0]->Press();
    // An ASSERT and not an EXPECT, because the next line reads element 0, which would not exist if
    // no box had been shown.
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt,
              "El NIF del representante no puede ser el del contribuyente:\nNIF del representante");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(QApplication::focusWidget(), f.txt[14]->Caja()) << "the focus goes to the field at fault";
    // Without a NIF, a representative's telephone alone is refused on the NIF.
    cajas.clear();
    Escribir(f.txt[14], "");
    // One filled field is enough to make the representative's NIF compulsory. With the whole group
    // blank it is optional, as the first test accepts.
    Escribir(f.txt[22], "944000111");
    f.cmd[0]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Falta un dato obligatorio:\nNIF del representante");
    f.cmd[1]->Press();
  });
  // Validation comes before the first store, so a refused accept has nothing to undo.
  EXPECT_TRUE(d.guardadas.empty());
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0");
}

// Checks that the persons and the document's row are stored as one unit. The failure is set on the
// last of three stores, when two persons are already written and must be rolled back.
TEST_F(Personas, AStoreThatFailsMidwayLeavesNoPersonBehind) {
  prueba::DocumentoPrueba d(TipoDocumento::Requerimiento);
  d.lngSecuencia = 4;
  // `booMEM_BAS` of the test document shows a message and returns false when it reaches this
  // connection name.
  d.fallarEn = "CONTESTACION_REQUERIMIENTO";
  bool aceptado = Abrir(d, "C", true, kDeclarante, [&](F_PERSONAS& f) {
    Escribir(f.txt[14], "B12345674");
    Escribir(f.txt[15], "GESTORIA ALDAI SL");
    Escribir(f.txt[16], "CL GRAN VIA 25");
    Escribir(f.txt[19], "48001");
    Escribir(f.txt[20], "BILBAO");
    Escribir(f.txt[21], "BIZKAIA");
    f.cmd[0]->Press();
    EXPECT_TRUE(f.Visible()) << "the window stays open";
    // The failed accept did not close the window, so it is cancelled here, and Abrir must return
    // false.
    f.cmd[1]->Press();
  });
  EXPECT_FALSE(aceptado);
  // The single box is the one the failing store shows itself: the dialog adds no second message of
  // its own.
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  // The failed connection is listed as well, because its name is noted before the failure is
  // simulated.
  EXPECT_EQ(d.guardadas, (std::vector<std::string>{"PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ",
                                                   "CONTESTACION_REQUERIMIENTO"}));
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0") << "the two persons stored first were undone";
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM REQUERIMIENTO"), "0");
  EXPECT_TRUE(d.booPrimeraVez) << "nothing was stored: the caller's data are shown next time";
}

TEST_F(Personas, EnterMovesToTheNextBox) {
  prueba::DocumentoPrueba d(TipoDocumento::Requerimiento);
  Abrir(d, "C", true, vacia, [&](F_PERSONAS& f) {
    // Qt delivers keyboard focus within the active window, so it is activated before a box is
    // focused and Enter is sent.
    t::Activate(f);
    ASSERT_TRUE(t::Focus(*f.txt[5]));
    t::Key(nullptr, Qt::Key_Return, Qt::NoModifier, "\r");
    // Lets a queued focus change take place before the focus is read; without it the old box could
    // still be reported.
    t::ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]->Caja());
    f.cmd[1]->Press();
  });
}

// ------------------------------------------------------------------------ free text

struct TextoLibre : testing::Test {
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;

  // The form belongs to the caller, since `strTexto` carries the text in and, after an accept, the
  // edited text out. One flag sets both kinds, so exactly one of them is true.
  F_ALEG_DOCU* Abrir(F_ALEG_DOCU& f, bool alegacion, const std::string& idioma, const std::string& texto,
                     const std::function<void(F_ALEG_DOCU&)>& accion) {
    f.booAlegacion = alegacion;
    f.booDocumentacion = !alegacion;
    f.strIdioma = idioma;
    f.strTexto = texto;
    dialogos.pushModal([&](Form& w) { accion(dynamic_cast<F_ALEG_DOCU&>(w)); });
    f.Show(vbModal);
    return &f;
  }
};

TEST_F(TextoLibre, CaptionsByLanguageAndTheTextBackWithItsLineBreaksAndApostrophes) {
  struct Caso {
    bool alegacion;
    std::string idioma, titulo, aceptar, cancelar;
  };
  // The last two rows hold the fallback: the language is compared exactly, so a lower-case "e" or
  // an empty value gives the Spanish captions just as "C" does.
  const std::vector<Caso> casos = {{true, "C", "Alegaciones", "&Aceptar", "&Cancelar"},
                                   {false, "C", "Documentación", "&Aceptar", "&Cancelar"},
                                   {true, "E", "Alegazioak", "&Onartu", "&Ezeztatu"},
                                   {false, "E", "Agiria", "&Onartu", "&Ezeztatu"},
                                   {true, "e", "Alegaciones", "&Aceptar", "&Cancelar"},
                                   {false, "", "Documentación", "&Aceptar", "&Cancelar"}};
  for (const Caso& c : casos) {
    // The cases share one body, so this adds title and language to a failure's output to tell
    // which row it came from.
    SCOPED_TRACE(c.titulo + "/" + c.idioma);
    F_ALEG_DOCU f;
    Abrir(f, c.alegacion, c.idioma, "Primera línea\r\nd'Artagnan", [&](F_ALEG_DOCU& w) {
      EXPECT_EQ(w.Caption(), c.titulo);
      EXPECT_EQ(w.cmd[0]->Caption(), c.aceptar);
      EXPECT_EQ(w.cmd[1]->Caption(), c.cancelar);
      EXPECT_EQ(w.txtMemo[0]->Text(), "Primera línea\r\nd'Artagnan");
      // Screenshots are taken for "C" and "E"; the fallback rows would repeat the Spanish
      // pictures.
      if (c.idioma == "C") t::Screenshot(w, c.alegacion ? "texto-alegaciones-es" : "texto-documentacion-es");
      if (c.idioma == "E") t::Screenshot(w, c.alegacion ? "texto-alegaciones-eu" : "texto-documentacion-eu");
      ASSERT_TRUE(t::Focus(*w.txtMemo[0]));
      auto* caja = dynamic_cast<QPlainTextEdit*>(QApplication::focusWidget());
      ASSERT_NE(caja, nullptr);
      // Typed text goes in at the cursor, so it is moved to the end first; otherwise the new line
      // could land before the original text.
      caja->moveCursor(QTextCursor::End);
      // In this box Enter must break the line and not press the accept button, unlike in the
      // one-line boxes of the other dialogs.
      t::Key(caja, Qt::Key_Return, Qt::NoModifier, "\r");
      t::Type(caja, "l'avis");
      w.cmd[0]->Press();
    });
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(f.strTexto, "Primera línea\r\nd'Artagnan\r\nl'avis") << "Enter stays in the text, as CR LF";
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

// Three separate forms: cancelled by its button, closed by its window, and filled up to the limit.
// The first two must report no accept.
TEST_F(TextoLibre, CancelAndTheCloseBoxKeepTheTextAndTheLimitHolds) {
  F_ALEG_DOCU f;
  Abrir(f, true, "C", "sin cambios", [&](F_ALEG_DOCU& w) {
    w.txtMemo[0]->setText("cambiado");
    w.cmd[1]->Press();
  });
  EXPECT_FALSE(f.booAceptar);
  EXPECT_EQ(f.strTexto, "sin cambios");
  F_ALEG_DOCU g;
  // Closes the Qt window itself, as the title bar's close box does, without going through the
  // Cancel button.
  Abrir(g, true, "C", "", [&](F_ALEG_DOCU& w) { w.Widget()->close(); });
  EXPECT_FALSE(g.booAceptar);
  F_ALEG_DOCU h;
  Abrir(h, false, "C", "", [&](F_ALEG_DOCU& w) {
    ASSERT_TRUE(t::Focus(*w.txtMemo[0]));
    auto* caja = dynamic_cast<QPlainTextEdit*>(QApplication::focusWidget());
    // The box is filled to one below the limit in a single step, leaving room for one character.
    // Of "bcd" just the b fits, so the text ends in b and its length is exactly `kMaximo`.
    caja->setPlainText(QString(F_ALEG_DOCU::kMaximo - 1, 'a'));
    caja->moveCursor(QTextCursor::End);
    t::Type(caja, "bcd");
    w.cmd[0]->Press();
  });
  EXPECT_TRUE(h.booAceptar);
  EXPECT_EQ(relva::sys::Len(h.strTexto), static_cast<std::size_t>(F_ALEG_DOCU::kMaximo));
  EXPECT_EQ(h.strTexto.back(), 'b') << "once the box holds 65000 characters, typing adds nothing";
}

// ------------------------------------------------------------------------ print options

struct Opciones : testing::Test {
  // With false the program's start-up is skipped, while the temporary folders and the PDF printer
  // are still set up. That is what this dialog works with: an options file and a list of printers.
  prueba::Entorno e{false};
  ScriptedDialogs dialogos;

  bool Abrir(F_IMPRESORA& f, const std::string& idioma, bool administracion,
             const std::function<void(F_IMPRESORA&)>& accion) {
    f.strIdioma = idioma;
    f.booAdministracion = administracion;
    dialogos.pushModal([&](Form& w) { accion(dynamic_cast<F_IMPRESORA&>(w)); });
    f.Show(vbModal);
    return f.booAceptarPulsado;
  }
  // The default "(falta)" tells a key that is missing from one stored with an empty value.
  std::string Ini(const std::string& clave) const {
    return relva::sys::GetProfileString(e.Ini(), "OPCIONES IMPRESION", clave, "(falta)");
  }
  // Today as the window writes it: day first in Spanish, year first in Basque.
  static std::string Hoy(bool anoPrimero) {
    return relva::sys::Format(relva::sys::Date::Now(), anoPrimero ? "yyyy/mm/dd" : "dd/mm/yyyy");
  }
  // Types into the focused box as a user would, since the date box adds its separators and the
  // place is normalised through keys and focus changes. The old content is selected first so that
  // the typing replaces it.
  void Escribir(relva::forms::TextBox& c, const std::string& texto) {
    ASSERT_TRUE(t::Focus(c));
    auto* caja = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(caja, nullptr);
    caja->selectAll();
    t::Type(caja, QString::fromStdString(texto));
  }
};

// No options have been written yet, so the window shows its defaults: no place, one copy of each,
// today's date and the current printer.
TEST_F(Opciones, FirstUseProposesTodayAndRefusesAnEmptyPlace) {
  ScriptedResponder cajas;
  F_IMPRESORA f;
  bool ok = Abrir(f, "C", true, [&](F_IMPRESORA& w) {
    EXPECT_EQ(w.Caption(), "Opciones de Impresión");
    EXPECT_EQ(w.Lbl[1]->Caption(), "Copias Interesado");
    EXPECT_TRUE(w.txt[2]->Visible());
    EXPECT_EQ(w.txt[0]->Text(), "");
    EXPECT_EQ(w.txt[1]->Text(), "1");
    EXPECT_EQ(w.txt[2]->Text(), "1");
    EXPECT_EQ(w.txt[3]->Text(), Hoy(false));
    EXPECT_EQ(w.cboImpresoras->Text(), relva::print::Printer().DeviceName());
    EXPECT_FALSE(w.Lbl[4]->Visible());
    // The place is the one compulsory value without a default, so accepting the window untouched
    // is refused on it.
    w.Cmd[0]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Falta dato obligatorio");
    EXPECT_EQ(cajas.calls()[0].title, "Opciones de Impresión");
    EXPECT_TRUE(w.Visible());
    w.Cmd[1]->Press();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Ini("Localidad"), "(falta)") << "cancelling writes nothing";
}

// Starts from stored values the window must correct, a count of 0 and an unknown printer, and
// follows them through the boxes, the returned parameters and the file written on accept.
TEST_F(Opciones, AcceptedOptionsAreNormalisedAndRememberedButNeverTheDate) {
  {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the dialog reads it.
    std::ofstream(e.Ini()) << "[OPCIONES IMPRESION]\r\nInteresado=0\r\nAdministracion=2\r\nImpresora=NO EXISTE\r\n";
  }
  ScriptedResponder cajas;
  F_IMPRESORA f;
  bool ok = Abrir(f, "C", true, [&](F_IMPRESORA& w) {
    EXPECT_EQ(w.txt[1]->Text(), "1") << "a stored 0 shows as 1";
    EXPECT_EQ(w.txt[2]->Text(), "2");
    EXPECT_EQ(w.cboImpresoras->Text(), relva::print::Printer().DeviceName()) << "a printer no longer there";
    // Typed with blanks around it and in lower case; it comes out trimmed and in upper case, as
    // BILBAO.
    Escribir(*w.txt[0], " bilbao ");
    // Just the digits are typed: the box puts the slashes after the second and the fourth, giving
    // 31/12/2005.
    Escribir(*w.txt[3], "31122005");
    EXPECT_EQ(w.txt[3]->Text(), "31/12/2005");
    ASSERT_TRUE(t::Focus(*w.txt[1]));
    EXPECT_EQ(w.txt[0]->Text(), "BILBAO") << "leaving a box shows it as taken";
    t::Screenshot(w, "opciones-impresion-es");
    w.Cmd[0]->Press();
  });
  ASSERT_TRUE(ok) << prueba::Cajas(cajas);
  EXPECT_EQ(f.strValorParametro("LOC"), "BILBAO");
  EXPECT_EQ(f.strValorParametro("FEC"), "31/12/2005");
  EXPECT_EQ(f.strValorParametro("INT"), "1");
  EXPECT_EQ(f.strValorParametro("ADM"), "2");
  EXPECT_EQ(Ini("Localidad"), "BILBAO");
  // Accepting writes back the corrected value, so the 0 read from the file is now a 1.
  EXPECT_EQ(Ini("Interesado"), "1");
  EXPECT_EQ(Ini("Administracion"), "2");
  EXPECT_EQ(Ini("Impresora"), relva::print::Printer().DeviceName());
  // The date is left out of the file, so the next opening proposes that day's date and not an old
  // one.
  EXPECT_EQ(Ini("Fecha"), "(falta)");
  EXPECT_TRUE(cajas.calls().empty());
  // A key that is none of the five.
  f.strValorParametro("OTRA", "x");
  EXPECT_EQ(f.strValorParametro("OTRA"), "");
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Intentaba insertar una Clave OTRA incorrecta");
  EXPECT_EQ(cajas.calls()[0].title, "Let Parametro");
  EXPECT_EQ(cajas.calls()[1].prompt, "No existe la clave: OTRA");
  EXPECT_EQ(cajas.calls()[1].title, "Get Parametros");
}

TEST_F(Opciones, TheBasqueDateIsYearFirstAndEveryDateComesBackInOneForm) {
  ScriptedResponder cajas;
  F_IMPRESORA f;
  bool ok = Abrir(f, "E", false, [&](F_IMPRESORA& w) {
    EXPECT_EQ(w.Caption(), "Inprimatzeko aukerak");
    EXPECT_EQ(w.Lbl[1]->Caption(), "Aldakien Kopurua");
    EXPECT_FALSE(w.txt[2]->Visible());
    EXPECT_EQ(w.txt[3]->Text(), Hoy(true));
    EXPECT_EQ(w.Cmd[1]->Caption(), "&Ezeztatu");
    Escribir(*w.txt[0], "Gasteiz");
    // The same digits as in the Spanish test, but here the separators go after the fourth and the
    // sixth: 3112/20/05. Month 20 does not exist, yet the box accepts the typing and the refusal
    // comes on accept.
    Escribir(*w.txt[3], "31122005");
    EXPECT_EQ(w.txt[3]->Text(), "3112/20/05");
    w.Cmd[0]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Data oker dago");
    // The focus must be back on the date, because the Backspace below is sent to whatever holds
    // it.
    EXPECT_EQ(QApplication::focusWidget(), w.txt[3]->Widget());
    // Backspace empties the whole date; then the date is missing.
    t::Key(nullptr, Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(w.txt[3]->Text(), "");
    Escribir(*w.txt[3], "20051231");
    EXPECT_EQ(w.txt[3]->Text(), "2005/12/31");
    t::Key(nullptr, Qt::Key_Delete);
    EXPECT_EQ(w.txt[3]->Text(), "") << "Delete empties it too";
    // Typed otherwise (a paste with other separators): taken in the window's one form.
    w.txt[3]->setText("2005-1-9");
    t::Screenshot(w, "opciones-impresion-eu");
    w.Cmd[0]->Press();
  });
  ASSERT_TRUE(ok) << prueba::Cajas(cajas);
  EXPECT_EQ(f.strValorParametro("FEC"), "2005/01/09");
  EXPECT_EQ(f.strValorParametro("LOC"), "GASTEIZ");
}

// With the administration's copies hidden their stored count prints nothing here: no copy for
// the interested party is refused, never reported as a print of nothing.
TEST_F(Opciones, NoCopyForTheInterestedPartyIsRefusedWhenTheAdministrationsAreHidden) {
  {
    std::ofstream(e.Ini()) << "[OPCIONES IMPRESION]\r\nLocalidad=BILBAO\r\nAdministracion=3\r\n";
  }
  ScriptedResponder cajas;
  F_IMPRESORA f;
  bool ok = Abrir(f, "C", false, [&](F_IMPRESORA& w) {
    // The box still has the focus when Enter is sent, so the correction made on leaving it has not
    // run and accept must check the 0 itself.
    Escribir(*w.txt[1], "0");
    // Enter presses Aceptar without leaving the box.
    t::Key(nullptr, Qt::Key_Return, Qt::NoModifier, "\r");
    t::ProcessEvents();
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, "El número de copias no puede ser 0");
    EXPECT_TRUE(w.Visible());
    // The same window is corrected and accepted with 2; the refusal did not close it.
    Escribir(*w.txt[1], "2");
    t::Key(nullptr, Qt::Key_Return, Qt::NoModifier, "\r");
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(f.strValorParametro("INT"), "2");
  // Shown, both counts at 0 are refused too; negative counts as well.
  F_IMPRESORA g;
  // A second responder is created while the first is still alive, and the boxes from here on are
  // collected by the newer one, so its count starts at zero.
  ScriptedResponder otra;
  Abrir(g, "C", true, [&](F_IMPRESORA& w) {
    w.txt[1]->setText("0");
    w.txt[2]->setText("0");
    w.Cmd[0]->Press();
    // The counts add up to 0 here, as -1 and 1, and the message is the same as for two zeros.
    w.txt[1]->setText("-1");
    w.txt[2]->setText("1");
    w.Cmd[0]->Press();
    w.Cmd[1]->Press();
  });
  ASSERT_EQ(otra.calls().size(), 2u) << prueba::Cajas(otra);
  EXPECT_EQ(otra.calls()[1].prompt, "El número de copias no puede ser 0");
  EXPECT_FALSE(g.booAceptarPulsado);
}

// The procedure creates and shows the window itself, so the actions are queued directly and not
// through Abrir.
TEST_F(Opciones, TheDocumentsAskThroughTheSharedProcedure) {
  {
    std::ofstream(e.Ini()) << "[OPCIONES IMPRESION]\r\nLocalidad=DONOSTIA\r\nInteresado=2\r\n";
  }
  dialogos.pushModal([&](Form& w) { dynamic_cast<F_IMPRESORA&>(w).Cmd[0]->Press(); });
  // The outputs start with values that cannot be the right answer, so the checks prove that an
  // accept fills them.
  std::string lugar = "x", fecha = "x", impresora = "x";
  std::int16_t copias = 0;
  EXPECT_TRUE(booRecuperarDatosImpresion("C", lugar, fecha, impresora, copias));
  EXPECT_EQ(lugar, "DONOSTIA");
  EXPECT_EQ(fecha, Hoy(false));
  EXPECT_EQ(impresora, relva::print::Printer().DeviceName());
  EXPECT_EQ(copias, 2);
  dialogos.pushModal([&](Form& w) { dynamic_cast<F_IMPRESORA&>(w).Cmd[1]->Press(); });
  // On cancel the procedure returns false and leaves the caller's variables as they were; this
  // marker would be lost otherwise.
  lugar = "sin tocar";
  EXPECT_FALSE(booRecuperarDatosImpresion("C", lugar, fecha, impresora, copias));
  EXPECT_EQ(lugar, "sin tocar");
}

TEST_F(Opciones, WithoutAPrinterOnlyCancelIsOffered) {
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // Turning off the PDF printer does not remove printers installed on the machine; with one of
  // those the case cannot be built. The variable belongs to the whole process, so it is set back
  // before the skip as well as at the end.
  if (!relva::print::Printers().empty()) {
    ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    GTEST_SKIP() << "a printer is installed here";
  }
  F_IMPRESORA f;
  Abrir(f, "C", true, [&](F_IMPRESORA& w) {
    // Without a printer accept is disabled, so the window can end just one way, and the result
    // must be false.
    EXPECT_FALSE(w.Cmd[0]->Enabled());
    EXPECT_EQ(w.cboImpresoras->ListCount(), 0);
  });
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  EXPECT_FALSE(f.booAceptarPulsado);
}

}  // namespace
