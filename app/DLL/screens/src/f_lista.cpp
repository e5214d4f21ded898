/*
 * Shows a two-column list of codes and descriptions and hands the chosen row back through
 * strCodigo, strDescripcion and booAceptar. Form_Load reads the public fields (Lista, strIdioma,
 * strTitulo, the sizes), so they must be set before the form loads. After that the user sorts by a
 * column, types to search, and accepts by button or double click. Three flags, cargando_,
 * seleccionando_ and ajustandoMarco_, mute the handlers while the form itself changes controls,
 * selection or size.
 */
#include "filas.h"
#include "kelt_screens/f_lista.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "relva/forms/controls.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

using filas::Valor;

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// Runs one step of opening; a failure is shown and the next step runs.
template <class F>
void Paso(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, "Load");
  }
}

constexpr long kAncho = 5460, kAlto = 3540;  // the design size, inside the frame

// Steady clock: a change of the system time cannot distort the gap measured between two keys.
long long Ahora() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The prefix must already be in upper case, since only the text is converted. " Madrid" matches
// "MA"; "M" does not, being shorter than the prefix.
bool EmpiezaPor(const std::string& texto, const std::string& prefijo) {
  std::string t = sys::UCase(sys::Trim(texto));
  return t.compare(0, prefijo.size(), prefijo) == 0;
}

}  // namespace

F_LISTA::F_LISTA() : Form("F_LISTA") {
  setBorderStyle(rf::vbSizable);
  setMinButton(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, kAncho, kAlto);

  grdLista = Add<rf::FlexGrid>("grdLista");
  grdLista->Move(105, 90, 5265, 2805);
  grdLista->setFixedRows(0);
  grdLista->setFixedCols(0);
  grdLista->setCols(2);
  grdLista->setRows(1);
  grdLista->setHighLight(1);

  // The index i is also the grid column that Ordenar sorts by: 0 the code, 1 the description.
  auto opcion = [this](int i, long top) {
    auto* o = Add<rf::OptionButton>("opt", i);
    o->Move(120, top, 2490, 300);
    o->setFontName("Small Fonts");
    o->setFontSize(6.75);
    o->Click = [this, i] {
      if (!cargando_) Ordenar(i);
    };
    return o;
  };
  opt0 = opcion(0, 2910);
  opt1 = opcion(1, 3180);
  opt0->setValue(true);  // marked at design

  cmd0 = Add<rf::CommandButton>("cmd", 0);
  cmd0->Move(2970, 3000, 1155, 435);
  cmd0->setDefault(true);
  cmd0->Click = [this] { Aceptar(); };
  cmd1 = Add<rf::CommandButton>("cmd", 1);
  cmd1->Move(4185, 3000, 1155, 435);
  cmd1->setCancel(true);
  // Leaves without touching the result fields, so booAceptar keeps the value it had.
  cmd1->Click = [this] { Unload(); };

  // Hidden; it serves only to measure text in the grid's font.
  picImagen = Add<rf::PictureBox>("picImagen");
  picImagen->Move(1320, 3735, 825, 285);
  picImagen->setVisible(false);

  grdLista->SelChange = [this] { AlCambiarSeleccion(); };
  grdLista->RowColChange = [this] { AlCambiarSeleccion(); };
  grdLista->DblClick = [this] { Aceptar(); };
  grdLista->KeyPress = [this](int& tecla) { Buscar(tecla); };
}

F_LISTA::~F_LISTA() = default;

void F_LISTA::Form_Load() {
  cargando_ = true;
  const bool eus = strIdioma == "E";
  // Must come before the widths are measured below, or they would be taken in another font.
  Paso([&] { picImagen->setFont(grdLista->Font()); });
  Paso([&] { setCaption(" " + strTitulo); });
  Paso([&] {
    cmd0->setCaption(eus ? "&Onartu" : "&Aceptar");
    cmd1->setCaption(eus ? "&Utzi" : "&Cancelar");
    opt0->setCaption(sys::Trim(strDescripcionOption1).empty() ? (eus ? "Ordenatu kodearen arabera" : "Ordenar por código")
                                                              : strDescripcionOption1);
    opt1->setCaption(sys::Trim(strDescripcionOption2).empty()
                         ? (eus ? "Ordenatu deskripzioaren arabera" : "Ordenar por descripción")
                         : strDescripcionOption2);
    campoDescripcion_ = eus ? "DES_EUS" : "DES_CAS";
  });
  // Minimum width of the description column, kept when Lista is null or its texts are all
  // narrower.
  long ancho = 3500;
  Paso([&] {
    if (!Lista) return;
    for (const kelt_objects::Fila& fila : *Lista)
      ancho = std::max(ancho, picImagen->TextWidth(sys::UCase(sys::Trim(Valor(fila, campoDescripcion_)))));
  });
  Paso([&] {
    grdLista->setColWidth(0, 1000);
    grdLista->setColAlignment(0, rf::flexAlignCenterTop);
    grdLista->setColWidth(1, ancho);
    grdLista->setColAlignment(1, rf::flexAlignLeftTop);
    grdLista->setWordWrap(true);
  });
  Paso([&] {
    std::vector<std::string> lineas;
    if (Lista) {
      lineas.reserve(Lista->Count());
      for (const kelt_objects::Fila& fila : *Lista)
        lineas.push_back(Valor(fila, "CODIGO") + "\t" + Valor(fila, campoDescripcion_));
    }
    // The rows go in before the grid's spare row, which then goes.
    grdLista->AddItems(lineas, grdLista->Rows() - 1);
    // With three lines the grid holds four rows and the spare one, now at index 3, is removed.
    // With no lines the spare row stays, so the grid and the accept button are disabled.
    if (!lineas.empty()) {
      grdLista->RemoveItem(grdLista->Rows() - 1);
    } else {
      cmd0->setEnabled(false);
      grdLista->setEnabled(false);
    }
  });
  Paso([&] {
    opt0->setVisible(booOrdenable);
    opt1->setVisible(booOrdenable);
    opt0->setValue(true);  // marked, the list keeps its own order
  });
  Paso([&] {
    manejador_.InicializarFormularioNormal(*this);
    manejador_.AsignarControlAdaptable(*grdLista, true, true, false, false, 1, 1);
    manejador_.AsignarControlAdaptable(*opt0, false, false, false, true, 1, 1);
    manejador_.AsignarControlAdaptable(*opt1, false, false, false, true, 1, 1);
    manejador_.AsignarControlAdaptable(*cmd0, false, false, true, true, 1, 1);
    manejador_.AsignarControlAdaptable(*cmd1, false, false, true, true, 1, 1);
  });
  // Zero keeps the design size. This follows the registration of the controls, so that a resize
  // raised here finds them known to manejador_.
  Paso([&] {
    if (lngAncho != 0) setWidth(lngAncho);
    if (lngAlto != 0) setHeight(lngAlto);
  });
  SeleccionarFila(0);
  cargando_ = false;
}

