#pragma once

// The error tree window: the groups and error items of an error tree, a printer list and a
// print button that prints the whole tree as a paged listing with a bilingual page header.

#include <memory>
#include <string>
#include <vector>

#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/listado_arbol.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class clsGesMSG;

// At most this many groups are shown.
inline constexpr long kMaximoGruposVentana = 1000;

class RELVA_EXPORT F_ARBOL_ERRORES {
 public:
  F_ARBOL_ERRORES();
  ~F_ARBOL_ERRORES();
  F_ARBOL_ERRORES(const F_ARBOL_ERRORES&) = delete;
  F_ARBOL_ERRORES& operator=(const F_ARBOL_ERRORES&) = delete;

  // Set before the window is shown.
  clsGesMSG* objGestorMensajes = nullptr;
  std::shared_ptr<ColeccionGrupos> colErrores;  // shared with the model, not copied
  void strModelo(const std::string& v) { modelo_ = v; }
  long lngTamaLetraListado = 8;

  // Loads the window (builds the tree) without showing it; Show loads and shows it modally.
  void Load();
  void Show();
  // The print button.
  void Imprimir();

  relva::forms::Form* Formulario() const;
  // The tree view's nodes in the order they were added, with their depth.
  std::vector<listado::Nodo> Nodos() const;
  // The maximum of the progress bar shown while loading.
  long lngMaximoProgreso() const { return maximoProgreso_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  std::string modelo_;
  long maximoProgreso_ = 0;
};

}  // namespace kelt_filing
