// The wizard's window (step 0's choices and checks, the remembered settings, closing).
#include <gtest/gtest.h>

#include "banco.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

using namespace prueba;
namespace rf = relva::forms;

TEST(Asistente, LosAjustesGuardados) {
  const struct {
    const char* juego;    // stored "Juego Caracteres"; null: none
    const char* formato;  // stored "Formato Importacion"; null: none
    const char* elegido;
  } casos[] = {
      {nullptr, nullptr, "ANSI"}, {"1", "0", "ASCII"}, {"2", "7", "ANSI"}, {"x", "-1", "ANSI"}, {" 1 ", "", "ASCII"}};
  // Only a stored 1, with or without blanks around it, selects ASCII. An index past the list,
  // text, or no value at all falls back to ANSI.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.juego ? c.juego : "(none)");
    rf::ScriptedResponder cajas;
    // A new bench per case means a new INI file, so the choice stored at the end of one case
    // cannot reach the next.
    Banco b;
    if (c.juego) relva::sys::WriteProfileString(b.ini, "Importacion", "Juego Caracteres", c.juego);
    if (c.formato) relva::sys::WriteProfileString(b.ini, "Importacion", "Formato Importacion", c.formato);
    relva::sys::WriteProfileString(b.ini, "Importacion", "Fichero", "/datos/entrada.txt");
    auto w = b.Asistente();
    EXPECT_EQ(w->cboJuego->Text(), c.elegido);
    // A missing or wrong format index selects the first (the only) format.
    EXPECT_EQ(w->cboFormato->ListIndex(), 0);
    EXPECT_EQ(w->txt[0]->Text(), "/datos/entrada.txt");
    // Loading wrote nothing back; a choice of the user does.
    EXPECT_EQ(relva::sys::GetProfileString(b.ini, "Importacion", "Juego Caracteres", "(none)"),
              c.juego ? relva::sys::Trim(c.juego) : "(none)");
    // Index 1 is ASCII, and the INI must receive the index, not the text shown.
    w->cboJuego->setListIndex(1);
    EXPECT_EQ(relva::sys::GetProfileString(b.ini, "Importacion", "Juego Caracteres"), "1");
    EXPECT_TRUE(cajas.calls().empty());
  }
}

// Each press of cmd[1] trips a different check, in the order file missing, file not found, format
// not chosen, wrong character set. The messages are compared together at the end, so the count of
// four also proves that no press raised a second box.
TEST(Asistente, LasComprobacionesDelPrimerPaso) {
  rf::ScriptedResponder cajas;
  Banco b;
  auto w = b.Asistente();
  auto msg = [&](const char* c) { return b.gestor->strMensaje(c); };
  // Blanks alone count as no file name.
  w->txt[0]->setText("   ");
  w->cmd[1]->Press();
  w->txt[0]->setText((b.raiz / "no_existe.txt").string());
  w->cmd[1]->Press();
  // Neither the blank name nor the path that does not exist may have been remembered.
  EXPECT_EQ(b.gestor->strParametroIni("Fichero"), "");
  // A file that exists is remembered even though the format check then fails.
  const std::string fichero = b.Escribir("datos.txt", Fichero({Declarante("11111111H", "UNO")}));
  w->cboFormato->setListIndex(-1);
  w->txt[0]->setText(fichero);
  w->cmd[1]->Press();
  EXPECT_EQ(b.gestor->strParametroIni("Fichero"), fichero);
  // A UTF-8 file is refused on step 0, with its reason.
  w->cboFormato->setListIndex(0);
  // The Ñ of this source text is two bytes in UTF-8 and Escribir writes bytes unchanged, so the
  // file really is UTF-8 while the window stands at its default, ANSI.
  w->txt[0]->setText(b.Escribir("utf8.txt", Fichero({Declarante("11111111H", "MUÑOZ")})));
  w->cmd[1]->Press();
  ASSERT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(cajas.calls()[0].prompt, msg("M_ERROR_FALTA_FICHERO"));
  EXPECT_EQ(cajas.calls()[1].prompt, msg("M_ERROR_FICHERO_NO_ENCONTRADO"));
  EXPECT_EQ(cajas.calls()[2].prompt, msg("M_SELECCIONAR_FORMATO"));
  EXPECT_EQ(cajas.calls()[3].prompt, msg("M_ERROR_JUEGO_CARACTERES") + "\r\n" + msg("M_JUEGO_UTF8"));
  for (const auto& c : cajas.calls()) EXPECT_EQ(c.title, w->Caption());
  // None of the four presses may have left step 0 or loaded data.
  EXPECT_EQ(w->intPaso, 0);
  EXPECT_TRUE(w->colDatosImp.Empty());
}

