#pragma once

// The parameter dialog: one row of controls for each template entry that has an input kind,
// each row filled with the value last stored for it in the dialog's INI and written back there
// on Aceptar.

#include <string>
#include <vector>

#include "kestro_printparams/cls_gestor_parametros.h"
#include "relva/forms/controls.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"

namespace kestro_printparams {

class frmCargarParametros : public relva::forms::Form {
 public:
  frmCargarParametros();

  colPlantilla colPlantillaForm;
  bool booValdef = false;
  bool booAceptar = false;
  // The library's folder and "~FicPar.ini".
  const std::string& strFicheroINI() const { return strFicheroINI_; }
  // The language of the captions: that of the run the dialog last prepared ("E" Basque).
  const std::string& strIdioma() const { return strIdioma_; }

  // Builds the rows and sizes the window; false after a box when a row cannot be built.
  bool booCrearControles();

  relva::forms::CommandButton* cmdAceptar;
  relva::forms::CommandButton* cmdCancelar;
  relva::forms::CommonDialog cdlSeleccionarFichero;

 protected:
  void OnShown() override;

 private:
  struct Fila {
    std::string nombre;  // parameter name, the input's tag
    int indice;
    bool lista;          // a printer list rather than a text box
  };
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdEscogerFichero_Click(int indice);
  std::string TextoFila(const Fila& f) const;
  std::string strFicheroINI_;
  std::string strIdioma_ = "C";
  std::vector<Fila> filas_;
};

}  // namespace kestro_printparams
