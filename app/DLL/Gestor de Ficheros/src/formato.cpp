/*
 * Describes a fixed-width record as an ordered list of members, each one either a field or a table
 * of repeated rows of fields, and uses it to read, build, check and list records. Members are
 * added first; booAgregar_LngIni_Campos then gives each field its start, counted from 1, and the
 * methods that read by position rely on it. ClsFormato walks its members and hands each to the
 * field or to clsTabla, which repeats its fields for every row. RehacerListas derives lookup lists
 * from the members, and methods that use those lists call Listas() first. Changes to the members
 * reset the cached length to -1.
 */
#include "formato.h"

#include "informe.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {

std::string Linea100() { return std::string(100, '-'); }

// An absent column reads as empty text, so short definition lines need no special handling by the
// callers.
std::string Columna(const colDatos& d, int n) {
  const std::string* t = TextoDe(d, n);
  return t ? *t : std::string();
}

std::string DescInvalido() { return relva::sys::ErrorDescription(relva::sys::err::kInvalidCall); }

// Both texts trimmed of blanks and compared ignoring case.
bool IgualCiego(std::string_view a, const std::string& ciego) {
  // `ciego` has to come already trimmed and in upper case, since just `a` is folded here: " alta "
  // matches "ALTA". Folding byte by byte avoids building a new string for plain ASCII text.
  std::size_t i = 0, n = a.size();
  while (i < n && a[i] == ' ') ++i;
  while (n > i && a[n - 1] == ' ') --n;
  a = a.substr(i, n - i);
  // ASCII keeps its length when upper-cased, so a different size settles it. Other characters may
  // change their byte count, and those texts need the full UCase comparison.
  if (a.size() != ciego.size()) {
    for (unsigned char c : a)
      if (c >= 0x80) return relva::sys::UCase(a) == ciego;
    return false;
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    unsigned char c = static_cast<unsigned char>(a[k]);
    // The first byte outside ASCII hands the whole text to UCase, because a single byte of such a
    // character cannot be folded alone.
    if (c >= 0x80) return relva::sys::UCase(a) == ciego;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    if (c != static_cast<unsigned char>(ciego[k])) return false;
  }
  return true;
}

