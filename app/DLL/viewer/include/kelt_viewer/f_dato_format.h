#pragma once

// The record detail window: the fields of one record of the tree in a grid (description,
// length and value of each), with the record's total length.

#include <memory>
#include <string>

#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_viewer {

class clsVisor;

class RELVA_EXPORT F_DatoFormat {
 public:
  F_DatoFormat();
  ~F_DatoFormat();
  F_DatoFormat(const F_DatoFormat&) = delete;
  F_DatoFormat& operator=(const F_DatoFormat&) = delete;

  // Set before the window is loaded; the viewer is not owned.
  clsVisor* objVisor = nullptr;
  std::string strNombre;    // the text of the chosen node
  std::string strRegistro;  // the record

  // Builds and fills the window without showing it; Show loads it and shows it modally.
  void Load();
  void Show(relva::forms::Form* p_Propietario = nullptr);
  relva::forms::Form* Formulario() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_viewer
