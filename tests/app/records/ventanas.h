#pragma once

// Driving the entry windows headless: typing into a typed text box, leaving it for another
// control, and what a window shows.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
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

// While it lives, each box takes the window's activation from the focused field, as a shown box
// does, before the responder it covers answers it.
class CajasQueTomanLaVentana {
 public:
  CajasQueTomanLaVentana() {
    anterior_ = relva::forms::SetMsgBoxResponder([this](const relva::forms::MsgBoxCall& c) {
      caja_.show();
      QApplication::setActiveWindow(&caja_);
      QApplication::processEvents();
      caja_.hide();
      return anterior_(c);
    });
  }
  ~CajasQueTomanLaVentana() { relva::forms::SetMsgBoxResponder(anterior_); }
  CajasQueTomanLaVentana(const CajasQueTomanLaVentana&) = delete;
  CajasQueTomanLaVentana& operator=(const CajasQueTomanLaVentana&) = delete;

 private:
  QWidget caja_;
  relva::forms::MsgBoxResponder anterior_;
};

}  // namespace prueba
