#pragma once

// F_IMPRESORA: the documents' print options: the place and date printed on the letter, the
// copies and the printer. Place, copies and printer are remembered in the print-options section
// of the authority INI (QRM.INI in the Windows folder, section [OPCIONES IMPRESION], shared with
// the presentation manager's print options); the date is proposed as today's at each opening.
//
// Use: create; set strIdioma ("C" Spanish, any other code Basque; "E" also orders the date year
// first) and booAdministracion (False hides the administration copies); Show(vbModal); when
// booAceptarPulsado read strValorParametro of "LOC", "FEC", "IMP", "INT" (and "ADM").
//
// "Aceptar" takes the values only when the place and the date are given, the date is a real date
// (it comes back as DD/MM/YYYY, or YYYY/MM/DD in Basque, whatever separators it was typed with)
// and something will be printed: with the administration copies hidden, at least one copy for
// the interested party; with them shown, no negative count and at least one copy in all.

#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/system/collection.h"

namespace dovanic {

class F_IMPRESORA : public relva::forms::Form {
 public:
  F_IMPRESORA();

  std::string strIdioma = "C";
  bool booAdministracion = true;
  bool booAceptarPulsado = false;
  relva::sys::Collection<std::string> colMensajes;

  // One key of the parameters "LOC", "FEC", "IMP", "INT", "ADM"; any other is refused with a box.
  std::string strValorParametro(const std::string& p_strParametro) const;
  void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);

  relva::forms::Frame* fra = nullptr;
  relva::forms::Label* Lbl[5] = {};
  relva::forms::TextBox* txt[4] = {};
  relva::forms::ComboBox* cboImpresoras = nullptr;
  relva::forms::CommandButton* Cmd[2] = {};

  void Form_Load() override;

 private:
  bool Espanol() const { return strIdioma == "C"; }
  void LeerOpcionesINI();
  void GrabarOpcionesINI();
  void MostrarParametros();
  void RecogerParametros();
  bool booValidarDatos();
  bool booDatoObligatorio(const std::string& p_strParametro, relva::forms::TextBox& p_Control);
  void Mensaje(int p_intNumero, relva::forms::TextBox& p_Control);
  void Cmd_Click(int p_intIndex);
  void txt3_KeyPress(int& KeyAscii);

  relva::sys::Collection<std::string> ParametrosImpresion;
};

}  // namespace dovanic
