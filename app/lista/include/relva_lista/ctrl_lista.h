#pragma once

// ctrlLista: the main program's list control, placed on a list window. It shows a query of the
// write database one page at a time under its own scroll bar, searches, sorts and prints it,
// and tells the window which record is selected.
//
// The list windows drive it by the members below, in this order:
//   lista->BDRead(&objBDLectura.Dtb()); lista->BDWrite(&objBDEscritura.Dtb());
//   lista->objFormulario(this); lista->Idioma(strIdioma); lista->ConfigurarLista("LST01_ITEM");
//   lista->AddControlDependiente("CMD", 1); ... lista->VisibleNReg(true); lista->VisibleSel(false);
//   lista->FicheroINI(ini); lista->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
//   lista->CargarDatos();
// Its events are the members below and those of every control (Click, DblClick, KeyUp,
// KeyDown, KeyPress, MouseDown, MouseUp, MouseMove).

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

  // The control's state and behaviour without its window. A change made on it directly is shown
  // by Sincronizar(); the members below show theirs themselves.
  ModeloLista& Modelo() { return modelo_; }
  void Sincronizar();

  // ---- what the list windows use (each member as the model's of that name) ----
  void BDRead(db::Database* p) { modelo_.BDRead(p); }
  void BDWrite(db::Database* p) { modelo_.BDWrite(p); }
  const std::string& Idioma() const { return modelo_.Idioma(); }
  void Idioma(const std::string& s);
  void ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla = "DefGListas");
  const std::string& strSQLSelect() const { return modelo_.strSQLSelect(); }
  void strSQLSelect(const std::string& s) { modelo_.strSQLSelect(s); }
  const std::string& strSQLWhere() const { return modelo_.strSQLWhere(); }
  void strSQLWhere(const std::string& s, db::Params parametros = {}) { modelo_.strSQLWhere(s, std::move(parametros)); }
  void AddControlDependiente(const std::string& p_strNombre, int p_intIndex) {
    modelo_.AddControlDependiente(p_strNombre, p_intIndex);
  }
  bool VisibleNReg() const { return modelo_.VisibleNReg(); }
  void VisibleNReg(bool v);
  bool VisibleSel() const { return modelo_.VisibleSel(); }
  void VisibleSel(bool v);
  void VisibleBuscar(bool v);
  void VisibleOrdenar(bool v);
  void VisibleImprimir(bool v);
  const std::string& strNumRegistros() const { return modelo_.strNumRegistros(); }
  void strNumRegistros(const std::string& s);
  const std::string& FicheroINI() const { return modelo_.FicheroINI(); }
  void FicheroINI(const std::string& s) { modelo_.FicheroINI(s); }
  bool booEstablecerOrden(const std::string& p_strCampo, std::shared_ptr<OrdenLista> p_colOrden,
                          const std::string& p_strTipoOrden) {
    return modelo_.booEstablecerOrden(p_strCampo, std::move(p_colOrden), p_strTipoOrden);
  }
  std::shared_ptr<OrdenLista> Orden() { return modelo_.Orden(); }
  void Orden(std::shared_ptr<OrdenLista> o) { modelo_.Orden(std::move(o)); }
  long ColWidth(long columna) const { return modelo_.ColWidth(columna); }
  void ColWidth(long columna, long ancho);
  int ColAlignment(long columna) const { return modelo_.ColAlignment(columna); }
  void ColAlignment(long columna, int alineacion);
  std::string TextMatrix(long fila, long columna) const { return modelo_.TextMatrix(fila, columna); }
  void CargarDatos();
  void Clear();
  long Rows() const { return modelo_.Rows(); }
  long FirstRow() const { return modelo_.FirstRow(); }
  long LastRow() const { return modelo_.LastRow(); }
  long lngNumRegistros() const { return modelo_.lngNumRegistros(); }
  const std::optional<ElementoLista>& colElementoSeleccionado() const { return modelo_.colElementoSeleccionado(); }
  const std::optional<ElementoLista>& colElementoSiguiente() const { return modelo_.colElementoSiguiente(); }
  const std::optional<ElementoLista>& colElementoAnterior() const { return modelo_.colElementoAnterior(); }
  void InicializarColeccionSeleccion(ElementoLista& p_col) const { modelo_.InicializarColeccionSeleccion(p_col); }
  static void ModificarCampoElementoSel(ElementoLista& p_col, const std::string& p_strClave, const std::string& p_strValor) {
    ModeloLista::ModificarCampoElementoSel(p_col, p_strClave, p_strValor);
  }
  void Posicionar(const std::optional<ElementoLista>& p_colValores);
  void Terminar();
  // Printing.
  void TipoImpresion(long v) { modelo_.TipoImpresion = v; }
  void strTituloImpresion(const std::string& s) { modelo_.strTituloImpresion = s; }
  void strSubTituloImpresion(const std::string& s) { modelo_.strSubTituloImpresion = s; }
  void strTituloModelo(const std::string& s) { modelo_.strTituloModelo = s; }
  void intTamañoFuenteImpresion(int v) { modelo_.intTamañoFuenteImpresion = v; }
  void colTotalesImpresion(std::shared_ptr<ListaTextos> c) { modelo_.colTotalesImpresion = std::move(c); }
  // The saved properties of the owning window's design.
  void InitProperties();
  void ReadProperties(const BolsaPropiedades& bolsa);
  void WriteProperties(BolsaPropiedades& bolsa) const { modelo_.WriteProperties(bolsa); }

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
