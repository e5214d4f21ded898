#pragma once

// The entry windows of the return records. Each moves its data between its controls and the
// object records only through the screen engine (screen strNombre), and saves through its
// record controller.
//
// The declarant, return and recipient windows are child windows of the main window, shown
// without the modal flag. Their opener creates one, sets strIdioma (and booAlta where the
// window has it), adds the records it hands over to Datos keyed by object name, shows it, waits
// while booActivo holds (booActivo.WaitWhile(true)), then reads DatosGrabados (the object set as
// saved, only after a successful save) and booAceptar, and releases it. The presenter window is
// shown modally and tells its outcome by DatosGrabados alone.
//
// The set a window saves starts from the record it was given, so that what the window does not
// show is saved as it was loaded; the window's own values and derivations go over it.

#include <memory>
#include <optional>
#include <string>

#include "kelt_objects/tipos.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/wait.h"
#include "relva_records/controladores.h"
#include "relva_textbox/ctl_textbox.h"

namespace relva {

// A declarant: NIF, name and address, the kind of return and the contact person.
class F_DECLARANTE : public forms::Form {
 public:
  F_DECLARANTE();
  std::string strIdioma = "C";
  std::string strNombre = "F_DECLARANTE";
  kelt_objects::colObjetos Datos;                    // "DECLARANTE" for a change; "PRESENTADOR" once loaded
  std::optional<kelt_objects::colObjetos> DatosGrabados;
  bool booAceptar = false;
  forms::Flag booActivo;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  // The controls, by their names and indexes.
  forms::Frame* fra[3] = {};
  forms::Label* lblTitulo = nullptr;
  forms::PictureBox* imgEscudo = nullptr;
  ctlTextBox* txt[15] = {};  // 12 is not used
  forms::Label* lbl[16] = {};
  forms::CommandButton* cmdL[2] = {};
  forms::CommandButton* cmd[2] = {};
  forms::OptionButton* optTipo[3] = {};
  forms::OptionButton* opt[3] = {};
  forms::Line* Line1 = nullptr;
  forms::Menu* mnuVacio = nullptr;

 private:
  void PAN_MEM(kelt_objects::colObjetos& set);
  void MEM_PAN(const kelt_objects::colObjetos& set);
  void Refrescar();
  void txt_Change(int i);
  void txt_LostFocus(int i);
  void opt_Click(int i);
  void cmdL_Click(int i);
  void cmd_Click(int i);

  clsDeclarante declarante_;
  clsPresentador presentador_;
  bool booCargando = false, booCambiado = false, booNifCambiado = false, booAlta = false, booActivado = false;
  // What this window read of the person row its declarant shares (the declarant it was given, or
  // the person of the NIF it looked up; nothing stored for a new one before), for the save to
  // write only what the user changed of it.
  std::optional<kelt_objects::ValoresObjeto> personaLeida_;
};

// The single presenter, shown modally; it has no booActivo and no booAceptar.
class F_PRESENTADOR : public forms::Form {
 public:
  F_PRESENTADOR();
  std::string strIdioma = "C";
  std::string strNombre = "F_PRESENTADOR";
  kelt_objects::colObjetos Datos;  // "PRESENTADOR"
  std::optional<kelt_objects::colObjetos> DatosGrabados;

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

  forms::Frame* Fra[1] = {};
  ctlTextBox* txt[15] = {};
  forms::Label* lbl[16] = {};
  forms::CommandButton* cmdL[2] = {};
  forms::CommandButton* cmd[2] = {};
  forms::OptionButton* Opt[2] = {};
  forms::Line* Line1 = nullptr;

 private:
  void PAN_MEM(kelt_objects::colObjetos& set);
  void MEM_PAN(const kelt_objects::colObjetos& set);
  void Refrescar();
  void txt_Change(int i);
  void txt_LostFocus(int i);
  void Opt_Click(int i);
  void cmd_Click(int i);

  clsPresentador presentador_;
  bool booCargando = false, booCambiado = false, booNifCambiado = false, booAlta = false;
  std::string strNifCargado_;
  // What this window read of the person row its presenter shares (the presenter it was given, or
  // the person of the NIF it looked up), for the save to write only what the user changed of it.
  std::optional<kelt_objects::ValoresObjeto> personaLeida_;
};

// A declarant's return summary: the twelve period amounts, their total and the answer on form 115.
class F_DECLARACION : public forms::Form {
 public:
  F_DECLARACION();
  std::string strIdioma = "C";
  std::string strNombre = "F_DECLARACION";
  kelt_objects::colObjetos Datos;  // "DECLARANTE", "DEC_180"
  std::optional<kelt_objects::colObjetos> DatosGrabados;
  bool booAceptar = false;
  bool booAlta = false;
  forms::Flag booActivo;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  forms::Frame* fra[2] = {};
  forms::Label* lblTitulo = nullptr;
  forms::PictureBox* imgEscudo = nullptr;
  ctlTextBox* txt[16] = {};
  forms::Label* lbl[28] = {};
  forms::CheckBox* chk[2] = {};
  forms::CommandButton* cmd[2] = {};
  forms::Menu* mnuVacio = nullptr;

 private:
  void Calcular(kelt_objects::colObjetos& set);
  void MEM_PAN(const kelt_objects::colObjetos& set);
  void PAN_MEM(kelt_objects::colObjetos& set, bool aceptar);
  void txt_LostFocus(int i);
  void chk_Click();
  void Aceptar();

  clsDeclaracion declaracion_;
  bool booEditado = false, booActivado = false;
};

// One recipient of one declarant.
class F_PERCEPTOR : public forms::Form {
 public:
  F_PERCEPTOR();
  std::string strIdioma = "C";
  std::string strNombre = "F_PERCEPTOR";
  std::string strNif;  // the declarant's NIF, set at load
  kelt_objects::colObjetos Datos;  // "DECLARANTE", "PERCEPTOR"
  std::optional<kelt_objects::colObjetos> DatosGrabados;
  bool booAceptar = false;
  bool booAlta = false;
  forms::Flag booActivo;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  forms::Frame* fra[8] = {};  // 0, 1, 2, 4, 5, 7
  forms::Label* lblTitulo = nullptr;
  forms::PictureBox* imgEscudo = nullptr;
  forms::Label* lblDat = nullptr;
  ctlTextBox* txt[10] = {};  // 5 is not used
  forms::Label* lbl[9] = {};
  forms::CheckBox* chk[1] = {};
  forms::CheckBox* ChkMod[2] = {};
  forms::CommandButton* cmdL[1] = {};
  forms::CommandButton* cmd[2] = {};
  forms::Menu* mnuVacio = nullptr;

 private:
  void MEM_PAN(const kelt_objects::colObjetos& set);
  void PAN_MEM(kelt_objects::colObjetos& set);
  void CalcularRetencion(kelt_objects::colObjetos& set);
  void MarcarExclusivo(forms::CheckBox* const* grupo, int n, int index);
  static void MarcarPorIndice(forms::CheckBox* const* grupo, int n, int index);
  static int intIndiceMarcado(forms::CheckBox* const* grupo, int n);
  void MostrarNombres(bool representado);
  void txt_Change(int i);
  void txt_LostFocus(int i);
  void cmdL_Click();
  void cmd_Click(int i);

  clsPerceptor objPerceptor_;
  bool booCargando = false, booCambiado = false, booNifCambiado = false, booActivado = false;
  // What this window read of the person row its recipient shares (when it loaded the recipient,
  // or looked the typed NIF up), for the save to write only what the user changed of it.
  std::optional<kelt_objects::ValoresObjeto> personaLeida_;
};

}  // namespace relva
