#pragma once

// F_CONSULTA_PER, the recipients' query window ("Consulta-Listado de Declarados"): the user picks
// a withholding agent, may fill further selection boxes (name, province, year of accrual, ranges
// of base, withholding and percentage, modality, representative) and searches; the matching
// recipients of that declarant's stored returns fill the result list, with the row count and
// totals in the status line. The result can be printed, sorted by a column, sorted in a saved
// order and cleared. The window holds the controls and how they interact; the query engine
// (clsConsultas) does the work.
//
// The opener sets strIdioma, booDesarrollo, strBDLectura and strBDEscritura, shows the window
// without the modal flag and waits while booActivo holds.

#include <memory>
#include <string>

#include "relva/forms/form.h"
#include "relva/forms/wait.h"
#include "relva/system/collection.h"
#include "relva_queries/cls_consultas.h"

namespace relva {
namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ModelListView;
class PictureBox;
class TextBox;
}  // namespace forms
class ctlTextBox;

class F_CONSULTA_PER : public forms::Form {
 public:
  F_CONSULTA_PER();
  ~F_CONSULTA_PER() override;

  std::string strIdioma = "C";
  bool booDesarrollo = true;
  std::string strBDLectura;
  std::string strBDEscritura;
  forms::Flag booActivo{false};

  forms::PictureBox* picFijo[1] = {};
  forms::PictureBox* pic[2] = {};
  forms::Frame* fra[3] = {};
  forms::Label* lbl[12] = {};
  forms::Label* lblEstado[1] = {};
  forms::ComboBox* Cbo[1] = {};
  ctlTextBox* txt[12] = {};
  forms::TextBox* txtD[1] = {};
  forms::CommandButton* cmdL[1] = {};
  forms::CommandButton* cmd[5] = {};
  forms::CheckBox* chk[4] = {};
  forms::ModelListView* Lis[1] = {};

  clsConsultas& objConsultas() { return *objConsultas_; }
  const sys::Collection<std::string>& colNifDeclarantes() const { return colNifDeclarantes_; }
  bool booModificado() const { return booModificado_; }
  bool booListaCargada() const { return booListaCargada_; }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The handlers, as the user reaches them.
  void Cbo_Click();
  void chk_Click(int index);
  void txt_Change(int index);
  void txt_LostFocus(int index);
  void cmdL_Click();
  void cmd_Click(int index);
  void Lis_ColumnClick(int column);

  // booDesarrollo answers generic access (the engine reads it so).
  bool GetProperty(std::string_view name, forms::Value& out, const std::vector<forms::Value>& args = {}) const override;

 private:
  void ElegirProvincia();
  void Normalizar();
  std::unique_ptr<clsConsultas> objConsultas_;
  sys::Collection<std::string> colNifDeclarantes_;
  bool booCargandoPantalla_ = true;
  bool booModificado_ = false;
  bool booListaCargada_ = false;
  bool booSinEnfocar_ = false;
};

}  // namespace relva
