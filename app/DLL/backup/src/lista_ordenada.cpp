/*
 * Drives a list view in report form and sorts row collections by the value in one column. Conectar
 * must come first, since the other list methods either do nothing or show an error without a
 * control, then columns must be added before rows. The column records keep hidden columns too, so
 * a row carries a value for each column and the hidden ones are skipped on filling. The sort on a
 * header click is left to the control, while clsOrdenacion reorders the rows themselves by number,
 * date or Spanish text order.
 */
#include "lista_ordenada.h"

#include <algorithm>
#include <exception>

#include "comun.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_filing/xgl_str.h"
#include "relva/forms/app.h"
#include "relva/forms/views.h"
#include "relva/print/printer.h"
#include "relva/system/collate.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/variant.h"

namespace kelt_backup {

namespace sys = relva::sys;
namespace rf = relva::forms;
using sys::Trim;

namespace {

// An object of this library: its address names the library's folder.
const char kAncla = 0;

// Positions count from 1; a position with no value gives an empty text, so short rows need no
// check by the callers.
std::string Texto(const FilaBAS& fila, std::size_t i) {
  const std::string* t = fila.Item(static_cast<long long>(i));
  return t ? *t : std::string();
}

// A date text as yyyymmdd: "YYYY-MM-DD", "DD/MM/YYYY", "DD-MM-YYYY" or "YYYYMMDD"; 0 for others.
long ClaveFecha(const std::string& texto) {
  std::string t = Trim(texto);
  // Reads n digits from a position; -1 marks a non-digit or the end of the text, and one such part
  // makes the whole key 0.
  auto num = [&](std::size_t desde, std::size_t n) -> long {
    long v = 0;
    for (std::size_t i = desde; i < desde + n; ++i) {
      if (i >= t.size() || t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  long d = -1, m = -1, a = -1;
  // Length 10 or more lets a time follow the date, which is ignored. "05/03/2024 10:30" takes the
  // second branch and gives 20240305.
  if (t.size() >= 10 && (t[4] == '-' || t[4] == '/') && t[7] == t[4]) {
    a = num(0, 4), m = num(5, 2), d = num(8, 2);
  } else if (t.size() >= 10 && (t[2] == '/' || t[2] == '-') && t[5] == t[2]) {
    d = num(0, 2), m = num(3, 2), a = num(6, 4);
  } else if (t.size() == 8) {
    // No separators are checked here: "05/03/24" also has 8 characters, but its slash makes num
    // return -1 and the key becomes 0.
    a = num(0, 4), m = num(4, 2), d = num(6, 2);
  }
  if (d < 0 || m < 0 || a < 0) return 0;
  // Year first, so that comparing the keys as numbers compares the dates: 20231231 is below
  // 20240101.
  return a * 10000 + m * 100 + d;
}

}  // namespace

double dblValorNumerico(const std::string& texto) {
  std::string t = Trim(texto);
  // Only a text with a comma goes through CDbl; if that cannot convert it, or there is no comma,
  // Val gives the result.
  if (t.find(',') != std::string::npos) {
    if (std::optional<double> v = sys::CDbl(t)) return *v;
  }
  return sys::Val(t);
}

// ---------------------------------------------------------------- clsListView

std::string clsListView::Prefijo() const { return strNombre.empty() ? std::string() : strNombre + " - "; }

void clsListView::booPermitirOrdenar(bool on) {
  if (lv_) lv_->setSorted(on);
}

void clsListView::Conectar(rf::ListView* control, bool inicializar, bool permitirOrdenar) {
  lv_ = control;
  if (!lv_) {
    CajaError(sys::err::kInvalidCall, "Conectar");
  } else if (inicializar) {
    lv_->setHideSelection(false);
    lv_->setGridLines(true);
    lv_->setMultiSelect(true);
    lv_->setFullRowSelect(true);
    lv_->setView(rf::lvwReport);
    lv_->setSorted(permitirOrdenar);
    lv_->setLabelEdit(rf::lvwManual);
  }
  // A path set by the caller before connecting is kept; otherwise the INI takes the control's name
  // and lies in the library's own folder.
  if (strFicheroConfiguracion.empty()) {
    std::string carpeta = sys::ModuleFolder(&kAncla);
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    strFicheroConfiguracion = carpeta + (lv_ ? lv_->Name() : std::string()) + ".INI";
  }
}

// An alignment or width of -1 and an icon of 0 leave the header's defaults. A hidden column gets
// no header, only its record.
bool clsListView::booAgregarColumna(const std::string& titulo, std::int32_t ancho, std::int32_t alineacion,
                                    bool visible, std::int32_t icono) {
  std::string clave = "K_" + std::to_string(lngClave_++);
  bool ok = true;
  if (visible) {
    if (!lv_ || !lv_->ColumnHeaders.Add(0, clave, titulo)) {
      CajaError(sys::err::kInvalidCall, "Agregar Columna");
      ok = false;
    } else {
      int n = lv_->ColumnHeaders.Count();
      // The list keeps its first column left-aligned.
      if (alineacion != -1) lv_->ColumnHeaders.setAlignment(n, n == 1 ? rf::lvwColumnLeft : alineacion);
      if (ancho != -1) lv_->ColumnHeaders.setWidth(n, ancho);
      if (icono != 0) lv_->ColumnHeaders.setIcon(n, rf::Value(static_cast<long long>(icono)));
    }
  }
  // Recorded even when hidden, because booAgregarFila matches the values of a row to these records
  // by position. The key is shared with the header, which lets OrdenarPorColumna find the title
  // again.
  colColumnas_.Add(Columna{titulo, visible, clave}, clave);
  return ok;
}

bool clsListView::booAgregarFila(const FilaBAS& fila, const std::string& clave, std::int32_t icono, bool negrita,
                                 const std::string& tag, bool detectar) {
  if (!lv_) {
    CajaError(sys::err::kInvalidCall, "Agregar Fila");
    return false;
  }
  rf::ListItem* item = nullptr;
  // Counts the visible cells placed so far, not the values read. With columns A, hidden B and C,
  // value 1 becomes the item's text and value 3 becomes sub-item 1.
  std::size_t n = 0;
  for (std::size_t i = 1; i <= fila.Count(); ++i) {
    std::string texto = Texto(fila, i);
    if (texto.empty()) texto = " ";
    const Columna* col = colColumnas_.Item(static_cast<long long>(i));
    // A row may have fewer values than there are columns, but not more: the first surplus value
    // ends the filling with an error.
    if (!col) {
      CajaError(sys::err::kSubscript, "Agregar Fila");
      return false;
    }
    if (!col->VISIBLE) continue;
    if (detectar && sys::IsNumeric(texto)) {
      std::optional<double> v = sys::CDbl(texto);
      // Zero keeps the text it came with; other numbers are shown with two decimals.
      if (v && *v != 0) texto = sys::Format(*v, "##,##0.00");
    }
    if (n == 0) {
      // The first visible value creates the item, and the later ones hang from it as sub-items. A
      // refused Add is reported as a duplicate key.
      item = lv_->ListItems.Add(0, clave, texto);
      if (!item) {
        CajaError(sys::err::kDuplicateCollectionKey, "Agregar Fila");
        return false;
      }
      if (icono >= 0) item->setSmallIcon(rf::Value(static_cast<long long>(icono)));
      // A new row starts unselected, so it does not count in booElementosSeleccionados until it is
      // chosen.
      item->setSelected(false);
      item->setTag(tag);
      if (negrita) {
        item->setBold(true);
        item->setForeColor(rf::RGB(0, 0, 128));
      }
    } else {
      item->setSubItems(static_cast<int>(n), texto);
      if (negrita) {
        rf::ListSubItem s = item->ListSubItems(static_cast<int>(n));
        s.setBold(true);
        s.setForeColor(rf::RGB(0, 0, 128));
      }
    }
    ++n;
  }
  return true;
}

void clsListView::AlineacionColumna(std::int32_t columna, std::int32_t alineacion) {
  if (!lv_ || !lv_->ColumnHeaders.setAlignment(columna, alineacion))
    CajaError(sys::err::kInvalidCall, "Alineacion Columna");
}

void clsListView::AnchoColumna(std::int32_t columna, std::int32_t ancho) {
  if (!lv_ || !lv_->ColumnHeaders.setWidth(columna, ancho)) CajaError(sys::err::kInvalidCall, "Alineacion Columna");
}

void clsListView::ColumnClick(std::int32_t columna) {
  if (!lv_) return;
  // Asks for inversion, so a second click on the same column turns the order round.
  OrdenarPorColumna(lv_->ColumnHeaders.Position(columna), true);
}

void clsListView::OrdenarPorColumna(std::int32_t columna, bool invertir) {
  if (!lv_) return;
  // SortKey counts from 0 and columns from 1: column 3 is key 2. Moving to another column keeps
  // the current direction; only a repeat on the same one can flip it.
  if (lv_->SortKey() + 1 != columna) {
    lv_->setSortKey(columna - 1);
  } else if (invertir) {
    lv_->setSortOrder(lv_->SortOrder() == rf::lvwAscending ? rf::lvwDescending : rf::lvwAscending);
  }
  if (!lv_->Sorted()) return;
  for (int i = 1; i <= lv_->ColumnHeaders.Count(); ++i) {
    const rf::ColumnHeader* h = lv_->ColumnHeaders.Item(i);
    // Looked up by key, since hidden columns make header and record positions differ. Starting
    // from the recorded title keeps old " +" and " -" marks from piling up.
    const Columna* c = h ? colColumnas_.Item(h->key) : nullptr;
    std::string titulo = c ? c->TITULO : (h ? h->text : std::string());
    if (i == columna) titulo += lv_->SortOrder() == rf::lvwAscending ? " +" : " -";
    lv_->ColumnHeaders.setText(i, titulo);
  }
}

// Appends row numbers, counted from 1, to what the vector already holds, so pass it empty. No
// selection still returns true.
bool clsListView::booElementosSeleccionados(std::vector<std::int32_t>& elementos) {
  if (!lv_) {
    CajaError(sys::err::kInvalidCall, "Elementos seleccionados");
    return false;
  }
  for (int i = 1; i <= lv_->ListItems.Count(); ++i)
    if (lv_->ListItems.Item(i)->Selected()) elementos.push_back(i);
  return true;
}

void clsListView::SeleccionarTodos() {
  if (!lv_) {
    CajaError(sys::err::kInvalidCall, "Seleccionar Todos");
    return;
  }
  for (int i = 1; i <= lv_->ListItems.Count(); ++i) lv_->ListItems.Item(i)->setSelected(true);
}

// Widths are stored by header position, hidden columns not counted, so loading them back needs the
// same visible columns in the same order.
void clsListView::GuardarConfiguracion(const std::string& fichero) {
  if (!lv_) return;
  const std::string ini = fichero.empty() ? strFicheroConfiguracion : fichero;
  if (ini.empty()) return;
  const std::string p = Prefijo();
  kelt_filing::GrabarINI(ini, p + "Configuracion", "Columnas", std::to_string(lv_->ColumnHeaders.Count()));
  for (int i = 1; i <= lv_->ColumnHeaders.Count(); ++i)
    kelt_filing::GrabarINI(ini, p + "Columna" + std::to_string(i), "Ancho",
                           std::to_string(lv_->ColumnHeaders.Item(i)->width));
}

// Call it after adding the columns, as it only sets widths on headers that exist. A missing or
// empty file leaves them unchanged.
void clsListView::CargarConfiguracion(const std::string& fichero) {
  if (!lv_) return;
  const std::string ini = fichero.empty() ? strFicheroConfiguracion : fichero;
  std::int64_t largo = 0;
  if (ini.empty() || !sys::FileLen(ini, largo) || largo == 0) return;
  const std::string p = Prefijo();
  for (int i = 1; i <= lv_->ColumnHeaders.Count(); ++i) {
    double ancho = sys::Val(kelt_filing::strLeerINI(ini, p + "Columna" + std::to_string(i), "Ancho", "0"));
    // An absent entry reads as 0 and is skipped; the upper bound keeps the conversion to long
    // within range.
    if (ancho > 0 && ancho < 1e9) lv_->ColumnHeaders.setWidth(i, static_cast<long>(ancho));
  }
}

// Removes the rows only; headers and column records stay, ready for another filling.
void clsListView::Clear() {
  if (lv_) lv_->ListItems.Clear();
}

void clsListView::SeleccionarFila(std::int32_t fila) {
  if (!lv_) return;
  if (rf::ListItem* it = lv_->ListItems.Item(fila)) {
    it->setSelected(true);
    it->EnsureVisible();
  }
}

// Gives the first selected row, counted from 1; 0 means none is selected or no control is
// connected.
std::int32_t clsListView::lngElementoSeleccionado() {
  std::vector<std::int32_t> v;
  if (!lv_) return 0;
  for (int i = 1; i <= lv_->ListItems.Count(); ++i)
    if (lv_->ListItems.Item(i)->Selected()) return i;
  return 0;
}

std::int32_t clsListView::lngElementos() { return lv_ ? lv_->ListItems.Count() : 0; }

void clsListView::Imprimir(const std::string& titulo, const std::vector<std::int32_t>& anchuras,
                           std::int32_t orientacion, const std::string& fuente, std::int32_t tamano) {
  const char* caja = "Imprimir";
  relva::print::PrinterObject& p = relva::print::Printer();
  if (!lv_) {
    CajaError(sys::err::kInvalidCall, caja);
    return;
  }
  if (p.DeviceName().empty()) {
    Caja("No hay ninguna impresora instalada.", caja);
    return;
  }
  // Widths are in characters, by header position. A column with no entry or with 0 is left out of
  // both heading and rows.
  auto ancho = [&](int columna) -> long {
    return columna >= 1 && static_cast<std::size_t>(columna) <= anchuras.size() ? anchuras[columna - 1] : 0;
  };
  auto alinear = [&](int columna) {
    const rf::ColumnHeader* h = lv_->ColumnHeaders.Item(columna);
    int a = h ? h->alignment : rf::lvwColumnLeft;
    return a == rf::lvwColumnRight ? kelt_filing::ALINEAR_DERECHA
           : a == rf::lvwColumnCenter ? kelt_filing::ALINEAR_CENTRO
                                      : kelt_filing::ALINEAR_IZQUIERDA;
  };
  bool ok = p.setOrientation(orientacion);
  p.setFontName(fuente);
  // The call stands before ok so that the size is set even if the orientation failed. Either
  // failure is shown once and printing goes on.
  ok = p.setFontSize(static_cast<double>(tamano)) && ok;
  if (!ok) Caja(p.LastError(), caja);
  std::string cabecera = std::string(5, ' ');
  for (int i = 1; i <= lv_->ColumnHeaders.Count(); ++i) {
    if (ancho(i) <= 0) continue;
    cabecera += kelt_filing::strJustificar(lv_->ColumnHeaders.Item(i)->text, kelt_filing::JUSTIFICAR_TEXTO,
                                           kelt_filing::ALINEAR_IZQUIERDA, ancho(i)) +
                " ";
  }
  cabecera += std::string(5, ' ');
  // With widths 10 and 8 the heading is 5 + 11 + 9 + 5 = 30 characters, and the rule is 30 dashes
  // after the margin of 5.
  const std::string regla = std::string(5, ' ') + std::string(sys::Len(cabecera), '-');
  // Each part stops at its first line that cannot be printed, and says so once.
  auto imprimir = [&](const std::vector<std::pair<bool, std::string>>& lineas) {
    for (const auto& [negrita, texto] : lineas) {
      p.setFontBold(negrita);
      if (!p.Print(texto, true)) {
        Caja(p.LastError(), caja);
        return false;
      }
    }
    return true;
  };
  sys::Date ahora = sys::Date::Now();
  bool seguir = imprimir({{false, regla},
                          {false, ""},
                          {true, std::string(5, ' ') + "     Listado: " + titulo},
                          {true, std::string(5, ' ') + "     Fecha  : " + sys::Format(ahora, "dd/mm/yyyy")},
                          {true, std::string(5, ' ') + "     Hora   : " + sys::Format(ahora, "hh:nn:ss")},
                          {false, ""},
                          {false, regla},
                          {false, std::string(5, ' ') + cabecera},
                          {false, regla},
                          {false, ""}});
  for (int f = 1; seguir && f <= lv_->ListItems.Count(); ++f) {
    rf::ListItem* it = lv_->ListItems.Item(f);
    // Ten spaces match the margin of 5 plus the 5 that open the heading, so cells fall under their
    // titles.
    std::string linea(10, ' ');
    for (int c = 1; c <= lv_->ColumnHeaders.Count(); ++c) {
      if (ancho(c) <= 0) continue;
      std::string valor = c == 1 ? it->Text() : it->SubItems(c - 1);
      linea += kelt_filing::strJustificar(valor, kelt_filing::JUSTIFICAR_TEXTO, alinear(c), ancho(c)) + " ";
    }
    seguir = imprimir({{false, linea}});
  }
  // Runs even after a row failed, and EndDoc then closes the job in every case.
  imprimir({{false, ""}, {false, regla}});
  if (!p.EndDoc()) Caja(p.LastError(), caja);
}

// ---------------------------------------------------------------- clsOrdenacion

void clsOrdenacion::Ordenar(ColeccionFilas& filas, const std::string& tipoDado, std::int16_t columna,
                            bool descendente) {
  if (filas.Count() < 2) return;
  const std::string tipo = sys::UCase(Trim(tipoDado));
  enum class Clase { Numero, Fecha, Texto };
  // Only the start of the type counts, in any case: "Importe" sorts as a number, so 9 comes before
  // 10, where text order would put "10" first.
  Clase clase = tipo.rfind("IM", 0) == 0 || tipo.rfind("NUM", 0) == 0 ? Clase::Numero
                : tipo.rfind("FE", 0) == 0                           ? Clase::Fecha
                                                                      : Clase::Texto;
  struct Entrada {
    FilaBAS fila;
    double numero = 0;
    std::string texto;
  };
  std::vector<Entrada> v;
  v.reserve(filas.Count());
  for (FilaBAS& f : filas) {
    Entrada e;
    // Keys are worked out once per row, and before the row is moved out of the collection, as they
    // are read from it.
    e.texto = Texto(f, static_cast<std::size_t>(columna));
    if (clase == Clase::Numero) e.numero = dblValorNumerico(e.texto);
    if (clase == Clase::Fecha) e.numero = static_cast<double>(ClaveFecha(e.texto));
    e.fila = std::move(f);
    v.push_back(std::move(e));
  }
  auto antes = [&](const Entrada& a, const Entrada& b) {
    if (clase == Clase::Texto) return sys::CompareSpanish(a.texto, b.texto) < 0;
    return a.numero < b.numero;
  };
  // Descending swaps the arguments instead of negating the result, which keeps the ordering
  // strict, and equal rows hold their earlier order in both directions. Dates that could not be
  // read have key 0, so they come first ascending and last descending.
  std::stable_sort(v.begin(), v.end(), [&](const Entrada& a, const Entrada& b) {
    return descendente ? antes(b, a) : antes(a, b);
  });
  filas.Clear();
  for (Entrada& e : v) filas.Add(std::move(e.fila));
}

}  // namespace kelt_backup
