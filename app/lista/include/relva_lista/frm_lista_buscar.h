#pragma once

// The list control's search dialog: the text to seek, the column to seek it in and how it must
// match, and buttons to find the first match, the next one, and to close. It is shown without
// the modal flag; the control waits on its state (Estado) and searches when a button sets it.

#include <memory>
#include <string>
#include <vector>

#include "relva/forms/form.h"
#include "relva/forms/wait.h"
#include "relva_lista/cls_control_lista.h"

namespace relva {
namespace forms {
class Label;
class TextBox;
class ComboBox;
class CommandButton;
}  // namespace forms

// States of the dialog.
inline constexpr int kBuscarCargando = 1;
inline constexpr int kBuscarEsperando = 4;
inline constexpr int kBuscarPrimero = 5;
inline constexpr int kBuscarCerrar = 6;
inline constexpr int kBuscarSiguiente = 8;

class frmListaBuscar : public forms::Form {
 public:
  frmListaBuscar();

  forms::Watched<int> Estado;
  int intIdioma = 0;  // 0 Spanish, 100 Basque
  std::string strTextoBusqueda;
  int intIndexCampo = 0;      // 0-based position in colCampos
  int intIndexCoincidir = 0;  // 0 any part, 1 whole field, 2 start of the field
  bool booBuscar = false, booBuscarSig = false;
  std::shared_ptr<DefinicionLista> colCampos;

  forms::Label* lblBuscar[3] = {};
  forms::TextBox* txtBuscar = nullptr;
  forms::ComboBox* cboBuscar[2] = {};
  forms::CommandButton* cmdBuscar[3] = {};

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  // 0-based position in colCampos of the first column with exactly this label; 0 when none.
  int intIndiceCampo(const std::string& etiqueta) const;

 private:
  void Pulsar(int index);
  void ActualizarBotones();
};

}  // namespace relva
