#pragma once

// The selection window: the declarations of the write database in a list with filter combos
// above it, the sort order, select-all and print-list buttons, and the buttons that hand the
// selected rows to the presentation host for a paper run or an Internet file. Not modal: the
// manager shows it and waits while booActivo stays True.

#include <memory>
#include <string>

#include "kelt_filing/xgl_bas.h"
#include "relva/forms/wait.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class clsGesPresentacion;
class clsListView;

class RELVA_EXPORT F_SELECCION {
 public:
  F_SELECCION();
  ~F_SELECCION();
  F_SELECCION(const F_SELECCION&) = delete;
  F_SELECCION& operator=(const F_SELECCION&) = delete;

  // True from the window's creation until it is unloaded.
  relva::forms::Flag booActivo{true};
  // Set by the manager before the window is shown.
  clsGesPresentacion* objGesPresentacion = nullptr;

  // Loads the window and shows it without the modal flag (again: brings it to the front).
  void Show();
  // A request to close; refused (false) while a print or Internet run is under way.
  bool Unload();
  // Prints every row of the list, selected or not, with the visible columns, on the current
  // printer, as a fixed-pitch text list.
  void ImprimirLista();

  // The window closes as soon as the run under way has ended (at once when none is): the
  // manager behind it was closed.
  void CerrarAlTerminar();
  bool booProcesando() const;
  relva::forms::Form* Formulario() const;
  clsListView& ListView() const;

  // The header line and the line of one row of the printed list.
  std::string strLineaCabecera() const;
  std::string strLineaDeclaracion(const FilaBAS& p_Fila) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_filing
