// The declarant and recipient lists in a started program: the main window opens the declarant
// list, whose commands open the entry windows (while the list's own commands wait), take and
// release the declarant's lock, delete, change the NIF, and open the recipient list, which does
// the same for the recipients and leads back to the declarants.
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "../shell/entorno.h"
#include "../teclas/teclas.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva_lista/frm_lista_buscar.h"
#include "relva_lista/frm_lista_ordenar.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/mod_nif.h"
#include "relva_shell/relva_main.h"
#include "window_support.h"

// SetUp calls this on an emptied component table before Main starts the program, and TearDown
// empties the table again, so each test registers the record windows once and leaves nothing
// behind for the next.
void relva_registrar_records(relva::Componentes& c);

using namespace relva;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

namespace {

// Joins the recorded boxes as [title|prompt] in the order they were shown; no box gives an empty
// string. Tests stream it into their assertions, so that an unexpected box shows its text in the
// failure.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// Returns the first loaded form of type V in the program's form list, or null when there is none.
// The pointer is borrowed: once the window closes it must not be used, so tests look the window up
// again. With two windows of one type open it gives just the first.
template <class V>
V* Abierta() {
  for (forms::Form* f : forms::Forms())
    if (auto* v = dynamic_cast<V*>(f); v && v->Loaded()) return v;
  return nullptr;
}

// Runs on the next window events: inside the wait of the list that opens an entry window. The
// window is cancelled afterwards if the action left it open, so that no wait outlives a test.
template <class V>
void EnLaVentana(std::function<void(V&)> accion) {
  // The zero timer fires at the next turn of the event loop, so this must be called before the
  // command is pressed: Press stays in the list's wait, and the callback runs from inside it. The
  // action is copied into the lambda because the parameter is gone by then; whatever the action
  // itself captured by reference has to outlive the wait.
  QTimer::singleShot(0, [accion] {
    V* v = Abierta<V>();
    // A failed ASSERT here returns from the callback alone, not from the test, which goes on after
    // its Press. Tests therefore note what the callback saw in a variable and check it afterwards.
    ASSERT_NE(v, nullptr);
    accion(*v);
    // An ASSERT that fails inside the action leaves just the action, so this line is still reached
    // and the window gets closed.
    if (v->Loaded()) v->cmd[1]->Press();
  });
}

// Focuses the box, empties it and then sends the text as keystrokes, so the control's own key
// handling runs as it does for a user. What a box does when it is left happens when the focus
// moves on, which is why tests focus another control after the last box.
void Escribir(ctlTextBox& t, const std::string& texto) {
  relva::test::Focus(t);
  t.setText("");
  relva::test::Type(t.Caja(), QString::fromStdString(texto));
}

// Fixture that runs the whole program on its own folder for one test. The order in SetUp matters:
// component table, installed folder, person rows, then Main. Tests add their declarants and
// recipients afterwards, before they open the list that has to show them.
class Listas : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is shared by the whole process and some tests replace entries in it, so it is
    // reset before the record windows are registered.
    ComponentesPrograma() = Componentes();
    relva_registrar_records(ComponentesPrograma());
    e_.YaInstalado();
    // The names live in PERSONAS, keyed by NIF. Tests insert declarants and recipients with little
    // more than a NIF, and the names the windows show for them come from these rows.
    prueba::Sql(e_.P("RelvaW05.MDB"),
                {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL'), "
                 "('12345678Z', 'ARANA ETXEBERRIA JON'), ('87654321X', 'ZUBIA GORRI ANE'), "
                 "('22222222J', 'MENDI GORRI LUR')",
                 "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', 'B12345674')"});
    // In scope only while the program starts; a test that expects a modal dialog creates its own
    // script.
    ScriptedDialogs d;
    // Main returns once the program is up instead of staying in an event loop, so the tests turn
    // the loop themselves with ProcessEvents.
    ASSERT_TRUE(Main());
  }
  // googletest calls this even when SetUp stopped at a failed ASSERT, so the main window may be
  // missing or already unloaded.
  void TearDown() override {
    if (VentanaPrincipal() && VentanaPrincipal()->Loaded()) {
      // The lists and entry windows go first, the main window that hosts them last.
      for (forms::Form* f : forms::Forms())
        if (f != VentanaPrincipal()) f->Unload();
      VentanaPrincipal()->Unload();
    }
    ComponentesPrograma() = Componentes();
  }
  // Must run before the list is opened, or be followed by a reload. The list is sorted by name, so
  // which declarant starts out selected depends on the PERSONAS row of the NIF, not on the order
  // of these calls.
  void Declarante(const std::string& nif) {
    prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('" + nif + "', 2005)"});
  }
  // Opens the list through the main window's menu as a user would, and turns the event loop before
  // looking for it. The reference belongs to the program and ends when the list closes, for
  // instance when its recipient command is pressed.
  F_DECLARANTE_LISTA& ListaDeclarantes() {
    VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
    relva::test::ProcessEvents();
    F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>();
    EXPECT_NE(l, nullptr);
    return *l;
  }
  // Reads the lock table from the database file rather than from the program's memory, so it shows
  // what another workstation would find. One lock reads as "DECLARANTE|12345678Z"; no lock gives
  // an empty string. The text does not tell whose lock it is.
  std::string Bloqueos() { return prueba::Filas(e_.P("RelvaN05.MDB"), "SELECT OBJETO, VALOR FROM BLOQUEOS"); }
  // Takes the column key, such as C010_NIF, not the label on screen. No selected row and a field
  // the row lacks both give "<ninguno>", so a comparison fails with a readable text instead of
  // using a null pointer.
  std::string Seleccionado(ctrlLista& l, const char* campo) {
    const auto& s = l.colElementoSeleccionado();
    const db::Value* v = s ? s->Item(campo) : nullptr;
    return v ? v->text() : "<ninguno>";
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for as
  // long as the program runs in it.
  prueba::Entorno e_;
};

