#pragma once

// F_ORDENAR_CONSULTA, the query's modal "Ordenar por ..." dialog: the orderable fields on the
// left (kept in alphabetical order), the fields the result is sorted by on the right, in
// priority order, each with its direction picture; four buttons, drag and drop and a popup menu
// move them and choose the direction (what it shares with the list control's sort dialog is
// DialogoOrden's). The engine (clsConsultas::OrdenarPor) fills CamposOrdenables and, with a saved
// order, Orden and booOrdenEstablecido; after the dialog closes, booAceptar tells whether Orden
// holds the chosen order.

#include <string>

#include "relva_lista/dialogo_orden.h"
#include "relva_queries/cls_consultas.h"

namespace relva {

// Pictures of ImgLst: the item marks of lvOrden and the header marks of lvCampos.
inline constexpr int kImagenAscendente = kMarcaAscendente;
inline constexpr int kImagenDescendente = kMarcaDescendente;
inline constexpr int kImagenCabeceraDescendente = kCabeceraDescendente;
inline constexpr int kImagenCabeceraAscendente = kCabeceraAscendente;

class F_ORDENAR_CONSULTA : public DialogoOrden {
 public:
  F_ORDENAR_CONSULTA();

  std::string strIdioma = "C";
  // Items with "CAMPO" and "DESCRIPCION", in the engine's order.
  Filas CamposOrdenables;
  relva::Orden Orden;
  const std::string strNombre = "F_ORDENAR_CONSULTA";

  forms::Frame* fra[1] = {};
  forms::Label* lbl[2] = {};
  forms::CommandButton* cmd[2] = {};

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Aceptar (0) and Cancelar (1).
  void cmd_Click(int index);

  std::string strObtenerCampo(const std::string& descripcion) const;
  bool booAgregarOrden(const std::string& campo, relva::Orden& orden, const std::string& direccion);
};

}  // namespace relva
