// The sort order: the list window's default, the order saved per list in the program's INI,
// and the query reopened in an order.

#include <algorithm>
#include <cmath>

#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"
#include "relva_lista/modelo_lista.h"

namespace relva {

namespace {
// Keeps a list's sort order in memory and in the INI section "CONF_" plus the list's name, and
// turns it into the ORDER BY text and the terms the query is opened with. Storing an order only
// remembers it, and saves it when booOrdenDialogo is set; Ordenar is what reopens the query.
// Reading prefers the INI's order and falls back to the one in memory. Storing, reading and
// setting a default all warn when no INI file has been given.
constexpr const char* kSinFicheroIni = "Debe indicar primero el Fichero INI del programa.";

void AvisoSinIni() { forms::MsgBox(kSinFicheroIni, forms::vbExclamation, "CtrlLista"); }
}  // namespace

std::string ModeloLista::INI_strLeerString(const std::string& fichero, const std::string& seccion,
                                           const std::string& entrada, const std::string& defecto) {
  return sys::GetProfileString(fichero, seccion, entrada, defecto);
}

int ModeloLista::INI_intEscribirString(const std::string& fichero, const std::string& seccion,
                                       const std::string& entrada, const std::string& valor) {
  return sys::WriteProfileString(fichero, seccion, entrada, valor) ? 1 : 0;
}

std::shared_ptr<OrdenLista> ModeloLista::Orden() {
  if (booCadenaVacia(ficheroIni_)) {
    AvisoSinIni();
    return nullptr;
  }
  std::string n = INI_strLeerString(ficheroIni_, "CONF_" + nombreLista_, "NUMEROCAMPOS", "0");
  // "0", also the default for a missing entry, means nothing is saved. Other text that reads as 0,
  // such as "abc", goes on and gives an empty order instead of orden_.
  if (n == "0") return orden_;
  // The number at the start of the text (0 when there is none), as a 16-bit count.
  auto cuenta = sys::CInt(std::trunc(sys::Val(n)));
  // A number too large for the 16-bit count, such as 70000, falls back to the order in memory.
  if (!cuenta) return orden_;
  return ObtenerColeccionINI(*cuenta);
}

std::shared_ptr<OrdenLista> ModeloLista::ObtenerColeccionINI(int n) {
  auto orden = std::make_shared<OrdenLista>();
  std::string seccion = "CONF_" + nombreLista_;
  for (int i = 1; i <= n; ++i) {
    std::string campo = INI_strLeerString(ficheroIni_, seccion, "CAMPO_" + std::to_string(i), "0");
    // A blank name is skipped and the rest close up, so the result can hold fewer than n entries.
    if (booCadenaVacia(campo)) continue;
    std::string tipo = INI_strLeerString(ficheroIni_, seccion, "ORDEN_" + std::to_string(i), "0");
    if (booCadenaVacia(tipo)) tipo = "ASC";
    EntradaOrden e;
    // Field first, type second: the readers take them by position, as Item(1) and Item(2).
    e.Add(campo, "CAMPO");
    e.Add(tipo, "TIPO_ORDEN");
    orden->Add(std::move(e));
  }
  return orden;
}

void ModeloLista::Orden(std::shared_ptr<OrdenLista> p_colOrden) {
  // Stored before the INI check, so the order in memory changes even when the warning is shown.
  orden_ = std::move(p_colOrden);
  if (booCadenaVacia(ficheroIni_)) {
    AvisoSinIni();
    return;
  }
  if (!booOrdenDialogo) return;
  std::string seccion = "CONF_" + nombreLista_;
  if (orden_ && !orden_->Empty()) {
    INI_intEscribirString(ficheroIni_, seccion, "NUMEROCAMPOS", std::to_string(orden_->Count()));
    // Entries left from a longer order stay in the INI but are not read back: after saving three
    // fields and then one, NUMEROCAMPOS is 1 and CAMPO_2 is ignored.
    for (std::size_t i = 1; i <= orden_->Count(); ++i) {
      const EntradaOrden& e = *orden_->Item(i);
      const std::string* campo = e.Item(1);
      const std::string* tipo = e.Item(2);
      INI_intEscribirString(ficheroIni_, seccion, "CAMPO_" + std::to_string(i), campo ? *campo : "");
      INI_intEscribirString(ficheroIni_, seccion, "ORDEN_" + std::to_string(i), tipo ? *tipo : "");
    }
  } else {
    // A null or empty order is saved as a count of 0, which sends the next read back to orden_.
    INI_intEscribirString(ficheroIni_, seccion, "NUMEROCAMPOS", "0");
  }
}

bool ModeloLista::booEstablecerOrden(const std::string& campo, std::shared_ptr<OrdenLista> col, const std::string& tipo) {
  if (booCadenaVacia(ficheroIni_)) {
    AvisoSinIni();
    return false;
  }
  // A list with its own entry in CONFIGURACIONLISTAS keeps it: the default is refused without a
  // message.
  if (!booCadenaVacia(INI_strLeerString(ficheroIni_, "CONFIGURACIONLISTAS", nombreLista_, ""))) return false;
  // A collection passed in is changed in place and then shared with orden_, not copied.
  std::shared_ptr<OrdenLista> destino = col ? std::move(col) : std::make_shared<OrdenLista>();
  if (!clsControlLista::booEstablecerOrden(campo, *destino, tipo)) return false;
  Orden(destino);
  return true;
}

void ModeloLista::Ordenar(const std::shared_ptr<OrdenLista>& orden) {
  if (!orden) return;
  Hourglass(true);
  // Only the list's own columns can be sorted on; a name that is none of them (an edited INI,
  // a stale entry) is left out of the order.
  std::string campos;
  std::vector<TerminoOrden> terminos;
  for (std::size_t i = 1; i <= orden->Count(); ++i) {
    const EntradaOrden& e = *orden->Item(i);
    const std::string* campo = e.Item(1);
    const std::string* tipo = e.Item(2);
    if (!campo) continue;
    bool columna = definicion_ && definicion_->Exists(*campo);
    auto nombre = db::SqlName(*campo);
    if (!columna || !nombre) {
      Error("El campo '" + *campo + "' no es una columna de la lista.", "Ordenar");
      continue;
    }
    // A missing type, or anything but DESC in any case, sorts ascending.
    const bool desc = tipo && sys::EqualsNoCase(*tipo, "DESC");
    campos += (campos.empty() ? "" : ", ") + *nombre + (desc ? " DESC" : " ASC");
    terminos.push_back({*campo, desc});
  }
  // With no usable field left, the query already open stays as it is.
  if (campos.empty()) {
    Hourglass(false);
    return;
  }
  // Records alike in the first field follow the fields its definition names (dgDesempate).
  std::vector<std::string> desempate;
  // definicion_ cannot be null here, since a term is added only after Exists succeeded on it.
  // RegistrosLista::Abrir puts these fields after the ones asked for and before the keys, dropping
  // repeats.
  if (const auto* d = definicion_->Item(terminos.front().campo)) {
    const std::string lista = (*d)->strPropiedad("dgDesempate");
    // For "A, B" the passes start at 0 and 2, and i = 5 ends the loop. Starting at exactly size()
    // is valid for substr and yields an empty piece, which is skipped, so empty text or a trailing
    // comma does no harm.
    for (std::size_t i = 0; i <= lista.size();) {
      std::size_t coma = std::min(lista.find(',', i), lista.size());
      std::string t = sys::Trim(lista.substr(i, coma - i));
      if (!t.empty() && definicion_->Exists(t)) desempate.push_back(std::move(t));
      i = coma + 1;
    }
  }
  if (AbrirConsulta(campos, true, "Ordenar", std::move(terminos), std::move(desempate)))
    colLeerRegistros(registros_, lngFilasPorPagina(), pagina_);
  posicion_ = 0;
  Hourglass(false);
}

bool ModeloLista::booObtenerCamposVisibles(Rejilla& grid, ListaTextos& col) {
  // Raised over both row moves, the one to the heading row and the one back, so it must be lowered
  // last.
  enCambioFila_ = true;
  int fila = grid.row;
  grid.row = 0;
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.col = c;
    // Columns of zero width or with an empty heading are left out; the others are appended to
    // whatever col already holds.
    if (grid.ColWidth(c) > 0 && !grid.TextMatrix(0, c).empty()) col.Add(grid.TextMatrix(0, c));
  }
  grid.row = fila;
  enCambioFila_ = false;
  return true;
}

}  // namespace relva