TEST_F(Listas, AnEmptyListOffersNewAndExitOnly) {
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  EXPECT_EQ(l.lblTitulo->Caption(), "Lista de Declarantes");
  EXPECT_EQ(l.cmd[3]->Caption(), "&Resumen retenciones\ne ingresos a cuenta");
  // Commands 0 and 4, new and exit, are the two that need no selected declarant; the remaining six
  // stay disabled. The streamed index names the button that fails.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(l.cmd[i]->Enabled(), i == 0 || i == 4) << i;
  l.cmd_Click(1);  // a double click on no row does nothing
  EXPECT_EQ(Abierta<F_DECLARANTE>(), nullptr);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// One declarant is stored beforehand, so the save must bring the list to 1 + 1 = 2 rows and the
// selection has a real choice between them.
TEST_F(Listas, ANewDeclarantIsEnteredWhileTheListWaitsAndIsSelectedAfterwards) {
  Declarante("87654321X");
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  // Starts false and is set inside the entry window, so the test also fails if that window never
  // opened.
  bool esperaba = false;
  EnLaVentana<F_DECLARANTE>([&](F_DECLARANTE& v) {
    // The list's commands wait with it: no second window on the same list.
    esperaba = !l.cmd[0]->Enabled() && !l.cmd[1]->Enabled() && !l.grdDeclarantes->Enabled() && l.VentanaAbierta() == &v;
    EXPECT_TRUE(v.MDIChild());
    Escribir(*v.txt[0], "11111111H");
    Escribir(*v.txt[1], "ALDAI GORRI UNAI");
    Escribir(*v.txt[2], "CL");
    Escribir(*v.txt[3], "MAYOR");
    Escribir(*v.txt[9], "ALAVA");
    Escribir(*v.txt[10], "VITORIA-GASTEIZ");
    Escribir(*v.txt[11], "01001");
    // Takes the focus off the last box typed in, so that whatever runs on leaving a box has run
    // before the accept.
    relva::test::Focus(*v.txt[13]);
    v.opt[1]->setValue(true);
    v.cmd[0]->Press();
  });
  // Returns when the entry window has closed, so the checks below see the list after the save and
  // after its commands came back.
  l.cmd[0]->Press();
  EXPECT_TRUE(esperaba);
  EXPECT_TRUE(l.cmd[0]->Enabled());
  EXPECT_EQ(l.grdDeclarantes->lngNumRegistros(), 2);
  EXPECT_EQ(Seleccionado(*l.grdDeclarantes, "C010_NIF"), "11111111H");
  EXPECT_EQ(Bloqueos(), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// Three situations on one list: the program's own lock, held while the entry window is open; a
// lock of another workstation, which stops the commands; and an unreadable lock database, which
// has to be reported as such and not as a lock.
TEST_F(Listas, ACommandOnADeclarantHoldsItsLockAndAnotherUsersLockStopsIt) {
  Declarante("12345678Z");
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  std::string durante;
  EnLaVentana<F_DECLARANTE>([&](F_DECLARANTE& v) {
    // Read from within the wait, because the lock exists just while the command is at work; after
    // Press it is already released.
    durante = Bloqueos();
    EXPECT_FALSE(v.txt[0]->Enabled());
  });
  // The action leaves the window open, so EnLaVentana cancels it. A cancelled command has to give
  // the lock back just as an accepted one does.
  l.cmd[1]->Press();  // Modificar, then Cancelar
  EXPECT_EQ(durante, "DECLARANTE|12345678Z");
  EXPECT_EQ(Bloqueos(), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // Another workstation works on the declarant.
  clsGestorRed otro(e_.programa.string());
  // A second clsGestorRed on the same folder plays the other workstation. The steps depend on each
  // other: initialise with the users folder, name the lock database, connect with shared access,
  // then take the lock.
  ASSERT_TRUE(otro.booInicializar(e_.P("_Usuarios")));
  otro.strBD_RED(e_.P("RelvaN05.MDB"));
  ASSERT_TRUE(otro.booConectarAccesoCompartido());
  ASSERT_TRUE(otro.booBloquear("DECLARANTE", "12345678Z"));
  // The five commands that work on the selected declarant; 0 and 4 need none and are left out.
  // Each must show one box and open nothing, and the clear lets the next round count from zero
  // again.
  for (int i : {1, 2, 3, 5, 6}) {
    l.cmd[i]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u) << i << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, "El declarante está bloqueado por otro Usuario");
    EXPECT_EQ(cajas.calls()[0].title, "Lista de Declarantes");
    cajas.clear();
  }
  EXPECT_EQ(Abierta<F_DECLARANTE>(), nullptr);
  // A refused command must not tidy away a lock it did not take: the row found here is the other
  // workstation's.
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z") << "no lock is released";

  // The lock database damaged meanwhile: the one box says so, and no other user is blamed.
  {
    // Opening with in and out does not truncate the file, so the first 4096 bytes are overwritten
    // and anything beyond them stays. The stream closes at the end of the block, which puts the
    // bytes on disk before the next command reads them.
    std::fstream bd(e_.P("RelvaN05.MDB"), std::ios::in | std::ios::out | std::ios::binary);
    bd << std::string(4096, 'x');
  }
  l.cmd[1]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  // rfind with position 0 succeeds only when the prompt begins with this text, so it may go on
  // with further detail.
  EXPECT_EQ(cajas.calls()[0].prompt.rfind("La base de datos de bloqueos '" + e_.P("RelvaN05.MDB") + "' no es una base de "
                                              "datos o está dañada.",
                                          0),
            0u)
      << cajas.calls()[0].prompt;
  EXPECT_EQ(Abierta<F_DECLARANTE>(), nullptr);
}

// The question depends on the declarant: message 2 when there are recipients, message 1 when there
// are none. Starting from two declarants, No keeps 2, Yes leaves 1 and takes the recipient row
// with it, and the one left over then gets the other question.
TEST_F(Listas, DeletingADeclarantAsksByItsRecipientsAndTakesThemWithIt) {
  Declarante("12345678Z");
  Declarante("22222222J");
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) "
                                     "VALUES ('12345678Z', '87654321X', 0, 2)"});
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  // The recipient belongs to this declarant, so the test makes sense only if this row is the
  // selected one.
  ASSERT_EQ(Seleccionado(*l.grdDeclarantes, "C010_NIF"), "12345678Z");  // by name: ARANA first
  {
    // The answer is given in advance because the box comes up inside Press. The block keeps the
    // recorded boxes of this step apart from those of the next.
    ScriptedResponder cajas({forms::vbNo});
    l.cmd[2]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    // The expected text is read from the program's message table, so the test checks which message
    // is shown and goes on working when its wording changes.
    EXPECT_EQ(cajas.calls()[0].prompt, prueba::Filas(e_.P("RelvaR05.MDB"),
                                                     "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 2"));
    EXPECT_EQ(cajas.calls()[0].title, "Borrar declarante");
    EXPECT_EQ(cajas.calls()[0].buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(l.grdDeclarantes->lngNumRegistros(), 2);
  }
  {
    ScriptedResponder cajas({forms::vbYes});
    l.cmd[2]->Press();
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(l.grdDeclarantes->lngNumRegistros(), 1);
    EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT COUNT(*) FROM PERCEPTOR"), "0");
  }
  // The remaining declarant has no recipients, so the plain question is expected. It is answered
  // No, and the lock taken for the command has to be gone afterwards as well.
  ScriptedResponder cajas({forms::vbNo});
  l.cmd[2]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt,
            prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 1"));
  EXPECT_EQ(Bloqueos(), "");
}

TEST_F(Listas, TheReturnSummaryIsAcceptedOnceAndTheListReloads) {
  Declarante("12345678Z");
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  EnLaVentana<F_DECLARACION>([&](F_DECLARACION& v) {
    Escribir(*v.txt[5], "250");
    relva::test::Focus(*v.txt[6]);
    v.cmd[0]->Press();
  });
  l.cmd[3]->Press();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // One amount is typed, so the total equals it: 250 is stored both as IMP_RESUMEN_03 and as
  // IMP_RESUMEN_TOTAL.
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT IMP_RESUMEN_03, IMP_RESUMEN_TOTAL, RETEN_115, ACCESO FROM DECLARANTE"),
            "250|250|S|S");
  EXPECT_EQ(Seleccionado(*l.grdDeclarantes, "C010_NIF"), "12345678Z");
}

