#pragma once

// F_LISTA, the code-list picker: a grid of codes and descriptions (in the window's language),
// sortable by code or by description, from which the user accepts one row. Only the screen
// manager's booDesplegarListaDescripciones opens it: it sets the public members in the order
// below, shows it modally and reads booAceptar, strCodigo and strDescripcion when it closes.
//
// Layout (twips): design size 5460 x 3540, resizable, no minimise button, centred; the grid
// follows the window's size, the sort options keep their distance to the bottom edge, the
// buttons to the bottom and right edges. The code column is 1000 wide and centred; the
// description column is 3500 or as wide as the widest description in capitals.
// Accepting: the accept button, Enter or a double click on a row; cancelling: the cancel button,
// Esc or the close box. Typing while the grid has the focus selects the first row whose code,
// or failing that whose description, begins with what was typed (the column of the marked
// sort first).

#include <cstdint>
#include <string>

#include "kelt_objects/tipos.h"
#include "kelt_screens/cls_manejador_controles.h"
#include "relva/forms/form.h"
#include "relva_export.h"

namespace relva::forms {
class CommandButton;
class FlexGrid;
class OptionButton;
class PictureBox;
}  // namespace relva::forms

namespace kelt_screens {

class RELVA_EXPORT F_LISTA : public relva::forms::Form {
 public:
  F_LISTA();
  ~F_LISTA() override;

  std::string strIdioma = "C";                        // "E" Basque, else Spanish
  std::string strTitulo = "Oldaneko Deze Zavezuza";   // the caption is a blank and this
  std::int32_t lngAlto = 0;                           // height in twips; 0 keeps the design
  std::int32_t lngAncho = 0;                          // width in twips; 0 keeps the design
  std::string strDescripcionOption1;                  // blank: the language's own caption
  std::string strDescripcionOption2;
  bool booOrdenable = true;                           // shows the two sort options
  const kelt_objects::Filas* Lista = nullptr;         // rows with CODIGO, DES_CAS, DES_EUS; not owned

  bool booAceptar = false;
  std::string strCodigo;
  std::string strDescripcion;

  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;


  relva::forms::FlexGrid* grdLista;
  relva::forms::OptionButton* opt0;
  relva::forms::OptionButton* opt1;
  relva::forms::CommandButton* cmd0;
  relva::forms::CommandButton* cmd1;
  relva::forms::PictureBox* picImagen;

 protected:
  // The design size is the inside of the window: where the window manager's frame takes a share
  // of it, the window grows by that share (a size the caller gave stays as given).
  void OnShown() override;

 private:
  void Aceptar();
  void Ordenar(int columna);
  void SeleccionarFila(int fila);
  void AlCambiarSeleccion();
  void Buscar(int& tecla);

  clsManejadorControles manejador_;
  std::string campoDescripcion_ = "DES_CAS";
  bool cargando_ = false;
  bool seleccionando_ = false;
  bool ajustandoMarco_ = false;
  std::string prefijo_;
  long long ultimaTecla_ = 0;
};

}  // namespace kelt_screens
