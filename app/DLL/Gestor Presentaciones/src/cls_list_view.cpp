#include "kelt_filing/cls_list_view.h"

#include <QTreeWidget>
#include <filesystem>
#include <string_view>
#include <vector>

#include "kelt_filing/xgl_fini.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;

namespace {

const int kAncla = 0;

void Informar(int numero, const char* titulo) {
  rf::MsgBox(relva::sys::ErrorDescription(numero), rf::vbInformation, titulo);
}

// Nothing is read from a file that does not exist or is empty.
bool HayFichero(const std::string& ruta) {
  std::error_code ec;
  auto n = std::filesystem::file_size(ruta, ec);
  return !ec && n > 0;
}

}  // namespace

clsListView::clsListView() = default;
clsListView::~clsListView() = default;

std::string clsListView::strNuevaClave() { return "K_" + std::to_string(contador_++); }

void clsListView::Conectar(rf::ListView& p_Control, bool p_booInicializar, bool p_booPermitirOrdenar) {
  control_ = &p_Control;
  if (p_booInicializar) {
    control_->setHideSelection(false);
    control_->setGridLines(true);
    control_->setMultiSelect(true);
    control_->setFullRowSelect(true);
    control_->setView(rf::lvwReport);
    control_->setSorted(p_booPermitirOrdenar);
    control_->setLabelEdit(rf::lvwManual);
  }
  if (strFicheroConfiguracion.empty())
    strFicheroConfiguracion = relva::sys::ModuleFolder(&kAncla) + control_->Name() + ".INI";
}

bool clsListView::booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho,
                                    std::int32_t p_lngAlineacion, bool p_booVisible) {
  std::string clave = strNuevaClave();
  bool ok = true;
  if (p_booVisible) {
    if (!control_) {
      Informar(91, "Agregar Columna");
      ok = false;
    } else {
      control_->ColumnHeaders.Add(0, clave, p_strTitulo);
      int n = control_->ColumnHeaders.Count();
      if (p_lngAlineacion != -1) control_->ColumnHeaders.setAlignment(n, n == 1 ? rf::lvwColumnLeft : p_lngAlineacion);
      if (p_lngAncho != -1) control_->ColumnHeaders.setWidth(n, p_lngAncho);
    }
  }
  if (!columnas_.Add(Columna{p_strTitulo, p_booVisible, clave}, clave)) {
    Informar(relva::sys::err::kDuplicateCollectionKey, "Agregar Columna");
    ok = false;
  }
  return ok;
}

bool clsListView::booAgregarFila(const FilaBAS& p_colFila, const std::string& p_strKey) {
  if (!control_) {
    Informar(91, "Agregar Fila");
    return false;
  }
  // The visible values, the first the item's text and the rest its sub-items, are gathered and
  // the item is added whole; a value past the registered columns ends the row where it stands.
  const std::string* texto = nullptr;
  std::vector<std::string_view> resto;
  bool sobra = false;
  std::size_t i = 0;
  for (const std::string& valor : p_colFila) {
    ++i;
    const Columna* c = columnas_.Item(i);
    if (!c) {
      sobra = true;
      break;
    }
    if (!c->VISIBLE) continue;
    if (!texto) texto = &valor;
    else resto.push_back(valor);
  }
  if (texto && !control_->ListItems.Add(0, p_strKey, *texto, resto)) {
    Informar(35602, "Agregar Fila");  // the key is not unique in the collection
    return false;
  }
  if (sobra) {
    // More values than registered columns: the rest cannot be placed.
    Informar(relva::sys::err::kSubscript, "Agregar Fila");
    return false;
  }
  return true;
}

void clsListView::Clear() {
  if (control_) control_->ListItems.Clear();
}

