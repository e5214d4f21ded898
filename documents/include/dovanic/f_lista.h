#pragma once

// F_LISTA: the list of the saved documents of one kind, optionally only those of one taxpayer's
// NIF (the NIF reaches the query as a bound value), sorted by name (with the program's
// collation) or by NIF. The user can print the list and choose one document: its number goes to
// the opening window's lngSecuencia, which nothing else touches.
//
// Use: create; set strIdioma, the one kind flag that is True, strNif and frmOrigen; Show(vbModal).

#include <cstdint>
#include <memory>
#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"

namespace kelt_screens {
class clsControladorGrid;
}

namespace dovanic {

// The window that opens the list: it takes the chosen document's number.
class IOrigenLista {
 public:
  virtual ~IOrigenLista();
  virtual void lngSecuencia(std::int32_t p_lngSecuencia) = 0;
};

class F_LISTA : public relva::forms::Form {
 public:
  F_LISTA();
  ~F_LISTA() override;

  std::string strIdioma = "C";
  bool booRequerimiento = false;
  bool booRectificacion = false;
  bool booRecurso = false;
  std::string strNif;
  IOrigenLista* frmOrigen = nullptr;

  relva::forms::FlexGrid* grdLista = nullptr;
  relva::forms::CommandButton* cmd[4] = {};

  // The sort field: "NOMBRE" at first, "NIF" after one change.
  const std::string& strCampoOrden() const { return strCampoOrden_; }
  kelt_screens::clsControladorGrid& Controlador() { return *grid_; }

  void Form_Load() override;

 private:
  void CargarLista(std::int32_t p_lngSeleccion);
  void ImprimirLista();
  void cmd_Click(int p_intIndex);
  const std::string& strPantalla() const { return strPantalla_; }

  std::string strPantalla_ = "F_LISTA";
  std::string strCampoOrden_ = "NOMBRE";
  std::string strConexion_, strObjeto_;
  int intTitulo1_ = 0, intTitulo2_ = 0;
  bool seleccionando_ = false;
  std::unique_ptr<kelt_screens::clsControladorGrid> grid_;
};

}  // namespace dovanic