TEST_F(Listas, TheNifChangeRefusesTheNifOfOneOfTheDeclarantsRecipients) {
  Declarante("12345678Z");
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) "
                                     "VALUES ('12345678Z', '87654321X', 0, 2)"});
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  ScriptedResponder cajas;
  ScriptedDialogs d;
  // Queued before the command is pressed, because the NIF dialog is modal and Press returns only
  // after the script has dealt with it. The new NIF is the one stored above for this declarant's
  // recipient, which is what has to be refused.
  d.pushModal([&](forms::Form& f) {
    auto& nif = *f.FindAs<forms::TextBox>("txt", 0);
    nif.setText("87654321X");
    f.FindAs<forms::CommandButton>("Cmd", 0)->Press();
  });
  l.cmd[5]->Press();
  ASSERT_EQ(d.modals().size(), 1u);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'CLS' AND CODIGO = 7"));
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF FROM DECLARANTE"), "12345678Z");
  // The NIF change works with exclusive access. A refused change has to go back to shared access
  // too, or the other workstations would stay shut out.
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo()) << "shared access again";
  EXPECT_EQ(Bloqueos(), "");
}

// Follows one declarant's lock through the whole visit: taken when the recipient list opens, kept
// while recipients are entered, refused a NIF change and deleted, and released on the way back to
// the declarants.
TEST_F(Listas, TheRecipientsOfADeclarantAreListedEnteredAndLeftBackToTheDeclarants) {
  Declarante("12345678Z");
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  l.cmd[6]->Press();
  relva::test::ProcessEvents();  // the main window lets the closed declarant list go
  EXPECT_EQ(Abierta<F_DECLARANTE_LISTA>(), nullptr) << "the declarant list closes";
  F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lblDat->Caption(), "Declarante: 12345678Z - ARANA ETXEBERRIA JON");
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z") << "the declarant stays locked";
  // As in the empty declarant list, just new and exit are offered while there is no recipient to
  // work on.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p->cmd[i]->Enabled(), i == 0 || i == 4) << i;
  // The grid has one modality column for each language, 6 for Spanish and 7 for Basque; a width of
  // 0 hides the one not in use.
  EXPECT_EQ(p->grdPerceptores->ColWidth(7), 0) << "the Basque modality is hidden in Spanish";

  EnLaVentana<F_PERCEPTOR>([&](F_PERCEPTOR& v) {
    // booAlta tells a new recipient from the modification of a stored one; the same window serves
    // both.
    EXPECT_TRUE(v.booAlta);
    EXPECT_FALSE(p->cmd[0]->Enabled());
    Escribir(*v.txt[0], "22222222J");
    relva::test::Focus(*v.txt[6]);  // the known person's data: answered No below
    Escribir(*v.txt[1], "MENDI GORRI LUR");
    Escribir(*v.txt[3], "BIZKAIA");
    Escribir(*v.txt[6], "1000");
    Escribir(*v.txt[7], "15");
    Escribir(*v.txt[9], "2005");
    relva::test::Focus(*v.txt[6]);
    v.ChkMod[0]->setValue(forms::vbChecked);
    v.cmd[0]->Press();
  });
  // Pushed before Press, although the callback above stands earlier in the text: the question
  // comes up inside Press, when the NIF box of a known person is left.
  cajas.push(forms::vbNo);
  p->cmd[0]->Press();
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  cajas.clear();
  EXPECT_EQ(p->grdPerceptores->lngNumRegistros(), 1);
  // The number is not typed in the window but given by the save; the first recipient of this
  // declarant is expected to get 2.
  EXPECT_EQ(Seleccionado(*p->grdPerceptores, "C110_NUM_PERCEPCION"), "2");
  EXPECT_EQ(Seleccionado(*p->grdPerceptores, "C020_NIF_PERCEPTOR"), "22222222J");

  // A represented person's NIF cannot be changed.
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                                     "NOMBRE_REPRESENTADO) VALUES ('12345678Z', '87654321X', 1, 3, 'AAA BERRIO GORKA')"});
  // The row was written straight into the database, so the list does not know of it until it
  // reloads. Its name sorts first, which makes it the selected row that the check below asks for.
  p->grdPerceptores->CargarDatos();
  ASSERT_EQ(Seleccionado(*p->grdPerceptores, "C010_COD_REPRESENTADO"), "1");
  p->cmd[3]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt,
            prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 63"));
  cajas.clear();
  // Deleting it, answered No then Yes.
  cajas.push(forms::vbNo);
  // There are two rows, the recipient entered above and the represented one inserted by SQL. No
  // keeps both; the Yes that follows leaves one.
  p->cmd[2]->Press();
  EXPECT_EQ(p->grdPerceptores->lngNumRegistros(), 2);
  cajas.push(forms::vbYes);
  p->cmd[2]->Press();
  EXPECT_EQ(p->grdPerceptores->lngNumRegistros(), 1);
  cajas.clear();

  // Back to the declarants, on this declarant, with the lock released.
  p->cmd[4]->Press();
  relva::test::ProcessEvents();
  F_DECLARANTE_LISTA* otra = Abierta<F_DECLARANTE_LISTA>();
  ASSERT_NE(otra, nullptr);
  relva::test::Activate(*otra);
  EXPECT_EQ(Seleccionado(*otra->grdDeclarantes, "C010_NIF"), "12345678Z");
  EXPECT_EQ(Bloqueos(), "");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace

