#pragma once

// What the two sort dialogs share (the list control's frmListaOrdenar and the query's
// F_ORDENAR_CONSULTA): the available fields on the left, the fields of the order on the right (in
// priority order, each marked ascending or descending), the four move buttons, drag and drop, the
// direction popup, and the order built from them on Aceptar. Each dialog keeps its own window
// (its name, border and size, the names of its labels and buttons, its texts) and its own fields;
// it hands this part its orderable fields as pairs of description and data name.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "relva/forms/form.h"
#include "relva/system/collection.h"

namespace relva {
namespace forms {
class CommandButton;
class Frame;
class ImageList;
class Label;
class ListView;
class Menu;
}  // namespace forms

// The pictures of ImgLst: the marks of the order list's items and the header pictures of the
// available list.
inline constexpr int kMarcaAscendente = 1;
inline constexpr int kMarcaDescendente = 2;
inline constexpr int kCabeceraDescendente = 3;
inline constexpr int kCabeceraAscendente = 4;

class DialogoOrden : public forms::Form {
 public:
  // An order: entries in priority order, each with "CAMPO" and "TIPO_ORDEN" ("ASC" or "DESC").
  using Orden = sys::Collection<sys::Collection<std::string>>;

  bool booOrdenEstablecido = false;
  bool booAceptar = false;

  forms::ListView* lvCampos = nullptr;
  forms::ListView* lvOrden = nullptr;
  forms::CommandButton* cmdOrden[4] = {};
  forms::ImageList* ImgLst = nullptr;
  forms::Menu* mnuOrden = nullptr;
  forms::Menu* mnuAscDesc[3] = {};

  // The handlers, as the user reaches them.
  void cmdOrden_Click(int index);
  void mnuAscDesc_Click(int index);
  void lvCampos_Click();
  void lvOrden_Click();
  void lvCampos_ColumnClick();
  void lvOrden_DblClick();
  void lvOrden_MouseDown(int boton);
  void lvOrden_OLEDragDrop(const std::string& texto, long x, long y);
  void lvCampos_OLEDragDrop(const std::string& texto);
  // The direction chosen last in the popup: 0 none yet, 1 ascending, 2 descending.
  int intTipoOrden() const { return tipoOrden_; }

  static bool booHaySeleccion(forms::ListView& lista);
  static void EliminarSeleccion(forms::ListView& lista);
  static void ReordenarLista(int desde, int hasta, forms::ListView& lista);

 protected:
  // How a dialog's window differs: its border style and width, the names of its label and
  // button arrays, bold move buttons, and the lists' plain single border.
  struct Diseno {
    int estiloBorde;
    long ancho;
    const char* etiquetas;
    const char* botones;
    bool flechasNegrita;
    bool bordeListas;
  };
  DialogoOrden(const std::string& nombre, const Diseno& diseno);

  // The frame, the labels over the two lists and the buttons Aceptar and Cancelar.
  forms::Frame* marco_ = nullptr;
  forms::Label* etiquetas_[2] = {};
  forms::CommandButton* botones_[2] = {};

  // The load: each list's one column headed `cabecera`, the available list sorted ascending with
  // its header picture and the order list with its marks; then the fields (description, data
  // name) in the dialog's order, offered unless an order is set, and that order shown, each of
  // its entries on the first field whose data name `mismoCampo` takes for its "CAMPO". Failures
  // show a box titled "Carga de Pantalla" and the load goes on.
  void PrepararListas(const std::string& cabecera);
  void CargarCampos(const std::vector<std::pair<std::string, std::string>>& campos);
  void CargarOrden(const Orden& orden,
                   const std::function<bool(const std::string& campo, const std::string& campoBd)>& mismoCampo);
  // Aceptar: the order emptied when one was set, then each item of the order list, from the top,
  // handed to `agregar` with the data name of each field of its description and its direction
  // ("ASC", "DESC", or the item's above for one without a mark). A failure (a box titled
  // "Acción", or `agregar`'s False after its own) leaves the dialog open; otherwise booAceptar is
  // True and the dialog closes.
  void Aceptar(Orden& orden,
               const std::function<bool(const std::string& campoBd, const std::string& direccion)>& agregar);
  // Cancelar and the close box: booAceptar False, the order untouched.
  void Cancelar();
  // A step of one of the dialog's own operations: a failure is shown in an information box
  // titled with the operation, and the answer is False.
  static bool Operacion(const char* titulo, const std::function<void()>& paso);

 private:
  void Emergente();
  void AnadirOrden(const std::string& texto, int marca);
  void AnadirCampo(const std::string& texto);

  // The orderable fields, keyed by description: "DESCRIPCION", "CAMPO_BD".
  sys::Collection<sys::Collection<std::string>> colCampos_;
  int tipoOrden_ = 0;
};

}  // namespace relva