bool clsListView::booElementosSeleccionados(relva::sys::Collection<std::int32_t>& p_colElementos) {
  if (!control_) {
    Informar(91, "Elementos seleccionados");
    return false;
  }
  // Straight from the widget: the rows are read in their shown order without looking any up.
  QTreeWidget* t = control_->Tree();
  const int n = t->topLevelItemCount();
  for (int i = 0; i < n; ++i)
    if (t->topLevelItem(i)->isSelected()) p_colElementos.Add(i + 1);
  return true;
}

void clsListView::SeleccionarTodos() {
  if (!control_) {
    Informar(91, "Seleccionar Todos");
    return;
  }
  control_->Tree()->selectAll();
}

void clsListView::SeleccionarFila(std::int32_t p_lngFila) {
  if (!control_) return;
  rf::ListItem* item = control_->ListItems.Item(p_lngFila);
  if (!item) return;
  item->setSelected(true);
  item->EnsureVisible();
}

void clsListView::booPermitirOrdenar(bool p_booValor) {
  if (control_) control_->setSorted(p_booValor);
}

void clsListView::AlineacionColumna(std::int32_t p_lngColumna, std::int32_t p_lngAlineacion) {
  if (!control_ || !control_->ColumnHeaders.Item(p_lngColumna) ||
      !control_->ColumnHeaders.setAlignment(p_lngColumna, p_lngAlineacion))
    Informar(relva::sys::err::kInvalidCall, "Alineacion Columna");
}

void clsListView::AnchoColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho) {
  if (!control_ || !control_->ColumnHeaders.setWidth(p_lngColumna, p_lngAncho))
    Informar(relva::sys::err::kInvalidCall, "Ancho Columna");
}

void clsListView::ColumnClick(std::int32_t p_lngColumna) {
  if (!control_) return;
  OrdenarPorColumna(control_->ColumnHeaders.Position(p_lngColumna), true);
}

void clsListView::OrdenarPorColumna(std::int32_t p_lngColumna, bool p_booInvertirOrden) {
  if (!control_ || p_lngColumna < 1 || p_lngColumna > control_->ColumnHeaders.Count()) return;
  if (p_lngColumna - 1 == control_->SortKey()) {
    if (p_booInvertirOrden)
      control_->setSortOrder(control_->SortOrder() == rf::lvwAscending ? rf::lvwDescending : rf::lvwAscending);
  } else {
    control_->setSortKey(p_lngColumna - 1);
  }
  if (!control_->Sorted()) return;
  control_->Resort();
  ActualizarCabeceras(p_lngColumna);
}

void clsListView::ActualizarCabeceras(std::int32_t p_lngMarcada) {
  // Header k shows the k-th visible column.
  int k = 0;
  for (const Columna& c : columnas_) {
    if (!c.VISIBLE) continue;
    ++k;
    std::string texto = c.TITULO;
    if (k == p_lngMarcada) texto += control_->SortOrder() == rf::lvwAscending ? " +" : " -";
    control_->ColumnHeaders.setText(k, texto);
  }
}

void clsListView::GuardarConfiguracion(std::string& p_strFichero) {
  if (!control_) return;
  if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
  const int n = control_->ColumnHeaders.Count();
  GrabarINI(p_strFichero, "Configuracion", "Columnas", std::to_string(n));
  // The widths as shown: the user may have dragged them.
  for (int k = 1; k <= n; ++k)
    GrabarINI(p_strFichero, "Columna" + std::to_string(k), "Ancho",
              std::to_string(rf::PixelsToTwipsX(control_->Tree()->columnWidth(k - 1))));
}

void clsListView::CargarConfiguracion(std::string& p_strFichero) {
  if (!control_) return;
  if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
  if (!HayFichero(p_strFichero)) return;
  const int n = control_->ColumnHeaders.Count();
  for (int k = 1; k <= n; ++k) {
    double ancho = relva::sys::Val(strLeerINI(p_strFichero, "Columna" + std::to_string(k), "Ancho", "0"));
    if (ancho > 0 && ancho < 1e9) control_->ColumnHeaders.setWidth(k, static_cast<long>(ancho));
  }
}

}  // namespace kelt_filing
