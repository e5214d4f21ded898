#pragma once

// A small dialog to change the start position and the length of one field of an import record.
// It belongs to the library, but no operation opens it, and its buttons have no action.

#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_export.h"

namespace kelt_import {

class clsGesImportacion;

class RELVA_EXPORT F_MOD_CAMPO : public relva::forms::Form {
 public:
  F_MOD_CAMPO();

  // Set before the dialog loads: its message table gives the captions.
  clsGesImportacion* objGestorImportacion = nullptr;
  std::string strFormato;
  std::string strCampo;
  bool booAceptar = false;

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  // The text of a message code; "" on any failure.
  std::string strMensaje(const std::string& p_strCodigo);

  relva::forms::Frame* Fra = nullptr;
  relva::forms::Label* lbl[7] = {};
  relva::forms::Label* lblDato[4] = {};
  relva::forms::Line* Line1[2] = {};
  relva::forms::TextBox* txt[2] = {};
  relva::forms::CommandButton* cmd[2] = {};

 private:
  void txt_LostFocus(int p_intIndice);
};

}  // namespace kelt_import
