// Properties, layout in twips, language and lifecycle of the list control.

#include <cmath>

#include "relva/forms/app.h"
#include "relva/forms/control.h"
#include "relva/system/vbstring.h"
#include "relva_lista/modelo_lista.h"
#include "relva_lista/textos_lista.h"

namespace relva {

namespace {
constexpr long kColor(int n) { return forms::vbSystemColor(n); }
}  // namespace

// ------------------------------------------------------------------------- property store

bool BolsaPropiedades::Leer(const std::string& nombre, forms::Value& out) const {
  // A miss leaves out untouched, so the caller decides on the default.
  for (const auto& [n, v] : entradas_)
    if (forms::SameName(n, nombre)) {
      out = v;
      return true;
    }
  return false;
}

void BolsaPropiedades::Escribir(const std::string& nombre, forms::Value v) {
  // Removing first keeps one entry per name; a rewritten value moves to the end.
  Quitar(nombre);
  entradas_.emplace_back(nombre, std::move(v));
}

void BolsaPropiedades::Quitar(const std::string& nombre) {
  std::erase_if(entradas_, [&](const auto& e) { return forms::SameName(e.first, nombre); });
}

// ------------------------------------------------------------------------------ Initialize

ModeloLista::ModeloLista()
    : foreColorSel_(kColor(14)), foreColorFixed_(kColor(18)), foreColor_(kColor(8)), backColorSel_(kColor(13)),
      backColorFixed_(kColor(15)), backColor_(kColor(5)) {
  // Left, top, width and height of the starting layout. Later changes mostly move these boxes by
  // differences, so they must hold real positions from the start.
  cajas_[kBuscar] = {4080, 15, 405, 315};
  cajas_[kOrdenar] = {4597, 15, 405, 315};
  cajas_[kImprimir] = {5115, 15, 405, 315};
  cajas_[kLista] = {45, 330, 5535, 1725};
  cajas_[kScroll] = {5570, 315, 240, 1725};
  cajas_[kSeleccion] = {45, 2085, 5535, 405};
  cajas_[kMarco] = {60, 2505, 5535, 400};
  cajas_[kEtiqueta0] = {75, 165, 1365, 195};
  cajas_[kEtiqueta1] = {1605, 165, 1155, 195};
  selec_.setRows(1);
  selec_.fixedRows = 0;
  selec_.fixedCols = 0;
  selec_.scrollBars = 0;
  barra_ = Barra{10, 0, 10, 1, 5, true, true};
  // Must follow the boxes, since it copies the left edges of the buttons into slots_.
  ActualizarPosicionBotones(true, 0);
}

ModeloLista::~ModeloLista() = default;

// An unknown name gives 0, as do the button names once Terminar has emptied the table.
long ModeloLista::Slot(const std::string& boton) const {
  auto it = slots_.find(boton);
  return it == slots_.end() ? 0 : it->second;
}

// slots_ keeps the three home positions apart from cajas_, because the Visible setters move
// buttons from one slot to another. With registrar they are taken from the boxes; otherwise they
// shift by d along with the right edge of the list.
void ModeloLista::ActualizarPosicionBotones(bool registrar, long d) {
  if (registrar) {
    slots_["BUSCAR"] = cajas_[kBuscar].left;
    slots_["ORDENAR"] = cajas_[kOrdenar].left;
    slots_["IMPRIMIR"] = cajas_[kImprimir].left;
  } else {
    for (auto& [k, v] : slots_) v += d;
  }
}

// ------------------------------------------------------------------------------ language

void ModeloLista::Idioma(std::string s) {
  idioma_ = std::move(s);
  std::string u = sys::UCase(idioma_);
  // A code other than these keeps the previous language, and the caption is then read with that
  // offset.
  if (u == "E" || u == "EUS") {
    desplazamiento_ = kDesplazamientoEuskera;
    sufijo_ = "EUS";
  } else if (u == "C" || u == "CAS") {
    desplazamiento_ = kDesplazamientoCastellano;
    sufijo_ = "CAS";
  }
  etiquetaNReg_ = strTextoLista(101 + desplazamiento_);
}

void ModeloLista::strNumRegistros(std::string s) {
  etiquetaNReg_ = std::move(s);
  // The caption label sizes itself to its text; the count follows 50 twips to its right.
  if (AnchoTexto) cajas_[kEtiqueta0].width = AnchoTexto(etiquetaNReg_);
  // Without AnchoTexto the old width stands; from the starting boxes the count goes to 75 + 1365 +
  // 50 = 1490.
  cajas_[kEtiqueta1].left = cajas_[kEtiqueta0].left + cajas_[kEtiqueta0].width + 50;
}

// ------------------------------------------------------------------------------ resizing

void ModeloLista::Resize(long ancho, long alto) {
  if (ancho == ancho_ && alto == alto_) return;
  ancho_ = ancho;
  alto_ = alto;
  RedimensionarLista(true);
}

void ModeloLista::CambiarAlto(long alto) {
  if (alto == alto_) return;
  alto_ = alto;
  RedimensionarLista(true);  // the Resize that the control's own change raises at once
}

// Gives the list what the strip, the frame and the button row do not use. With the starting boxes
// all shown and a height of 3300, 435, 430 and 315 come off and 2120 remain. The width is left
// alone while ajusteActivo_ is off, which is how methods that change only the control's height
// keep the list's width.
void ModeloLista::RedimensionarLista(bool ajustarAlto) {
  long tira = visibleSel_ ? cajas_[kSeleccion].height + 30 : 0;
  long marco = visibleNReg_ ? cajas_[kMarco].height + 30 : 0;
  if (ajusteActivo_) WidthLista(paginado_ ? ancho_ - cajas_[kScroll].width - 75 : ancho_);
  // altoAnterior_ is the last height laid out; a caller that must have the pass run sets it to 0
  // first.
  if (!ajustarAlto || alto_ == altoAnterior_) return;
  altoAnterior_ = alto_;
  bool ningunBoton = !visibleBuscar_ && !visibleOrdenar_ && !visibleImprimir_;
  if (ningunBoton && sinBotones_) HeightLista(alto_ - tira - marco);
  else HeightLista(alto_ - tira - marco - cajas_[kBuscar].height);
}

// Counts whole rows only: 1700 / 225 gives 7. A row height of 0 gives 0 instead of a division by
// zero.
long ModeloLista::lngFilasPorPagina() const { return rowsHeight_ > 0 ? altoDiseno_ / rowsHeight_ : 0; }

void ModeloLista::WidthLista(long w) {
  widthLista_ = w;
  // Taken before the box width changes. The buttons and the scroll bar hang on the right edge:
  // from 5535 to 5000 d is -535, and the search button goes from 4080 to 3545, its slot moving by
  // the same amount.
  long d = w - cajas_[kLista].width;
  cajas_[kScroll].left += d;
  cajas_[kOrdenar].left += d;
  cajas_[kImprimir].left += d;
  cajas_[kBuscar].left += d;
  ActualizarPosicionBotones(false, d);
  cajas_[kMarco].width = w - 40;
  cajas_[kLista].width = w;
  cajas_[kSeleccion].width = w;
  Cambio("WidthLista");
}

void ModeloLista::HeightLista(long h) {
  // The strip and the frame sit under the list and move by its growth: from 1725 to 1700 they rise
  // by 25.
  if (h != heightLista_) {
    heightLista_ = h;
    cajas_[kScroll].height = h;
    long d = h - cajas_[kLista].height;
    cajas_[kSeleccion].top += d;
    cajas_[kMarco].top += d;
  }
  cajas_[kLista].height = h;
  Cambio("HeightLista");
}

// Sets the row height in both grids and makes the strip 100 higher than its single row. With n 225
// the strip goes from 405 to 325, so d is -80, and the frame and the control's height move by it.
void ModeloLista::RowsHeight(long n) {
  rowsHeight_ = n;
  lista_.setRowHeight(-1, n);
  selec_.setRowHeight(0, n);
  long d = (n + 100) - cajas_[kSeleccion].height;
  cajas_[kMarco].top += d;
  ajusteActivo_ = false;
  CambiarAlto(alto_ + d);
  ajusteActivo_ = true;
  cajas_[kSeleccion].height = n + 100;
  Cambio("RowsHeight");
}

// In paged mode the grid gets two rows more than n, and primeraFila_ to ultimaFila_ span fixedRows
// + 1 to n; otherwise they span fixedRows to n - 1.
void ModeloLista::Rows(long n) {
  rows_ = n;
  if (paginado_) {
    filasGuardadas_ = n;
    lista_.setRows(static_cast<int>(n + 2));
    ultimaFila_ = lista_.Rows() - 2;
    primeraFila_ = lista_.fixedRows + 1;
    // The list is fitted to whole rows plus a margin, which is 200 larger with a horizontal bar: 7
    // rows of 225 give 1675, or 1875 with the bar.
    HeightLista(lngFilasPorPagina() * rowsHeight_ + (lista_.scrollBars == 1 ? 300 : 100));
    // With false only the width is fitted, so the height just set is kept.
    RedimensionarLista(false);
  } else {
    lista_.setRows(static_cast<int>(n));
    ultimaFila_ = lista_.Rows() - 1;
    primeraFila_ = lista_.fixedRows;
  }
  // Applies the height again so that rows just added get it too.
  RowsHeight(rowsHeight_);
  // Seven rows with one fixed give a page step of 6. This changes the bar only, not the stored
  // LargeChange property.
  barra_.largeChange = static_cast<int>(rows_ - lista_.fixedRows);
  AjustarBarraHorizontal();
  Cambio("Rows");
}

void ModeloLista::Cols(long n) {
  cols_ = n;
  lista_.setCols(static_cast<int>(n));
  // Both grids need the same columns, since widths and scrolling are set on them in pairs.
  selec_.setCols(static_cast<int>(n));
  Cambio("Cols");
  AjustarBarraHorizontal();
}

void ModeloLista::ColsWidth(long w) {
  colsWidth_ = w;
  // Column 0 is hidden in both grids; the loop reaches only the columns present at this moment.
  lista_.setColWidth(0, 0);
  selec_.setColWidth(0, 0);
  for (int c = 1; c < lista_.Cols(); ++c) {
    lista_.setColWidth(c, w);
    selec_.setColWidth(c, w);
  }
  Cambio("ColsWidth");
}

void ModeloLista::ColWidth(long columna, long ancho) {
  int c = static_cast<int>(columna);
  if (ancho == lista_.ColWidth(c)) return;
  lista_.setColWidth(c, ancho);
  selec_.setColWidth(c, ancho);
}

void ModeloLista::AjustarBarraHorizontal() {
  int& b = lista_.scrollBars;
  // Here 1 and 3 include the horizontal bar, 0 and 2 do not. The height changes only when the bar
  // appears or goes, so repeated calls do not add up.
  if (anchoTotal_ > widthLista_) {
    if (b == 0) {
      AumentarAltura();
      b = 1;
    } else if (b == 2) {
      AumentarAltura();
      b = 3;
    }
  } else {
    if (b == 1) {
      ReducirAltura();
      b = 0;
    } else if (b == 3) {
      ReducirAltura();
      b = 2;
    }
  }
}

void ModeloLista::AumentarAltura() {
  ajusteActivo_ = false;
  CambiarAlto(alto_ + 200);
  ajusteActivo_ = true;
}

// A control too low to give up 200 keeps its height, yet the flag is still switched back on.
void ModeloLista::ReducirAltura() {
  if (alto_ - 200 > 0) {
    ajusteActivo_ = false;
    CambiarAlto(alto_ - 200);
  }
  ajusteActivo_ = true;
}

void ModeloLista::VisibleSel(bool v) {
  ajusteActivo_ = false;
  // An unchanged value only notifies; going through the steps below again would move the frame a
  // second time.
  if (v == visibleSel_) {
    ajusteActivo_ = true;
    Cambio("VisibleSel");
    return;
  }
  visibleSel_ = v;
  if (v) {
    cajas_[kMarco].top = cajas_[kSeleccion].top + cajas_[kSeleccion].height + 10;
    CambiarAlto(alto_ + cajas_[kSeleccion].height);
  } else {
    cajas_[kMarco].top -= cajas_[kSeleccion].height + 30;
    CambiarAlto(alto_ - cajas_[kSeleccion].height);
  }
  cajas_[kSeleccion].visible = v;
  RedimensionarLista(true);
  ajusteActivo_ = true;
  Cambio("VisibleSel");
}

void ModeloLista::VisibleNReg(bool v) {
  ajusteActivo_ = false;
  if (v == visibleNReg_) {
    ajusteActivo_ = true;
    Cambio("VisibleNReg");
    return;
  }
  // Set before the height changes, because RedimensionarLista reads it. Showing a frame of 400
  // adds 430 to the control and takes the same 430 off what is left for the list, so the two
  // cancel out.
  visibleNReg_ = v;
  CambiarAlto(alto_ + (v ? 1 : -1) * (cajas_[kMarco].height + 30));
  cajas_[kMarco].visible = v;
  RedimensionarLista(true);
  ajusteActivo_ = true;
  Cambio("VisibleNReg");
}

// The search button is the leftmost one, so showing or hiding it moves no other button.
void ModeloLista::VisibleBuscar(bool v) {
  visibleBuscar_ = v;
  cajas_[kBuscar].visible = v;
  EncuadrarControlLista();
}

// Visible buttons are packed to the right without gaps: print owns the last slot, sort takes the
// next free one and search the one after. With print hidden, sort stands in the IMPRIMIR slot and
// search in the ORDENAR slot.
void ModeloLista::VisibleOrdenar(bool v) {
  visibleOrdenar_ = v;
  cajas_[kOrdenar].visible = v;
  if (v) {
    if (visibleImprimir_) {
      cajas_[kBuscar].left = slots_["BUSCAR"];
      cajas_[kOrdenar].left = slots_["ORDENAR"];
    } else {
      cajas_[kBuscar].left = slots_["ORDENAR"];
      cajas_[kOrdenar].left = slots_["IMPRIMIR"];
    }
  } else {
    cajas_[kBuscar].left = visibleImprimir_ ? slots_["ORDENAR"] : slots_["IMPRIMIR"];
  }
  EncuadrarControlLista();
}

// The same packing seen from the print button: hiding it moves the other two up to one slot to the
// right.
void ModeloLista::VisibleImprimir(bool v) {
  visibleImprimir_ = v;
  cajas_[kImprimir].visible = v;
  if (v) {
    cajas_[kImprimir].left = slots_["IMPRIMIR"];
    if (visibleOrdenar_) {
      cajas_[kBuscar].left = slots_["BUSCAR"];
      cajas_[kOrdenar].left = slots_["ORDENAR"];
    } else {
      cajas_[kBuscar].left = slots_["ORDENAR"];
    }
  } else if (visibleOrdenar_) {
    cajas_[kBuscar].left = slots_["ORDENAR"];
    cajas_[kOrdenar].left = slots_["IMPRIMIR"];
  } else {
    cajas_[kBuscar].left = slots_["IMPRIMIR"];
  }
  EncuadrarControlLista();
}

// Opens or closes the button row. sinBotones_ records whether it is closed, so only the first
// button shown and the last one hidden shift the pieces: with buttons 315 high these move by 315
// and the control's height changes by 415.
void ModeloLista::EncuadrarControlLista() {
  ajusteActivo_ = false;
  bool alguno = visibleBuscar_ || visibleOrdenar_ || visibleImprimir_;
  long alto = cajas_[kBuscar].height;
  if (alguno && sinBotones_) {
    for (enum Pieza p : {kLista, kScroll, kSeleccion, kMarco}) cajas_[p].top += alto;
    altoAnterior_ = 0;
    CambiarAlto(alto_ + alto + 100);
    sinBotones_ = false;
  } else if (!alguno && !sinBotones_) {
    // Set before CambiarAlto, so that RedimensionarLista no longer takes the button row off the
    // list's height.
    sinBotones_ = true;
    for (enum Pieza p : {kLista, kScroll, kSeleccion, kMarco}) cajas_[p].top -= alto;
    altoAnterior_ = 0;
    if (alto_ - alto - 100 > 0) CambiarAlto(alto_ - alto - 100);
  }
  ajusteActivo_ = true;
}

// -------------------------------------------------------------------- grid pass-through

void ModeloLista::SmallChange(int v) { smallChange_ = v; barra_.smallChange = v; Cambio("SmallChange"); }
void ModeloLista::LargeChange(int v) { largeChange_ = v; barra_.largeChange = v; Cambio("LargeChange"); }
// From here on a grid setting is stored, passed to lista_ and reported by name through Cambio; the
// strip selec_ gets none of them.
void ModeloLista::SelectionMode(long v) { selectionMode_ = v; lista_.selectionMode = static_cast<int>(v); Cambio("SelectionMode"); }
void ModeloLista::ScrollBars(long v) { scrollBars_ = v; lista_.scrollBars = static_cast<int>(v); Cambio("ScrollBars"); }
void ModeloLista::HighLight(long v) { highLight_ = v; lista_.highLight = static_cast<int>(v); Cambio("HighLight"); }
void ModeloLista::MousePointer(int v) { mousePointer_ = v; Cambio("MousePointer"); }
void ModeloLista::Index(int v) { index_ = v; Cambio("index"); }
void ModeloLista::ForeColorSel(long v) { foreColorSel_ = v; lista_.foreColorSel = v; Cambio("ForeColorSel"); }
void ModeloLista::ForeColorFixed(long v) { foreColorFixed_ = v; lista_.foreColorFixed = v; Cambio("ForeColorFixed"); }
void ModeloLista::ForeColor(long v) { foreColor_ = v; lista_.foreColor = v; Cambio("ForeColor"); }
void ModeloLista::BackColorSel(long v) { backColorSel_ = v; lista_.backColorSel = v; Cambio("BackColorSel"); }
void ModeloLista::BackColorFixed(long v) { backColorFixed_ = v; lista_.backColorFixed = v; Cambio("BackColorFixed"); }
void ModeloLista::BackColor(long v) { backColor_ = v; lista_.backColor = v; Cambio("BackColor"); }
void ModeloLista::Enabled(bool v) { enabled_ = v; Cambio("Enabled"); }
void ModeloLista::FixedCols(long v) { fixedCols_ = v; lista_.fixedCols = static_cast<int>(v); Cambio("FixedCols"); }
void ModeloLista::Row(long v) { row_ = v; lista_.row = static_cast<int>(v); Cambio("Row"); }
void ModeloLista::Col(long v) { col_ = v; lista_.col = static_cast<int>(v); Cambio("Col"); }
void ModeloLista::ColSel(long v) { colSel_ = v; lista_.colSel = static_cast<int>(v); Cambio("ColSel"); }
void ModeloLista::RowSel(long v) { rowSel_ = v; lista_.rowSel = static_cast<int>(v); Cambio("RowSel"); }

void ModeloLista::FixedRows(long v) {
  fixedRows_ = v;
  lista_.fixedRows = static_cast<int>(v);
  // Rows sets this again, to plain fixedRows when not paged, so a later call to Rows decides.
  primeraFila_ = lista_.fixedRows + 1;
  Cambio("FixedRows");
}

// Keeps the strip scrolled to the same column as the list and leaves it without a bar of its own.
void ModeloLista::LeftCol(int n) {
  lista_.leftCol = n;
  selec_.scrollBars = 1;
  selec_.leftCol = n;
  selec_.scrollBars = 0;
}

// For row and column separately, -1 stands for the current one.
std::string ModeloLista::TextMatrix(long fila, long columna) const {
  int r = fila == -1 ? lista_.row : static_cast<int>(fila);
  int c = columna == -1 ? lista_.col : static_cast<int>(columna);
  return lista_.TextMatrix(r, c);
}

void ModeloLista::TextMatrix(long fila, long columna, std::string texto) {
  int r = fila == -1 ? lista_.row : static_cast<int>(fila);
  int c = columna == -1 ? lista_.col : static_cast<int>(columna);
  lista_.setTextMatrix(r, c, std::move(texto));
}

// ---------------------------------------------------------------------- saved properties

namespace {

// The 35 saved properties in the order they are written, with their defaults.
struct Propiedad {
  const char* nombre;
  // Used both when a stored value is missing and to decide that a value need not be stored.
  forms::Value defecto;
};

const std::vector<Propiedad>& Tabla() {
  static const std::vector<Propiedad> t = {
      {"SmallChange", 1},        {"SelectionMode", 0},     {"ScrollBars", 0},
      {"RowsHeight", 225},       {"MousePointer", 0},      {"LargeChange", 1},
      {"index", 0},              {"HighLight", 0},         {"ForeColorSel", kColor(14)},
      {"ForeColorFixed", kColor(18)}, {"ForeColor", kColor(8)}, {"FixedRows", 1},
      {"FixedCols", 0},          {"Enabled", true},        {"ColsWidth", 750},
      {"WidthLista", 5000},      {"HeightLista", 1700},    {"BackColorSel", kColor(13)},
      {"BackColorFixed", kColor(15)}, {"BackColor", kColor(5)}, {"Definicion", forms::Value()},
      {"BDRead", forms::Value()}, {"BDWrite", forms::Value()}, {"strSQLSelect", std::string()},
      {"Row", 0},                {"Col", 0},               {"ColSel", 0},
      {"RowSel", 0},             {"Cols", 7},              {"Rows", 7},
      {"VisibleSel", true},      {"VisibleNReg", true},    {"VisibleBuscar", true},
      {"VisibleOrdenar", true},  {"VisibleImprimir", true},
  };
  return t;
}

}  // namespace

namespace {
// Goes through the public setters, so layout and notifications run as for any other change and the
// order of calls matters. A new property needs its line here, in Valor and in Tabla; a name
// without one is ignored here and reads as empty there.
void Aplicar(ModeloLista& m, const std::string& nombre, const forms::Value& v) {
  long long n = v.Int();
  bool b = v.Bool();
  if (nombre == "SmallChange") m.SmallChange(static_cast<int>(n));
  else if (nombre == "SelectionMode") m.SelectionMode(static_cast<long>(n));
  else if (nombre == "ScrollBars") m.ScrollBars(static_cast<long>(n));
  else if (nombre == "RowsHeight") m.RowsHeight(static_cast<long>(n));
  else if (nombre == "MousePointer") m.MousePointer(static_cast<int>(n));
  else if (nombre == "LargeChange") m.LargeChange(static_cast<int>(n));
  else if (nombre == "index") m.Index(static_cast<int>(n));
  else if (nombre == "HighLight") m.HighLight(static_cast<long>(n));
  else if (nombre == "ForeColorSel") m.ForeColorSel(static_cast<long>(n));
  else if (nombre == "ForeColorFixed") m.ForeColorFixed(static_cast<long>(n));
  else if (nombre == "ForeColor") m.ForeColor(static_cast<long>(n));
  else if (nombre == "FixedRows") m.FixedRows(static_cast<long>(n));
  else if (nombre == "FixedCols") m.FixedCols(static_cast<long>(n));
  else if (nombre == "Enabled") m.Enabled(b);
  else if (nombre == "ColsWidth") m.ColsWidth(static_cast<long>(n));
  else if (nombre == "WidthLista") m.WidthLista(static_cast<long>(n));
  else if (nombre == "HeightLista") m.HeightLista(static_cast<long>(n));
  else if (nombre == "BackColorSel") m.BackColorSel(static_cast<long>(n));
  else if (nombre == "BackColorFixed") m.BackColorFixed(static_cast<long>(n));
  else if (nombre == "BackColor") m.BackColor(static_cast<long>(n));
  else if (nombre == "strSQLSelect") m.strSQLSelect(v.ToText());
  else if (nombre == "Row") m.Row(static_cast<long>(n));
  else if (nombre == "Col") m.Col(static_cast<long>(n));
  else if (nombre == "ColSel") m.ColSel(static_cast<long>(n));
  else if (nombre == "RowSel") m.RowSel(static_cast<long>(n));
  else if (nombre == "Cols") m.Cols(static_cast<long>(n));
  else if (nombre == "Rows") m.Rows(static_cast<long>(n));
  else if (nombre == "VisibleSel") m.VisibleSel(b);
  else if (nombre == "VisibleNReg") m.VisibleNReg(b);
  else if (nombre == "VisibleBuscar") m.VisibleBuscar(b);
  else if (nombre == "VisibleOrdenar") m.VisibleOrdenar(b);
  else if (nombre == "VisibleImprimir") m.VisibleImprimir(b);
  // Definicion, BDRead and BDWrite: the window sets them at run time.
}

forms::Value Valor(const ModeloLista& m, const std::string& nombre) {
  if (nombre == "SmallChange") return m.SmallChange();
  if (nombre == "SelectionMode") return m.SelectionMode();
  if (nombre == "ScrollBars") return m.ScrollBars();
  if (nombre == "RowsHeight") return m.RowsHeight();
  if (nombre == "MousePointer") return m.MousePointer();
  if (nombre == "LargeChange") return m.LargeChange();
  if (nombre == "index") return m.Index();
  if (nombre == "HighLight") return m.HighLight();
  if (nombre == "ForeColorSel") return m.ForeColorSel();
  if (nombre == "ForeColorFixed") return m.ForeColorFixed();
  if (nombre == "ForeColor") return m.ForeColor();
  if (nombre == "FixedRows") return m.FixedRows();
  if (nombre == "FixedCols") return m.FixedCols();
  if (nombre == "Enabled") return m.Enabled();
  if (nombre == "ColsWidth") return m.ColsWidth();
  if (nombre == "WidthLista") return m.WidthLista();
  if (nombre == "HeightLista") return m.HeightLista();
  if (nombre == "BackColorSel") return m.BackColorSel();
  if (nombre == "BackColorFixed") return m.BackColorFixed();
  if (nombre == "BackColor") return m.BackColor();
  if (nombre == "strSQLSelect") return m.strSQLSelect();
  if (nombre == "Row") return m.Row();
  if (nombre == "Col") return m.Col();
  if (nombre == "ColSel") return m.ColSel();
  if (nombre == "RowSel") return m.RowSel();
  if (nombre == "Cols") return m.Cols();
  if (nombre == "Rows") return m.Rows();
  if (nombre == "VisibleSel") return m.VisibleSel();
  if (nombre == "VisibleNReg") return m.VisibleNReg();
  if (nombre == "VisibleBuscar") return m.VisibleBuscar();
  if (nombre == "VisibleOrdenar") return m.VisibleOrdenar();
  if (nombre == "VisibleImprimir") return m.VisibleImprimir();
  return {};
}

// The loops over Tabla that set defaults, load and save pass over these three names.
bool Objeto(const std::string& n) { return n == "Definicion" || n == "BDRead" || n == "BDWrite"; }

// Values read from a store compare with the default as numbers, booleans or texts.
bool Igual(const forms::Value& a, const forms::Value& b) {
  // Text is tested first, so a stored "225" and the number 225 are compared as texts; booleans
  // come before numbers.
  if (a.IsText() || b.IsText()) return a.ToText() == b.ToText();
  if (a.IsBool() || b.IsBool()) return a.Bool() == b.Bool();
  return a.Int() == b.Int();
}
}  // namespace

void ModeloLista::InitProperties() {
  for (const Propiedad& p : Tabla())
    if (!Objeto(p.nombre)) Aplicar(*this, p.nombre, p.defecto);
}

void ModeloLista::ReadProperties(const BolsaPropiedades& bolsa) {
  auto leer = [&](const Propiedad& p) {
    forms::Value v;
    if (!bolsa.Leer(p.nombre, v)) v = p.defecto;
    Aplicar(*this, p.nombre, v);
    // Taken as soon as HeightLista is applied, before Rows and the Visible setters can change the
    // list's height. lngFilasPorPagina divides this value, so the page size does not follow later
    // resizing.
    if (std::string(p.nombre) == "HeightLista") altoDiseno_ = heightLista_;
  };
  const auto& t = Tabla();
  for (const Propiedad& p : t) {
    std::string n = p.nombre;
    // Held back here and applied right after Col, columns first, so that both counts are in place
    // before ColSel and RowSel.
    if (Objeto(n) || n == "Cols" || n == "Rows") continue;
    leer(p);
    if (n == "Col") {
      for (const Propiedad& q : t)
        if (std::string(q.nombre) == "Cols") leer(q);
      for (const Propiedad& q : t)
        if (std::string(q.nombre) == "Rows") leer(q);
    }
  }
  EncuadrarControlLista();
}

void ModeloLista::WriteProperties(BolsaPropiedades& bolsa) const {
  for (const Propiedad& p : Tabla()) {
    if (Objeto(p.nombre)) continue;
    forms::Value v = Valor(*this, p.nombre);
    // A default is removed and not just skipped, or an older value would stay in the bag and come
    // back on the next read.
    if (Igual(v, p.defecto)) bolsa.Quitar(p.nombre);
    else bolsa.Escribir(p.nombre, v);
  }
}

// ------------------------------------------------------------------------------ release

void ModeloLista::Terminar() {
  // Called first, while the keys, rows and records released below are still there.
  if (CerrarBusqueda) CerrarBusqueda(6);
  terminado_ = true;
  claves_.Clear();
  anterior_.reset();
  seleccionado_.reset();
  siguiente_.reset();
  HabilitarControlFormulario = nullptr;  // objFormulario
  dependientes_.clear();
  slots_.clear();
  registros_.Cerrar();
}

}  // namespace relva
