#pragma once

// The main program as a user starts it, over a program folder of its own: installed, in the
// given language, with one presenter, one declarant and one of its recipients, every component
// registered. Each window it opens is found by its type or by its name.

#include <functional>
#include <string>

#include "../shell/entorno.h"
#include "relva/forms/form.h"

namespace relva {
struct Componentes;
}
namespace relva::forms {
class Control;
}

namespace teclas {

// Every component the program registers at its start.
void RegistrarComponentes(relva::Componentes& c);

class Programa {
 public:
  explicit Programa(const std::string& idioma);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;
  bool Arrancado() const { return arrancado_; }
  prueba::Entorno e;

 private:
  bool arrancado_ = false;
};

template <class V>
V* Abierta() {
  for (relva::forms::Form* f : relva::forms::Forms())
    if (auto* v = dynamic_cast<V*>(f); v && v->Loaded()) return v;
  return nullptr;
}
relva::forms::Form* AbiertaLlamada(const std::string& nombre);

// Runs `accion` once, on the window as soon as it is open: inside the wait of the window or the
// menu command that opened it. `visto` tells afterwards whether it ran.
void AlAbrirse(std::function<relva::forms::Form*()> buscar, std::function<void(relva::forms::Form&)> accion, bool& visto);

// "cmd(3)", or the bare name outside a control array.
std::string Nombre(const relva::forms::Control& c);

// Alt and the access key ("A".."Z", "0".."9"), to the focused widget through the application, as
// a user presses it; false for a key that has no key code here, or when no window is active.
bool Alt(const std::string& tecla);

}  // namespace teclas
