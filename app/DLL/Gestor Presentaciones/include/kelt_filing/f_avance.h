#pragma once

// The progress window of long runs: a bold title, a message line, a cancel button and a bar
// that can wrap back to its minimum and advance by itself on a timer. The settings are read
// when the window is shown; steps before that are ignored.

#include <memory>
#include <string>

#include "relva_export.h"

class QWidget;
namespace relva::forms {
class Form;
}

namespace kelt_filing {

// A step with this text keeps the message shown.
inline constexpr const char* kMensajeSinCambio = "@@##~%";

class RELVA_EXPORT F_AVANCE {
 public:
  F_AVANCE();
  ~F_AVANCE();
  F_AVANCE(const F_AVANCE&) = delete;
  F_AVANCE& operator=(const F_AVANCE&) = delete;

  // Settings, read when the window is shown.
  long lngMinimo = 1;
  long lngMaximo = 100;
  long lngIncremento = 1;  // must be positive
  bool booHabilitarCancelar = false;
  bool booAutoReverse = false;
  bool booAutoIncremento = false;
  double dblSegundos = 0.3;
  // Set when the user presses the cancel button; the caller decides what to do.
  bool booCancelarPulsado = false;

  void strTitulo(const std::string& texto);
  void strCancelar(const std::string& texto);
  void strMensaje(const std::string& texto);

  // Shows the window without blocking (loads it).
  void Show();
  void Avanzar(const std::string& mensaje);
  void Incrementar(long paso, const std::string& mensaje);
  // Unloads the window; with the fast fill it first steps the bar up to its maximum.
  void Descargar(bool rapido);
  // Every setting and text back to its value at creation; the window counts as not loaded.
  void Clear();

  // What the window shows.
  bool Cargado() const;
  long lngValor() const;
  long lngMinimoBarra() const;
  long lngMaximoBarra() const;
  std::string strMensajeMostrado() const;
  std::string strTituloMostrado() const;
  QWidget* Ventana() const;
  relva::forms::Form* Formulario() const;
  // Steps made since the window was last shown (those that changed the value or not).
  long lngPasos() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_filing