// A key against a field's "K_" + digits: only its first letter has a case.
inline bool IgualClaveMAC(const std::string& k, const std::string& mac) {
  std::size_t n = mac.size();
  // An empty field key matches nothing, so a field without a key cannot pair up with an item whose
  // key is empty.
  if (k.size() != n || n == 0) return false;
  // Setting bit 0x20 maps both cases of a letter to the same value: 'K' (0x4B) and 'k' (0x6B) both
  // give 0x6B.
  if ((static_cast<unsigned char>(k[0]) | 0x20) != (static_cast<unsigned char>(mac[0]) | 0x20)) return false;
  // A few bytes: a plain loop beats a call to memcmp.
  for (std::size_t i = 1; i < n; ++i)
    if (k[i] != mac[i]) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- table

void clsTabla::AsignarPropiedades(const colDatos& datos) {
  // The row count stays 0 when the column is not a number or does not fit in 32 bits, and the row
  // loops of this class then do nothing.
  filas_ = 0;
  std::string f = Columna(datos, 4);
  if (booEsNumeroVB(f))
    if (auto n = relva::sys::CLng(relva::sys::Val(f))) filas_ = *n;
  nombre_ = Mayusculas(Columna(datos, 3));
  auto e = relva::sys::CLng(relva::sys::Val(Columna(datos, 5)));
  // Number of field definitions still to come. AgregarCampo counts it down and refuses further
  // fields once it reaches 0.
  intCamposEsperados = e ? *e : 0;
}

void clsTabla::AgregarCampo(const colDatos& datos, bool conClave) {
  if (intCamposEsperados <= 0) {
    Caja("La tabla '" + nombre_ + "' ya tiene los campos que necesita.", "Gestor Ficheros");
    return;
  }
  auto c = std::make_unique<ClsCampo>();
  c->AsignarPropiedades(datos, conClave);
  // Copied before the field is moved into the collection, as `c` is empty afterwards.
  std::string nombre = c->strNombreCampo();
  if (!campos_.Add(std::move(c), nombre))
    Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Agregar Campo");
  // Counts definitions received, so it also goes down when the field was refused for a repeated
  // name.
  --intCamposEsperados;
}

std::int32_t clsTabla::lngLongitudFila() const {
  std::int32_t l = 0;
  for (const auto& c : campos_) l += c->lngLongRealCampo();
  return l;
}

// Same sum as lngLongitudFila but in 64 bits and times the rows, so that ClsFormato can detect a
// length that does not fit before any 32-bit position is computed.
std::int64_t clsTabla::LongitudReal64() const {
  std::int64_t fila = 0;
  for (const auto& c : campos_) fila += c->lngLongRealCampo();
  return fila * filas_;
}

bool clsTabla::booAgregar_LngIni_Campos(std::int32_t& inicial) {
  // The row length must be known before the first field is placed, because it is the distance
  // between the same field in two consecutive rows.
  std::int32_t fila = lngLongitudFila();
  std::int32_t primero = inicial;
  for (auto& c : campos_)
    if (!c->booAgregar_LngIni_Campos(true, inicial, fila)) return false;
  if (campos_.Empty()) {
    Caja("La longitud de la fila no puede ser 0 en un campo de una tabla.", "Longitud Inicial Campo");
    return false;
  }
  // The fields have moved `inicial` along a single row; this sets it after the last row. Starting
  // at 11 with rows of 8 characters and 3 rows, the next member begins at 11 + 3 * 8 = 35.
  inicial = primero + filas_ * fila;
  return true;
}

std::int32_t clsTabla::lngLongitudCampo(const std::string& campo) const {
  const ClsCampo* c = Item(campo);
  if (!c) {
    Caja(DescInvalido(), "Longitud Campo");
    return 0;
  }
  return c->intLongCampo();
}

// Returns null for an unknown field without any message, which is left to the caller. The table
// keeps ownership of the field.
const ClsCampo* clsTabla::Item(const std::string& campo) const {
  const auto* p = campos_.Item(relva::sys::Trim(campo));
  return p ? p->get() : nullptr;
}

std::string clsTabla::strExtraerCampo(const VistaRegistro& reg, const std::string& campo) const {
  const ClsCampo* c = Item(campo);
  if (!c) {
    Caja(DescInvalido(), "Extraer Campo");
    return {};
  }
  std::string r;
  for (std::int32_t f = 1; f <= filas_; ++f) r = std::string(c->strExtraerValor(reg, f));
  return r;
}

// Adds one nested collection per row. A field that fails marks the result false but the rest are
// still collected, and a row that yields nothing is not added.
bool clsTabla::booObtenerValorCampo(const VistaRegistro& reg, colDatos& datos) const {
  bool ok = true;
  for (std::int32_t f = 1; f <= filas_; ++f) {
    colDatos fila;
    for (const auto& c : campos_)
      if (!c->booLlenarColeccion(reg, f, fila)) ok = false;
    if (!fila.Empty()) datos.Add(clsDato(std::move(fila)));
  }
  return ok;
}

// Unlike booObtenerValorCampo, puts the values of all rows straight into `datos`, with no nested
// collection per row.
bool clsTabla::booFTO_CamposValoresCOL(const VistaRegistro& reg, colDatos& datos) const {
  bool ok = true;
  for (std::int32_t f = 1; f <= filas_; ++f)
    for (const auto& c : campos_)
      if (!c->booFTO_CamposValoresCOL(reg, f, datos)) ok = false;
  return ok;
}

bool clsTabla::booCargar_Maestro(const VistaRegistro& reg, colDatos& maestro, Modelo modelo) const {
  bool ok = true;
  for (std::int32_t f = 1; f <= filas_; ++f) {
    colDatos fila;
    for (const auto& c : campos_) {
      // A failing field ends its own row, not the table: what the row already holds is added below
      // and the next row is still loaded.
      if (!c->booCargar_Maestro(reg, f, fila, modelo)) {
        ok = false;
        break;
      }
    }
    if (!fila.Empty()) maestro.Add(clsDato(std::move(fila)));
  }
  return ok;
}

bool clsTabla::booLstbox_Maestro(colDatos& datos, colTextos& lst, std::string& objeto) const {
  bool ok = true;
  for (std::int32_t f = 1; f <= filas_; ++f) {
    for (const auto& c : campos_) {
      if (!c->booLstbox_Maestro(datos, lst, objeto)) {
        ok = false;
        break;
      }
    }
  }
  return ok;
}

std::string clsTabla::strValorFichero(const colDatos& datos, bool& rechazado, bool& falta) const {
  // The rows are expected as a collection stored under the table's name, with one nested
  // collection per row.
  const colDatos* filas = ColeccionDe(datos, relva::sys::Trim(nombre_));
  if (!filas) {
    Caja(DescInvalido(), "Fichero Datos");
    Caja("No se encuentra la Tabla '" + nombre_ + "' en el objeto '" + nombre_ + "'.", "Valor Fichero");
    // Makes strConstruirRegistro discard the whole record, since a table without data would leave
    // a hole in it.
    falta = true;
    return {};
  }
  std::string r;
  colDatos vacia;
  for (std::int32_t f = 1; f <= filas_; ++f) {
    // The count is checked before asking for the row. Rows that the data lacks are built from an
    // empty collection, so each field still supplies its text: with 3 rows defined and 2 given,
    // the third comes from `vacia`.
    const colDatos* fila = static_cast<std::size_t>(f) <= filas->Count() ? ColeccionDe(*filas, f) : nullptr;
    if (!fila) fila = &vacia;
    for (const auto& c : campos_) r += c->strValorFichero_PorNombre(*fila, rechazado);
  }
  return r;
}

bool clsTabla::booVerificarRegistro(const VistaRegistro& reg, colTextos& errores, clsInformeErrores* informe) const {
  // The loop does not stop at the first error, so `errores` and the report cover all rows and
  // fields.
  bool ok = true;
  for (std::int32_t f = 1; f <= filas_; ++f)
    for (const auto& c : campos_)
      if (!c->booVerificarRegistro(reg, f, errores, informe)) ok = false;
  return ok;
}

void clsTabla::ObtenerInforme(colTextos& lineas, std::int32_t& numero) const {
  // `numero` belongs to the caller and keeps counting across members, so a table of 3 rows and 2
  // fields uses up 6 numbers.
  for (std::int32_t f = 1; f <= filas_; ++f)
    for (const auto& c : campos_) c->ObtenerInforme(f, lineas, ++numero);
}

void clsTabla::ObtenerDatosTabla(colDatos& datos, std::int32_t& numero, const std::string& formato) const {
  for (std::int32_t f = 1; f <= filas_; ++f) {
    for (const auto& c : campos_) {
      colDatos l;
      // The format's name has to go in first, because the field appends its own columns after it.
      l.Add(clsDato(formato));
      c->ObtenerDatosCampo(++numero, f, l);
      datos.Add(clsDato(std::move(l)));
    }
  }
}

bool clsTabla::booFicheroFormato(const std::string& formato, const std::string& sep, colTextos& lineas) const {
  // The line keeps three digits for the rows and two for the fields.
  if (filas_ > 999 || lngCampos() > 99 || filas_ < 0) {
    Caja("La tabla '" + nombre_ + "' no cabe en su línea de definición.", "Fichero Formato");
    return false;
  }
  // Name, rows and field count are the third, fourth and fifth columns, which is where
  // AsignarPropiedades looks for them.
  lineas.Add(" " + strAjustarTexto(5, formato, false) + sep + " " + strAjustarTexto(4, "TAB", false) + sep + " " +
             strAjustarTexto(32, nombre_, false) + sep + " " + strAjustarNumero(filas_, 3) + " " + sep + " " +
             strAjustarNumero(lngCampos(), 2));
  // The field lines follow their table's line directly, and the count written above tells how many
  // belong to it.
  for (const auto& c : campos_)
    if (!c->booFicheroFormato(formato, sep, lineas)) return false;
  return true;
}

// ---------------------------------------------------------------- format

std::int32_t ClsFormato::lnglongitud() const {
  // A negative longitud_ means that the length is not known. It is then computed for this call
  // without being stored; booAgregar_LngIni_Campos stores it.
  if (longitud_ >= 0) return longitud_;
  // 0 for a length that does not fit (only a format whose load failed can hold one).
  std::int64_t l = Longitud64();
  return l >= INT32_MIN && l <= INT32_MAX ? static_cast<std::int32_t>(l) : 0;
}

std::int64_t ClsFormato::Longitud64() const {
  std::int64_t l = 0;
  // Exactly one of the two pointers of a member is set, so a member that is not a field is a
  // table.
  for (const Miembro& m : items_) l += m.campo ? m.campo->lngLongRealCampo() : m.tabla->LongitudReal64();
  return l;
}

bool ClsFormato::booAgregarCampo(const colDatos& datos, bool conClave, const std::string& posterior) {
  // Any change to the members makes the stored length stale, so it is dropped before the change is
  // tried, whatever its outcome.
  longitud_ = -1;
  Rehacer rehacer{*this};
  auto c = std::make_unique<ClsCampo>();
  c->AsignarPropiedades(datos, conClave);
  std::string nombre = c->strNombreCampo();
  Miembro m{std::move(c), nullptr};
  relva::sys::CollectionStatus st =
      posterior.empty() ? items_.Add(std::move(m), nombre) : items_.AddBefore(std::move(m), nombre, posterior);
  if (!st) {
    Caja(relva::sys::ErrorDescription(st.Number()), "Agregar Campo");
    return false;
  }
  return true;
}

void ClsFormato::AgregarTabla(std::unique_ptr<clsTabla> tabla) {
  longitud_ = -1;
  Rehacer rehacer{*this};
  // A table without a name could not be found later by its key, so it is dropped without a
  // message.
  if (tabla->strNombre().empty()) return;
  // The name is copied first because the same call that takes it as key also moves the table away.
  std::string nombre = tabla->strNombre();
  if (!items_.Add(Miembro{nullptr, std::move(tabla)}, nombre))
    Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Agregar Tabla");
}

void ClsFormato::AgregarCampoTabla(const std::string& tabla, const colDatos& datos, std::int32_t& restantes) {
  longitud_ = -1;
  Rehacer rehacer{*this};
  Miembro* m = items_.Item(tabla);
  if (!m || !m->tabla) {
    Caja(DescInvalido(), "Agregar Tabla_Campo ");
    // With no such table, 0 tells the caller that no more field definitions are expected for it.
    restantes = 0;
    return;
  }
  m->tabla->AgregarCampo(datos, false);
  // Lets the caller know how many of the next definitions still belong to this table.
  restantes = m->tabla->intCamposEsperados;
}

bool ClsFormato::booAgregar_LngIni_Campos() {
  // Positions count from 1. Each member is placed at `pos` and moves it to the position after its
  // end, so members must be visited in record order.
  std::int32_t pos = 1;
  longitud_ = -1;
  sucias_ = true;
  // Positions are 32-bit: a record that long cannot be laid out.
  if (Longitud64() > INT32_MAX - 1) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kOverflow), "Longitud Inicial Campo");
    return false;
  }
  for (Miembro& m : items_) {
    if (m.campo) {
      m.campo->booAgregar_LngIni_Campos(false, pos, 0);
    } else if (!m.tabla->booAgregar_LngIni_Campos(pos)) {
      return false;
    }
  }
  // Reached just when all members were placed; after a failure longitud_ remains -1. As it is -1
  // here too, lnglongitud() makes a fresh sum.
  longitud_ = lnglongitud();
  return true;
}