namespace {

TEST_F(Listas, InBasqueTheListsShowTheirBasqueTextsAndModality) {
  Declarante("12345678Z");
  // The language is changed before the list is opened, so its title, its record count text and its
  // hidden column have to follow the new one.
  VentanaPrincipal()->Menu("mnuIdEus")->Choose();
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  relva::test::Activate(l);
  EXPECT_EQ(l.lblTitulo->Caption(), "Aitortzaileen zerrenda");
  EXPECT_EQ(l.grdDeclarantes->strNumRegistros(),
            prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_EUS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 61"));
  l.cmd[6]->Press();
  relva::test::ProcessEvents();
  F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lblDat->Caption(), "Aitortzailea: 12345678Z - ARANA ETXEBERRIA JON");
  EXPECT_EQ(p->grdPerceptores->ColWidth(6), 0) << "the Spanish modality is hidden in Basque";
  // Checked along with column 6, so that a list hiding both modality columns would not pass.
  EXPECT_NE(p->grdPerceptores->ColWidth(7), 0);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace

TEST_F(Listas, CancellingAnEntryWindowByKeyBringsTheListBackWhole) {
  Declarante("12345678Z");
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  // A precondition: the later check that the list comes back maximised proves something only if it
  // was maximised before.
  ASSERT_EQ(l.WindowState(), forms::vbMaximized);
  QMenuBar* barra = VentanaPrincipal()->MenuBar();
  // Puts the captions of the menu bar into one string, so two states can be compared at once. It
  // reads the bar anew on each call, since the bar's content changes with the active window.
  const auto menus = [&] {
    QStringList v;
    for (QAction* a : barra->actions()) v << a->text();
    return v.join("|").toStdString();
  };
  const std::string menusLista = menus();
  // The strokes below name no target widget, so the active window and the focus have to be right
  // before the first key is sent.
  relva::test::Activate(*VentanaPrincipal());
  l.grdDeclarantes->SetFocus();
  // Modificar by its access key; in the entry window, once it is open, Cancelar by its own.
  bool abierta = false;
  // A repeating timer looks for the entry window every 10 ms, because here a keystroke opens it
  // and a single zero timer could fire before it exists.
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    F_DECLARANTE* v = Abierta<F_DECLARANTE>();
    // The flag stops a second pass: the stroke sent below may turn the event loop again while this
    // callback is still running.
    if (!v || abierta) return;
    abierta = true;
    espera.stop();
    relva::test::Stroke(nullptr, Qt::Key_C, Qt::AltModifier);
    if (v->Loaded()) v->cmd[1]->Press();  // never left waiting
  });
  espera.start(10);
  relva::test::Stroke(nullptr, Qt::Key_M, Qt::AltModifier);
  ASSERT_TRUE(abierta);
  EXPECT_EQ(Abierta<F_DECLARANTE>(), nullptr);
  // The list is back as it was: maximised, its commands working, its menu in the bar.
  EXPECT_EQ(l.WindowState(), forms::vbMaximized);
  // The form's parent widget is its MDI sub window, the one compared with the area's active window
  // further down. Its minimised state is checked separately from the form's own WindowState.
  EXPECT_FALSE(l.Widget()->parentWidget()->isMinimized());
  EXPECT_TRUE(l.cmd[1]->Enabled());
  EXPECT_EQ(menus(), menusLista);
  EXPECT_EQ(VentanaPrincipal()->Area()->activeSubWindow(), l.Widget()->parentWidget());
  // Salir by its key leads back to the main window with its own menus.
  relva::test::Stroke(nullptr, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(Abierta<F_DECLARANTE_LISTA>(), nullptr);
  // With the list closed the main window's own menus have to be in the bar again, and "Declarante"
  // is among their captions.
  EXPECT_NE(menus().find("Declarante"), std::string::npos) << menus();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

namespace {

// What the search and sort dialogs of a list offer; the search is run for `texto` in the column
// labelled `columna` when both are given, and the selected record's `campo` is noted.
struct Ofrecido {
  // The labels in the order the dialogs offer them: busqueda from the search combo, orden from the
  // sort list.
  std::vector<std::string> busqueda, orden;
  // Stays empty when no search was asked for, and is "<ninguno>" when one ran but left no row
  // selected or the field is missing.
  std::string encontrado;
};
// Drives both dialogs in turn. The search dialog is worked from timers that run while its button's
// Press waits; the sort dialog is modal and is worked by a script. Both are closed before it
// returns.
Ofrecido Dialogos(ctrlLista& lista, const std::string& columna = {}, const std::string& texto = {},
                  const std::string& campo = {}) {
  Ofrecido o;
  // Captures by reference, which relies on the Press further down not returning until the search
  // dialog has been closed.
  QTimer::singleShot(0, [&] {
    frmListaBuscar* d = lista.DialogoBusqueda();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < d->cboBuscar[0]->ListCount(); ++i) o.busqueda.push_back(d->cboBuscar[0]->List(i));
    // With no column given the labels are noted and the dialog is closed at once.
    if (columna.empty()) return d->cmdBuscar[2]->Press();
    d->txtBuscar->setText(texto);
    // Picking the entry fails when the combo does not offer that label, so a missing column is
    // reported by its name.
    ASSERT_TRUE(d->cboBuscar[0]->setText(columna)) << columna;
    d->cmdBuscar[0]->Press();
    // A second turn of the event loop lets the search move the selection before it is read. The
    // dialog pointer is captured by value because it is a local of the outer callback, which has
    // returned by then.
    QTimer::singleShot(0, [&, d] {
      const auto& s = lista.colElementoSeleccionado();
      const db::Value* v = s ? s->Item(campo) : nullptr;
      o.encontrado = v ? v->text() : "<ninguno>";
      d->cmdBuscar[2]->Press();
    });
  });
  lista.cmdBuscar()->Press();
  ScriptedDialogs guion;
  // The cast to a reference throws std::bad_cast if some other dialog appears, instead of reading
  // the wrong window's controls.
  guion.pushModal([&](forms::Form& w) {
    auto& d = dynamic_cast<frmListaOrdenar&>(w);
    // ListItems counts from 1, unlike the search combo above, whose entries count from 0.
    for (int i = 1; i <= d.lvCampos->ListItems.Count(); ++i) o.orden.push_back(d.lvCampos->ListItems.Item(i)->Text());
    d.cmdOrdenar[1]->Press();
  });
  lista.cmdOrden()->Press();
  return o;
}

// True when no label is repeated or empty. It sorts its own copy, which puts equal labels side by
// side: "b", "a", "b" becomes "a", "b", "b" and is refused. An empty list passes, so callers also
// check sizes or counts.
bool SinRepetir(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end() && std::find(v.begin(), v.end(), "") == v.end();
}

}  // namespace

TEST_F(Listas, TheSearchAndSortDialogsOfBothListsOfferEachShownColumnOnceInEitherLanguage) {
  Declarante("12345678Z");
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                                     "MODALIDAD) VALUES ('12345678Z', '87654321X', 0, 1, 2), "
                                     "('12345678Z', '22222222J', 0, 2, 1)"});
  // Both languages run in one program session, so the second pass also shows that nothing of the
  // first language remains in the dialogs.
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    const bool eus = std::string(idioma) == "E";
    VentanaPrincipal()->Menu(eus ? "mnuIdEus" : "mnuIdCas")->Choose();
    ScriptedResponder cajas;
    F_DECLARANTE_LISTA& l = ListaDeclarantes();
    relva::test::Activate(l);
    Ofrecido d = Dialogos(*l.grdDeclarantes);
    EXPECT_TRUE(SinRepetir(d.busqueda)) << ::testing::PrintToString(d.busqueda);
    EXPECT_TRUE(SinRepetir(d.orden)) << ::testing::PrintToString(d.orden);
    // Also rules out an empty offer, which SinRepetir would accept.
    EXPECT_EQ(d.busqueda.size(), 6u);
    l.cmd[6]->Press();
    relva::test::ProcessEvents();
    F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
    ASSERT_NE(p, nullptr);
    relva::test::Activate(*p);
    // The modality in the window's language, once, and a search in it finds in that column.
    const std::string modalidad = eus ? "Modalitatea" : "Modalidad";
    // The two recipients have the modalities 2 and 1. The word searched for is the one for
    // modality 1 in the language of the window, so both passes have to end on the same recipient.
    Ofrecido r = Dialogos(*p->grdPerceptores, modalidad, eus ? "diruzkoa" : "dineraria", "C020_NIF_PERCEPTOR");
    EXPECT_TRUE(SinRepetir(r.busqueda)) << ::testing::PrintToString(r.busqueda);
    EXPECT_TRUE(SinRepetir(r.orden)) << ::testing::PrintToString(r.orden);
    EXPECT_EQ(std::count(r.busqueda.begin(), r.busqueda.end(), modalidad), 1);
    EXPECT_EQ(std::count(r.orden.begin(), r.orden.end(), modalidad), 1);
    // The column hidden in this language must not be offered under its other label.
    EXPECT_EQ(std::count(r.busqueda.begin(), r.busqueda.end(), eus ? "Modalidad" : "Modalitatea"), 0);
    EXPECT_EQ(r.encontrado, "22222222J");
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    p->cmd[4]->Press();
    relva::test::ProcessEvents();
    // Leaving the recipient list brings the declarant list back. It is unloaded here so that the
    // next pass starts with the main window alone and cannot pick up a list built in the earlier
    // language.
    for (forms::Form* f : forms::Forms())
      if (f != VentanaPrincipal()) f->Unload();
    relva::test::ProcessEvents();
  }
}


