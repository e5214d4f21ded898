// The main program Relva_2005: started without arguments; it lives as long as its main window.
#include <QApplication>

#include "relva/forms/app.h"
#include "relva_shell/componentes.h"
#include "relva_shell/relva_main.h"

namespace relva {
// The parts' registrations (made by the build, app/CMakeLists.txt).
void RegistrarPartes(Componentes& c);
}  // namespace relva

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  relva::forms::RegisterFontSubstitutions();
  // The run ends when the main window unloads, not when the start-up's own windows close.
  QApplication::setQuitOnLastWindowClosed(false);
  relva::EstablecerFinPrograma([] { QCoreApplication::quit(); });
  relva::RegistrarPartes(relva::ComponentesPrograma());
  if (!relva::Main()) return 1;
  int rc = QApplication::exec();
  relva::DestruirVentanaPrincipal();
  return rc;
}