// The lists hold plain pointers to fields and tables owned by items_, and to strings inside those
// fields, so they must be rebuilt after a member is added, removed or changed.
void ClsFormato::RehacerListas() const {
  sucias_ = false;
  definidores_.clear();
  camposMac_.clear();
  orden_.clear();
  objetosMao_.clear();
  soloCampos_ = true;
  maoEnSitio_ = true;
  for (const Miembro& m : items_) {
    orden_.push_back({m.campo.get(), m.tabla.get()});
    if (!m.campo) {
      soloCampos_ = false;
      continue;
    }
    // Fields whose content decides the record type, each with the text that booIdentificarRegistro
    // compares it to.
    if (m.campo->booDefineTipo()) definidores_.emplace_back(m.campo.get(), m.campo->strCampoCiego());
    if (m.campo->lngContador() != 0) camposMac_.push_back(m.campo.get());
    const std::string& o = m.campo->strObjeto();
    const std::string& pr = m.campo->strPropiedad();
    // Fields lacking an object or a property have no place in the object model and are left out of
    // the groups.
    if (o.empty() || pr.empty()) continue;
    ObjetoMao* grupo = nullptr;
    // Fields of one object are gathered even when they are not adjacent: A.x, B.y, A.z give the
    // groups A with x and z, and B with y. `grupo` is looked up again for each field because
    // emplace_back can move the groups.
    for (ObjetoMao& g : objetosMao_)
      if (relva::sys::EqualsNoCase(*g.objeto, o)) grupo = &g;
    if (!grupo) grupo = &objetosMao_.emplace_back(ObjetoMao{&o, {}});
    for (const ClsCampo* c : grupo->campos)
      if (relva::sys::EqualsNoCase(c->strPropiedad(), pr)) maoEnSitio_ = false;  // a split refuses it
    grupo->campos.push_back(m.campo.get());
  }
}