// Collects the owners of each key under a text that names window, language, scope and key, and
// then requires one owner for each. It reads the definitions table, so windows that are never
// opened here are covered too.
TEST_F(Listas, AccessKeysAreUniqueWithinEachWindowInEachLanguage) {
  // Every shipped caption row that takes an access key. A window's buttons, options, check boxes,
  // frames and menu-bar menus share its keys; a menu's entries share theirs.
  relva::db::Database definiciones;
  ASSERT_TRUE(definiciones.open(e_.P("RelvaR05.MDB"), false, true));
  relva::db::Recordset filas;
  ASSERT_TRUE(definiciones.openRecordset(
      "SELECT PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL FROM DEFINICIONES_PAN", filas));
  ASSERT_FALSE(filas.rows().empty());
  // The menus' places, from the windows that carry them.
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  // The definitions read here do not say where a menu hangs, so the open windows are asked. A menu
  // row for any other screen fails the check below until its window is added to this map.
  std::map<std::string, forms::Form*> conMenus{{"MDI", VentanaPrincipal()}, {"F_DECLARANTE_LISTA", &l}};
  std::map<std::string, std::vector<std::string>> claves;  // window, language, scope and key -> owners
  std::size_t vistas = 0;
  for (const auto& fila : filas.rows()) {
    std::vector<std::string> c;
    // A null field becomes an empty string, so the positions keep matching the SELECT: 0 screen, 1
    // control, 2 index, 3 and 4 the two captions, 5 control type.
    for (const auto& v : fila) c.push_back(v.isNull() ? std::string() : v.text());
    const std::string pantalla = c[0], control = c[1], tipo = c[5];
    if (tipo == "FORM" || tipo == "LABEL") continue;  // no access keys of their own
    std::string ambito = "ventana";
    if (tipo == "MENU") {
      ASSERT_TRUE(conMenus.count(pantalla)) << "menus of a window this test does not build: " << pantalla;
      const int indice = std::stoi(c[2]);
      auto* m = conMenus[pantalla]->FindAs<forms::Menu>(control, indice);
      ASSERT_NE(m, nullptr) << pantalla << " " << control << "(" << indice << ")";
      // An entry competes with the others under the same parent, whose name and index form the
      // scope. A visible top-level menu keeps the scope "ventana" and so competes with the
      // window's buttons; a hidden one is a popup with a scope of its own.
      if (m->ParentMenu()) ambito = "menu " + m->ParentMenu()->Name() + std::to_string(m->ParentMenu()->Index());
      else if (!m->Visible()) ambito = "menu " + control;  // a popup of its own
    }
    for (int idioma : {3, 4}) {
      const std::string tecla = teclas::TeclaDeAcceso(c[idioma]);
      if (tecla.empty()) continue;
      ++vistas;
      // For a button of the main window whose Spanish caption has the key A, the text is "MDI
      // castellano, ventana: A". A second control with the same text joins the same vector and
      // makes its size 2.
      claves[pantalla + (idioma == 3 ? " castellano, " : " euskera, ") + ambito + ": " + tecla].push_back(
          control + "(" + c[2] + ") " + c[idioma]);
    }
  }
  // Without a minimum the uniqueness check would pass on nothing if no key were recognised in the
  // captions.
  EXPECT_GT(vistas, 40u);
  for (const auto& [donde, quienes] : claves)
    EXPECT_EQ(quienes.size(), 1u) << donde << ": " << ::testing::PrintToString(quienes);
}

TEST_F(Listas, ARecipientNifChangeKeepsTheDeclarantLockedWhateverComesOfIt) {
  Declarante("12345678Z");
  // The same NIF is stored twice, once for the person (code 0, number 1) and once with a
  // represented person (code 1, number 2), so one list offers both a row that may change its NIF
  // and one that may not.
  prueba::Sql(e_.P("RelvaW05.MDB"),
              {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO) "
               "VALUES ('12345678Z', '87654321X', 0, 1, NULL), ('12345678Z', '87654321X', 1, 2, 'AAA BERRIO GORKA')"});
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  l.cmd[6]->Press();
  relva::test::ProcessEvents();
  F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Bloqueos(), "DECLARANTE|12345678Z");
  // Selects a row by value: the grid fills an empty selection with its fields, the four fields set
  // here identify the row, and Posicionar moves to it. The closing check matters because both rows
  // share the NIF and differ in code and number.
  auto elegir = [&](const char* codigo, const char* numero) {
    ElementoLista s;
    p->grdPerceptores->InicializarColeccionSeleccion(s);
    ctrlLista::ModificarCampoElementoSel(s, "C020_NIF_PERCEPTOR", "87654321X");
    ctrlLista::ModificarCampoElementoSel(s, "C010_COD_REPRESENTADO", codigo);
    ctrlLista::ModificarCampoElementoSel(s, "C110_NUM_PERCEPCION", numero);
    ctrlLista::ModificarCampoElementoSel(s, "C030_NIF_DECLARANTE", "12345678Z");
    p->grdPerceptores->Posicionar(s);
    ASSERT_EQ(Seleccionado(*p->grdPerceptores, "C110_NUM_PERCEPCION"), numero);
  };
  const std::string representado =
      prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 63");
  const std::string ocupado =
      prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 6");
  // Held by pointer so that the other workstation can leave with reset and come back later in the
  // test.
  auto otro = std::make_unique<clsGestorRed>(e_.programa.string());
  ASSERT_TRUE(otro->booInicializar(e_.P("_Usuarios")));
  otro->strBD_RED(e_.P("RelvaN05.MDB"));
  ASSERT_TRUE(otro->booConectarAccesoCompartido());

  // A represented person's NIF: refused before exclusive access is asked for (another
  // workstation is connected, and its refusal is not what the user hears).
  elegir("1", "2");
  p->cmd[3]->Press();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, representado);
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z");
  cajas.clear();

  // Alone, the NIF dialog closed without a change: shared access again, the declarant locked.
  otro.reset();
  elegir("0", "1");
  ScriptedDialogs d;
  // Button 1 leaves the NIF dialog without a change.
  d.pushModal([](forms::Form& f) { f.FindAs<forms::CommandButton>("Cmd", 1)->Press(); });
  p->cmd[3]->Press();
  // One F_NIF in the record shows that exclusive access was granted and the dialog was reached; a
  // refusal would have stopped before it.
  EXPECT_EQ(d.modals(), std::vector<std::string>{"F_NIF"});
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // Exclusive access refused: asking gave up no lock, so the other workstation cannot take the
  // declarant while the refusal is on screen, and the list stays open on it.
  otro = std::make_unique<clsGestorRed>(e_.programa.string());
  ASSERT_TRUE(otro->booInicializar(e_.P("_Usuarios")));
  otro->strBD_RED(e_.P("RelvaN05.MDB"));
  ASSERT_TRUE(otro->booConectarAccesoCompartido());
  forms::MsgBoxResponder anterior;
  // Starts true, so the check below passes only if the box appeared and the attempt made during it
  // was refused.
  bool tomado = true;
  // Wraps the scripted responder. The earlier one is stored when this call returns, before any box
  // can come up, and the wrapper passes each box on to it, so cajas still records them.
  anterior = forms::SetMsgBoxResponder([&](const forms::MsgBoxCall& c) {
    // The attempt is made while the refusal is on screen, the moment at which a lock given up for
    // the exclusive request would be free to take.
    if (c.prompt == ocupado) tomado = otro->booBloquear("DECLARANTE", "12345678Z");
    return anterior(c);
  });
  p->cmd[3]->Press();
  // The wrapper refers to locals of this test, so the scripted responder is put back as soon as
  // the command is done.
  forms::SetMsgBoxResponder(anterior);
  relva::test::ProcessEvents();
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, ocupado);
  EXPECT_FALSE(tomado);
  EXPECT_EQ(Abierta<F_PERCEPTOR_LISTA>(), p);
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z");
  // After its failed attempt the other workstation names the holder of the lock, which has to be
  // this program's user.
  EXPECT_EQ(otro->strUsuarioenLinea(), Globales().objGestorRed->strUsuario());
}

