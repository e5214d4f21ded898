#include "ventana.h"

#include "relva/forms/app.h"

namespace dovanic {

void EnviarTecla_Tab(int& KeyAscii) {
  relva::forms::SendTab();
  KeyAscii = 0;
}

}  // namespace dovanic