// Refreshes a collection filled from an earlier record by overwriting its texts, which avoids
// building it again. It requires the same objects and properties in the same order; on false
// nothing has been changed, and the caller has to fill it the long way.
bool ClsFormato::booReemplazarMAO(const VistaRegistro& reg, colDatos& datos) const {
  Listas();
  if (!soloCampos_ || !maoEnSitio_ || objetosMao_.empty() || datos.Count() != objetosMao_.size()) return false;
  // The shape first, so that a collection of another shape is left as it is.
  std::size_t i = 0;
  for (auto d = datos.begin(), fin = datos.end(); d != fin; ++d, ++i) {
    const std::string* k = d.Key();
    const colDatos* c = d->col();
    const ObjetoMao& g = objetosMao_[i];
    if (!k || !c || *k != *g.objeto || c->Count() != g.campos.size()) return false;
    std::size_t j = 0;
    for (auto e = c->begin(), fe = c->end(); e != fe; ++e, ++j) {
      const std::string* pk = e.Key();
      if (!pk || e->booColeccion() || *pk != g.campos[j]->strPropiedad()) return false;
    }
  }
  i = 0;
  for (auto d = datos.begin(), fin = datos.end(); d != fin; ++d, ++i) {
    const ObjetoMao& g = objetosMao_[i];
    std::size_t j = 0;
    // Row 0 stands for a field outside any table, which is certain here because soloCampos_ was
    // required.
    for (clsDato& e : *d->col()) e.strTexto(g.campos[j++]->strExtraerValor(reg, 0));
  }
  return true;
}

// Checks and writes in a single pass, unlike booReemplazarMAO: if the third key does not match,
// the first two texts are already replaced. After false the collection must be filled again.
bool ClsFormato::booReemplazarMAC(const VistaRegistro& reg, colDatos& datos) const {
  Listas();
  if (datos.Count() != camposMac_.size() || camposMac_.empty()) return false;
  std::size_t i = 0;
  for (auto d = datos.begin(), fin = datos.end(); d != fin; ++d, ++i) {
    const std::string* k = d.Key();
    if (!k || d->booColeccion() || !IgualClaveMAC(*k, camposMac_[i]->strClaveMAC())) return false;
    d->strTexto(camposMac_[i]->strExtraerValor(reg, 0));
  }
  return true;
}

