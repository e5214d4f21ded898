#pragma once

// F_PERSONAS: the dialog in which the user enters a document's taxpayer (the appeal's
// appellant, with a bank account) and, optionally, a representative. One window serves the three
// documents: the kind handed to PasarClase chooses the screen, the person properties and the
// connections it stores through.
//
// Use: create; set strIdioma and booAlta; PasarClase(document, "REQUERIMIENTO" | "RECTIFICACION"
// | "RECURSO"); colRecurrente and colRepresentante (the caller's own collections, only read);
// Show(vbModal); read booAceptar.
//
// "Aceptar" validates the persons screen with the document's rules, then stores the taxpayer,
// the representative (when it has a NIF) and the document row's part in one transaction: all
// three are stored, or, after a failure, none (the window stays open).

#include <string>

#include "dovanic/documento.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_textbox/ctl_textbox.h"

namespace dovanic {

class F_PERSONAS : public relva::forms::Form {
 public:
  F_PERSONAS();

  std::string strIdioma = "C";
  bool booAlta = false;
  const Collection<std::string>* colRecurrente = nullptr;
  const Collection<std::string>* colRepresentante = nullptr;
  bool booAceptar = false;
  void PasarClase(clsDocumento* p_objClase, const std::string& p_strTipo);

  relva::forms::Frame* fra[3] = {};
  relva::ctlTextBox* txt[28] = {};
  relva::forms::Label* lbl[25] = {};
  relva::forms::CommandButton* cmd[2] = {};

  // The screen of the kind ("" without one).
  const std::string& strPantalla() const { return strPantalla_; }

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void MEM_PAN();
  void PAN_MEM(colObjetos& p_colObjetos);
  void CargarDatosPersona(const Collection<std::string>& p_colPersona, bool p_booRepresentante);
  void MostrarValor(const std::string& p_strPropiedad, const std::string& p_strValor);
  void cmd_Click(int p_intIndex);
  void txt_LostFocus(int p_intIndex);
  bool booGuardarPersona(colObjetos& p_colObjetos);
  void RecuperarNIFs(const colObjetos& p_colObjetos, std::string& p_strTitular, std::string& p_strRepresentante);

  clsDocumento* objClase_ = nullptr;
  const Familia* familia_ = nullptr;
  std::string strPantalla_;
};

}  // namespace dovanic
