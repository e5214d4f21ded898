// Columns and data source, loading and paging, search and positioning, selection.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "relva/database/sqltext.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_lista/impresion_lista.h"
#include "relva_lista/modelo_lista.h"
#include "relva_lista/textos_lista.h"

namespace relva {

namespace {

// Both helpers take long, so int values of the bar and long record counts can be mixed in one
// call, which std::max and std::min would reject.
long lngMax(long a, long b) { return a < b ? b : a; }
long lngMin(long a, long b) { return b < a ? b : a; }

}  // namespace

// ------------------------------------------------------------------------------------ Rejilla

void Rejilla::setRows(int n) {
  // A negative count becomes 0. Rows that stay keep their cells and heights; new ones get empty
  // cells, one per current column, and height -1, which RowHeight reads as the default. The
  // cursor, selection and top row are pulled back into range, and become 0 when no row is left.
  if (n < 0) n = 0;
  celdas.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(cols)));
  altos.resize(static_cast<std::size_t>(n), -1);
  row = std::clamp(row, 0, std::max(0, n - 1));
  rowSel = std::clamp(rowSel, 0, std::max(0, n - 1));
  topRow = std::clamp(topRow, 0, std::max(0, n - 1));
}

void Rejilla::setCols(int n) {
  // Each existing row is resized too, so that every row holds exactly cols cells; TextMatrix
  // checks only against cols and relies on that. New columns start with the default width (-1) and
  // alignment 9.
  if (n < 0) n = 0;
  cols = n;
  for (auto& r : celdas) r.resize(static_cast<std::size_t>(n));
  anchos.resize(static_cast<std::size_t>(n), -1);
  alineaciones.resize(static_cast<std::size_t>(n), 9);
  col = std::clamp(col, 0, std::max(0, n - 1));
  colSel = std::clamp(colSel, 0, std::max(0, n - 1));
  leftCol = std::clamp(leftCol, 0, std::max(0, n - 1));
}