bool ClsFormato::booReemplazarCOL(const VistaRegistro& reg, colDatos& datos) const {
  Listas();
  // Items of this model have no keys and are paired with the members by position, so the counts
  // must be equal and no member may be a table.
  if (!soloCampos_ || datos.Count() != items_.Count() || items_.Empty()) return false;
  // A record shorter than the format is left to the full load.
  if (static_cast<std::int64_t>(reg.Longitud()) < lnglongitud()) return false;
  auto d = datos.begin();
  for (const Pieza& m : orden_) {
    if (d->booColeccion() || d.Key() || (m.campo->booObligatorio() && m.campo->lngLongRealCampo() == 0))
      return false;
    d->strTexto(m.campo->strExtraerValor(reg, 0));
    ++d;
  }
  return true;
}

// All the defining fields must match. A format that has none accepts any record, so it matters
// when several formats are tried in turn.
bool ClsFormato::booIdentificarRegistro(const VistaRegistro& reg) const {
  Listas();
  for (const auto& [campo, ciego] : definidores_)
    if (!IgualCiego(reg.Tramo(campo->lngPosicionInicial(0), campo->lngLongRealCampo()), ciego)) return false;
  return true;
}

const ClsCampo* ClsFormato::BuscarCampo(const std::string& campo, const std::string& tabla) const {
  const ClsCampo* c = nullptr;
  if (tabla.find_first_not_of(' ') == std::string::npos) {
    // huecoCampo_ is passed along as a hint for the lookup. The member found may be a table, whose
    // campo is null, and that ends as "no existe" below.
    const Miembro* m = items_.ItemHint(campo, huecoCampo_);
    if (m) c = m->campo.get();
  } else {
    const Miembro* m = items_.Item(relva::sys::Trim(tabla));
    if (m && m->tabla) c = m->tabla->Item(campo);
  }
  if (!c) Caja("El Nombre del Campo " + campo + " no existe en el Formato " + nombre_, "Identificar Campo");
  return c;
}

// Returns a view and not a copy, so the record must outlive the result; strExtraerCampo makes the
// copy for callers that need to keep it.
std::string_view ClsFormato::VerCampo(const std::string& registro, const std::string& campo,
                                      const std::string& tabla, std::int32_t fila) const {
  if (campo.find_first_not_of(' ') == std::string::npos) {
    Caja("Nombre de Campo vacío", "Extraer Campo");
    return {};
  }
  const ClsCampo* c = BuscarCampo(campo, tabla);
  if (!c) return {};
  if (!c->booEnTabla()) {
    // Position of the field's last character, from 1: start 11 and length 4 give 14. The sum is
    // made in 64 bits so that it cannot overflow.
    const std::int64_t fin = static_cast<std::int64_t>(c->lngPosicionInicial(0)) + c->lngLongRealCampo() - 1;
    // Bytes of plain ASCII up to the field's end are its characters: the rest of the record
    // need not be read.
    if (fin >= 0 && registro.size() >= static_cast<std::uint64_t>(fin)) {
      VistaRegistro inicio(std::string_view(registro).substr(0, static_cast<std::size_t>(fin)));
      if (inicio.Ascii()) return c->strExtraerValor(inicio, 0);
    }
    VistaRegistro v(registro);
    // A record that ends before the field does gives an empty text, not the part that is there.
    if (static_cast<std::int64_t>(v.Longitud()) < fin) return {};
    return c->strExtraerValor(v, 0);
  }
  return c->strExtraerValor(VistaRegistro(registro), fila);
}

std::string ClsFormato::strExtraerCampo(const std::string& registro, const std::string& campo,
                                        const std::string& tabla, std::int32_t fila) const {
  return std::string(VerCampo(registro, campo, tabla, fila));
}

bool ClsFormato::BooAsignarValor(std::string& registro, const std::string& valor, const std::string& campo,
                                 const std::string& tabla, std::int32_t fila) const {
  if (campo.find_first_not_of(' ') == std::string::npos) {
    Caja("Nombre de Campo vacío", "Asignar Valor");
    return false;
  }
  const ClsCampo* c = BuscarCampo(campo, tabla);
  if (!c) return false;
  // For a field outside a table the row given by the caller is ignored and 0 is used.
  return c->BooAsignarValor(registro, valor, c->booEnTabla() ? fila : 0);
}

bool ClsFormato::booTieneTabla() const {
  for (const Miembro& m : items_)
    if (m.tabla) return true;
  return false;
}

// Describes the format as a pair, its name and "TAB" or an empty text, stored under the format's
// name. A format without members adds nothing and returns false with no message.
bool ClsFormato::booExiste_Si_No_Tabla(colDatos& datos) const {
  if (items_.Empty()) return false;
  colDatos e;
  e.Add(clsDato(nombre_), nombre_);
  e.Add(clsDato(booTieneTabla() ? "TAB" : ""), "TAB");
  if (!datos.Add(clsDato(std::move(e)), nombre_)) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Formato-Tabla");
    return false;
  }
  return true;
}

std::int32_t ClsFormato::lngLongitudCampo(const std::string& tabla, const std::string& campo) const {
  // With a table name the field is looked up inside that table, otherwise among the direct
  // members. An unknown name gives a message and 0.
  if (!relva::sys::Trim(tabla).empty()) {
    const Miembro* m = items_.Item(relva::sys::Trim(tabla));
    if (!m || !m->tabla) {
      Caja(DescInvalido(), "Longitud Campo");
      return 0;
    }
    return m->tabla->lngLongitudCampo(campo);
  }
  const Miembro* m = items_.Item(campo);
  if (!m || !m->campo) {
    Caja(DescInvalido(), "Longitud Campo");
    return 0;
  }
  return m->campo->intLongCampo();
}

