#pragma once

// The print run's progress window: a caption, the step under way, a second text line, a
// percentage bar and a Cancel button that asks before it cancels. The window never stops the
// caller: the caller reads booCancelado between its steps and ends its work itself.

#include <memory>
#include <string>

#include "relva/system/variant.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kestro_progress {

class frmProgreso;

// The full width of the bar, in twips.
inline constexpr long kAnchoBarra = 4995;

class RELVA_EXPORT clsGestorProgreso {
 public:
  clsGestorProgreso();
  // Returns the mouse pointer to normal and closes the window.
  ~clsGestorProgreso();
  clsGestorProgreso(const clsGestorProgreso&) = delete;
  clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

  // The language of the Cancel button ("C" Spanish, anything else Basque); it takes effect when
  // the window is loaded, by the first member below that touches the window.
  void strIdioma(const std::string& p_strIdioma);
  // Shows the window without waiting and sets the hourglass pointer.
  void Mostrar();
  void strProcesoEnCurso(const std::string& p_strTexto);
  // An icon file for the window; one that cannot be loaded leaves the icon as it was.
  void strIconoAplicacion(const std::string& p_strFichero);
  // The percentage: 0 hides the bar, 100 or more shows it full with "100%".
  void curProgreso(relva::sys::Currency p_curValor);
  // The percentage read back from the bar's width, rounded to a whole number (halves to even).
  relva::sys::Currency curProgreso() const;
  void strTituloProceso(const std::string& p_strTexto);
  void strProcesoGeneral(const std::string& p_strTexto);
  // The question asked before cancelling.
  void strMensajeCancelacion(const std::string& p_strTexto);
  // True once the user confirmed a cancel; nothing sets it back.
  bool booCancelado() const;

  // The window, for whoever needs to look at it (screenshots, tests); nullptr without one.
  relva::forms::Form* Ventana() const;

 private:
  std::unique_ptr<frmProgreso> frm_;
};

}  // namespace kestro_progress
