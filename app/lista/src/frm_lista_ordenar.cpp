/*
 * Lets the user choose the columns a list is sorted by and their direction, on top of the shared
 * dialog DialogoOrden. Form_Load offers the permitted columns and loads the current order when one
 * is set. Accepting hands each field to clsControlLista::booEstablecerOrden, which works on Orden;
 * the cancel button returns before this class touches Orden.
 */
#include "relva_lista/frm_lista_ordenar.h"

#include <utility>
#include <vector>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/views.h"
#include "relva_lista/textos_lista.h"

namespace relva {

namespace f = forms;

frmListaOrdenar::frmListaOrdenar()
    : DialogoOrden("frmListaOrdenar", {f::vbFixedDialog, 7575, "lblOrdenar", "cmdOrdenar", true, false}) {
  // These members are second handles on controls that the base class holds, so no control is
  // created here.
  fra = marco_;
  for (int i = 0; i < 2; ++i) {
    lblOrdenar[i] = etiquetas_[i];
    cmdOrdenar[i] = botones_[i];
    cmdOrdenar[i]->Click = [this, i] { cmdOrdenar_Click(i); };
  }
}

void frmListaOrdenar::Form_Load() {
  Move((f::ScreenWidth() - Width()) / 2, (f::ScreenHeight() - Height()) / 2 + 150, Width(), Height());
  setCaption(strTextoLista(110 + intIdioma));
  cmdOrdenar[0]->setCaption(strTextoLista(108 + intIdioma));
  cmdOrdenar[1]->setCaption(strTextoLista(109 + intIdioma));
  lblOrdenar[0]->setCaption(strTextoLista(111 + intIdioma));
  lblOrdenar[1]->setCaption(strTextoLista(112 + intIdioma));
  mnuAscDesc[0]->setCaption(strTextoLista(114 + intIdioma));
  mnuAscDesc[2]->setCaption(strTextoLista(115 + intIdioma));
  PrepararListas(strTextoLista(113 + intIdioma));
  // The list's columns in their order, each offered by its label when it may be.
  std::vector<std::pair<std::string, std::string>> campos;
  if (colDefinicion)
    for (std::size_t i = 1; i <= colDefinicion->Count(); ++i) {
      const clsControlLista& d = **colDefinicion->Item(i);
      if (booCampoOrdenable(d.strEtiqueta())) campos.emplace_back(d.strEtiqueta(), d.strOrigenDato());
    }
  CargarCampos(campos);
  if (booOrdenEstablecido && Orden)
    CargarOrden(*Orden, [](const std::string& campo, const std::string& campoBd) { return campo == campoBd; });
}

// Compares the whole label. A missing CamposOrdenables becomes an empty list, so no column is
// offered until the owner fills it.
bool frmListaOrdenar::booCampoOrdenable(const std::string& etiqueta) {
  if (!CamposOrdenables) CamposOrdenables = std::make_shared<ListaTextos>();
  for (std::size_t i = 1; i <= CamposOrdenables->Count(); ++i)
    if (*CamposOrdenables->Item(i) == etiqueta) return true;
  return false;
}

void frmListaOrdenar::cmdOrdenar_Click(int index) {
  if (index == 1) {
    Cancelar();
    return;
  }
  // Created only after the cancel branch, so cancelling never leaves a new empty order behind.
  if (!Orden) Orden = std::make_shared<OrdenLista>();
  Aceptar(*Orden, [this](const std::string& campo, const std::string& direccion) {
    return clsControlLista::booEstablecerOrden(campo, *Orden, direccion);
  });
}

}  // namespace relva