std::int32_t ClsFormato::lngContadorCampo(const std::string& campo) const {
  const Miembro* m = items_.Item(campo);
  if (!m || !m->campo) {
    Caja(DescInvalido(), "Contador Campo");
    return 0;
  }
  return m->campo->lngContador();
}

std::int32_t ClsFormato::lngNumFilasTabla(const std::string& tabla) const {
  if (relva::sys::Trim(tabla).empty()) {
    Caja("Nombre de Tabla vácio", "Número de Filas Tabla");
    return 0;
  }
  const Miembro* m = items_.Item(tabla);
  if (!m || !m->tabla) {
    Caja(DescInvalido(), "Número filas Tabla");
    return 0;
  }
  return m->tabla->lngFilas();
}

bool ClsFormato::booCargar_Maestro(const VistaRegistro& reg, colDatos& maestro, Modelo modelo) const {
  for (const Miembro& m : items_) {
    if (m.campo) {
      if (!m.campo->booCargar_Maestro(reg, 0, maestro, modelo)) return false;
    } else if (modelo == Modelo::MAO) {
      if (!m.tabla->booCargar_Maestro(reg, maestro, modelo)) return false;
    }
  }
  return true;
}

bool ClsFormato::booObtenerValorCampoTabla(const VistaRegistro& reg, colDatos& datos) const {
  datos.Clear();
  bool ok = true;
  for (const Miembro& m : items_) {
    // Fields of the format add their values directly to `datos`, while a table adds a collection
    // for each row.
    if (m.campo ? !m.campo->booLlenarColeccion(reg, 0, datos) : !m.tabla->booObtenerValorCampo(reg, datos))
      ok = false;
  }
  return ok;
}

bool ClsFormato::booFTO_CamposValoresCOL(const VistaRegistro& reg, colDatos& datos) const {
  bool ok = true;
  for (const Miembro& m : items_) {
    if (m.campo ? !m.campo->booFTO_CamposValoresCOL(reg, 0, datos) : !m.tabla->booFTO_CamposValoresCOL(reg, datos))
      ok = false;
  }
  return ok;
}

std::string ClsFormato::strConstruirRegistro(const colDatos& datos, Modelo modelo) const {
  Listas();
  std::int32_t largo = lnglongitud();
  // The blanks reserve the full length at once, so that members are written in place at `pos`.
  std::string r(largo > 0 ? static_cast<std::size_t>(largo) : 0, ' ');
  std::size_t pos = 0;
  bool rechazado = false, falta = false;
  std::int32_t posicion = 0;
  // A file image usually holds its items in the order of the counters: the next item is tried
  // first, by position, before the key is looked up.
  auto dato = datos.begin();
  auto fin = datos.end();
  for (const Pieza& m : orden_) {
    // Counts tables as well as fields, because the COL model finds a value by the member's place
    // in the format.
    ++posicion;
    if (m.tabla) {
      Sustituir(r, pos, static_cast<std::size_t>(m.tabla->lngLongRealTabla()),
                m.tabla->strValorFichero(datos, rechazado, falta));
      continue;
    }
    const ClsCampo& c = *m.campo;
    switch (modelo) {
      case Modelo::MAC: {
        const std::string* t = nullptr;
        // Stays null for a field without a counter, or when the data has no text for it, and the
        // field is then written without a given value.
        if (c.lngContador() != 0) {
          const std::string* k = dato != fin ? dato.Key() : nullptr;
          // The iterator advances just on a match. With items K_1 and K_3 for fields 1, 2 and 3,
          // field 1 matches, field 2 is looked up and not found, and field 3 still finds K_3
          // waiting. Data in another order gives the same record through the lookup by key.
          if (k && IgualClaveMAC(*k, c.strClaveMAC())) {
            t = dato->booColeccion() ? nullptr : &dato->strTexto();
            ++dato;
          } else {
            t = TextoDe(datos, c.strClaveMAC());
          }
        }
        c.PorContadorEn(r, pos, t, datos, rechazado);
        break;
      }
      case Modelo::COL: Sustituir(r, pos, c.AnchoFichero(), c.strValorFichero_Col(datos, posicion, rechazado)); break;
      case Modelo::VAC: Sustituir(r, pos, c.AnchoFichero(), c.strValorFichero_ValDefect(rechazado)); break;
      case Modelo::MAO:
        Sustituir(r, pos, c.AnchoFichero(), c.strValorFichero_PorObjetoyPropiedad(datos, rechazado));
        break;
      default:
        Caja("Modelo de datos desconocido.", "Construir Registro");
        return {};
    }
  }
  // A value that its field cannot take leaves the record unbuilt.
  if (rechazado || falta) return {};
  // Cuts off any reserved blanks beyond what the members have written.
  r.resize(pos);
  return r;
}

