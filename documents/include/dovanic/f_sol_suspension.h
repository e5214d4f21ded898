#pragma once

// F_SOL_SUSPENSION: the appeal's request to suspend the appealed act, with the guarantee offered:
// any of four kinds (none, one or several) and the guaranteed amount. "Aceptar" validates the
// screen (a kind marked needs an amount above zero) and stores the request's columns of the
// appeal's row. A stored request that could not be read when the dialog opened is not replaced.
//
// Use: create; strIdioma, booAlta; PasarClase(appeal); Show(vbModal); booAceptar.

#include <memory>
#include <string>

#include "dovanic/documentos.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_textbox/ctl_textbox.h"

namespace dovanic {

class F_SOL_SUSPENSION : public relva::forms::Form {
 public:
  F_SOL_SUSPENSION();

  std::string strIdioma = "C";
  bool booAlta = false;
  bool booAceptar = false;
  void PasarClase(clsRecurso* p_objRecurso);

  relva::forms::Label* lbl[4] = {};
  relva::forms::CheckBox* chk[4] = {};
  relva::ctlTextBox* txt[1] = {};
  relva::forms::Line* lin[4] = {};
  relva::forms::CommandButton* cmd[2] = {};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void MEM_PAN(colObjetos& p_colObjetos);
  void PAN_MEM(colObjetos& p_colObjetos);
  void cmd_Click(int p_intIndex);
  void txt_LostFocus();

  clsRecurso* recurso_ = nullptr;
  bool booParteLeida_ = false;
};

}  // namespace dovanic
