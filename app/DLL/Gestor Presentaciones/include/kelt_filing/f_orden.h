#pragma once

// The sort-order dialog: the sortable columns not yet used beside the columns of the manager's
// sort order, with four buttons that move columns between them. It edits the manager's colOrden
// directly (there is no cancel) and tells, through booDatosModificados, whether it changed.

#include <memory>

#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class clsGesPresentacion;

class RELVA_EXPORT F_ORDEN {
 public:
  F_ORDEN();
  ~F_ORDEN();
  F_ORDEN(const F_ORDEN&) = delete;
  F_ORDEN& operator=(const F_ORDEN&) = delete;

  clsGesPresentacion* objGesPresentacion = nullptr;
  // False after loading; True once a move changed the sort order.
  bool booDatosModificados = false;

  void Load();
  // Loads the dialog and shows it modally.
  void Show();
  relva::forms::Form* Formulario() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_filing
