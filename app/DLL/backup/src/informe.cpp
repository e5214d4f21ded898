/*
 * Shows the contents of a backup in a window and asks whether to go ahead with restoring it.
 * ClsLLamarInforme passes paths, language and query names to F_INFORME_CS, shows it, waits on its
 * BooActivo flag and then copies its booAceptar. Form_Load takes the column definitions from the
 * database at strBDL and the presenter and declarant rows from the one at strBDE. The definitions
 * in colCampos_ and the rows in colFilas_ are matched by position, and sorting reorders colFilas_
 * and refills the list from it. anchosPropios_ holds the columns' own widths, apart from the
 * widths stretched to fit the window.
 */
#include "informe.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <exception>

#include "comun.h"
#include "kelt_backup/cls_llamar_informe.h"
#include "kelt_filing/xgl_str.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"
#include "relva/system/variant.h"

namespace kelt_backup {

namespace sys = relva::sys;
namespace rf = relva::forms;
using sys::Trim;
using sys::UCase;

namespace {

// One interface text in its two languages, found by numero through strTexto.
struct TextoInforme {
  int numero;
  const char* cas;
  const char* eus;
};
// The numbers must stay below 100, because strTexto tells the languages apart by adding 100 or 200
// to them. The "&" in a button text marks its access key.
constexpr TextoInforme kTextos[] = {
    {1, "&Aceptar", "&Onartu"},
    {2, "&Cancelar", "&Utzi"},
    {3, "Informe de la Copia de Seguridad", "Segurtasun-kopiaren txostena"},
    {4, "Copia de Seguridad", "Segurtasun kopia"},
    {5, "Contenido de la Copia Seguridad", "Segurtasun-kopiaren edukia"},
    {6, "Datos del Presentador", "Aurkezlearen datuak"},
    {7, "Fecha de la Copia", "Segurtasun-kopia data"},
    {8, "Nº Declarantes:", "Aitortzaileen kop.:"},
    {9, "Resumen de los Declarantes", "Aitortzaileen laburpena"},
    {10,
     "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este momento, "
     "siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?",
     "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez "
     "kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
};

// Shared by the catch blocks of the form: rutina is the name shown after "en F_INFORME_CS.", so it
// has to be given by hand at each call.
void CajaEn(const std::exception& e, const char* rutina) {
  Caja(std::string(e.what()) + "\r\nen F_INFORME_CS." + rutina + ".\r\n", "Error");
}

}  // namespace

// ---------------------------------------------------------------- clsCampoConsulta

bool clsCampoConsulta::booCargar(const FilaBAS& v) {
  // strIdioma must be set before this call, as it picks the DES_ and TIT_ columns. A missing key
  // does not stop the loading: its field keeps its value, a message is shown for that key and the
  // remaining ones are still read. The result is false if even one was missing.
  bool ok = true;
  auto leer = [&](const char* clave, std::string& destino) {
    const std::string* t = v.Item(clave);
    if (!t) {
      CajaError(sys::err::kSubscript, "Cargar Valores de Campo", clave);
      ok = false;
      return false;
    }
    destino = *t;
    return true;
  };
  std::string t;
  if (leer("CAMPO", t)) strNombre = UCase(Trim(t));
  if (leer("TIPO", t)) strTipo = UCase(Trim(t));
  if (leer("LONGITUD", t)) lngLongitud = static_cast<std::int32_t>(std::lround(sys::Val(t)));
  if (leer("ALINEACION", t)) strAlinecion = UCase(Trim(t));
  const bool cas = strIdioma == "C";
  if (leer(cas ? "DES_CAS" : "DES_EUS", t)) strDescripcion = t;
  if (leer(cas ? "TIT_CAS" : "TIT_EUS", t)) strTitulo = t;
  if (leer("VISIBLE", t)) booVisible = UCase(Trim(t)) == "S";
  // With the selection empty, strValorSQL gives NULL until a value is assigned.
  strValorSeleccion.clear();
  strCampoTablaCas.clear();
  strCampoTablaEus.clear();
  return ok;
}

// Only "C" and "D" are told apart; an empty or unknown alignment falls to the left, as it does in
// strValorFormateado.
std::int32_t clsCampoConsulta::lngColAlignment() const {
  return strAlinecion == "C" ? rf::lvwColumnCenter : strAlinecion == "D" ? rf::lvwColumnRight : rf::lvwColumnLeft;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& valor) const {
  int a = strAlinecion == "C"   ? kelt_filing::ALINEAR_CENTRO
          : strAlinecion == "D" ? kelt_filing::ALINEAR_DERECHA
                                : kelt_filing::ALINEAR_IZQUIERDA;
  return kelt_filing::strJustificar(valor, kelt_filing::JUSTIFICAR_TEXTO, a, lngLongitud);
}

// Gives the selected value as an SQL literal. A blank one becomes NULL, and types other than STR
// come back trimmed and without quotes. A STR value is quoted with its inner quotes doubled:
// L'ALBA becomes 'L''ALBA'.
std::string clsCampoConsulta::strValorSQL() const {
  std::string v = Trim(strValorSeleccion);
  if (v.empty()) return "NULL";
  if (strTipo != "STR") return v;
  std::string r = "'";
  for (char c : v) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return r + "'";
}

std::string clsCampoConsulta::strCampoTabla() const { return strIdioma == "C" ? strCampoTablaCas : strCampoTablaEus; }

// ---------------------------------------------------------------- F_INFORME_CS

std::string F_INFORME_CS::strTexto(int numero) {
  // The language travels in the number: 103 is text 3 in Spanish and 203 the same text in Basque.
  // A number that is not in the table gives an empty string.
  int base = numero >= 200 ? 200 : 100;
  for (const TextoInforme& t : kTextos)
    if (t.numero == numero - base) return base == 200 ? t.eus : t.cas;
  return {};
}

// Creates the controls with fixed positions and without captions; CargarMensajes fills those in
// once the language is known. The indexes given here are the ones that Lbl, LblDato and Cmd use in
// the rest of the form.
F_INFORME_CS::F_INFORME_CS() : Form("F_INFORME_CS") {
  setBorderStyle(rf::vbSizable);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 7365, 6135);
  lista_.strNombre = "LtCS";
  auto etiqueta = [&](int i, rf::Control* cont, long x, long y, long w) {
    rf::Label* l = Add<rf::Label>("Lbl", i, cont);
    l->Move(x, y, w, 210);
    return l;
  };
  auto dato = [&](int i, rf::Control* cont, long x, long y, long w) {
    rf::Label* l = Add<rf::Label>("LblDato", i, cont);
    l->Move(x, y, w, 210);
    // Read-only fields: the window's background and text colours.
    l->setBackColor(rf::vbSystemColor(5));
    l->setForeColor(rf::vbSystemColor(8));
    return l;
  };
  etiqueta(0, nullptr, 210, 225, 2250);
  dato(0, nullptr, 2520, 225, 4650);
  etiqueta(1, nullptr, 195, 525, 2265);
  dato(1, nullptr, 2520, 525, 4650);
  fra_ = Add<rf::Frame>("Fra", 0);
  fra_->Move(30, 930, 7275, 4635);
  etiqueta(3, fra_, 165, 375, 2280);
  dato(2, fra_, 2505, 360, 4620);
  etiqueta(2, fra_, 165, 705, 6900);
  ltcs_ = Add<rf::ListView>("LtCS", -1, fra_);
  ltcs_->Move(165, 990, 7020, 3225);
  etiqueta(4, fra_, 165, 4290, 6900);
  for (int i = 0; i < 2; ++i) {
    rf::CommandButton* b = Add<rf::CommandButton>("Cmd", i);
    b->Move(4725 + i * 1290, 5685, 1260, 405);
  }
  // Accepting takes two steps: the button only asks, and booAceptar becomes true just when the
  // answer is Yes. With No the window closes all the same, so the user cannot go back to the list
  // from the question.
  Cmd(0)->Click = [this] {
    BooActivo = false;
    int r = rf::MsgBox(strTexto(intBase_ + 10), rf::vbYesNo | rf::vbInformation, Caption());
    booAceptar = r == rf::vbYes;
    Unload();
  };
  Cmd(1)->setCancel(true);
  Cmd(1)->Click = [this] {
    BooActivo = false;
    Unload();
  };
  ltcs_->ColumnClick = [this](int columna) { ColumnaPulsada(columna); };
}

// Must run before the form loads, since both the captions and the column titles are chosen from
// it.
void F_INFORME_CS::strIdioma(const std::string& idioma) {
  strIdioma_ = idioma;
  intBase_ = idioma == "E" ? 200 : 100;
}

// Tells whether the caller named this query through booAgregarConsultas; it does not look into the
// database.
bool F_INFORME_CS::booRegistrada(const std::string& consulta) const { return colConsultas.Exists(consulta); }

void F_INFORME_CS::CargarMensajes() {
  try {
    setCaption(strTexto(intBase_ + 3));
    Cmd(0)->setCaption(strTexto(intBase_ + 1));
    Cmd(1)->setCaption(strTexto(intBase_ + 2));
    Lbl(0)->setCaption(strTexto(intBase_ + 4));
    Lbl(1)->setCaption(strTexto(intBase_ + 7));
    Lbl(2)->setCaption(strTexto(intBase_ + 9));
    Lbl(3)->setCaption(strTexto(intBase_ + 6));
    Lbl(4)->setCaption(strTexto(intBase_ + 8));
    fra_->setCaption(strTexto(intBase_ + 5));
  } catch (const std::exception& e) {
    CajaEn(e, "CargarMensajes");
  }
}

// Prepares captions and columns before any row is loaded. If the database at strBDL does not open,
// it returns false before setting either. A failure to read the definitions is only reported: the
// list is then left without columns from them and the result is still true.
bool F_INFORME_CS::booInicializar() {
  relva::db::Database dtb;
  if (!dtb.open(strBDL, false, true)) {
    Caja(dtb.lastError().description, "Inicializar");
    return false;
  }
  CargarMensajes();
  // The caller's titles replace the standard ones, so this has to come after CargarMensajes. A
  // blank title leaves the standard text.
  if (!Trim(strTituloLista_).empty()) Lbl(2)->setCaption(strTituloLista_);
  if (!Trim(strTituloNum_).empty()) Lbl(4)->setCaption(strTituloNum_);
  ColeccionFilas definiciones;
  // ORDEN fixes the order of the columns, and LLenarLista and AjustarColumnas depend on it because
  // they find a field by its position.
  if (kelt_filing::booBAS_CargarColeccion(dtb, definiciones, "SELECT * FROM " + strNombre + " ORDER BY ORDEN", 0)) {
    for (const FilaBAS& fila : definiciones) {
      clsCampoConsulta campo;
      campo.strIdioma = strIdioma_;
      if (!campo.booCargar(fila)) continue;
      // Copied first because campo is moved from in the call that also needs the key. A repeated
      // name is reported and not added.
      std::string clave = campo.strNombre;
      if (!colCampos_.Add(std::move(campo), clave)) CajaError(sys::err::kDuplicateCollectionKey, "Cargar Campos");
    }
  } else {
    Caja(dtb.lastError().description, "Cargar Campos");
  }
  lista_.strFicheroConfiguracion = strConfiguracion;
  lista_.Conectar(ltcs_, true, false);
  for (const clsCampoConsulta& c : colCampos_)
    lista_.booAgregarColumna(c.strTitulo, c.lngLongitud, c.lngColAlignment(), true, 0);
  dtb.close();
  lista_.CargarConfiguracion("");
  // Read after CargarConfiguracion, so that the own widths start from those the list has once its
  // configuration is loaded, not from the lengths in the definitions.
  anchosPropios_.clear();
  for (int i = 1; i <= ltcs_->ColumnHeaders.Count(); ++i) anchosPropios_.push_back(ltcs_->ColumnHeaders.Item(i)->width);
  return true;
}

// Shows the first two fields of the presenter, separated by two spaces, with a missing field taken
// as empty. If the query returns several rows, the last one stays on screen. The presenter's
// labels are hidden when the query was not registered or fails, but not when it returns no rows.
void F_INFORME_CS::CargarPresentador(relva::db::Database& dtb) {
  bool mostrado = false;
  if (booRegistrada("RESUMEN_PRESENTADOR")) {
    ColeccionFilas filas;
    if (kelt_filing::booBAS_CargarColeccion(dtb, filas, "SELECT * FROM RESUMEN_PRESENTADOR", 0)) {
      mostrado = true;
      for (const FilaBAS& f : filas) {
        const std::string* a = f.Item(1);
        const std::string* b = f.Item(2);
        LblDato(2)->setCaption((a ? *a : std::string()) + "  " + (b ? *b : std::string()));
      }
    }
  }
  if (!mostrado) {
    // Without a presenter the list takes the presenter's place.
    LblDato(2)->setVisible(false);
    Lbl(3)->setVisible(false);
    // lngHueco_ is the distance from the list's title to the list. With the initial positions it
    // is 990 - 705 = 285, so the title goes up to 375, the list to 660, and the list grows by 285.
    Lbl(2)->setTop(Lbl(3)->Top());
    ltcs_->setTop(Lbl(3)->Top() + lngHueco_);
    ltcs_->setHeight(ltcs_->Height() + lngHueco_);
  }
}

// Fills the file data, the count and the list. It needs the captions and columns from
// booInicializar. A query that fails leaves all of them unfilled.
void F_INFORME_CS::CargarDeclaraciones(relva::db::Database& dtb) {
  if (!booRegistrada("RESUMEN_DECLARANTES")) {
    rf::MsgBox("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos", rf::vbOKOnly);
    return;
  }
  ColeccionFilas filas;
  if (!kelt_filing::booBAS_CargarColeccion(dtb, filas, "SELECT * FROM RESUMEN_DECLARANTES", 0)) return;
  LblDato(0)->setCaption(strRutaCs);
  if (std::optional<sys::Date> d = sys::FileDateTime(strRutaCs))
    LblDato(1)->setCaption(sys::Format(*d, "dd/mm/yyyy hh:nn:ss"));
  // The count is added to the caption already there, so a second call would add a second number.
  // It is taken before filas is moved into colFilas_.
  Lbl(4)->setCaption(Lbl(4)->Caption() + " " + std::to_string(filas.Count()));
  colFilas_ = std::move(filas);
  LLenarLista();
}

// Rebuilds the whole list from colFilas_, both on loading and after each sort. Rows go in
// unchanged when no column has a type starting with "IM"; otherwise a formatted copy of each row
// is shown and colFilas_ keeps the raw values, which are what Ordenar receives.
void F_INFORME_CS::LLenarLista() {
  try {
    lista_.Clear();
    bool importes = false;
    for (const clsCampoConsulta& c : colCampos_)
      if (c.strTipo.rfind("IM", 0) == 0) importes = true;
    for (const FilaBAS& fila : colFilas_) {
      if (!importes) {
        lista_.booAgregarFila(fila, "", -1, false, "", false);
        continue;
      }
      FilaBAS mostrada;
      std::size_t k = 0;
      for (const clsCampoConsulta& c : colCampos_) {
        // Items count from 1, so k is raised before it is used.
        ++k;
        const std::string* valor = fila.Item(static_cast<long long>(k));
        if (!valor) {
          Caja(sys::ErrorDescription(sys::err::kSubscript) + "\r\nen F_INFORME_CS.FormatearImportes.\r\n", "Error");
          continue;
        }
        std::string texto = *valor;
        if (c.strTipo.rfind("IM", 0) == 0) texto = sys::Format(dblValorNumerico(texto), "##,##0.00");
        mostrada.Add(std::move(texto), c.strNombre);
      }
      // Only the amount columns are amounts: a count or a code stays the whole number it is,
      // so the list's own number detection, which would give it two decimals, is not asked for.
      lista_.booAgregarFila(mostrada, "", -1, false, "", false);
    }
    // Measuring has to be repeated here even if the number of rows is the same: after a sort the
    // texts have changed rows, and the size check in AjustarColumnas would not notice it.
    MedirTextos();
    AjustarColumnas();
  } catch (const std::exception& e) {
    CajaEn(e, "LLenarLista");
  }
}

// Keeps the width in pixels of every cell in one flat vector, row after row: with 4 columns, row 2
// and column 1, both counted from 0, are at 2 * 4 + 1 = 9. AjustarColumnas reads it with the same
// formula.
void F_INFORME_CS::MedirTextos() {
  QTreeWidget* tw = ltcs_->Tree();
  const int n = ltcs_->ColumnHeaders.Count();
  const QFontMetrics fm(tw->font());
  // The room a cell's text takes: the text and the style's margin on each side.
  const int margen = 2 * (tw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tw) + 1);
  lngFilasMedidas_ = tw->topLevelItemCount();
  medidas_.assign(static_cast<std::size_t>(lngFilasMedidas_) * static_cast<std::size_t>(n), 0);
  for (int f = 0; f < lngFilasMedidas_; ++f)
    for (int c = 0; c < n; ++c)
      medidas_[static_cast<std::size_t>(f) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] =
          fm.horizontalAdvance(tw->topLevelItem(f)->text(c)) + margen;
}

