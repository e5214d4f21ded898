#pragma once

// The import's viewer of its log of rejected records: the text viewer of the shared dialogs,
// which, once it has loaded and shown the file, puts the mouse pointer back to the arrow (the
// wizard shows the hourglass while it opens the viewer).

#include <memory>
#include <string>

#include "relva_export.h"

namespace kelt_filing {
class F_MOSTRAR;
}
namespace relva::forms {
class Form;
}

namespace kelt_import {

class RELVA_EXPORT F_MOSTRAR {
 public:
  F_MOSTRAR();
  ~F_MOSTRAR();
  F_MOSTRAR(const F_MOSTRAR&) = delete;
  F_MOSTRAR& operator=(const F_MOSTRAR&) = delete;

  std::string strTitulo;   // the caption (the wizard sets none)
  std::string strFichero;  // the file shown
  void EstiloTexto();      // the default: one read-only text box
  void EstiloLista();      // one list entry a line

  // Loads the window and the file without showing it.
  void Load();
  // Loads it and shows it maximised and modally.
  void Show();
  // The print button: every line on the printer chosen in the window's list.
  void Imprimir();

  kelt_filing::F_MOSTRAR& Visor();
  relva::forms::Form* Formulario() const;

 private:
  std::unique_ptr<kelt_filing::F_MOSTRAR> visor_;
};

}  // namespace kelt_import
