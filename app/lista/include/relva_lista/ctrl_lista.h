#pragma once

// ctrlLista: the main program's list control, placed on a list window. It shows a query of the
// write database one page at a time under its own scroll bar, searches, sorts and prints it,
// and tells the window which record is selected.
//
// The control's members are those of its model (modelo_lista.h), reached through "->":
//   lista->BDRead(&objBDLectura.Dtb()); lista->ConfigurarLista("LST01_ITEM"); lista->CargarDatos();
// Every call made that way is shown on the window when the statement ends. Its events are the
// members below and those of every control (Click, DblClick, KeyUp, KeyDown, KeyPress, MouseDown,
// MouseUp, MouseMove).

#include <functional>
#include <memory>
#include <string>

#include "relva/forms/control.h"
#include "relva_lista/modelo_lista.h"

namespace relva {
namespace forms {
class Form;
class FlexGrid;
class ScrollBar;
class CommandButton;
class Frame;
class Label;
}  // namespace forms

class frmListaBuscar;
class frmListaOrdenar;

class ctrlLista : public forms::UserControl {
 public:
  ctrlLista(forms::Form& form, const std::string& name, int index, forms::Control* container);
  ~ctrlLista() override;

  // The model, shown on the window once the full expression that used it ends.
  class Acceso {
   public:
    explicit Acceso(ctrlLista& c) : c_(c) {}
    ~Acceso() { c_.Sincronizar(); }
    ModeloLista* operator->() const { return &c_.modelo_; }
   private:
    ctrlLista& c_;
  };
  Acceso operator->() { return Acceso(*this); }
  ModeloLista& Modelo() { return modelo_; }
  // Brings the window up to date with the model.
  void Sincronizar();

  // The owning window: the dependent controls are found on it.
  void objFormulario(forms::Form* f);
  forms::Form* objFormulario() const { return formulario_; }

  // Events.
  std::function<void()> BeforePrint, VScroll, HScroll;
  std::function<void(std::shared_ptr<FilaLista>&)> BeforeShow;

  // The buttons (what a press does).
  void cmdBuscar_Click();
  void cmdOrden_Click();
  void cmdImprimirLista_Click();

  // The constituents, for the window's tests and screenshots.
  forms::Form& Superficie() { return *superficie_; }
  forms::FlexGrid* grdLista() const { return grdLista_; }
  forms::FlexGrid* grdSelec() const { return grdSelec_; }
  forms::ScrollBar* scbLista() const { return scbLista_; }
  forms::CommandButton* cmdBuscar() const { return cmdBuscar_; }
  forms::CommandButton* cmdOrden() const { return cmdOrden_; }
  forms::CommandButton* cmdImprimirLista() const { return cmdImprimir_; }
  forms::Frame* fraNumReg() const { return fraNumReg_; }
  forms::Label* lblNReg(int i) const { return lblNReg_[i]; }
  // The search dialog while a search conversation runs; the sort dialog while it is shown.
  frmListaBuscar* DialogoBusqueda() const { return buscar_.get(); }
  frmListaOrdenar* DialogoOrden() const { return ordenar_; }

  void UserControl_Resize() override;

 private:
  void Pintar(forms::FlexGrid& g, const Rejilla& r, std::vector<std::vector<std::string>>& pintado);
  void Colocar(forms::Control& c, const Caja& caja);

  ModeloLista modelo_;
  std::unique_ptr<forms::Form> superficie_;
  forms::FlexGrid* grdLista_ = nullptr;
  forms::FlexGrid* grdSelec_ = nullptr;
  forms::ScrollBar* scbLista_ = nullptr;
  forms::CommandButton* cmdBuscar_ = nullptr;
  forms::CommandButton* cmdOrden_ = nullptr;
  forms::CommandButton* cmdImprimir_ = nullptr;
  forms::Frame* fraNumReg_ = nullptr;
  forms::Label* lblNReg_[2] = {nullptr, nullptr};
  forms::Form* formulario_ = nullptr;
  std::unique_ptr<frmListaBuscar> buscar_;
  frmListaOrdenar* ordenar_ = nullptr;
  std::vector<std::vector<std::string>> pintadoLista_, pintadoSelec_;
  bool sincronizando_ = false;
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

}  // namespace relva