// Shares out the window's spare width without touching anchosPropios_. Each pass starts again from
// the own widths, so stretching does not build up from one resize to the next. Cut columns are
// served first and what remains goes to a single column. If the own widths already exceed the
// room, they are left as they are.
void F_INFORME_CS::AjustarColumnas() {
  QTreeWidget* tw = ltcs_->Tree();
  const int columnas = ltcs_->ColumnHeaders.Count();
  const int n = std::min<int>(columnas, static_cast<int>(anchosPropios_.size()));
  if (!tw || n == 0) return;
  // The texts are measured once for each filling of the list, not at every resize.
  const int filas = tw->topLevelItemCount();
  if (filas != lngFilasMedidas_ ||
      medidas_.size() != static_cast<std::size_t>(filas) * static_cast<std::size_t>(columnas))
    MedirTextos();
  auto medida = [&](int f, int c) {
    return medidas_[static_cast<std::size_t>(f) * static_cast<std::size_t>(columnas) + static_cast<std::size_t>(c)];
  };
  // This is the size the viewport would have with no scroll bars, so the result does not depend on
  // whether one is showing now. The vertical bar is discounted only if the rows do not fit: 20
  // rows of 17 pixels need 340 and would not fit in 300.
  QSize vista = tw->maximumViewportSize();
  int disponible = vista.width();
  if (filas > 0 && static_cast<long long>(filas) * tw->sizeHintForRow(0) > vista.height())
    disponible -= tw->verticalScrollBar()->sizeHint().width();
  std::vector<int> ancho(static_cast<std::size_t>(n)), falta(static_cast<std::size_t>(n), 0);
  long long suma = 0, faltaTotal = 0;
  int estirable = -1;
  long anchoEstirable = 0;
  for (int c = 0; c < n; ++c) {
    const std::size_t k = static_cast<std::size_t>(c);
    ancho[k] = rf::TwipsToPixelsX(anchosPropios_[k]);
    suma += ancho[k];
    // A column of no width is one the user does not see: it takes no room.
    if (ancho[k] <= 0) continue;
    // The header's title counts as well as the cells, so a column with short values still gets
    // room for its title.
    int mayor = tw->header()->sectionSizeHint(c);
    for (int f = 0; f < filas; ++f) mayor = std::max(mayor, medida(f, c));
    falta[k] = std::max(0, mayor - ancho[k]);
    faltaTotal += falta[k];
    const clsCampoConsulta* campo = colCampos_.Item(static_cast<long long>(c + 1));
    const bool texto = campo && campo->strTipo.rfind("IM", 0) != 0 && campo->strTipo.rfind("NUM", 0) != 0;
    // The widest text column takes the leftover room; amounts and numbers are passed over. The
    // strict comparison keeps the leftmost one when two are equally wide.
    if (texto && anchosPropios_[k] > anchoEstirable) {
      estirable = c;
      anchoEstirable = anchosPropios_[k];
    }
  }
  // With no text column to stretch, the last column that has some width is used.
  if (estirable < 0)
    for (int c = n - 1; c >= 0 && estirable < 0; --c)
      if (ancho[static_cast<std::size_t>(c)] > 0) estirable = c;
  long long libre = disponible - suma;
  if (libre > 0 && faltaTotal > 0) {
    // What is cut gets its share of the room, in proportion to what it lacks.
    const long long reparto = std::min(libre, faltaTotal);
    for (int c = 0; c < n; ++c) {
      // With 70 pixels free and columns lacking 40 and 60, they receive 28 and 42. If they lacked
      // only 10 and 20, they would get exactly that and 40 would be left over. The division rounds
      // down, and the pixels lost that way stay in libre for the stretched column.
      const long long parte = falta[static_cast<std::size_t>(c)] * reparto / faltaTotal;
      ancho[static_cast<std::size_t>(c)] += static_cast<int>(parte);
      libre -= parte;
    }
  }
  if (libre > 0 && estirable >= 0) ancho[static_cast<std::size_t>(estirable)] += static_cast<int>(libre);
  // While this is set, ColumnaRedimensionada ignores the size changes made below; otherwise the
  // stretched widths would be taken as the columns' own.
  booAjustando_ = true;
  for (int c = 0; c < n; ++c) {
    const std::size_t k = static_cast<std::size_t>(c);
    // A column that gets no more room keeps its width to the twip.
    const long twips = ancho[k] == rf::TwipsToPixelsX(anchosPropios_[k]) ? anchosPropios_[k] : rf::PixelsToTwipsX(ancho[k]);
    if (ltcs_->ColumnHeaders.Item(c + 1)->width != twips) ltcs_->ColumnHeaders.setWidth(c + 1, twips);
  }
  booAjustando_ = false;
  for (int f = 0; f < filas; ++f) {
    QTreeWidgetItem* it = tw->topLevelItem(f);
    for (int c = 0; c < n; ++c) {
      const bool cortado = tw->columnWidth(c) > 0 && medida(f, c) > tw->columnWidth(c);
      // Cut cells show their full text as a tool tip. The comparison is true only when the tip has
      // to change: a cut cell without one, or a cell that fits and still has one.
      if (cortado == it->toolTip(c).isEmpty()) it->setToolTip(c, cortado ? it->text(c) : QString());
    }
  }
}