bool ClsFormato::booVerificarRegistro(const VistaRegistro& reg, colTextos& errores, clsInformeErrores* informe) const {
  Listas();
  bool ok = true;
  for (const Pieza& m : orden_) {
    // Quick test first: a field that passes needs no detailed check. The rest go through
    // booVerificarRegistro, which fills in the errors, and all members are visited so that the
    // list is complete.
    if (m.campo && m.campo->booPasaComprobaciones(reg)) continue;
    if (m.campo ? !m.campo->booVerificarRegistro(reg, 0, errores, informe)
                : !m.tabla->booVerificarRegistro(reg, errores, informe))
      ok = false;
  }
  return ok;
}

void ClsFormato::CompletarHasta(std::string& registro, std::int32_t hasta, clsInformeErrores* informe) const {
  Listas();
  // Lengths are in characters, like the field positions, and not in bytes.
  const std::size_t largo = Caracteres(registro);
  // `hasta` is the position after the last one wanted, so the record grows to hasta - 1
  // characters. One of 14 with hasta 15 is already long enough.
  if (hasta < 1 || largo + 1 >= static_cast<std::size_t>(hasta)) return;
  // The record of defaults, up to `hasta`, and the field (with its row) that the record's end cuts.
  std::string defectos;
  const ClsCampo* cortado = nullptr;
  std::int32_t filaCortada = 0;
  auto poner = [&](const ClsCampo& c, std::int32_t fila) {
    const std::int64_t inicio = c.lngPosicionInicial(fila);
    // True when the field starts inside the record and ends beyond it. With 10 characters, a field
    // at 8 of length 5 is cut (8 + 5 = 13 > 11), while one of length 3 ends exactly at 10 and is
    // not.
    if (inicio <= static_cast<std::int64_t>(largo) && inicio + c.lngLongRealCampo() > static_cast<std::int64_t>(largo) + 1) {
      cortado = &c;
      filaCortada = fila;
    }
    defectos += c.TextoDefecto();
  };
  for (const Pieza& m : orden_) {
    // Defaults past `hasta` are not needed. The defaults are joined in record order, so a
    // character has the same position in `defectos` as in the record.
    if (Caracteres(defectos) >= static_cast<std::size_t>(hasta)) break;
    if (m.campo) {
      poner(*m.campo, 0);
      continue;
    }
    for (std::int32_t f = 1; f <= m.tabla->lngFilas(); ++f)
      for (const auto& c : m.tabla->campos()) poner(*c, f);
  }
  VistaRegistro v(defectos);
  // Taken before the record grows, to keep what the cut field really held: with 10 characters and
  // a start of 8, that is 10 + 1 - 8 = 3 characters.
  const std::string parcial =
      cortado ? std::string(VistaRegistro(registro).Tramo(cortado->lngPosicionInicial(filaCortada),
                                                          static_cast<std::int64_t>(largo) + 1 -
                                                              cortado->lngPosicionInicial(filaCortada)))
              : std::string();
  // Adds just the missing part: from 10 characters to hasta 15, it takes 15 - 1 - 10 = 4
  // characters starting at 11.
  registro += v.Tramo(static_cast<std::int64_t>(largo) + 1, hasta - 1 - static_cast<std::int64_t>(largo));
  if (!cortado) return;
  // Digits completed with part of a default could read as another number: "123" followed by "00"
  // would become 12300. The whole field is therefore set to its default, and the change is noted
  // if there is a report.
  if (cortado->booNumerico()) {
    const std::string defecto = cortado->TextoDefecto();
    if (!cortado->booPonerTexto(registro, defecto, filaCortada) || !informe) return;
    clsInformeNota n;
    n.strCampo = cortado->strNombreCampo();
    n.strDescripcionCampo = cortado->strCampoDescripcion();
    n.lngFila = filaCortada;
    n.strValor = parcial;
    n.lngContador = cortado->lngContador();
    n.lngError = 2;
    n.strDesCas = "Campo numérico incompleto";
    n.strDesEus = "@";
    n.booCorregido = true;
    n.strValorCorregido = defecto;
    informe->colNotas.push_back(std::move(n));
    return;
  }
  // A cut text completed with its default may still be valid, so it is kept if it passes the check
  // and replaced by the full default if not. The errors of this trial are discarded.
  colTextos errores;
  if (!cortado->booVerificarRegistro(VistaRegistro(registro), filaCortada, errores, nullptr))
    cortado->booPonerTexto(registro, cortado->TextoDefecto(), filaCortada);
}

void ClsFormato::EliminarErroresTipo(const std::string&, colDatos&) const {}

// ---------------------------------------------------------------- editing and listings

void ClsFormato::ObtenerResumen(colTextos& lista) const {
  lista.Add(Linea100());
  lista.Add("    Formato: " + nombre_);
  lista.Add(Linea100());
  for (const Miembro& m : items_) {
    // The summary covers the fields before the first table. The test must come first, since campo
    // is null in a table's member.
    if (m.tabla) break;
    lista.Add("    " + m.campo->strResumenPropiedades());
  }
}