void F_LISTA::Form_Resize() {
  if (!ajustandoMarco_) manejador_.Resize(*this);
}

// Grows the form by what the frame takes from the design size, only in a dimension the caller left
// at 0. If ScaleWidth is 5340, ancho is 120: the form widens by 120 and moves 60 left, keeping its
// centre.
void F_LISTA::OnShown() {
  long ancho = lngAncho == 0 ? std::max(0L, kAncho - ScaleWidth()) : 0;
  long alto = lngAlto == 0 ? std::max(0L, kAlto - ScaleHeight()) : 0;
  if (ancho == 0 && alto == 0) return;
  ajustandoMarco_ = true;
  Move(Left() - ancho / 2, Top() - alto / 2, Width() + ancho, Height() + alto);
  ajustandoMarco_ = false;
  // The controls keep their design places: the framed size is the reference from now on.
  manejador_.InicializarFormularioNormal(*this);
}

void F_LISTA::Form_Unload(int&) { manejador_.GuardarControlesConMemoria(*this); }

// Selects the whole row; a row out of range is ignored. It always leaves seleccionando_ false, so
// a caller that still needs the flag must set it again.
void F_LISTA::SeleccionarFila(int fila) {
  if (fila < 0 || fila >= grdLista->Rows()) return;
  seleccionando_ = true;
  grdLista->setCol(0);
  grdLista->setRow(fila);
  grdLista->setColSel(grdLista->Cols() - 1);
  grdLista->setRowSel(fila);
  seleccionando_ = false;
}

// Turns any selection into one full row, the one at its far end: dragging from row 2 to row 5
// selects row 5.
void F_LISTA::AlCambiarSeleccion() {
  if (seleccionando_) return;
  SeleccionarFila(grdLista->RowSel());
}

// Selecting a single column over all the rows makes it the sort key. The earlier selection is not
// kept: the first row is selected afterwards.
void F_LISTA::Ordenar(int columna) {
  if (!grdLista->Enabled() || grdLista->Rows() < 2) return;
  seleccionando_ = true;
  // Setting Row or Col collapses the selection: the far corner goes last.
  grdLista->setRow(0);
  grdLista->setCol(columna);
  grdLista->setRowSel(grdLista->Rows() - 1);
  grdLista->setColSel(columna);
  grdLista->Sort(rf::flexSortGenericAscending);
  seleccionando_ = false;
  SeleccionarFila(0);
  grdLista->setTopRow(0);
  grdLista->Refresh();
}

void F_LISTA::Buscar(int& tecla) {
  // Control keys such as Enter or Backspace pass on unchanged and do not alter the prefix.
  if (tecla < 32) return;
  long long ahora = Ahora();
  // "M" and "A" typed quickly search for "MA"; after a longer pause "A" starts a new search.
  if (ahora - ultimaTecla_ > QApplication::keyboardInputInterval()) prefijo_.clear();
  ultimaTecla_ = ahora;
  std::string caracter;
  sys::utf8::Append(caracter, static_cast<char32_t>(tecla));
  prefijo_ += sys::UCase(caracter);
  tecla = 0;  // the grid's own search would look in the current cell's column only
  // The column chosen for ordering is searched first, then the other. Without a match the
  // selection stays, and the prefix keeps growing until a pause.
  const int primera = opt1->Value() ? 1 : 0;
  for (int columna : {primera, 1 - primera}) {
    for (int fila = 0; fila < grdLista->Rows(); ++fila) {
      if (!EmpiezaPor(grdLista->TextMatrix(fila, columna), prefijo_)) continue;
      SeleccionarFila(fila);
      if (!grdLista->RowIsVisible(fila)) grdLista->setTopRow(fila);
      return;
    }
  }
}

void F_LISTA::Aceptar() {
  booAceptar = false;
  strCodigo.clear();
  strDescripcion.clear();
  if (Lista && !Lista->Empty()) {
    // Read from the grid and not from Lista, because sorting moves the grid's rows and Lista keeps
    // its order.
    int fila = grdLista->Row();
    if (fila >= 0 && fila < grdLista->Rows()) {
      strCodigo = grdLista->TextMatrix(fila, 0);
      strDescripcion = grdLista->TextMatrix(fila, 1);
    }
  }
  booAceptar = true;
  Unload();
}

}  // namespace kelt_screens
