/*
 * Joins a list model, modelo_, which holds the list's state, to the widgets that show it. Most
 * user events call a modelo_ method and then Sincronizar, which compares each widget with the
 * model and writes the differences; sincronizando_ makes the handlers ignore the events this
 * writing raises. Other events, and the hooks the model calls, pass straight on to the owner's
 * callbacks. The search dialog is modeless and talks to the control through its Estado, while the
 * sort dialog is modal and is read once it closes.
 */
#include "relva_lista/ctrl_lista.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva_lista/frm_lista_buscar.h"
#include "relva_lista/frm_lista_ordenar.h"

namespace relva {

namespace f = forms;

namespace {

// The wheel over the list moves the list's own scroll bar, not the grid's page.
class Rueda : public QObject {
 public:
  explicit Rueda(std::function<void(int)> mover) : mover_(std::move(mover)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    // The division truncates: a delta of 240 gives 2 steps, one of 60 gives 0. The sign is turned
    // round in the call below, because Qt reports a turn away from the user as positive and that
    // turn must lower the bar's value.
    int pasos = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
    if (pasos != 0) mover_(-pasos);
    // The event is consumed even when it gave no step, so the view under the filter does not
    // scroll by itself.
    return true;
  }

 private:
  std::function<void(int)> mover_;
};

}  // namespace

ctrlLista::ctrlLista(f::Form& form, const std::string& name, int index, f::Control* container)
    : UserControl(form, name, index, container, "ctrlLista") {
  // The control's own surface: its constituents belong to it, not to the owning window.
  superficie_ = std::make_unique<f::Form>("ctrlLista");
  // The surface starts as a form of its own. Giving it a parent and the plain Qt::Widget flag
  // makes it a child that fills the control; both calls hide a widget, so show() has to come after
  // them.
  if (QWidget* w = superficie_->Widget()) {
    w->setParent(Widget());
    w->setWindowFlags(Qt::Widget);
    w->move(0, 0);
    w->resize(Widget()->size());
    w->show();
  }
  f::Form& s = *superficie_;
  cmdBuscar_ = s.Add<f::CommandButton>("cmdBuscar");
  cmdOrden_ = s.Add<f::CommandButton>("cmdOrden");
  cmdImprimir_ = s.Add<f::CommandButton>("cmdImprimirLista");
  cmdBuscar_->setPicture(":/relva_lista/buscar.svg");
  cmdOrden_->setPicture(":/relva_lista/ordenar.svg");
  cmdImprimir_->setPicture(":/relva_lista/imprimir.svg");
  grdLista_ = s.Add<f::FlexGrid>("grdLista");
  scbLista_ = s.Add<f::ScrollBar>("scbLista", -1, nullptr, true);
  grdSelec_ = s.Add<f::FlexGrid>("grdSelec");
  fraNumReg_ = s.Add<f::Frame>("fraNumReg");
  // Both labels share one name and differ by index. Label 0 sizes itself to its text, which is why
  // Sincronizar moves it with its current width instead of the model's.
  for (int i = 0; i < 2; ++i) {
    lblNReg_[i] = s.Add<f::Label>("lblNReg", i, fraNumReg_);
    lblNReg_[i]->setFont(f::FontSpec{"MS Sans Serif", 8.25, true});
  }
  lblNReg_[0]->setAutoSize(true);
  grdSelec_->setFixedRows(0);
  grdSelec_->setFixedCols(0);
  grdSelec_->setScrollBars(0);
  grdSelec_->setEnabled(false);

  // The model's hooks into the window.
  ModeloLista& m = modelo_;
  // Each hook looks at the owner's callback when it fires, not now, so the owner may assign or
  // replace its callbacks after construction, and one left empty is skipped.
  m.VScroll = [this] { if (VScroll) VScroll(); };
  m.HScroll = [this] { if (HScroll) HScroll(); };
  m.Click = [this] { if (Click) Click(); };
  m.KeyUp = [this](int& k, int s) { if (KeyUp) KeyUp(k, s); };
  m.BeforeShow = [this](std::shared_ptr<FilaLista>& fila) { if (BeforeShow) BeforeShow(fila); };
  m.BeforePrint = [this] { if (BeforePrint) BeforePrint(); };
  // Without a form, or when the form has no control of that name and index, the request is dropped
  // silently.
  m.HabilitarControlFormulario = [this](const std::string& nombre, int i, bool on) {
    if (!formulario_) return;
    if (f::Control* c = formulario_->Find(nombre, i)) c->setEnabled(on);
  };
  // Measures with the same font as the lblNReg labels. Rounding up to a whole pixel before
  // converting to twips keeps the text from being cut: 40.2 pixels count as 41.
  m.AnchoTexto = [](const std::string& t) {
    QFontMetricsF fm(f::MakeFont("MS Sans Serif", 8.25, true));
    return f::PixelsToTwipsX(static_cast<int>(std::ceil(fm.horizontalAdvance(QString::fromStdString(t)))));
  };
  m.ProcesarEventos = [] { f::DoEvents(); };
  m.Puntero = [](int p) { f::SetMousePointer(p); };
  // Writing Estado wakes the loop in cmdBuscar_Click, which waits on it. With no dialog open there
  // is nothing to do.
  m.CerrarBusqueda = [this](int e) {
    if (buscar_) buscar_->Estado = e;
  };

  // The user's actions.
  grdLista_->RowColChange = [this] {
    if (sincronizando_) return;
    modelo_.grdLista_RowColChange(grdLista_->Row());
    Sincronizar();
  };
  grdLista_->SelChange = [this] {
    if (sincronizando_) return;
    modelo_.grdLista_SelChange(grdLista_->RowSel());
    Sincronizar();
  };
  // The model gets the row under the pointer, which need not be the current row. The owner's Click
  // is not called here: it comes back through the model's Click hook.
  grdLista_->Click = [this] {
    if (sincronizando_) return;
    modelo_.grdLista_Click(grdLista_->MouseRow());
    Sincronizar();
  };
  grdLista_->DblClick = [this] { if (DblClick) DblClick(); };
  // The owner sees the key before it is cleared, and since k is a reference, a key the owner
  // changes is the one tested below.
  grdLista_->KeyDown = [this](int& k, int s) {
    if (KeyDown) KeyDown(k, s);
    // The page keys page through the result on their release; the grid does not move itself.
    if (k == 33 || k == 34 || k == 35 || k == 36) k = 0;
  };
  grdLista_->KeyUp = [this](int& k, int s) {
    modelo_.grdLista_KeyUp(k, s);
    Sincronizar();
  };
  grdLista_->KeyPress = [this](int& a) { if (KeyPress) KeyPress(a); };
  grdLista_->MouseDown = [this](int b, int s, long x, long y) { if (MouseDown) MouseDown(b, s, x, y); };
  grdLista_->MouseUp = [this](int b, int s, long x, long y) { if (MouseUp) MouseUp(b, s, x, y); };
  grdLista_->MouseMove = [this](int b, int s, long x, long y) { if (MouseMove) MouseMove(b, s, x, y); };
  // Only a change of the left column matters here; the event of a purely vertical scroll ends at
  // the first line. The new column is stored in the model before grdLista_Scroll runs, so that the
  // model works with it.
  grdLista_->Scroll = [this] {
    if (sincronizando_ || grdLista_->LeftCol() == modelo_.grdLista().leftCol) return;
    modelo_.grdLista().leftCol = grdLista_->LeftCol();
    modelo_.grdLista_Scroll();
    Sincronizar();
  };
  // One notch moves three small changes. A smallChange of 0 counts as 1, so from value 10 a notch
  // towards the user gives 13.
  auto* rueda = new Rueda([this](int pasos) {
    modelo_.ValorScroll(modelo_.scbLista().value + pasos * 3 * std::max(1, modelo_.scbLista().smallChange));
    Sincronizar();
  });
  // The view becomes the filter's parent and deletes it, so no member has to own it. The filter
  // sits on the viewport because that is where a Qt scroll area receives its wheel events.
  rueda->setParent(grdLista_->View());
  grdLista_->View()->viewport()->installEventFilter(rueda);
  scbLista_->Change = [this] {
    if (sincronizando_) return;
    modelo_.scbLista_Cambio(scbLista_->Value());
    Sincronizar();
    grdLista_->SetFocus();  // the keys go on paging from the new page
  };
  cmdBuscar_->Click = [this] { cmdBuscar_Click(); };
  cmdOrden_->Click = [this] { cmdOrden_Click(); };
  cmdImprimir_->Click = [this] { cmdImprimirLista_Click(); };

  Move(0, 0, 5835, 2970);
  // All the handlers are in place by now; this first pass gives the widgets the model's starting
  // state.
  Sincronizar();
}

// The flag falls before anything else, so that a search loop waking during the steps below already
// finds the control gone. Terminar runs while CerrarBusqueda can still reach the dialog; the hook
// is cut before the dialog is destroyed.
ctrlLista::~ctrlLista() {
  *vivo_ = false;
  if (!modelo_.booTerminado()) modelo_.Terminar();  // Terminate
  modelo_.CerrarBusqueda = nullptr;
  buscar_.reset();
}

void ctrlLista::objFormulario(f::Form* form) { formulario_ = form; }

void ctrlLista::UserControl_Resize() {
  // A resize may arrive before the surface exists, hence the null test.
  if (QWidget* w = superficie_ ? superficie_->Widget() : nullptr) w->resize(Widget()->size());
  // While Sincronizar runs, the new size came from the model and must not be fed back to it as a
  // resize by the user.
  if (sincronizando_) return;
  modelo_.Resize(Width(), Height());
  Sincronizar();
}

// Compares before it writes, so a control already in place gets no move and raises no event for
// it.
void ctrlLista::Colocar(f::Control& c, const Caja& caja) {
  if (c.Left() != caja.left || c.Top() != caja.top || c.Width() != caja.width || c.Height() != caja.height)
    c.Move(caja.left, caja.top, caja.width, caja.height);
  if (c.Visible() != caja.visible) c.setVisible(caja.visible);
  if (c.Enabled() != caja.enabled) c.setEnabled(caja.enabled);
}

// Brings one grid in line with its model. `pintado` remembers the text last written to each cell,
// so a pass over 100 rows of 5 columns with one changed text makes 500 comparisons and a single
// write. Each grid needs its own `pintado`, and a text written to the grid elsewhere would go
// unnoticed here.
void ctrlLista::Pintar(f::FlexGrid& g, const Rejilla& r, std::vector<std::vector<std::string>>& pintado) {
  bool estructura = g.Rows() != r.Rows() || g.Cols() != r.Cols() || g.FixedRows() != r.fixedRows ||
                    g.FixedCols() != r.fixedCols;
  if (estructura) {
    // The fixed counts drop to zero first, so that the grid can shrink below its old number of
    // fixed rows or columns. They come back capped by the real size: one fixed row in a grid of no
    // rows becomes 0.
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(r.Cols());
    g.setRows(r.Rows());
    g.setFixedRows(std::min(r.fixedRows, r.Rows()));
    g.setFixedCols(std::min(r.fixedCols, r.Cols()));
    pintado.clear();
  }
  pintado.resize(static_cast<std::size_t>(r.Rows()));
  for (int i = 0; i < r.Rows(); ++i) {
    auto& fila = pintado[static_cast<std::size_t>(i)];
    fila.resize(static_cast<std::size_t>(r.Cols()));
    for (int c = 0; c < r.Cols(); ++c) {
      // The model must hold Rows() rows of Cols() cells, and as many widths and heights, since the
      // loops index them by those counts.
      const std::string& t = r.celdas[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
      if (estructura || fila[static_cast<std::size_t>(c)] != t) {
        g.setTextMatrix(i, c, t);
        fila[static_cast<std::size_t>(c)] = t;
      }
    }
  }
  for (int c = 0; c < r.Cols(); ++c) {
    // Any negative width is passed on as -1, and so is a negative height further down.
    long w = r.anchos[static_cast<std::size_t>(c)];
    if (g.ColWidth(c) != r.ColWidth(c)) g.setColWidth(c, w < 0 ? -1 : w);
    if (g.ColAlignment(c) != r.ColAlignment(c)) g.setColAlignment(c, r.ColAlignment(c));
  }
  for (int i = 0; i < r.Rows(); ++i)
    if (g.RowHeight(i) != r.RowHeight(i)) g.setRowHeight(i, r.altos[static_cast<std::size_t>(i)] < 0 ? -1 : r.RowHeight(i));
  if (g.SelectionMode() != r.selectionMode) g.setSelectionMode(r.selectionMode);
  if (g.HighLight() != r.highLight) g.setHighLight(r.highLight);
  if (g.ScrollBars() != r.scrollBars) g.setScrollBars(r.scrollBars);
  // A current cell in a hidden column (the record number's) takes the first shown column on the
  // window: the view moves its cursor only between cells it shows.
  int col = std::clamp(r.col, 0, std::max(0, r.Cols() - 1));
  // With no fixed columns, column 0 of width 0 and column 1 of width 900, a current column 0
  // becomes 1. If no later column is shown, `col` stays as it was.
  if (r.ColWidth(col) == 0)
    for (int c = std::max(col, r.fixedCols); c < r.Cols(); ++c)
      if (r.ColWidth(c) > 0) {
        col = c;
        break;
      }
  if (g.Row() != r.row || g.Col() != col) {
    g.setCol(col);
    g.setRow(std::clamp(r.row, 0, std::max(0, r.Rows() - 1)));
  }
  // The far end of the selection is set after the current cell it extends from, and is clamped to
  // the rows there are.
  if (g.RowSel() != r.rowSel) g.setRowSel(std::clamp(r.rowSel, 0, std::max(0, r.Rows() - 1)));
  int colSel = std::clamp(r.colSel, 0, std::max(0, r.Cols() - 1));
  // The second test compares with the model's column, not the shifted one. If column 0 is hidden
  // and the cursor went to 1, a model colSel of 0 means a single column; writing it would stretch
  // the selection back over the hidden one.
  if (g.ColSel() != colSel && colSel != r.col) g.setColSel(colSel);
  // A top row that is fixed or past the end is ignored, and the view keeps its scroll position.
  if (r.topRow >= r.fixedRows && r.topRow < r.Rows() && g.TopRow() != r.topRow) {
    g.View()->doItemsLayout();  // the scroll range follows the rows only once they are laid out
    g.setTopRow(r.topRow);
  }
  if (r.leftCol >= r.fixedCols && r.leftCol < r.Cols() && g.LeftCol() != r.leftCol) g.setLeftCol(r.leftCol);
}

// Must run after every change to the model, or the window goes on showing the old state. It can be
// called at any time: a call made while another is running returns at once, and values that
// already agree are not written again.
void ctrlLista::Sincronizar() {
  if (sincronizando_) return;
  sincronizando_ = true;
  ModeloLista& m = modelo_;
  // The control's own size, which it changes itself when a part is shown or hidden.
  if (Width() != m.AnchoControl() || Height() != m.AltoControl()) Move(Left(), Top(), m.AnchoControl(), m.AltoControl());
  if (QWidget* w = superficie_->Widget()) w->resize(Widget()->size());
  if (Enabled() != m.Enabled()) setEnabled(m.Enabled());

  Rejilla& lista = m.grdLista();
  const Barra& b = m.scbLista();
  // The range goes in before the value. If the maximum grows from 10 to 50 and the value is 40,
  // setting the value first would meet the old limit of 10.
  if (scbLista_->Min() != b.min) scbLista_->setMin(b.min);
  if (scbLista_->Max() != b.max) scbLista_->setMax(b.max);
  if (scbLista_->Value() != b.value) scbLista_->setValue(b.value);
  // A change of 0 is shown as 1. The comparison uses the raised figure too, otherwise it would
  // differ on each pass.
  if (scbLista_->LargeChange() != std::max(1, b.largeChange)) scbLista_->setLargeChange(std::max(1, b.largeChange));
  if (scbLista_->SmallChange() != std::max(1, b.smallChange)) scbLista_->setSmallChange(std::max(1, b.smallChange));

  Colocar(*cmdBuscar_, m.Geometria(kBuscar));
  Colocar(*cmdOrden_, m.Geometria(kOrdenar));
  Colocar(*cmdImprimir_, m.Geometria(kImprimir));
  Caja lista_caja = m.Geometria(kLista);
  lista_caja.visible = true;
  lista_caja.enabled = lista.enabled;
  if (grdLista_->Left() != lista_caja.left || grdLista_->Top() != lista_caja.top ||
      grdLista_->Width() != lista_caja.width || grdLista_->Height() != lista_caja.height)
    grdLista_->Move(lista_caja.left, lista_caja.top, lista_caja.width, lista_caja.height);
  // The bar takes its position from the geometry but its visibility from the model's bar.
  Caja barra = m.Geometria(kScroll);
  barra.visible = b.visible;
  Colocar(*scbLista_, barra);
  Colocar(*grdSelec_, m.Geometria(kSeleccion));
  // Colocar may just have enabled this grid from its box; it only displays the selection and must
  // not take input.
  grdSelec_->setEnabled(false);
  Colocar(*fraNumReg_, m.Geometria(kMarco));
  // The grids once they have their size: the top row they scroll to depends on it.
  Pintar(*grdLista_, lista, pintadoLista_);
  if (grdLista_->Enabled() != lista.enabled) grdLista_->setEnabled(lista.enabled);
  if (grdLista_->Visible() != lista.visible) grdLista_->setVisible(lista.visible);
  // The grid's colours, as the saved properties give them.
  if (grdLista_->BackColorFixed() != m.BackColorFixed()) grdLista_->setBackColorFixed(m.BackColorFixed());
  if (grdLista_->ForeColorFixed() != m.ForeColorFixed()) grdLista_->setForeColorFixed(m.ForeColorFixed());
  if (grdLista_->BackColorSel() != m.BackColorSel()) grdLista_->setBackColorSel(m.BackColorSel());
  if (grdLista_->ForeColorSel() != m.ForeColorSel()) grdLista_->setForeColorSel(m.ForeColorSel());
  if (grdLista_->BackColor() != m.BackColor()) grdLista_->setBackColor(m.BackColor());
  if (grdLista_->ForeColor() != m.ForeColor()) grdLista_->setForeColor(m.ForeColor());
  // The control's own mouse pointer (11: hourglass).
  if (QWidget* w = Widget()) {
    bool espera = m.MousePointer() == f::vbHourglass;
    // A Qt widget without a cursor of its own reports its parent's, so the shape alone does not
    // tell. WA_SetCursor shows whether the hourglass was set on this very widget.
    if (espera != (w->cursor().shape() == Qt::WaitCursor && w->testAttribute(Qt::WA_SetCursor))) {
      if (espera) w->setCursor(Qt::WaitCursor);
      else w->unsetCursor();
    }
  }
  Pintar(*grdSelec_, m.grdSelec(), pintadoSelec_);

  // The caption goes in before the move below, which reads the width that the label has just given
  // itself.
  if (lblNReg_[0]->Caption() != m.strNumRegistros()) lblNReg_[0]->setCaption(m.strNumRegistros());
  Caja e0 = m.Geometria(kEtiqueta0);
  lblNReg_[0]->Move(e0.left, e0.top, lblNReg_[0]->Width(), e0.height);
  Caja e1 = m.Geometria(kEtiqueta1);
  lblNReg_[1]->Move(e1.left, e1.top, e1.width, e1.height);
  if (lblNReg_[1]->Caption() != m.strCuentaRegistros()) lblNReg_[1]->setCaption(m.strCuentaRegistros());
  sincronizando_ = false;
}

// Holds a conversation with the dialog over Estado: wait, copy the dialog's fields to the model,
// act, go back to waiting. The method stays in this loop until the dialog closes, while the user
// may go on using the window or even close it.
void ctrlLista::cmdBuscar_Click() {
  // A copy of the shared pointer keeps the flag readable after the control itself has been
  // destroyed.
  std::shared_ptr<bool> vivo = vivo_;
  ModeloLista& m = modelo_;
  buscar_ = std::make_unique<frmListaBuscar>();
  frmListaBuscar* dlg = buscar_.get();
  dlg->strTextoBusqueda = m.strTextoBusqueda;
  dlg->intIndexCampo = m.intIndexCampo;
  dlg->intIndexCoincidir = m.intIndexCoincidir;
  dlg->colCampos = m.Definicion();
  dlg->intIdioma = m.intDesplazamientoIdioma();
  dlg->Show(f::vbModeless);
  for (;;) {
    dlg->Estado.WaitWhile(kBuscarEsperando);
    // From here neither the model nor the dialog may be touched if the control is gone: its
    // destructor has released both.
    if (!*vivo) return;
    int estado = dlg->Estado;
    m.strTextoBusqueda = dlg->strTextoBusqueda;
    m.intIndexCampo = dlg->intIndexCampo;
    m.intIndexCoincidir = dlg->intIndexCoincidir;
    if (estado == kBuscarCerrar) {
      dlg->Unload();
      // Unloading can outlast the control too, so the flag is read again. Comparing the pointers
      // spares a newer dialog that has taken this one's place.
      if (*vivo && buscar_.get() == dlg) buscar_.reset();
      return;
    }
    // Any other state, such as one written through CerrarBusqueda, ends the loop and leaves the
    // dialog object in buscar_.
    if (estado != kBuscarPrimero && estado != kBuscarSiguiente) return;
    auto def = m.Definicion();
    // intIndexCampo counts from zero and Item from one, so index 0 takes Item(1). With no
    // definition or an index out of range the search is skipped and the dialog simply waits again.
    const clsControlLista* columna =
        def && m.intIndexCampo >= 0 && static_cast<std::size_t>(m.intIndexCampo) < def->Count()
            ? def->Item(static_cast<std::size_t>(m.intIndexCampo) + 1)->get()
            : nullptr;
    if (columna) m.Buscar(m.strTextoBusqueda, columna->strOrigenDato(), m.intIndexCoincidir, estado == kBuscarSiguiente);
    // The search leaves the text trimmed and in upper case, for the dialog as for the control.
    dlg->strTextoBusqueda = m.strTextoBusqueda;
    Sincronizar();
    // Sets the wait up again. If Estado kept its value, WaitWhile would return at once and the
    // same search would repeat without end.
    dlg->Estado = kBuscarEsperando;
    if (QWidget* w = dlg->Widget()) w->activateWindow();
  }
}

// The dialog lives on this method's stack, so ordenar_ is valid only while it is shown and is
// cleared right after.
void ctrlLista::cmdOrden_Click() {
  ModeloLista& m = modelo_;
  frmListaOrdenar dlg;
  ordenar_ = &dlg;
  auto campos = std::make_shared<ListaTextos>();
  m.booOrdenDialogo = true;
  dlg.intIdioma = m.intDesplazamientoIdioma();
  dlg.colDefinicion = m.Definicion();
  dlg.CamposOrdenables = campos;
  std::shared_ptr<OrdenLista> actual = m.Orden();
  // An empty order counts as none: the dialog receives Orden and booOrdenEstablecido only when
  // there is something to show.
  if (actual && !actual->Empty()) {
    dlg.Orden = actual;
    dlg.booOrdenEstablecido = true;
  }
  // The selected row is noted before the dialog opens and selected again afterwards, whether the
  // user accepts or cancels. Row 0 or below means there is nothing to restore.
  long fila = m.grdLista().rowSel;
  m.booObtenerCamposVisibles(m.grdLista(), *campos);
  dlg.Show(f::vbModal);
  f::DoEvents();
  ordenar_ = nullptr;
  if (fila > 0) m.SeleccionarFilaGrid(m.grdLista(), fila);
  if (dlg.booAceptar) {
    // The new order must be in the model before the reload that uses it. The selection is read
    // after the reload and positioned last, since its element may now stand in another row.
    m.Orden(dlg.Orden);
    m.MoverPrimero();
    m.CargarElementos(false, m.Orden());
    std::optional<ElementoLista> seleccion = m.colElementoSeleccionado();
    m.Posicionar(seleccion);
  }
  Sincronizar();
}

// These members change the model and then synchronise; a new one has to do both.
void ctrlLista::Idioma(const std::string& s) { modelo_.Idioma(s); Sincronizar(); }
void ctrlLista::ConfigurarLista(const std::string& n, const std::string& t) { modelo_.ConfigurarLista(n, t); Sincronizar(); }
void ctrlLista::VisibleNReg(bool v) { modelo_.VisibleNReg(v); Sincronizar(); }
void ctrlLista::VisibleSel(bool v) { modelo_.VisibleSel(v); Sincronizar(); }
void ctrlLista::VisibleBuscar(bool v) { modelo_.VisibleBuscar(v); Sincronizar(); }
void ctrlLista::VisibleOrdenar(bool v) { modelo_.VisibleOrdenar(v); Sincronizar(); }
void ctrlLista::VisibleImprimir(bool v) { modelo_.VisibleImprimir(v); Sincronizar(); }
void ctrlLista::strNumRegistros(const std::string& s) { modelo_.strNumRegistros(s); Sincronizar(); }
void ctrlLista::ColWidth(long c, long w) { modelo_.ColWidth(c, w); Sincronizar(); }
void ctrlLista::ColAlignment(long c, int a) { modelo_.ColAlignment(c, a); Sincronizar(); }
void ctrlLista::CargarDatos() {
  modelo_.CargarDatos();
  Sincronizar();
  // The focus comes after the synchronising, which may only now have shown or enabled the grid.
  grdLista_->SetFocus();
}
void ctrlLista::Clear() { modelo_.Clear(); Sincronizar(); }
void ctrlLista::Posicionar(const std::optional<ElementoLista>& v) { modelo_.Posicionar(v); Sincronizar(); }
// The form is forgotten after the model has ended, so that controls it enables or disables on its
// way out can still be found.
void ctrlLista::Terminar() { modelo_.Terminar(); formulario_ = nullptr; Sincronizar(); }
void ctrlLista::InitProperties() { modelo_.InitProperties(); Sincronizar(); }
void ctrlLista::ReadProperties(const BolsaPropiedades& b) { modelo_.ReadProperties(b); Sincronizar(); }

void ctrlLista::cmdImprimirLista_Click() {
  modelo_.cmdImprimirLista_Click();
  Sincronizar();
}

}  // namespace relva
