#pragma once

// The list control's sort dialog: the available fields on the left, the fields the list will be
// sorted by on the right (in priority order, each marked ascending or descending), four buttons
// and drag and drop to move fields between them, and a popup menu for the direction. The list
// control fills the public fields, shows it modally and reads booAceptar and Orden back.

#include <memory>
#include <string>

#include "relva/forms/form.h"
#include "relva_lista/cls_control_lista.h"

namespace relva {
namespace forms {
class Frame;
class Label;
class ListView;
class ListItem;
class CommandButton;
class Menu;
class ImageList;
}  // namespace forms

// The marks of the order list and the header images of the available list (ImgLst).
inline constexpr int kMarcaAscendente = 1;
inline constexpr int kMarcaDescendente = 2;
inline constexpr int kCabeceraDescendente = 3;
inline constexpr int kCabeceraAscendente = 4;

class frmListaOrdenar : public forms::Form {
 public:
  frmListaOrdenar();

  int intIdioma = 0;
  std::shared_ptr<DefinicionLista> colDefinicion;
  std::shared_ptr<ListaTextos> CamposOrdenables = std::make_shared<ListaTextos>();
  std::shared_ptr<OrdenLista> Orden = std::make_shared<OrdenLista>();
  bool booOrdenEstablecido = false;
  bool booAceptar = false;

  forms::Frame* fra = nullptr;
  forms::Label* lblOrdenar[2] = {};
  forms::ListView* lvCampos = nullptr;
  forms::ListView* lvOrden = nullptr;
  forms::CommandButton* cmdOrden[4] = {};
  forms::CommandButton* cmdOrdenar[2] = {};
  forms::Menu* mnuOrden = nullptr;
  forms::Menu* mnuAscDesc[3] = {};
  forms::ImageList* ImgLst = nullptr;

  void Form_Load() override;
  // The handlers, as the user reaches them.
  void cmdOrdenar_Click(int index);
  void cmdOrden_Click(int index);
  void lvCampos_Click();
  void lvOrden_Click();
  void lvCampos_ColumnClick();
  void lvOrden_DblClick();
  void lvOrden_MouseDown(int boton);
  void lvCampos_OLEDragDrop(const std::string& texto);
  void lvOrden_OLEDragDrop(const std::string& texto, long x, long y);
  void mnuAscDesc_Click(int index);
  int intTipoOrden() const { return tipoOrden_; }

  bool booCampoOrdenable(const std::string& etiqueta);
  static bool booHaySeleccion(forms::ListView& lista);
  static void EliminarSeleccion(forms::ListView& lista);
  static void ReordenarLista(int desde, int hasta, forms::ListView& lista);

 private:
  void Emergente();
  void AnadirOrden(const std::string& texto, int marca);
  void AnadirCampo(const std::string& texto);

  // The orderable fields, keyed by label: "DESCRIPCION" (the label), "CAMPO_BD" (the data name).
  sys::Collection<sys::Collection<std::string>> colCamposOrden_;
  int tipoOrden_ = 0;  // 0 none chosen yet, 1 ascending, 2 descending
};

}  // namespace relva