// Another copy of the program (a process of its own on the same write database) corrects the
// name and the province of a person who is a recipient of two declarants, while this copy has
// that person's recipient window of the other declarant open from its list. This copy's accept,
// which changed nothing of the person, keeps the correction: both declarants' lists show it.
TEST_F(Listas, AnotherCopysCorrectionOfASharedPersonOutlivesThisCopysAcceptAndBothListsShowIt) {
  Declarante("12345678Z");
  Declarante("87654321X");
  prueba::Sql(e_.P("RelvaW05.MDB"),
              {"UPDATE PERSONAS SET PRO_COD = 48, PRO_DES = 'BIZKAIA' WHERE NIF = '22222222J'",
               "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
               "PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', '22222222J', 0, 2, 1, 1000, 15, 150, 2005), "
               "('87654321X', '22222222J', 0, 3, 1, 500, 15, 75, 2005)"});
  ScriptedResponder cajas;
  // The recipient list of one declarant, from the declarant list.
  auto perceptores = [&](const char* nif) -> F_PERCEPTOR_LISTA* {
    // The first call finds no list and opens one from the menu; the second finds the list that
    // came back when the recipient list was left.
    F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>();
    if (!l) l = &ListaDeclarantes();
    relva::test::Activate(*l);
    ElementoLista s;
    l->grdDeclarantes->InicializarColeccionSeleccion(s);
    ctrlLista::ModificarCampoElementoSel(s, "C010_NIF", nif);
    l->grdDeclarantes->Posicionar(s);
    EXPECT_EQ(Seleccionado(*l->grdDeclarantes, "C010_NIF"), nif);
    l->cmd[6]->Press();
    relva::test::ProcessEvents();
    return Abierta<F_PERCEPTOR_LISTA>();
  };
  F_PERCEPTOR_LISTA* p = perceptores("12345678Z");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Seleccionado(*p->grdPerceptores, "C050_NOMBRE"), "MENDI GORRI LUR");
  // Stays -1 unless the other process was started, waited for and ended normally. 127 means that
  // its program could not be run.
  int salida = -1;
  EnLaVentana<F_PERCEPTOR>([&](F_PERCEPTOR& v) {
    EXPECT_FALSE(v.booAlta);
    EXPECT_EQ(v.txt[1]->Text(), "MENDI GORRI LUR");
    EXPECT_EQ(v.txt[3]->Text(), "BIZKAIA");
    // The other copy's save, through its own window, while this window is open.
    const std::string programa = std::string(RELVA_TEST_BIN_DIR) + "/corregir_perceptor";
    const std::string carpeta = e_.programa.string();
    // The strings are built before the fork, so the child does nothing but replace itself. If that
    // fails it ends with _exit, which skips the exit handlers and destructors that belong to this
    // process.
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      ::execl(programa.c_str(), programa.c_str(), carpeta.c_str(), "87654321X", "22222222J", "0", "3",
              "MENDI GORRI LUR ANDER", "OLDANEA", nullptr);
      ::_exit(127);
    }
    int estado = 0;
    // Waiting here makes sure the other copy has finished its save before this window is accepted,
    // so the accept really comes second.
    if (hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado)) salida = WEXITSTATUS(estado);
    ASSERT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NOMBRE, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'"),
              "MENDI GORRI LUR ANDER|OLDANEA");
    // This copy accepts its window as it is.
    v.cmd[0]->Press();
    EXPECT_TRUE(v.booAceptar);
  });
  p->cmd[1]->Press();
  EXPECT_EQ(salida, 0) << "the other copy's save";
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The province code moves with the name, from 48 to 20, so the check covers the whole correction
  // and not just the texts that were typed.
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NOMBRE, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'"),
            "MENDI GORRI LUR ANDER|20|OLDANEA");
  EXPECT_EQ(Seleccionado(*p->grdPerceptores, "C050_NOMBRE"), "MENDI GORRI LUR ANDER");
  EXPECT_EQ(Seleccionado(*p->grdPerceptores, "C060_PROVINCIA"), "OLDANEA");
  // The other declarant's list as well.
  p->cmd[4]->Press();
  relva::test::ProcessEvents();
  F_PERCEPTOR_LISTA* otra = perceptores("87654321X");
  ASSERT_NE(otra, nullptr);
  EXPECT_EQ(Seleccionado(*otra->grdPerceptores, "C050_NOMBRE"), "MENDI GORRI LUR ANDER");
  EXPECT_EQ(Seleccionado(*otra->grdPerceptores, "C060_PROVINCIA"), "OLDANEA");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// The same person is a declarant, the presenter and a recipient of another declarant. Another
