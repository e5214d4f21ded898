#pragma once

// F_ORDENAR_CONSULTA, the query's modal "Ordenar por ..." dialog: the orderable fields on the
// left (kept in alphabetical order), the fields the result is sorted by on the right, in
// priority order, each with its direction picture; four buttons, drag and drop and a popup menu
// move them and choose the direction. The engine (clsConsultas::OrdenarPor) fills CamposOrdenables
// and, with a saved order, Orden and booOrdenEstablecido; after the dialog closes, booAceptar
// tells whether Orden holds the chosen order.

#include <string>

#include "relva/forms/form.h"
#include "relva_queries/cls_consultas.h"

namespace relva {
namespace forms {
class CommandButton;
class Frame;
class ImageList;
class Label;
class ListView;
class Menu;
}  // namespace forms

// Pictures of ImgLst: the item marks of lvOrden and the header marks of lvCampos.
inline constexpr int kImagenAscendente = 1;
inline constexpr int kImagenDescendente = 2;
inline constexpr int kImagenCabeceraDescendente = 3;
inline constexpr int kImagenCabeceraAscendente = 4;

class F_ORDENAR_CONSULTA : public forms::Form {
 public:
  F_ORDENAR_CONSULTA();

  std::string strIdioma = "C";
  // Items with "CAMPO" and "DESCRIPCION", in the engine's order.
  Filas CamposOrdenables;
  relva::Orden Orden;
  bool booOrdenEstablecido = false;
  bool booAceptar = false;
  const std::string strNombre = "F_ORDENAR_CONSULTA";

  forms::Frame* fra[1] = {};
  forms::Label* lbl[2] = {};
  forms::ListView* lvCampos = nullptr;
  forms::ListView* lvOrden = nullptr;
  forms::CommandButton* cmdOrden[4] = {};
  forms::CommandButton* cmd[2] = {};
  forms::ImageList* ImgLst = nullptr;
  forms::Menu* mnuOrden = nullptr;
  forms::Menu* mnuAscDesc[3] = {};

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The handlers, as the user reaches them.
  void cmd_Click(int index);
  void cmdOrden_Click(int index);
  void mnuAscDesc_Click(int index);
  void lvCampos_Click();
  void lvOrden_Click();
  void lvCampos_ColumnClick();
  void lvOrden_DblClick();
  void lvOrden_MouseDown(int boton);
  void lvOrden_OLEDragDrop(const std::string& texto, long x, long y);
  void lvCampos_OLEDragDrop(const std::string& texto);
  int intTipoOrden() const { return intTipoOrden_; }

  static bool booHaySeleccion(forms::ListView& lista);
  static void EliminarSeleccion(forms::ListView& lista);
  static void ReordenarLista(int desde, int hasta, forms::ListView& lista);
  std::string strObtenerCampo(const std::string& descripcion) const;
  bool booAgregarOrden(const std::string& campo, relva::Orden& orden, const std::string& direccion);

 private:
  void MenuDireccion();
  void AnadirOrden(const std::string& texto, int imagen);
  void AnadirCampo(const std::string& texto);

  // One entry per orderable field, keyed by its description: "DESCRIPCION", "CAMPO_BD".
  Filas colCamposPorDescripcion_;
  int intTipoOrden_ = 0;  // 0 none chosen yet, 1 ascending, 2 descending
};

}  // namespace relva
