#include "dovanic/f_aleg_docu.h"

#include "dovanic/principal.h"

namespace dovanic {

namespace forms = relva::forms;

F_ALEG_DOCU::F_ALEG_DOCU() : Form("F_ALEG_DOCU") {
  setCaption("Alegaciones/Documentacion_");
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setStartUpPosition(forms::vbStartUpOwner);
  txtMemo[0] = Add<forms::TextBox>("txtMemo", 0, nullptr, true);
  // 100 characters of Courier New 9 a line, the width of the printed letter, and the scroll bar.
  txtMemo[0]->Move(120, 120, 11220, 5400);
  txtMemo[0]->setScrollBars(2);
  txtMemo[0]->setMaxLength(kMaximo);
  // A fixed-pitch font shows the lines as the printed letter cuts them.
  forms::FontSpec fuente = txtMemo[0]->Font();
  fuente.name = "Courier New";
  fuente.size = 9;
  txtMemo[0]->setFont(fuente);
  const char* botones[] = {"Aceptar_", "Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<forms::CommandButton>("cmd", i);
    cmd[i]->Move(8700 + i * 1380, 5640, 1260, 400);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  Move(0, 0, 11580, 6540);
}

void F_ALEG_DOCU::Form_Load() {
  const std::string titulo = "Form load";
  // The language letter is compared exactly: only "E" is Basque.
  const bool eus = strIdioma == "E";
  Atrapar(titulo, [&] {
    setCaption(booAlegacion ? (eus ? "Alegazioak" : "Alegaciones") : (eus ? "Agiria" : "Documentación"));
  });
  Atrapar(titulo, [&] { cmd[0]->setCaption(eus ? "&Onartu" : "&Aceptar"); });
  Atrapar(titulo, [&] { cmd[1]->setCaption(eus ? "&Ezeztatu" : "&Cancelar"); });
  Atrapar(titulo, [&] { txtMemo[0]->setText(strTexto); });
}

void F_ALEG_DOCU::cmd_Click(int p_intIndex) {
  Ignorar([&] {
    if (p_intIndex == 0) {
      // Values are bound, never pasted into statements: the user's apostrophes stay as typed.
      strTexto = txtMemo[0]->Text();
      booAceptar = true;
    } else {
      booAceptar = false;
    }
    Unload();
  });
}

}  // namespace dovanic
