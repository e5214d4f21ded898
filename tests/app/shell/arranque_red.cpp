// A first start of the program on a network installation, run as a process of its own so that a
// test can stop it for good at any point, as a power cut or a kill would:
//   arranque_red <program folder> <shared folder> [<signal file>]
// The first-run dialogs choose a network installation in the shared folder; every box is
// answered with the button that backs out. With a signal file, the previous-year question is
// not answered: the file is made and the start waits there, as a user who has not decided yet.
#include <unistd.h>

#include <QApplication>
#include <fstream>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  relva::EstablecerPrograma(argv[1], "Relva_2005");
  const std::string compartida = argv[2];
  const std::string senal = argc == 4 ? argv[3] : "";
  relva::forms::SetMsgBoxResponder([senal](const relva::forms::MsgBoxCall& c) {
    if (!senal.empty() && c.prompt.rfind("No se ha encontrado la instalación del programa del ejercicio anterior", 0) == 0) {
      std::ofstream(senal) << "oferta\n";
      for (;;) ::pause();
    }
    return relva::forms::BackOutButton(c.buttons);
  });
  relva::forms::ScriptedDialogs dialogos;
  dialogos.pushModal([](relva::forms::Form& f) {
    f.FindAs<relva::forms::OptionButton>("optTipo", 1)->setValue(true);
    f.FindAs<relva::forms::CommandButton>("cmdContinuar")->Press();
  });
  dialogos.pushModal([&](relva::forms::Form& f) {
    f.FindAs<relva::forms::TextBox>("txtRuta")->setText(compartida);
    f.FindAs<relva::forms::CommandButton>("cmd", 1)->Press();
  });
  return relva::Main() ? 0 : 1;
}