// columna comes from the Qt header and counts from 0, while ColumnHeaders counts from 1.
void F_INFORME_CS::ColumnaRedimensionada(int columna, int pixeles) {
  if (booAjustando_ || columna < 0 || static_cast<std::size_t>(columna) >= anchosPropios_.size()) return;
  // A width given to the column (by its user, or by its caller through the list) becomes its own.
  const rf::ColumnHeader* h = ltcs_->ColumnHeaders.Item(columna + 1);
  // The signal only carries pixels. If the header's width in twips matches them it is kept
  // exactly; otherwise the pixels are converted, as there is nothing more precise to use.
  anchosPropios_[static_cast<std::size_t>(columna)] =
      h && rf::TwipsToPixelsX(h->width) == pixeles ? h->width : rf::PixelsToTwipsX(pixeles);
}

void F_INFORME_CS::ColumnaPulsada(int columna) {
  try {
    bool descendente = false;
    // A second click on the same column sorts it downwards and forgets it, so a third click sorts
    // upwards again. Clicking another column always starts upwards.
    if (columna == intUltimaColumna_) {
      descendente = true;
      intUltimaColumna_ = -1;
    } else {
      intUltimaColumna_ = columna;
    }
    // Here columna is used directly as a position in colCampos_, which counts from 1. If there is
    // no such field, the sort gets an empty type.
    const clsCampoConsulta* c = colCampos_.Item(static_cast<long long>(columna));
    clsOrdenacion().Ordenar(colFilas_, c ? c->strTipo : std::string(), static_cast<std::int16_t>(columna), descendente);
    LLenarLista();
  } catch (const std::exception& e) {
    CajaEn(e, "LtCS_ColumnClick");
  }
}

