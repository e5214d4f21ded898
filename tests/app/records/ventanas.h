#pragma once

// Driving the entry windows headless: typing into a typed text box, leaving it for another
// control, and what a window shows.

#include <QLineEdit>
#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_textbox/ctl_textbox.h"
#include "window_support.h"

namespace prueba {

// Gives the box the focus and types the text over what it holds, key by key.
inline void Escribir(relva::ctlTextBox& t, const std::string& texto) {
  relva::test::Focus(t);
  t.Caja()->selectAll();
  if (texto.empty()) relva::test::Key(t.Caja(), Qt::Key_Delete);
  else relva::test::Type(t.Caja(), QString::fromStdString(texto));
  relva::test::ProcessEvents();
}

// Leaves the focused control for another one (its LostFocus runs).
inline void Ir(relva::forms::Control& c) { relva::test::Focus(c); }

// The control that has the focus on the window, or nullptr.
inline relva::forms::Control* ConFoco(relva::forms::Form& f) {
  for (relva::forms::Control* c : f.Controls())
    if (c->HasFocus()) return c;
  return nullptr;
}

inline std::string Nombre(relva::forms::Control* c) {
  return c ? c->Name() + "(" + std::to_string(c->Index()) + ")" : "ninguno";
}

}  // namespace prueba
