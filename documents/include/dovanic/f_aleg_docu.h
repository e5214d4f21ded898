#pragma once

// F_ALEG_DOCU: the dialog in which the user writes a document's allegations or the list of its
// documentation, one long text of at most 65000 characters. The caller sets booAlegacion,
// booDocumentacion, strIdioma ("E" Basque, any other value Spanish) and strTexto, shows it
// modally, and reads strTexto when booAceptar is True. The text comes back as typed, its line
// breaks as CR LF.

#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace dovanic {

class F_ALEG_DOCU : public relva::forms::Form {
 public:
  static constexpr int kMaximo = 65000;

  F_ALEG_DOCU();

  bool booAlegacion = false;
  bool booDocumentacion = false;
  std::string strTexto;
  std::string strIdioma;
  bool booAceptar = false;

  relva::forms::TextBox* txtMemo[1] = {};
  relva::forms::CommandButton* cmd[2] = {};

  void Form_Load() override;

 private:
  void cmd_Click(int p_intIndex);
};

}  // namespace dovanic