// copy of the program corrects the person through that recipient's window while this copy has the
// person's declarant window open from its list, and again while this copy has the presenter's
// window open. Each of this copy's accepts, which changed nothing of the person, keeps the
// correction, and the declarant list shows it.
TEST_F(Listas, AnotherCopysCorrectionOfAPersonOutlivesThisCopysAcceptOfItsDeclarantAndPresenterWindows) {
  Declarante("22222222J");
  Declarante("87654321X");
  // Gives one NIF three roles: declarant, presenter in place of the one from SetUp, and recipient
  // number 3 of the other declarant. All of them read the same PERSONAS row, which is how a
  // correction through one window reaches the others.
  prueba::Sql(e_.P("RelvaW05.MDB"),
              {"UPDATE PERSONAS SET SIGLAS = 'CL', VIA = 'MAYOR', NUMERO = 12, PRO_COD = 48, PRO_DES = 'BIZKAIA', "
               "MUN_DES = 'BILBAO', COD_POS = '48001' WHERE NIF = '22222222J'",
               "UPDATE DECLARANTE SET TIPO_CONTACTO = 'R' WHERE NIF = '22222222J'",
               "UPDATE PRESENTADOR SET NIF_PRES = '22222222J', TIPO_CONTACTO = 'O', "
               "NOM_PERSONA = 'GOROSTIZA LASA MIREN', TEL_PERSONA = 944000111",
               "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
               "PORCRET, RETINGR, EJERDEV) VALUES ('87654321X', '22222222J', 0, 3, 1, 500, 15, 75, 2005)"});
  // The other copy's save, through its own recipient window, while a window of this copy is open.
  auto corregir = [&](const char* nombre, const char* provincia) {
    // Returns the exit code of the other process: 0 for a good save, 127 if it could not be run,
    // and -1 if it was not started or did not end normally.
    const std::string programa = std::string(RELVA_TEST_BIN_DIR) + "/corregir_perceptor";
    const std::string carpeta = e_.programa.string();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      ::execl(programa.c_str(), programa.c_str(), carpeta.c_str(), "87654321X", "22222222J", "0", "3", nombre,
              provincia, nullptr);
      ::_exit(127);
    }
    int estado = 0, salida = -1;
    if (hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado)) salida = WEXITSTATUS(estado);
    return salida;
  };
  // VIA is read along with the corrected fields although no correction touches it: it has to stay
  // MAYOR through both rounds.
  auto persona = [&] {
    return prueba::Filas(e_.P("RelvaW05.MDB"),
                         "SELECT NOMBRE, VIA, PRO_COD, PRO_DES FROM PERSONAS WHERE NIF = '22222222J'");
  };
  ScriptedResponder cajas;
  F_DECLARANTE_LISTA& l = ListaDeclarantes();
  ElementoLista s;
  l.grdDeclarantes->InicializarColeccionSeleccion(s);
  ctrlLista::ModificarCampoElementoSel(s, "C010_NIF", "22222222J");
  l.grdDeclarantes->Posicionar(s);
  ASSERT_EQ(Seleccionado(*l.grdDeclarantes, "C020_NOMBRE"), "MENDI GORRI LUR");
  int salida = -1;
  EnLaVentana<F_DECLARANTE>([&](F_DECLARANTE& v) {
    EXPECT_FALSE(v.txt[0]->Enabled());
    EXPECT_EQ(v.txt[1]->Text(), "MENDI GORRI LUR");
    EXPECT_EQ(v.txt[9]->Text(), "BIZKAIA");
    // This window has already shown the old name and province, so its boxes are out of date when
    // it is accepted. Accepting must not write those old values over the correction.
    salida = corregir("MENDI GORRI LUR ANDER", "OLDANEA");
    ASSERT_EQ(persona(), "MENDI GORRI LUR ANDER|MAYOR|20|OLDANEA");
    // This copy accepts its window as it is.
    v.cmd[0]->Press();
    EXPECT_TRUE(v.booAceptar);
  });
  l.cmd[1]->Press();  // Modificar
  EXPECT_EQ(salida, 0) << "the other copy's save";
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(persona(), "MENDI GORRI LUR ANDER|MAYOR|20|OLDANEA");
  EXPECT_EQ(Seleccionado(*l.grdDeclarantes, "C010_NIF"), "22222222J");
  EXPECT_EQ(Seleccionado(*l.grdDeclarantes, "C020_NOMBRE"), "MENDI GORRI LUR ANDER");

  // The presenter's window, from the main window's menu.
  salida = -1;
  // Set inside the script, since the modal window is finished with by the time the menu command
  // returns.
  bool guardado = false;
  ScriptedDialogs d;
  d.pushModal([&](forms::Form& f) {
    auto& v = dynamic_cast<F_PRESENTADOR&>(f);
    EXPECT_EQ(v.txt[1]->Text(), "MENDI GORRI LUR ANDER");
    // The window has just shown the result of the first correction, so this second one makes its
    // boxes out of date again. The province code goes from 48 to 20 in the first round and to 1 in
    // this one.
    salida = corregir("MENDI GORRI IRATI", "ALAVA");
    v.cmd[0]->Press();
    guardado = v.DatosGrabados.has_value();
  });
  VentanaPrincipal()->Menu("MnuPresentador")->Choose();
  EXPECT_EQ(d.modals(), std::vector<std::string>{"F_PRESENTADOR"});
  EXPECT_EQ(salida, 0) << "the other copy's save";
  EXPECT_TRUE(guardado);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(persona(), "MENDI GORRI IRATI|MAYOR|1|ALAVA");
  // The presenter's own data is written by the same accept and has to come through unchanged.
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR"),
            "22222222J|GOROSTIZA LASA MIREN");
}

TEST_F(Listas, AListWhoseScreenNamesAMissingControlDoesNotOpen) {
  {
    relva::db::Database d;
    ASSERT_TRUE(d.open(e_.P("RelvaR05.MDB"), false, false));
    ASSERT_TRUE(d.execute("INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) "
                          "VALUES ('F_DECLARANTE_LISTA', 'cmdFantasma', 0, 'Fantasma', 'Mamua', 'BOTON')"));
  }
  // The program read its screen definitions when it started, so they are loaded again for the
  // inserted row to count.
  ASSERT_TRUE(Globales().objGestorPantallas->booCargarGestorPantallas(*Globales().objBDLectura));
  ScriptedResponder cajas;
  VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
  relva::test::ProcessEvents();
  EXPECT_EQ(Abierta<F_DECLARANTE_LISTA>(), nullptr);
  // A window that fails while it is being set up must not stay behind half built among the main
  // window's children.
  EXPECT_TRUE(VentanaPrincipal()->Children().empty());
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_NE(cajas.calls()[0].prompt.find("cmdFantasma"), std::string::npos);
  EXPECT_TRUE(VentanaPrincipal()->Unload()) << "no list is left open";
}