bool ClsFormato::booGridCampos(colTextos& lista) const {
  bool ok = true;
  for (const Miembro& m : items_) {
    if (m.campo) {
      m.campo->PropiedadesGrid(lista);
    } else {
      Caja("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos");
      ok = false;
    }
  }
  return ok;
}

bool ClsFormato::booLstbox_Maestro_For(colDatos& datos, colTextos& lst) const {
  lst.Clear();
  lst.Add(Linea100());
  lst.Add("    Formato: " + nombre_);
  lst.Add(Linea100());
  // Handed by reference from member to member, so each one sees what the previous one left in it.
  std::string objeto;
  bool ok = true;
  for (const Miembro& m : items_) {
    if (m.campo ? !m.campo->booLstbox_Maestro(datos, lst, objeto) : !m.tabla->booLstbox_Maestro(datos, lst, objeto))
      ok = false;
  }
  return ok;
}

bool ClsFormato::booValidarCampo(const colDatos& datos, colDatos& errores, const std::string& campo) const {
  const Miembro* m = items_.Item(campo);
  if (m && m->campo) return m->campo->booValidarCampo(datos, errores);
  // A name that is not a field of this format is checked as a new definition, against a field with
  // no properties set.
  ClsCampo vacio;
  return vacio.booValidarCampo(datos, errores);
}

bool ClsFormato::booBorrarCampo(const std::string& nombreDado) {
  longitud_ = -1;
  Rehacer rehacer{*this};
  std::string nombre = nombreDado;
  // A blank name refers to the empty field that AgregarCampoVacio inserted, which is stored under
  // this fixed key.
  if (relva::sys::Trim(nombre).empty() && camposVacios_ > 0) nombre = "CPO_KKK";
  if (!items_.Remove(nombre)) {
    Caja("No existe ' " + nombre + "' en la Colección de Formato", "Error del Campo");
    return false;
  }
  return true;
}

// Inserts an empty field before `posterior` as a place to be filled in. Its key is fixed and the
// collection refuses repeated keys, so there can be just one at a time.
void ClsFormato::AgregarCampoVacio(const std::string& posterior) {
  longitud_ = -1;
  Rehacer rehacer{*this};
  auto c = std::make_unique<ClsCampo>();
  if (!items_.AddBefore(Miembro{std::move(c), nullptr}, "CPO_KKK", posterior))
    Caja("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío");
  ++camposVacios_;
}

bool ClsFormato::booModificarCampo(const std::string& campo, const colDatos& datos) {
  longitud_ = -1;
  Rehacer rehacer{*this};
  const std::string* nom = TextoDe(datos, "CPO_NOM");
  // With the name unchanged the key stays valid, so the field is updated where it stands. A new
  // name needs a new key, which the collection gets by adding and removing.
  if (nom && Mayusculas(*nom) == Mayusculas(campo)) {
    Miembro* m = items_.Item(campo);
    if (!m || !m->campo) {
      Caja(DescInvalido(), "Modificar Campo");
      return false;
    }
    m->campo->AsignarPropiedades(datos, true);
    return true;
  }
  if (!items_.Exists(campo)) {
    Caja(DescInvalido(), "Modificar Campo");
    return false;
  }
  // The new field goes in before the old one and the old one is removed afterwards, so it ends up
  // in the same place. Adding first also means that a repeated name fails while the old field is
  // still there.
  if (!booAgregarCampo(datos, true, campo)) return false;
  return booBorrarCampo(campo);
}

void ClsFormato::ObtenerInforme(colTextos& lineas) const {
  lineas.Add(Linea100());
  lineas.Add("    Formato: " + nombre_);
  lineas.Add(Linea100());
  // One running number for the whole format: it rises by one for a field and by rows times fields
  // for a table.
  std::int32_t n = 0;
  for (const Miembro& m : items_) {
    if (m.campo) m.campo->ObtenerInforme(0, lineas, ++n);
    else m.tabla->ObtenerInforme(lineas, n);
  }
  lineas.Add("");
  lineas.Add("    Formato: " + nombre_ + "  tiene longitud de Registro " + std::to_string(lnglongitud()));
}

void ClsFormato::ObtenerDatosFormato(colDatos& datos) const {
  std::int32_t n = 0;
  for (const Miembro& m : items_) {
    if (m.campo) {
      // Each line starts with the format's name, the same first column that ObtenerDatosTabla
      // writes for table fields.
      colDatos l;
      l.Add(clsDato(nombre_));
      m.campo->ObtenerDatosCampo(++n, 0, l);
      datos.Add(clsDato(std::move(l)));
    } else {
      m.tabla->ObtenerDatosTabla(datos, n, nombre_);
    }
  }
}

bool ClsFormato::booFicheroFormato(const std::string& sep, colTextos& lineas) const {
  lineas.Add(" ");
  for (const Miembro& m : items_) {
    bool ok = m.campo ? m.campo->booFicheroFormato(nombre_, sep, lineas)
                      : m.tabla->booFicheroFormato(nombre_, sep, lineas);
    // The first member that does not fit ends the listing. Lines already added stay in `lineas`,
    // so a false result must not be used as a whole definition.
    if (!ok) return false;
  }
  return true;
}

}  // namespace kelt_records