std::string Rejilla::TextMatrix(int r, int c) const {
  // Outside the grid the answer is an empty text, and setTextMatrix ignores the write, so callers
  // can pass a computed row or column without checking it first.
  if (r < 0 || r >= Rows() || c < 0 || c >= cols) return {};
  return celdas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void Rejilla::setTextMatrix(int r, int c, std::string t) {
  if (r < 0 || r >= Rows() || c < 0 || c >= cols) return;
  celdas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = std::move(t);
}

long Rejilla::ColWidth(int c) const {
  if (c < 0 || c >= cols) return -1;
  // A stored -1 means "default width" and is turned into kAnchoColumnaDefecto here; 0 is a real
  // width and hides the column. A plain -1 comes back only for a column that does not exist.
  long w = anchos[static_cast<std::size_t>(c)];
  return w < 0 ? kAnchoColumnaDefecto : w;
}

void Rejilla::setColWidth(int c, long w) {
  if (c < 0 || c >= cols) return;
  anchos[static_cast<std::size_t>(c)] = w < 0 ? -1 : w;
}

long Rejilla::RowHeight(int r) const {
  if (r < 0 || r >= Rows()) return -1;
  long h = altos[static_cast<std::size_t>(r)];
  return h < 0 ? kAltoFilaDefecto : h;
}

void Rejilla::setRowHeight(int r, long h) {
  // Row -1 stands for all rows at once. The height is stored as given: any negative one reads back
  // as the default, and 0 hides the row, which ValidarUltimoRegistro uses.
  if (r == -1) {
    std::fill(altos.begin(), altos.end(), h);
    return;
  }
  if (r < 0 || r >= Rows()) return;
  altos[static_cast<std::size_t>(r)] = h;
}

int Rejilla::ColAlignment(int c) const { return c < 0 || c >= cols ? -1 : alineaciones[static_cast<std::size_t>(c)]; }

void Rejilla::setColAlignment(int c, int a) {
  if (c < 0 || c >= cols) return;
  alineaciones[static_cast<std::size_t>(c)] = a;
}

void Rejilla::Clear() {
  // Only the texts go; the number of rows and columns, the widths, heights and selection stay.
  for (auto& r : celdas)
    for (auto& c : r) c.clear();
}

// ----------------------------------------------------------------------------- common helpers

void ModeloLista::Error(const std::string& descripcion, const char* procedimiento, const char* modulo) const {
  forms::MsgBox(descripcion + "\r\nen " + modulo + "." + procedimiento + ".\r\n", forms::vbInformation, "Error");
}

void ModeloLista::Hourglass(bool on) const {
  if (Puntero) Puntero(on ? forms::vbHourglass : forms::vbDefault);
}

void ModeloLista::Cambio(const char* nombre) const {
  if (PropertyChanged) PropertyChanged(nombre);
}

// ----------------------------------------------------------------------- columns and source

void ModeloLista::strSQLWhere(std::string s, db::Params parametros) {
  // The condition and its parameters are only stored here. They reach the data at the next
  // AbrirConsulta, so an open list does not change until it is loaded again. Both are replaced
  // together because the parameters fill the placeholders of this text.
  sqlWhere_ = std::move(s);
  parametrosWhere_ = std::move(parametros);
  Cambio("strSQLWhere");
}

void ModeloLista::Definicion(std::shared_ptr<DefinicionLista> d) {
  definicion_ = std::move(d);
  // tipos_ keeps one type per column so that filling the grid need not search the definition. It
  // counts from 0 while the definition counts from 1: the type of definition item 3 is tipos_[2].
  // It must be rebuilt whenever the definition changes.
  tipos_.clear();
  if (definicion_)
    for (std::size_t i = 1; i <= definicion_->Count(); ++i) tipos_.push_back(booTipo((*definicion_->Item(i))->strOrigenDato()));
  Cambio("Definicion");
}

int ModeloLista::booTipo(const std::string& campo) const {
  if (!definicion_) return kTipoTexto;
  // The first column whose origin equals campo decides, with upper and lower case told apart. A
  // field that is not in the definition counts as text.
  for (std::size_t i = 1; i <= definicion_->Count(); ++i) {
    const clsControlLista& d = **definicion_->Item(i);
    if (d.strOrigenDato() == campo) return d.Tipo();
  }
  return kTipoTexto;
}

std::string ModeloLista::AlinearColumna(const std::string& a) const {
  // The codes are the grid's alignment numbers as text; ConfigurarLista turns them into int.
  if (a == "I") return "1";
  if (a == "D") return "7";
  return "4";  // "C" and any other code
}

void ModeloLista::OcultarColumna(long columna, bool vaciar) {
  int c = static_cast<int>(columna);
  // Column 0 is accepted as well. A column out of range shows the message for error 381 and
  // changes nothing.
  if (c < 0 || c >= lista_.Cols()) {
    Error(sys::ErrorDescription(381), "OcultarColumna");
    return;
  }
  if (vaciar) {
    lista_.setColAlignment(c, 7);
    for (int r = lista_.fixedRows + 1; r < lista_.Rows(); ++r) lista_.setTextMatrix(r, c, " ");
  }
  lista_.setColWidth(c, 0);
}

// Builds the column definitions from the rows of tabla whose dgNombre is nombre, in dgPosicion
// order. Every failure shows a message and returns null. If no rows are read, the result is an
// empty definition, not null.
std::shared_ptr<DefinicionLista> ModeloLista::colCargarDefinicion(const std::string& nombre, const std::string& tabla) {
  auto fallo = [](const std::string& texto) {
    forms::MsgBox(texto, forms::vbOKOnly);
    return std::shared_ptr<DefinicionLista>();
  };
  if (!bdRead_) return fallo(sys::ErrorDescription(91));
  // A table name cannot be a bound parameter, so it goes through SqlName before it joins the
  // statement; nombre is bound to the placeholder instead.
  auto nombreTabla = db::SqlName(tabla);
  if (!nombreTabla) return fallo(sys::ErrorDescription(db::err::kNoSuchTable, tabla));
  RegistrosLista r;
  ConsultaLista q;
  q.select = "SELECT * FROM " + *nombreTabla;
  q.where = "[dgNombre] = ?";
  q.parametros = db::Params{nombre};
  q.orderBy = "[dgPosicion]";
  if (!r.Abrir(*bdRead_, q, {})) return fallo(r.Error().description);
  std::vector<std::shared_ptr<FilaLista>> filas;
  colLeerRegistros(r, -1, filas);
  auto resultado = std::make_shared<DefinicionLista>();
  // Key fields are gathered apart and join claves_ only after every row has been accepted, so a
  // load that fails halfway leaves claves_ as it was.
  std::vector<std::string> clavesNuevas;
  int i = 1;
  for (const auto& fila : filas) {
    auto d = std::make_shared<clsControlLista>();
    sys::Collection<db::Value> props;
    for (std::size_t k = 1; k <= fila->Count(); ++k) {
      const std::string* clave = fila->KeyAt(k);
      // Fila adds kClaveFila to every row it builds. It is a row number, not a column of the
      // definition table, so it is kept out of the properties.
      if (clave && !sys::EqualsNoCase(*clave, kClaveFila)) props.Add(*fila->Item(k), *clave);
    }
    d->colPropiedades(std::move(props));
    // A missing dgPosicion counts as 0, so such a row is marked as a header too.
    if (d->intPropiedad("dgPosicion").value_or(0) == 0) d->booCabecera(true);
    // The index is the order of reading from 1, not dgPosicion itself: positions 10, 20 and 30
    // give 1, 2 and 3. PonerCabeceras uses it as the grid column, where 0 is taken by the row key.
    d->intIndex(i);
    d->strAlineacion(d->strPropiedad("dgAlineacion"));
    d->intMaxLong(d->intPropiedad("dgMaxLong").value_or(0));
    auto ancho = d->lngPropiedad("dgAncho");
    // The width has no fallback, unlike dgMaxLong, which becomes 0: a row without a usable width
    // stops the whole load.
    if (!ancho) return fallo(sys::ErrorDescription(sys::err::kTypeMismatch));
    d->lngAncho(*ancho);
    d->strOrigenDato(d->strPropiedad("dgOrigenDato"));
    d->strTipoDato(d->strPropiedad("dgTipoDato"));
    d->strTabla(d->strPropiedad("dgTabla"));
    std::string clave = d->strPropiedad("dgClave");
    d->booEsClave(clave == "X" || clave == "x");
    if (d->booEsClave()) clavesNuevas.push_back(d->strOrigenDato());
    d->strEtiqueta(d->strPropiedad("dgTexto" + sufijo_));
    // The origin is the key of the column in the collection. A column without one is added by
    // position only; if the collection refuses a key, the load fails with that error's text.
    sys::CollectionStatus st = booCadenaVacia(d->strOrigenDato()) ? resultado->Add(d) : resultado->Add(d, d->strOrigenDato());
    if (!st) return fallo(sys::ErrorDescription(st.Number()));
    ++i;
  }
  for (std::string& k : clavesNuevas) claves_.Add(std::move(k));
  return resultado;
}

void ModeloLista::ConfigurarLista(const std::string& nombre, const std::string& tabla) {
  // The definition is loaded before anything is touched, so a failure leaves the present list and
  // its name in place.
  auto definicion = colCargarDefinicion(nombre, tabla);
  if (!definicion) {
    forms::MsgBox("Error en la configuración de la lista: " + nombre, forms::vbOKOnly);
    return;
  }
  nombreLista_ = nombre;
  long n = static_cast<long>(definicion->Count());
  Cols(n);
  // One column more than the definition has: column 0 carries the row key and gets width 0 below,
  // so definition item k always sits in grid column k.
  Cols(n + 1);
  lista_.setColWidth(0, 0);
  selec_.setColWidth(0, 0);
  anchoTotal_ = 0;
  for (long k = 1; k <= n; ++k) {
    const clsControlLista& d = **definicion->Item(static_cast<std::size_t>(k));
    // A negative width leaves the column's width and alignment alone and keeps it out of
    // anchoTotal_. A width of 0 is applied, which hides the column, but then no alignment is set.
    if (d.lngAncho() < 0) continue;
    ColWidth(k, d.lngAncho());
    anchoTotal_ += lista_.ColWidth(static_cast<int>(k));
    if (d.lngAncho() > 0) {
      // Without an alignment code the data type decides: 1 for texts, 4 for dates, 7 for numbers.
      // A code in the definition takes precedence over the type.
      if (booCadenaVacia(d.strAlineacion())) {
        if (d.booTexto()) lista_.setColAlignment(static_cast<int>(k), 1);
        else if (d.booFecha()) lista_.setColAlignment(static_cast<int>(k), 4);
        else if (d.booNumerico()) lista_.setColAlignment(static_cast<int>(k), 7);
      } else {
        lista_.setColAlignment(static_cast<int>(k), std::atoi(AlinearColumna(d.strAlineacion()).c_str()));
      }
    }
  }
  // The definition has to be in place before PonerCabeceras, which reads the labels from
  // definicion_ and shows a message when there is none.
  Definicion(definicion);
  PonerCabeceras();
}

void ModeloLista::PonerCabeceras() {
  if (!definicion_) {
    forms::MsgBox("Falta establecer la propiedad Definición del Grid.", forms::vbOKOnly, "Atención");
    return;
  }
  for (std::size_t i = 1; i <= definicion_->Count(); ++i) {
    const clsControlLista& d = **definicion_->Item(i);
    lista_.setTextMatrix(0, d.intIndex(), d.strEtiqueta());
  }
}

// Fills out with rows from the start of r: all of them when maximo is -1, otherwise at most
// maximo. A closed r gives true and an empty out; no records, or a failed read of all of them,
// gives false.
bool ModeloLista::colLeerRegistros(RegistrosLista& r, long maximo, std::vector<std::shared_ptr<FilaLista>>& out) {
  out.clear();
  if (!r.Abierto()) return true;
  if (r.RecordCount() == 0) return false;  // the move to the last record fails: no collection
  long p = 0;
  if (maximo == -1) {
    // Every record: read in one statement, not page by page.
    std::vector<RegistrosLista::Fila> todas;
    if (!r.Todos(todas)) return false;
    out.reserve(todas.size());
    for (const RegistrosLista::Fila& f : todas) out.push_back(Fila(r.Campos(), &f, p++));
  } else {
    for (; p < r.RecordCount() && static_cast<long>(out.size()) < maximo; ++p) out.push_back(Fila(r, p));
  }
  // Only the list's own records move posicion_, which ends just past the last row read: 20 rows
  // out of 50 leave it at 20. Reading a definition table must not disturb it.
  if (&r == &registros_) posicion_ = p;
  return true;
}

std::shared_ptr<FilaLista> ModeloLista::Fila(RegistrosLista& r, long p) { return Fila(r.Campos(), r.Registro(p), p); }

std::shared_ptr<FilaLista> ModeloLista::Fila(const std::vector<std::string>& campos, const RegistrosLista::Fila* valores,
                                             long p) {
  // With no values the row still gets its key, so it is never completely empty. A field whose name
  // is refused, as a repeated one, is added without a name, so that the values keep their
  // positions.
  auto fila = std::make_shared<FilaLista>();
  if (valores)
    for (std::size_t i = 0; i < campos.size() && i < valores->size(); ++i)
      if (!fila->Add((*valores)[i], campos[i])) fila->Add((*valores)[i]);
  // The key is the record's position counted from 1: p = 0 gives 1. It must be added last, because
  // RellenarGrid takes the last item to be the key and shows only those before it.
  fila->Add(db::Value(static_cast<std::int64_t>(p + 1)), kClaveFila);
  return fila;
}

// --------------------------------------------------------------------------- loading, paging

long ModeloLista::lngNumRegistros() const { return registros_.Abierto() ? registros_.RecordCount() : 0; }

bool ModeloLista::AbrirConsulta(const std::string& orderBy, bool avisar, const char* procedimiento,
                                std::vector<TerminoOrden> terminos, std::vector<std::string> desempate) {
  // Each query over the list's data is put together here from the stored select, condition and key
  // fields; only the order varies between callers. With avisar false a failure is reported by the
  // return value alone.
  if (!bdWrite_) {
    if (avisar) Error(sys::ErrorDescription(91), procedimiento);
    return false;
  }
  ConsultaLista q;
  q.select = sqlSelect_;
  q.where = sqlWhere_;
  q.parametros = parametrosWhere_;
  q.orderBy = orderBy;
  q.terminos = std::move(terminos);
  q.desempate = std::move(desempate);
  std::vector<std::string> claves;
  for (std::size_t i = 1; i <= claves_.Count(); ++i) claves.push_back(*claves_.Item(i));
  if (!registros_.Abrir(*bdWrite_, q, claves)) {
    if (avisar) Error(registros_.Error().description, procedimiento);
    return false;
  }
  // A new record set starts at its first record. After a failed open posicion_ is not touched.
  posicion_ = 0;
  return true;
}

void ModeloLista::CargarDatos() {
  // The list stays hidden and the pointer busy until the load is over, so every way out of this
  // method has to undo both, as the early return for an empty list does.
  Hourglass(true);
  lista_.visible = false;
  // 2. The statement from the columns, kept for later loads.
  if (booCadenaVacia(sqlSelect_)) {
    std::string s = sqlSelect_ + "Select ";
    std::vector<std::string> tablas;
    if (definicion_)
      for (std::size_t i = 1; i <= definicion_->Count(); ++i) {
        const clsControlLista& d = **definicion_->Item(i);
        s += d.strTabla() + "." + d.strOrigenDato() + ",";
        tablas.push_back(d.strTabla());
      }
    // Takes off the comma after the last column. Columns T1.A, T1.B and T2.C give "Select
    // T1.A,T1.B,T2.C from T1,T2".
    s.pop_back();
    std::string lista;
    std::vector<std::string> puestas;
    // Each table is named once, in the order in which the columns first mention it.
    for (const std::string& t : tablas)
      if (std::find(puestas.begin(), puestas.end(), t) == puestas.end()) {
        puestas.push_back(t);
        lista += t + ",";
      }
    if (!lista.empty()) lista.pop_back();
    strSQLSelect(s + " from " + lista);
  }
  // 3-5. The query, in the order that applies.
  std::shared_ptr<OrdenLista> orden = Orden();
  if (orden && !orden->Empty()) {
    Ordenar(orden);
  } else {
    // With no order set the query is opened here unsorted. A failed open gives no message at this
    // point.
    if (AbrirConsulta("", false, "CargarDatos")) colLeerRegistros(registros_, lngFilasPorPagina(), pagina_);
  }
  // 6. Nothing to show.
  if (!registros_.Abierto() || registros_.RecordCount() == 0) {
    DeshabilitarControlLista();
    lista_.visible = true;
    Hourglass(false);
    return;
  }
  // 7-8.
  if (restaurar_) {
    // restaurar_ is set both by an empty load and by one that fitted on a single page. Row count,
    // bar and paging go back to their full state before the decision below is taken again for the
    // new data.
    HabilitarControlLista();
    restaurar_ = false;
  }
  posicion_ = 0;
  // 9. Paging decision.
  long n = lngFilasPorPagina();
  long rc = registros_.RecordCount();
  // One row of the page is kept for the heading: with n = 20, up to 19 records fit without paging
  // and the grid shrinks to rc + 1 rows; 20 records already need the bar.
  if (rc <= n - 1) {
    barra_.visible = false;
    paginado_ = false;
    // Saved before Rows shrinks the grid; HabilitarControlLista brings this count back at the next
    // load that has records.
    filasGuardadas_ = rows_;
    Rows(rc + 1);
    lista_.topRow = lista_.fixedRows;
    // Left true on purpose after the load: while every record fits, scbLista_Cambio returns at
    // once. HabilitarControlLista sets it back to false.
    enCambioScroll_ = true;
    visibleSelGuardado_ = visibleSel_;
    visibleNRegGuardado_ = visibleNReg_;
    restaurar_ = true;
  } else {
    Rows(n);
    ValorScroll(0);
    lista_.topRow = lista_.fixedRows + 1;
  }
  // 10.
  barra_.max = static_cast<int>(std::min<long>(rc, INT32_MAX));
  // The maximum is the record count, and a bar left further down by a longer list is brought back
  // to it before the page is placed.
  if (barra_.value > barra_.max) ValorScroll(barra_.max);
  cuentaNReg_ = std::to_string(rc);
  // 11.
  CargarElementos(true, nullptr);
  if (VScroll) VScroll();
  ActivarResaltado();
  // 12. The selection stays at the same position.
  if (seleccionadoPos_ == 0) seleccionadoPos_ = 1;
  InicializarColecciones();
  anterior_ = RellenarElemento(seleccionadoPos_ - 1);
  siguiente_ = RellenarElemento(seleccionadoPos_ + 1);
  // The selected record is read last because RellenarElemento leaves posicion_ on the record it
  // read, and Buscar continues from there. Reading a neighbour last would shift the next search by
  // one.
  seleccionado_ = RellenarElemento(seleccionadoPos_);
  // 13.
  lista_.visible = true;
  Hourglass(false);
}

void ModeloLista::Clear() { lista_.Clear(); }

void ModeloLista::ValorScroll(int v) {
  // The inner max keeps the clamp valid if the bar's maximum is below its minimum. An unchanged
  // value raises no change, so calling this does not guarantee a reload; callers that need one
  // call CargarElementos themselves.
  v = std::clamp(v, barra_.min, std::max(barra_.min, barra_.max));
  if (v == barra_.value) return;
  barra_.value = v;
  scbLista_Cambio(v);
}

// Brings selection, bar and neighbours in line with records that have changed, and returns true
// only if they had. It does not refill the page: that is left to the caller. Records not held by
// keys are never checked.
bool ModeloLista::Sincronizar() {
  if (!registros_.Abierto() || !registros_.PorClaves()) return false;
  const std::uint64_t antes = registros_.Generacion();
  registros_.Comprobar();
  if (registros_.Generacion() == antes) return false;
  const long rc = registros_.RecordCount();
  // The selected record where it stands now; one that is gone leaves the selection at its place,
  // as a reload does.
  if (seleccionado_ && !seleccionado_->Empty()) {
    std::vector<std::pair<std::string, db::Value>> condicion = CondicionClaves(*seleccionado_, false);
    const long p = condicion.empty() ? -1 : registros_.Localizar(condicion);
    // Localizar counts from 0 and the selection from 1.
    if (p >= 0) seleccionadoPos_ = p + 1;
  }
  // If the list became shorter the selection falls on the last record: place 50 of 48 becomes 48,
  // and an empty list gives 0.
  if (seleccionadoPos_ > rc) seleccionadoPos_ = rc;
  // The bar over the new count, where it stood.
  barra_.max = static_cast<int>(std::min<long>(rc, INT32_MAX));
  cuentaNReg_ = std::to_string(rc);
  // The value is written directly, not through ValorScroll, which would start a page load from
  // inside this method. valorScrollAnterior_ follows it, so that the next scroll is measured from
  // here.
  barra_.value = paginado_ ? std::clamp(barra_.value, 0, barra_.max) : barra_.max;
  valorScrollAnterior_ = barra_.value;
  InicializarColecciones();
  anterior_ = RellenarElemento(seleccionadoPos_ - 1);
  siguiente_ = RellenarElemento(seleccionadoPos_ + 1);
  seleccionado_ = RellenarElemento(seleccionadoPos_);
  return true;
}

void ModeloLista::CargarElementos(bool posicionar, const std::shared_ptr<OrdenLista>& orden) {
  QuitarResaltado();
  // Order and changes come first, because either may move the records that the window below is
  // computed over.
  Ordenar(orden);
  Sincronizar();
  long s = 0, l = 0;
  if (posicionar) {
    long v = barra_.value, rc = lngNumRegistros(), r = rows_, f = lista_.fixedRows;
    // The page shows positions s + 1 to l. With 20 rows, one of them fixed, and 100 records: v = 0
    // gives 1 to 19; v = 81 gives 82 to 100 and sends the bar to its maximum.
    if (rc - v > r - 2) {
      s = v;
      l = v + r - 1;
      if (l == rc) ValorScroll(barra_.max);
    } else if (rc == v + 1) {
      s = lngMax(rc - (r - f) - 1, 0);
      l = rc - 1;
      ValorScroll(static_cast<int>(s));
    } else {
      // Too few records remain below v to fill the page, so the last full page is shown: v = 90 of
      // 100 gives positions 82 to 100.
      s = lngMax(rc - (r - f), 0);
      l = rc;
    }
    // Set after the calls to ValorScroll, since its handler may load a page and move posicion_.
    // RellenarGrid starts reading from this record.
    posicion_ = s;
  }
  const std::uint64_t generacion = registros_.Generacion();
  RellenarGrid();
  // Changed while the page was read: the list is placed again over the data of now.
  if (registros_.Generacion() != generacion && posicionar) {
    // The counts behind s and l may no longer hold, so everything is computed again. The calls end
    // once a page is read without a change in between.
    CargarElementos(posicionar, nullptr);
    return;
  }
  if (VScroll) VScroll();
  if (seleccionadoPos_ < 1) {
    ActivarResaltado();
    SeleccionarFilaGrid(lista_, primeraFila_);
  } else if (seleccionadoPos_ <= s || seleccionadoPos_ > l) {
    // The selected record is outside the page: it stays selected, but no row is highlighted.
    QuitarResaltado();
  } else {
    ActivarResaltado();
    // Turns the position into a row. With s = 81, position 82 goes to row 2, the first of the
    // page, as row 1 is the hidden one above it. From the top, the extra 1 applies only if that
    // hidden row exists.
    if (s > 0) SeleccionarFilaGrid(lista_, seleccionadoPos_ - s + 1);
    else SeleccionarFilaGrid(lista_, primeraFila_ == lista_.fixedRows ? seleccionadoPos_ : seleccionadoPos_ + 1);
  }
}

std::shared_ptr<FilaLista> ModeloLista::colDatos(long posicion) {
  auto fila = Fila(registros_, posicion);
  // pagina_ holds the rows now on screen; intBuscarClave looks in it to tell whether a record is
  // on the page.
  pagina_.push_back(fila);
  return fila;
}

void ModeloLista::RellenarGrid() {
  pagina_.clear();
  long rc = lngNumRegistros();
  int cols = lista_.Cols();
  // Reading starts at posicion_ and moves it on by one per filled row, so the caller must set it
  // first and finds it past the last record shown.
  for (long i = primeraFila_; i <= ultimaFila_ && i < lista_.Rows(); ++i) {
    int fila = static_cast<int>(i);
    if (posicion_ >= rc) {  // past the end: the row stays empty
      for (int k = 0; k < cols; ++k) lista_.setTextMatrix(fila, k, "");
      continue;
    }
    std::shared_ptr<FilaLista> datos = colDatos(posicion_);
    // Taken before BeforeShow, because the handler may remove items from the row, the key among
    // them. If the key is still there afterwards it is read again below.
    std::string clave = datos->Item(kClaveFila) ? datos->Item(kClaveFila)->text() : std::to_string(posicion_ + 1);
    if (BeforeShow) BeforeShow(datos);
    int k = 1;
    if (datos && !datos->Empty()) {
      std::size_t items = datos->Count();
      // The last item is the row key, so it gets no column here: three fields make four items and
      // fill columns 1 to 3.
      for (; static_cast<std::size_t>(k) < items && k < cols; ++k) {
        const db::Value& v = *datos->Item(static_cast<std::size_t>(k));
        std::string texto;
        // NULL and empty texts give an empty cell. Other types are never taken for empty; the "x"
        // only makes the test pass for them.
        if (!v.isNull() && !booCadenaVacia(v.type() == db::Value::Type::Text ? v.bytes() : "x")) {
          int tipo = static_cast<std::size_t>(k - 1) < tipos_.size() ? tipos_[static_cast<std::size_t>(k - 1)] : kTipoTexto;
          if (tipo == kTipoImporte) texto = strFormatoImporte(v);
          else if (tipo == kTipoPorcentaje)
            texto = strFormatoPorcentaje(v, (*definicion_->Item(static_cast<std::size_t>(k)))->strTipoDato());
          else texto = strTextoCampo(v, tipo);
        }
        lista_.setTextMatrix(fila, k, std::move(texto));
      }
      if (const db::Value* kc = datos->Item(kClaveFila)) clave = kc->text();
    }
    // The cells still hold the texts of the page shown before, so columns that got no value must
    // be cleared.
    for (; k < cols; ++k) lista_.setTextMatrix(fila, k, "");
    // A row that the handler left empty keeps its record's position, so it can still be selected.
    lista_.setTextMatrix(fila, 0, clave);
    ++posicion_;
  }
}

void ModeloLista::grdLista_KeyUp(int& KeyCode, int Shift) {
  QuitarResaltado();
  switch (KeyCode) {
    case 34:  // Page Down
      TeclaPaginaAbajo();
      break;
    case 33:  // Page Up
      // Moves by one less than largeChange, as Page Down does: from 40 with a step of 19 it goes
      // to 22. It stops at 0.
      ValorScroll(static_cast<int>(lngMax(barra_.value - barra_.largeChange + 1, 0)));
      ActivarResaltado();
      SeleccionarFilaGrid(lista_, primeraFila_);
      break;
    case 36:  // Home
      ValorScroll(0);
      ActivarResaltado();
      SeleccionarFilaGrid(lista_, primeraFila_);
      break;
    case 35:  // End
      ValorScroll(barra_.max);
      ActivarResaltado();
      // ultimaFila_ is chosen after the bar has reached the end; ValidarUltimoRegistro then hides
      // the spare row under the page.
      SeleccionarFilaGrid(lista_, ultimaFila_);
      ValidarUltimoRegistro();
      break;
    default:
      break;
  }
  // Reached for every key, so keys without a case here get back the highlight removed at the
  // start.
  ActivarResaltado();
  if (KeyUp) KeyUp(KeyCode, Shift);
}

void ModeloLista::TeclaPaginaAbajo() {
  ValorScroll(static_cast<int>(lngMin(barra_.value + barra_.largeChange - 1, barra_.max)));
  ActivarResaltado();
  SeleccionarFilaGrid(lista_, primeraFila_);
}

void ModeloLista::grdLista_RowColChange(int nueva) {
  // enCambioFila_ does two things: it stops the selection changes made below from coming back in
  // here, and it makes scbLista_Cambio store the bar's value without loading, so the page is
  // loaded once, by the explicit CargarElementos.
  if (enCambioFila_) return;
  lista_.row = nueva;
  if (nueva == primeraFila_ - 1) {
    // Up into the hidden row above the page: one record up.
    enCambioFila_ = true;
    if (barra_.value > barra_.min) {
      ValorScroll(barra_.value - 1);
      CargarElementos(true, nullptr);
    }
    // At the top of the list nothing scrolls, but the selection is still put back on the first row
    // of the page, off the hidden one.
    SeleccionarFilaGrid(lista_, primeraFila_);
  } else if (nueva == lista_.Rows() - 1 && barra_.value < barra_.max) {
    // Down into the row below the page: one record down.
    enCambioFila_ = true;
    ValorScroll(barra_.value + 1);
    if (ProcesarEventos) ProcesarEventos();
    CargarElementos(true, nullptr);
    SeleccionarFilaGrid(lista_, ultimaFila_);
  }
  enCambioFila_ = false;
}

void ModeloLista::scbLista_Cambio(int valor) {
  if (enCambioScroll_) return;
  // CargarElementos may move the bar through ValorScroll, which calls this method again; the flag
  // ends that inner call at once.
  enCambioScroll_ = true;
  barra_.value = std::clamp(valor, barra_.min, std::max(barra_.min, barra_.max));
  bool paginaAbajo = false;
  // Example: the bar stood at 0 with a step of 20 and now reports 20; it is set to 19.
  if (!enCambioFila_ && barra_.largeChange > 1 && barra_.value == valorScrollAnterior_ + barra_.largeChange) {
    // A click in the trough below the thumb: one page down from where the bar stood, as the
    // Page Down key moves, so that no record is passed over.
    barra_.value = static_cast<int>(lngMin(valorScrollAnterior_ + barra_.largeChange - 1, barra_.max));
    paginaAbajo = true;
  }
  if (!enCambioFila_) {
    CargarElementos(true, nullptr);
    if (paginaAbajo) {
      ActivarResaltado();
      SeleccionarFilaGrid(lista_, primeraFila_);
    }
    if (seleccionadoPos_ == 0) ActualizarGridSeleccion();
    ValidarUltimoRegistro();
    // Read back from the bar and not from valor, as CargarElementos may have corrected the
    // position.
    valorScrollAnterior_ = barra_.value;
  }
  enCambioScroll_ = false;
}

void ModeloLista::grdLista_Scroll() {
  LeftCol(lista_.leftCol);
  if (HScroll) HScroll();
}

void ModeloLista::ValidarUltimoRegistro() {
  if (!paginado_) return;
  // d is the last grid row that still counts as being above the end. With 20 rows, a maximum of
  // 100 and the bar at 95, d is 14: a selection in row 15 or below hides the spare last row. Far
  // from the end d is negative and the heights are restored, while at the maximum the row is
  // always hidden.
  long d = barra_.value - barra_.max + rows_ - 1;
  if ((lista_.rowSel > d && d >= 0) || barra_.value == barra_.max) lista_.setRowHeight(lista_.Rows() - 1, 0);
  else RowsHeight(rowsHeight_);
}

void ModeloLista::DeshabilitarControlLista() {
  // Tells the next load that finds records to go through HabilitarControlLista first.
  restaurar_ = true;
  lista_.setRows(1);
  lista_.enabled = false;
  // Saved only on the way in: a second empty load must not save the hidden state.
  if (!deshabilitado_) {
    visibleSelGuardado_ = visibleSel_;
    visibleNRegGuardado_ = visibleNReg_;
  }
  deshabilitado_ = true;
  // These come after the saving above, since they change the very values that were saved.
  VisibleNReg(false);
  VisibleSel(false);
  paginado_ = false;
  cajas_[kBuscar].enabled = cajas_[kOrdenar].enabled = cajas_[kImprimir].enabled = false;
  barra_.visible = false;
  HabilitarControlesDependientes(false);
  QuitarResaltado();
}

void ModeloLista::HabilitarControlLista() {
  Rows(filasGuardadas_);
  FixedRows(fixedRows_);
  lista_.enabled = true;
  VisibleNReg(visibleNRegGuardado_);
  VisibleSel(visibleSelGuardado_);
  deshabilitado_ = false;
  cajas_[kBuscar].enabled = cajas_[kOrdenar].enabled = cajas_[kImprimir].enabled = true;
  barra_.visible = true;
  // Lets the bar load pages again after a load that had blocked it.
  enCambioScroll_ = false;
  paginado_ = true;
  HabilitarControlesDependientes(true);
  ActivarResaltado();
}

// -------------------------------------------------------------------------------- selection

void ModeloLista::SeleccionarFilaGrid(Rejilla& g, long n) {
  // n counts from 1 at the first row that is not fixed; with one fixed row it equals the grid row,
  // so n = 2 gives row 2. A row outside the grid is ignored and the selection stays.
  long r = n - 1 + g.fixedRows;
  if (r < g.fixedRows || r >= g.Rows()) return;
  // From column 0 to the last one, so the whole row is selected.
  g.col = 0;
  g.row = static_cast<int>(r);
  g.colSel = g.Cols() - 1;
  g.rowSel = static_cast<int>(r);
  ActualizarGridSeleccion();
}

// Makes the row under the selection the current record: copies it into the single row of selec_,
// takes its position from the key in column 0 and reads the record and its neighbours. The keys
// come from RellenarGrid, so the page has to be filled first.
void ModeloLista::ActualizarGridSeleccion() {
  ValidarRowSel();
  int r = lista_.rowSel;
  if (selec_.Rows() < 1) selec_.setRows(1);
  if (selec_.Cols() < lista_.Cols()) selec_.setCols(lista_.Cols());
  for (int c = 0; c < lista_.Cols(); ++c) selec_.setTextMatrix(0, c, lista_.TextMatrix(r, c));
  // A key that is not a number shows a type mismatch and leaves the previous position in force.
  if (auto n = sys::CLng(lista_.TextMatrix(r, 0)); n && !booCadenaVacia(lista_.TextMatrix(r, 0))) seleccionadoPos_ = *n;
  else Error(sys::ErrorDescription(sys::err::kTypeMismatch), "ActualizarGridSeleccion");
  InicializarColecciones();
  if (seleccionadoPos_ > 0) {
    anterior_ = RellenarElemento(seleccionadoPos_ - 1);
    siguiente_ = RellenarElemento(seleccionadoPos_ + 1);
    seleccionado_ = RellenarElemento(seleccionadoPos_);
  }
}

void ModeloLista::ValidarRowSel() {
  // Keeps the selection off the border rows around the page, which are there to detect a move up
  // or down: it goes to the nearest row of the page itself.
  if (lista_.rowSel == lista_.fixedRows) lista_.rowSel = static_cast<int>(primeraFila_);
  else if (lista_.rowSel == lista_.Rows() - 1) lista_.rowSel = static_cast<int>(ultimaFila_);
}

void ModeloLista::InicializarColecciones() {
  // Emptied, not reset to no value. RellenarElemento gives no value for a position outside the
  // list, so readers must test for both, as Posicionar does.
  anterior_ = ElementoLista();
  seleccionado_ = ElementoLista();
  siguiente_ = ElementoLista();
}

std::optional<ElementoLista> ModeloLista::RellenarElemento(long p) {
  // p counts from 1. Before the first record and after the last there is no element, so the first
  // record has no previous one and the last no next one.
  if (p <= 0 || p > lngNumRegistros()) return std::nullopt;
  posicion_ = p - 1;
  const RegistrosLista::Fila* valores = registros_.Registro(p - 1);
  if (!valores) return std::nullopt;
  ElementoLista e;
  const auto& campos = registros_.Campos();
  for (std::size_t i = 0; i < valores->size(); ++i) {
    // Values are named after the definition's origin for that place; fields beyond the definition
    // take the name the query gives them.
    const clsControlLista* d = definicion_ && i + 1 <= definicion_->Count() ? definicion_->Item(i + 1)->get() : nullptr;
    std::string clave = d ? d->strOrigenDato() : (i < campos.size() ? campos[i] : std::string());
    db::Value v = (*valores)[i];
    if (v.isNull()) {
      int tipo = i < tipos_.size() ? tipos_[i] : kTipoTexto;
      // NULL is replaced by an empty text for texts and dates and by "0" for the numeric types, so
      // elements hold no NULL.
      v = (tipo == kTipoTexto || tipo == kTipoFecha) ? db::Value("") : db::Value("0");
    }
    // A value without a name, or whose name is refused, is still added, so that places match the
    // query's fields.
    if (booCadenaVacia(clave) || !e.Add(v, clave)) e.Add(std::move(v));
  }
  return e;
}

// Returns clave itself when that record is on the page and 0 when it is not, which works as "none"
// because keys start at 1.
long ModeloLista::intBuscarClave(long clave) const {
  for (const auto& f : pagina_) {
    if (!f) continue;
    const db::Value* k = f->Item(kClaveFila);
    if (k && k->integer() == clave) return clave;
  }
  return 0;
}

void ModeloLista::ActivarResaltado() {
  lista_.selectionMode = 1;
  lista_.focusRect = 0;
  lista_.highLight = 1;
}

void ModeloLista::QuitarResaltado() {
  lista_.selectionMode = 0;
  lista_.focusRect = 0;
  lista_.highLight = 0;
}

void ModeloLista::HabilitarControlesDependientes(bool b) {
  if (!HabilitarControlFormulario) return;
  for (const auto& [nombre, index] : dependientes_) HabilitarControlFormulario(nombre, index, b);
}

void ModeloLista::grdLista_Click(int fila) {
  // The page shows the data of now before a row of it is taken.
  if (Sincronizar()) CargarElementos(paginado_, nullptr);
  if (fila >= primeraFila_ && fila <= ultimaFila_) {
    ActivarResaltado();
    SeleccionarFilaGrid(lista_, fila);
  }
  if (Click) Click();
}

void ModeloLista::grdLista_SelChange(int filaSel) {
  if (enCambioSeleccion_) return;
  enCambioSeleccion_ = true;
  lista_.rowSel = filaSel;
  // This is the record selected before the change. If it is still on the page, the new row becomes
  // the selection; if not, seleccionadoPos_ is left at 0 and the grid returns to the first row of
  // the page.
  long clave = sys::CLng(selec_.TextMatrix(0, 0)).value_or(0);
  seleccionadoPos_ = intBuscarClave(clave);
  if (seleccionadoPos_ > 0) {
    ActivarResaltado();
    ActualizarGridSeleccion();
  } else {
    lista_.rowSel = static_cast<int>(primeraFila_);
  }
  ValidarUltimoRegistro();
  enCambioSeleccion_ = false;
}

long ModeloLista::FilaSeleccionada() const {
  return primeraFila_ == lista_.fixedRows ? seleccionadoPos_ : seleccionadoPos_ + 1;
}

void ModeloLista::AddControlDependiente(const std::string& nombre, int index) { dependientes_.emplace_back(nombre, index); }

void ModeloLista::InicializarColeccionSeleccion(ElementoLista& col) const {
  for (std::size_t i = 1; i <= claves_.Count(); ++i) col.Add(db::Value(*claves_.Item(i)));
}

void ModeloLista::ModificarCampoElementoSel(ElementoLista& col, const std::string& clave, const std::string& valor) {
  // Replaced by removing and adding, so the field moves to the end of the collection; read it by
  // name and not by place.
  col.Remove(clave);
  col.Add(db::Value(valor), clave);
}

// ----------------------------------------------------------------- search and positioning

int ModeloLista::intBuscarCadena(std::string& texto, const std::string& valor, int modo) {
  // The caller's text is changed as well: it comes back trimmed and in upper case.
  texto = sys::UCase(sys::Trim(texto));
  return BuscarEnValor(texto, valor, modo);
}

// texto must already be trimmed and in upper case; only valor is converted here. Mode 0 looks
// anywhere and returns the place from 1: "SOL" in " el sol " gives 4. Mode 1 wants equality and
// mode 2 the beginning, both giving 1. Any other mode finds nothing.
int ModeloLista::BuscarEnValor(const std::string& texto, const std::string& valor, int modo) {
  std::string v = sys::UCase(sys::Trim(valor));
  switch (modo) {
    case 0: {
      if (v.empty()) return 0;
      std::size_t p = v.find(texto);
      return p == std::string::npos ? 0 : static_cast<int>(sys::Len(std::string_view(v).substr(0, p))) + 1;
    }
    case 1: return v == texto ? 1 : 0;
    case 2: return !v.empty() && v.compare(0, texto.size(), texto) == 0 ? 1 : 0;
    default: return 0;
  }
}

void ModeloLista::Buscar(std::string& texto, const std::string& campo, int modo, bool siguiente) {
  if (!registros_.Abierto()) return;
  Sincronizar();
  long rc = registros_.RecordCount();
  long indice = -1;
  const auto& campos = registros_.Campos();
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (sys::EqualsNoCase(campos[i], campo)) {
      indice = static_cast<long>(i);
      break;
    }
  if (indice < 0) {
    Error(sys::ErrorDescription(3265, campo), "Buscar");
    return;
  }
  // A new search starts at the first record; a continued one starts after posicion_, so the record
  // found last is not found again.
  if (!siguiente) posicion_ = 0;
  else if (posicion_ < rc) ++posicion_;
  const int tipo = static_cast<std::size_t>(indice) < tipos_.size() ? tipos_[static_cast<std::size_t>(indice)] : kTipoTexto;
  // The text as each comparison leaves it, made once.
  const std::string normal = sys::UCase(sys::Trim(texto));
  long hallado = -1;
  if (posicion_ < rc) {
    texto = normal;
    // The comparison uses the field as text formatted for its type, not the raw value.
    hallado = registros_.PrimeroQue(posicion_, static_cast<std::size_t>(indice), [&](const db::Value& v) {
      return BuscarEnValor(normal, strTextoCampo(v, tipo), modo) > 0;
    });
  }
  // Without a match posicion_ is left past the end, so continuing from there finds nothing either.
  posicion_ = hallado < 0 ? rc : hallado;
  if (posicion_ >= rc) return;  // nothing found: the list stays as it was
  long p = posicion_;
  seleccionadoPos_ = p + 1;
  // With the flag set, ValorScroll moves the bar without loading; the page is then loaded once,
  // below.
  enCambioScroll_ = true;
  // The last record needs the maximum: with 100 records, a bar at 99 would make CargarElementos
  // show positions 81 to 99 and leave out the one found.
  ValorScroll(p + 1 < rc ? static_cast<int>(p) : barra_.max);
  enCambioScroll_ = false;
  CargarElementos(true, nullptr);
}

db::Value ModeloLista::ValidarTipo(const std::string& campo, const std::string& valor) const {
  switch (booTipo(campo)) {
    case kTipoNumerico:
    case kTipoImporte:
    case kTipoPorcentaje:
      // Numeric fields are compared as numbers where the text can be read as one; otherwise the
      // text itself is used.
      if (auto n = ValorNumeroTexto(valor)) return *n;
      return db::Value(valor);
    default:
      return db::Value(valor);  // texts, and dates as the text given
  }
}

// Pairs each key field with its value in v, for Localizar. Keys that v lacks or holds as NULL are
// left out, so the result may cover only part of the key, and an empty result means that the
// record cannot be looked up.
std::vector<std::pair<std::string, db::Value>> ModeloLista::CondicionClaves(const ElementoLista& v, bool avisar) {
  std::vector<std::pair<std::string, db::Value>> condicion;
  for (std::size_t i = 1; i <= claves_.Count(); ++i) {
    const std::string& campo = *claves_.Item(i);
    const db::Value* valor = v.Item(campo);
    if (!valor) {
      if (avisar) Error(sys::ErrorDescription(sys::err::kInvalidCall), "Posicionar");
      continue;
    }
    if (valor->isNull()) continue;
    condicion.emplace_back(campo, ValidarTipo(campo, valor->text()));
  }
  return condicion;
}

void ModeloLista::Posicionar(const std::optional<ElementoLista>& valores) {
  const ElementoLista* v = nullptr;
  // The values given come first, then the selected record, the next and the previous one, so the
  // list can still be placed near the selection when the record itself has no element.
  if (valores && !valores->Empty()) v = &*valores;
  else if (seleccionado_ && !seleccionado_->Empty()) v = &*seleccionado_;
  else if (siguiente_ && !siguiente_->Empty()) v = &*siguiente_;
  else if (anterior_ && !anterior_->Empty()) v = &*anterior_;
  if (!v) return;
  // Copied: placing the list again after a change may replace the element collections.
  const ElementoLista buscado = *v;
  std::vector<std::pair<std::string, db::Value>> condicion = CondicionClaves(buscado, true);
  if (condicion.empty()) return;
  BuscarPosicion(condicion);
}

void ModeloLista::BuscarPosicion(const std::vector<std::pair<std::string, db::Value>>& condicion) {
  // Done before Localizar, so that the position found and the count below belong to the same data.
  Sincronizar();
  long p = registros_.Localizar(condicion);
  if (p < 0) return;
  long r = lista_.rowSel, rc = lngNumRegistros();
  // The bar only takes the value while this is set; the page is loaded once at the end, after the
  // selection has its new position.
  enCambioFila_ = true;
  if (p + 1 == rc) ValorScroll(barra_.max);
  else if (p > r - 2) ValorScroll(static_cast<int>(p - r + 2));
  else ValorScroll(0);
  enCambioFila_ = false;
  seleccionadoPos_ = p + 1;
  CargarElementos(true, nullptr);
}

// --------------------------------------------------------------------------------- printing

void ModeloLista::cmdImprimirLista_Click() {
  // Runs before any print setting is read, so the handler can still set titles, size or totals for
  // this run.
  if (BeforePrint) BeforePrint();
  if (!registros_.Abierto()) return;
  if (registros_.RecordCount() > 500) {
    forms::DoEvents();
    // More than 500 records need a confirmation; the offset picks the text in the current
    // language.
    if (forms::MsgBox(strTextoLista(119 + desplazamiento_), forms::vbYesNo | forms::vbDefaultButton1) == forms::vbNo)
      return;
  }
  std::vector<std::shared_ptr<FilaLista>> filas;
  // Reads every record, not just the page, and leaves posicion_ past the last one.
  colLeerRegistros(registros_, -1, filas);
  // The application title is replaced while printing and put back at the end; a return added in
  // between would have to restore it too.
  std::string titulo = forms::AppTitle();
  if (!booCadenaVacia(strTituloImpresion)) forms::SetAppTitle(strTituloImpresion);
  else if (!booCadenaVacia(strSubTituloImpresion)) forms::SetAppTitle(strSubTituloImpresion);
  impresion::Listado l;
  l.titulo = strTituloImpresion;
  l.subtitulo = strSubTituloImpresion;
  l.modelo = strTituloModelo;
  l.apaisado = TipoImpresion == 0;
  // A size of 0 (never set) prints at the size both list windows use.
  l.tamanoFuente = intTamañoFuenteImpresion > 0 ? intTamañoFuenteImpresion : 9;
  l.totales = colTotalesImpresion;
  l.desplazamientoIdioma = desplazamiento_;
  l.reloj = RelojImpresion;
  l.BeforeShow = BeforeShow;
  // Without a definition nothing is printed, but the title is still restored.
  if (definicion_) impresion::ImprimirRegistros(l, lista_, filas, *definicion_, tipos_);
  forms::SetAppTitle(titulo);
}

}  // namespace relva