void F_INFORME_CS::Form_Load() {
  BooActivo = true;
  // Must be taken before CargarPresentador, which uses it and may move both controls.
  lngHueco_ = ltcs_->Top() - Lbl(2)->Top();
  booInicializar();
  relva::db::Database dtb;
  if (!dtb.open(strBDE, false, true)) {
    Caja(dtb.lastError().description, "Load");
    // What the backup holds cannot be shown: it cannot be accepted either.
    Cmd(0)->setEnabled(false);
  } else {
    CargarPresentador(dtb);
    CargarDeclaraciones(dtb);
    dtb.close();
  }
  // The controls are handed over after CargarPresentador, when the list already has its final
  // place in the form.
  manejador_.InicializarFormularioNormal(*this);
  manejador_.AsignarControlAdaptable(*fra_, true, true, false, false, 1, 1);
  manejador_.AsignarControlAdaptable(*ltcs_, true, true, false, false, 1, 1);
  manejador_.AsignarControlAdaptable(*Cmd(0), false, false, true, true, 1, 1);
  manejador_.AsignarControlAdaptable(*Cmd(1), false, false, true, true, 1, 1);
  manejador_.AsignarControlAdaptable(*Lbl(4), false, false, false, true, 1, 1);
  // Connected after the first filling, so widths set while loading do not reach
  // ColumnaRedimensionada. With the tree as context object, Qt drops the connection when the tree
  // is destroyed.
  QObject::connect(ltcs_->Tree()->header(), &QHeaderView::sectionResized, ltcs_->Tree(),
                   [this](int columna, int, int pixeles) { ColumnaRedimensionada(columna, pixeles); });
  AjustarColumnas();
}