namespace {

// Stand-ins for the tools of the main window's commands that need every other workstation out:
// each notes that it ran.
std::vector<std::string>* corridas = nullptr;
// Writes to the vector that corridas points at, so a test has to set the pointer before a command
// can reach this class. Saving and restoring both report success with the cancel flag set, so they
// leave their note without copying anything.
struct CopiaAnotada : IGestorCopiaSeguridad {
  bool booAgregarTablaConversor(const std::string&, bool) override { return true; }
  bool booAgregarFichero(std::string&, std::string&) override { return true; }
  bool booSalvar(std::string&, bool& cancelado) override {
    corridas->push_back("copia");
    cancelado = true;
    return true;
  }
  bool booRestaurar(bool& cancelado, bool) override {
    corridas->push_back("restauracion");
    cancelado = true;
    return true;
  }
  bool booBDLegible(const std::string&, std::string&) override { return true; }
};
// Notes the run at its first step and then refuses to initialise, so the import command has
// nothing to go on with.
struct ImportacionAnotada : IImportacion {
  bool booInicializar(const std::string&) override {
    corridas->push_back("importacion");
    return false;
  }
  bool booAgregarListaSQL(const std::string&, const std::string&, const std::string&) override { return true; }
  bool booAgregarFormato(const std::string&, const std::string&, const std::string&, bool,
                         const std::string&) override {
    return true;
  }
  void MostrarVentana() override {}
};
// Works like the import tool: loading the configuration leaves the note and fails, so no selection
// screen follows.
struct PresentacionAnotada : IPresentacion {
  bool booCargarConfiguracion(const std::string&) override {
    corridas->push_back("presentacion");
    return false;
  }
  bool booMostrarPantallaSeleccion() override { return false; }
  void Cerrar() override {}
};

// The lock of the declarant in use is tested from outside, by another workstation that tries to
// take it after each menu command. The second half repeats this for an entry window with a second
// list opened beside it.
TEST_F(Listas, WhileAListOrAnEntryWindowWorksOnADeclarantNoCommandOfTheMainWindowGivesItsLockUp) {
  Declarante("12345678Z");
  Declarante("87654321X");
  std::vector<std::string> anotadas;
  corridas = &anotadas;
  ComponentesPrograma().copiaSeguridad = [] { return std::make_unique<CopiaAnotada>(); };
  ComponentesPrograma().importacion = [] { return std::make_unique<ImportacionAnotada>(); };
  ComponentesPrograma().presentacion = [] { return std::make_unique<PresentacionAnotada>(); };
  // Called after the tools are replaced, so that the menus take account of them.
  VentanaPrincipal()->ActualizarMenus();
  const std::string abierta =
      prueba::Filas(e_.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 66");
  // A missing message would read as an empty text and make the comparisons below prove little.
  ASSERT_FALSE(abierta.empty());
  // Another workstation on the same folder.
  std::unique_ptr<clsGestorRed> otro;
  // Each call replaces the other workstation with a newly connected one. It holds no lock of its
  // own until a test asks for one.
  auto conectar = [&] {
    otro = std::make_unique<clsGestorRed>(e_.programa.string());
    ASSERT_TRUE(otro->booInicializar(e_.P("_Usuarios")));
    otro->strBD_RED(e_.P("RelvaN05.MDB"));
    ASSERT_TRUE(otro->booConectarAccesoCompartido());
  };
  ScriptedResponder cajas;
  ListaDeclarantes().cmd[6]->Press();
  relva::test::ProcessEvents();
  F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Bloqueos(), "DECLARANTE|12345678Z");

  // Each command with the other workstation running (exclusive access would be refused) and
  // alone (it would be granted; the other one starts after the command).
  struct Orden {
    const char* menu;
    int indice;
    // True for the commands that need the other workstations out and must be refused with the
    // message read above; false for opening a declarant list, which has to work.
    bool exclusivo;
  };
  // Five commands, each with and without company, make ten rounds, and after each of them the same
  // lock and the same list must still be there.
  for (const Orden& o : {Orden{"mnuImpresion", 0, true}, Orden{"MnuHacerCopia", 0, true},
                         Orden{"MnuRecuperarCopia", 0, true}, Orden{"MnuImportarDatos", 0, true},
                         Orden{"MnuDec", 1, false}})
    for (bool acompanado : {true, false}) {
      SCOPED_TRACE(std::string(o.menu) + (acompanado ? ", another workstation running" : ", alone"));
      if (acompanado) conectar();
      cajas.clear();
      VentanaPrincipal()->Menu(o.menu, o.indice)->Choose();
      relva::test::ProcessEvents();
      if (o.exclusivo) {
        ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
        EXPECT_EQ(cajas.calls()[0].prompt, abierta);
        EXPECT_EQ(cajas.calls()[0].title, VentanaPrincipal()->Caption());
      } else {
        // A declarant list opens beside the recipient list.
        EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
        // Leaving this second list must not release the lock that the recipient list still holds,
        // which the checks below confirm.
        F_DECLARANTE_LISTA* d = Abierta<F_DECLARANTE_LISTA>();
        ASSERT_NE(d, nullptr);
        d->cmd[4]->Press();
        relva::test::ProcessEvents();
      }
      // The streamed part is evaluated only on failure, so front is not called on an empty vector.
      EXPECT_TRUE(anotadas.empty()) << anotadas.front();
      // The other workstation joins after the command in the lone rounds, because the checks that
      // follow need it to try for the lock.
      if (!acompanado) conectar();
      // The attempt has to come before the next check: it is the refusal that makes the other
      // workstation learn who holds the lock.
      EXPECT_FALSE(otro->booBloquear("DECLARANTE", "12345678Z"));
      EXPECT_EQ(otro->strUsuarioenLinea(), Globales().objGestorRed->strUsuario());
      EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z");
      EXPECT_EQ(Abierta<F_PERCEPTOR_LISTA>(), p) << "the list is still open";
      EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
      // Takes the other workstation out, so the next round can start alone when it has to.
      otro.reset();
    }

  // Left through Salir, the list gives the declarant up, and the command runs.
  p->cmd[4]->Press();
  relva::test::ProcessEvents();
  EXPECT_EQ(Bloqueos(), "");
  cajas.clear();
  VentanaPrincipal()->Menu("MnuHacerCopia")->Choose();
  // The same command that was refused above now runs once, which shows that the refusals came from
  // the open list and not from the menu.
  EXPECT_EQ(anotadas, std::vector<std::string>{"copia"});
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  anotadas.clear();

  // A declarant's entry window keeps its lock the same way, and so does a declarant list opened
  // meanwhile, whose own commands release this workstation's other locks.
  auto elegir = [](F_DECLARANTE_LISTA& d, const std::string& nif) {
    ElementoLista s;
    d.grdDeclarantes->InicializarColeccionSeleccion(s);
    ctrlLista::ModificarCampoElementoSel(s, "C010_NIF", nif);
    d.grdDeclarantes->Posicionar(s);
  };
  F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>();
  ASSERT_NE(l, nullptr);
  elegir(*l, "87654321X");
  ASSERT_EQ(Seleccionado(*l->grdDeclarantes, "C010_NIF"), "87654321X");
  bool dentro = false;
  // Runs while the entry window holds the second declarant: a restore is asked for and refused,
  // another declarant list is opened, and a deletion there is started and declined.
  EnLaVentana<F_DECLARANTE>([&](F_DECLARANTE&) {
    dentro = true;
    conectar();
    VentanaPrincipal()->Menu("MnuRecuperarCopia")->Choose();
    VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
    relva::test::ProcessEvents();
    // Walks the forms itself because Abierta could return the first list, the one whose entry
    // window is open; the new list is the one that is not l.
    for (forms::Form* f : forms::Forms())
      if (auto* otra = dynamic_cast<F_DECLARANTE_LISTA*>(f); otra && otra != l && otra->Loaded()) {
        elegir(*otra, "12345678Z");
        otra->cmd[2]->Press();  // Borrar, answered No: its lock is released afterwards
        otra->cmd[4]->Press();
      }
    relva::test::ProcessEvents();
    // The two results belong together: the entry window's declarant is still held, while the one
    // locked for the declined deletion is free again.
    EXPECT_FALSE(otro->booBloquear("DECLARANTE", "87654321X"));
    EXPECT_TRUE(otro->booBloquear("DECLARANTE", "12345678Z"));
    // Gives up the lock just taken, so that the lock table can be empty at the end.
    otro.reset();
  });
  // The answers are in the order the boxes come up: OK for the refused restore, then No for the
  // deletion in the second list.
  cajas.push(forms::vbOK);
  cajas.push(forms::vbNo);
  l->cmd[1]->Press();  // Modificar, cancelled when the above is done
  EXPECT_TRUE(dentro);
  EXPECT_TRUE(anotadas.empty());
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, abierta);
  EXPECT_EQ(Bloqueos(), "") << "the entry window closed, its declarant is free";
  // The pointer refers to a local vector of this test, so it is cleared before that vector goes.
  corridas = nullptr;
}

}  // namespace
