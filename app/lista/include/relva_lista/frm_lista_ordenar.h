#pragma once

// The list control's sort dialog: the available fields on the left, the fields the list will be
// sorted by on the right (in priority order, each marked ascending or descending), four buttons
// and drag and drop to move fields between them, and a popup menu for the direction (what it
// shares with the query's sort dialog is DialogoOrden's). The list control fills the public
// fields, shows it modally and reads booAceptar and Orden back.

#include <memory>
#include <string>

#include "relva_lista/cls_control_lista.h"
#include "relva_lista/dialogo_orden.h"

namespace relva {

class frmListaOrdenar : public DialogoOrden {
 public:
  frmListaOrdenar();

  int intIdioma = 0;
  std::shared_ptr<DefinicionLista> colDefinicion;
  std::shared_ptr<ListaTextos> CamposOrdenables = std::make_shared<ListaTextos>();
  std::shared_ptr<OrdenLista> Orden = std::make_shared<OrdenLista>();

  forms::Frame* fra = nullptr;
  forms::Label* lblOrdenar[2] = {};
  forms::CommandButton* cmdOrdenar[2] = {};

  void Form_Load() override;
  // Aceptar (0) and Cancelar (1).
  void cmdOrdenar_Click(int index);

  bool booCampoOrdenable(const std::string& etiqueta);
};

}  // namespace relva