// The controls must be resized first, because AjustarColumnas shares out the width the list has at
// that moment.
void F_INFORME_CS::Form_Resize() {
  manejador_.Resize(*this);
  AjustarColumnas();
}

void F_INFORME_CS::Form_QueryUnload(int&, int) { BooActivo = false; }

void F_INFORME_CS::Form_Unload(int&) {
  // The INI keeps the columns' own widths, not the room this window's size gave them.
  booAjustando_ = true;
  // The own widths go back into the headers before GuardarConfiguracion. The double limit covers a
  // list whose number of columns no longer matches the widths read on loading.
  for (std::size_t i = 0; i < anchosPropios_.size() && static_cast<int>(i) < ltcs_->ColumnHeaders.Count(); ++i)
    ltcs_->ColumnHeaders.setWidth(static_cast<int>(i) + 1, anchosPropios_[i]);
  booAjustando_ = false;
  lista_.GuardarConfiguracion(strConfiguracion);
  // Ends the wait in MostrarFormularioInforme when the window is closed without using the buttons.
  BooActivo = false;
}

// ---------------------------------------------------------------- ClsLLamarInforme

bool ClsLLamarInforme::booAgregarConsultas(const std::string& nombre) {
  // The name is also the key, which is what makes a repeated query be refused and lets
  // booRegistrada find it by name.
  if (!colConsultas_.Add(nombre, nombre)) {
    CajaError(sys::err::kDuplicateCollectionKey, "Agregar Consultas");
    return false;
  }
  return true;
}

// Queries must be added before this call, which does not return until the report is closed. The
// outcome is left in booAceptar.
void ClsLLamarInforme::MostrarFormularioInforme() {
  try {
    F_INFORME_CS ventana;
    // Form_Load reads all of these, so they are filled in before Show.
    ventana.strBDE = strBDE;
    ventana.strBDL = strBDL;
    ventana.strConfiguracion = strConfiguracion;
    ventana.strRutaCs = strRutaCs;
    ventana.strIdioma(strIdioma);
    for (const std::string& c : colConsultas_) ventana.colConsultas.Add(c, c);
    ventana.strTituloListaElementos(strTituloListaElementos);
    ventana.strTituloNumElementos(strTituloNumElementos);
    ventana.Show(rf::vbModeless);
    // Window events run while the report is open; its flag wakes the wait when it changes.
    ventana.BooActivo.WaitWhile(true);
    // ventana is a local object and outlives its own unloading, so the answer can still be read
    // here. Both buttons already unload the window, hence the Loaded check before doing it again.
    booAceptar = ventana.booAceptar;
    if (ventana.Loaded()) ventana.Unload();
  } catch (const std::exception& e) {
    Caja(e.what(), "Mostrar Formulario Imforme");
  }
}

}  // namespace kelt_backup