TEST(Asistente, ElDialogoDeFicheros) {
  rf::ScriptedResponder cajas;
  Banco b;
  auto w = b.Asistente("/a mano/datos.txt");
  rf::ScriptedDialogs dialogos;
  // The scripted answers are used in order: the first press of cmdBuscar is cancelled, the second
  // picks a file.
  dialogos.pushFile(std::nullopt);
  dialogos.pushFile("/elegido/180.txt");
  w->cmdBuscar->Press();
  // Cancelling keeps what was typed, and stores nothing.
  EXPECT_EQ(w->txt[0]->Text(), "/a mano/datos.txt");
  EXPECT_EQ(b.gestor->strParametroIni("Fichero"), "");
  w->cmdBuscar->Press();
  EXPECT_EQ(w->txt[0]->Text(), "/elegido/180.txt");
  EXPECT_EQ(b.gestor->strParametroIni("Fichero"), "/elegido/180.txt");
  ASSERT_EQ(dialogos.files().size(), 2u);
  EXPECT_EQ(dialogos.files()[0].filter,
            b.gestor->strMensaje("M_TODOS") + "|*.*|" + b.gestor->strMensaje("M_TEXTO") + "|*.txt");
  // The dialog opens in the folder of the path already typed, with the file name cut off and the
  // final slash kept.
  EXPECT_EQ(dialogos.files()[0].initDir, "/a mano/");
  EXPECT_EQ(dialogos.files()[0].filterIndex, 1);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Asistente, CerrarPreguntaSoloAMitadDeLaImportacion) {
  // No and Yes are meant for the second and third presses of cmd[2]. The press made while busy
  // must not use up an answer, or the window would close one press too early.
  rf::ScriptedResponder cajas({rf::vbNo, rf::vbYes});
  Banco b;
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero({Declarante("11111111H", "UNO")})));
  // While a step's work runs the window refuses, silently.
  w->booOcupado = true;
  w->cmd[2]->Press();
  EXPECT_TRUE(w->booActivo.get());
  w->booOcupado = false;
  w->cmd[1]->Press();
  // The question belongs to an import under way, so the rest of the test makes sense only from
  // step 1.
  ASSERT_EQ(w->intPaso, 1);
  w->cmd[2]->Press();
  EXPECT_TRUE(w->booActivo.get());
  w->cmd[2]->Press();
  EXPECT_FALSE(w->booActivo.get());
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, b.gestor->strMensaje("M_CONFIRMAR"));
  EXPECT_EQ(cajas.calls()[0].buttons, rf::vbYesNo | rf::vbQuestion);
  // At step 0 it closes at once.
  auto otro = b.Asistente();
  otro->cmd[2]->Press();
  EXPECT_FALSE(otro->booActivo.get());
  // Still two boxes: the second window closed without asking.
  EXPECT_EQ(cajas.calls().size(), 2u);
}

TEST(Asistente, ElPasoDosSinRegistrosExistentesYLaNota) {
  rf::ScriptedResponder cajas;
  Banco b;
  // Set before the window is created, because the label is checked as soon as it opens.
  b.gestor->strNotaPaso2 = "Nota: se importan los datos del ejercicio 2005.";
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero({Declarante("11111111H", "UNO")})));
  EXPECT_TRUE(w->lblNotaPaso2->Visible());
  EXPECT_EQ(w->lblNotaPaso2->Caption(), b.gestor->strNotaPaso2);
  w->cmd[1]->Press();
  w->cmd[1]->Press();
  ASSERT_EQ(w->intPaso, 2);
  // Nothing existed: no question, Next goes on.
  EXPECT_FALSE(w->opt[0]->Enabled());
  EXPECT_FALSE(w->lblFrase[0]->Enabled());
  w->cmd[1]->Press();
  EXPECT_EQ(w->intPaso, 3);
  EXPECT_TRUE(cajas.calls().empty());

  // A second bench without a note: the label must be hidden, not just empty.
  Banco sin;
  auto v = sin.Asistente();
  EXPECT_FALSE(v->lblNotaPaso2->Visible());
}
