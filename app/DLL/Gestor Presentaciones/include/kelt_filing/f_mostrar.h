#pragma once

// The text-file viewer: the lines of a file, or lines handed to it, shown as read-only text or
// as a list, with a printer list and a print button.

#include <memory>
#include <string>
#include <vector>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class RELVA_EXPORT F_MOSTRAR {
 public:
  F_MOSTRAR();
  ~F_MOSTRAR();
  F_MOSTRAR(const F_MOSTRAR&) = delete;
  F_MOSTRAR& operator=(const F_MOSTRAR&) = delete;

  std::string strTitulo;   // the caption, applied when the window loads
  std::string strFichero;  // the file to show; "" for none

  relva::sys::Collection<std::string>& colMensajes() { return mensajes_; }
  void EstiloTexto();
  void EstiloLista();
  void Clear();
  void AddMensaje(const std::string& texto);
  // Appends the lines of strFichero (lines end at CR LF, LF or CR); a file that cannot be
  // read adds nothing, a read failure keeps the lines read so far.
  void CargarFichero();

  // Loads the window (reads the file) without showing it; Show loads it and shows it modally.
  void Load();
  void Show();
  // The print button: every line on the printer chosen in the list.
  void Imprimir();

  relva::forms::Form* Formulario() const;
  // What the window shows: the text box's text (CR LF line ends) or the list's entries.
  std::string strTextoMostrado() const;
  std::vector<std::string> ListaMostrada() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  relva::sys::Collection<std::string> mensajes_;
};

}  // namespace kelt_filing
