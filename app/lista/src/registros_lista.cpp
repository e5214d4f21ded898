#include "relva_lista/registros_lista.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "relva/database/sqltext.h"
#include "relva/system/collate.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace {

constexpr std::size_t kMaximoCache = 4096;

bool Blanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A hash of a value's exact identity, its type and bytes (two keys are the same record only when
// they are identical, whatever the column's collation says).
std::uint64_t Mezclar(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ull;
}

std::uint64_t HuellaValor(std::uint64_t h, const db::Value& v) {
  h = Mezclar(h, static_cast<std::uint64_t>(v.type()));
  switch (v.type()) {
    case db::Value::Type::Null: return h;
    case db::Value::Type::Integer: return Mezclar(h, static_cast<std::uint64_t>(v.integer()));
    case db::Value::Type::Real: {
      double d = v.real();
      std::uint64_t u;
      std::memcpy(&u, &d, sizeof u);
      return Mezclar(h, u);
    }
    default: return Mezclar(h, std::hash<std::string_view>()(v.bytes()));
  }
}

// A set of 64-bit hashes by open addressing (0 stands for an empty slot).
class ConjuntoHuellas {
 public:
  explicit ConjuntoHuellas(std::size_t n) {
    std::size_t c = 16;
    while (c < n * 2) c <<= 1;
    tabla_.assign(c, 0);
  }
  // False when the hash was there already.
  bool Insertar(std::uint64_t h) {
    if (h == 0) h = 1;
    std::size_t mascara = tabla_.size() - 1;
    for (std::size_t i = (h ^ (h >> 29)) & mascara;; i = (i + 1) & mascara) {
      if (tabla_[i] == h) return false;
      if (tabla_[i] == 0) {
        tabla_[i] = h;
        return true;
      }
    }
  }

 private:
  std::vector<std::uint64_t> tabla_;
};

}  // namespace

namespace {

bool Identicos(const db::Value& a, const db::Value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case db::Value::Type::Null: return true;
    case db::Value::Type::Integer: return a.integer() == b.integer();
    case db::Value::Type::Real: {
      double x = a.real(), y = b.real();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: return a.bytes() == b.bytes();
  }
}

}  // namespace

namespace {

// The connection's changes: rows it has written since it was opened, and the version of the data
// that other connections' commits move on. The same pair later means the same data.
bool Sello(db::Database& db, std::pair<std::int64_t, std::int64_t>& sello) {
  db::Cursor c;
  if (!db.openCursor("SELECT total_changes(), data_version FROM pragma_data_version", c) || c.eof()) return false;
  sello = {c.field(0).integer(), c.field(1).integer()};
  return true;
}

// True when the database reads the statement's rows in its order from an index, without
// sorting them (and when it cannot tell).
bool PorIndice(db::Database& db, const std::string& sql, const db::Params& parametros) {
  db::Cursor c;
  if (!db.openCursor("EXPLAIN QUERY PLAN " + sql, c, parametros)) return true;
  for (; !c.eof(); c.moveNext())
    if (c.current().size() >= 4 && c.current()[3].text().find("TEMP B-TREE") != std::string::npos) return false;
  return true;
}

// The order of two values as SQLite's ORDER BY puts them: nulls, numbers, texts, blobs.
int Clase(const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::Null: return 0;
    case db::Value::Type::Integer:
    case db::Value::Type::Real: return 1;
    case db::Value::Type::Text: return 2;
    default: return 3;
  }
}

int CompararNumeros(const db::Value& a, const db::Value& b) {
  if (a.type() == db::Value::Type::Integer && b.type() == db::Value::Type::Integer)
    return a.integer() < b.integer() ? -1 : a.integer() > b.integer();
  // An integer against a real, exactly: the long double holds both without rounding.
  auto largo = [](const db::Value& v) {
    return v.type() == db::Value::Type::Integer ? static_cast<long double>(v.integer()) : static_cast<long double>(v.real());
  };
  const long double x = largo(a), y = largo(b);
  return x < y ? -1 : x > y;
}

int CompararBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0;
}

// Texts of digits and capital letters only: there the programs' collation is the bytes' order.
bool SoloDigitosYMayusculas(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

std::string ConsultaLista::Texto() const {
  std::string s = select;
  if (!Blanco(where)) s += " where " + where;
  if (!Blanco(orderBy)) s += " order by " + orderBy;
  return s;
}

std::string RegistrosLista::Interior() const {
  std::string s = consulta_.select;
  if (!Blanco(consulta_.where)) s += " where " + consulta_.where;
  return s;
}

std::uint64_t RegistrosLista::Huella(const db::Value* clave) const {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::size_t k = 0; k < claves_.size(); ++k) h = HuellaValor(h, clave[k]);
  return h;
}

bool RegistrosLista::MismaClave(const db::Value* a, const db::Value* b) const {
  for (std::size_t k = 0; k < claves_.size(); ++k)
    if (!Identicos(a[k], b[k])) return false;
  return true;
}

void RegistrosLista::Cerrar() {
  abierto_ = false;
  porClaves_ = false;
  cuenta_ = 0;
  campos_.clear();
  claves_.clear();
  posClaves_.clear();
  bloques_.clear();
  huellas_.clear();
  huellas_.shrink_to_fit();
  cache_.clear();
  orden_.clear();
  clavesPedidas_.clear();
  conSello_ = false;
  enMemoria_ = false;
  rangos_.clear();
  sinMemoria_.clear();
  campoLeido_ = -1;
  valoresLeidos_.clear();
  todo_ = db::Recordset();
  db_ = nullptr;
}

bool RegistrosLista::Abrir(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves) {
  if (MismaFuente(db, consulta, claves) && Reordenar(consulta)) {
    error_ = {};
    enMemoria_ = true;
    return true;
  }
  return Leer(db, consulta, claves, true);
}

bool RegistrosLista::Leer(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves,
                          bool invertir) {
  RegistrosLista nuevo;
  nuevo.db_ = &db;
  nuevo.consulta_ = consulta;
  nuevo.clavesPedidas_ = claves;
  // Taken before the keys are read: a change made meanwhile tells the next order to read again.
  nuevo.conSello_ = Sello(db, nuevo.sello_);
  std::string interior = nuevo.Interior();

  // The result's fields, without reading a record.
  {
    db::Cursor c;
    if (!db.openCursor("SELECT * FROM (" + interior + ") LIMIT 0", c, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    nuevo.campos_ = c.fieldNames();
  }

  // Key fields that are fields of the result, each once.
  bool porClaves = !claves.empty();
  for (const std::string& k : claves) {
    long pos = -1;
    for (std::size_t i = 0; i < nuevo.campos_.size(); ++i)
      if (sys::EqualsNoCase(nuevo.campos_[i], k)) {
        pos = static_cast<long>(i);
        break;
      }
    if (pos < 0 || !db::SqlName(nuevo.campos_[static_cast<std::size_t>(pos)])) {
      porClaves = false;
      break;
    }
    bool repetida = false;
    for (std::size_t p : nuevo.posClaves_) repetida = repetida || p == static_cast<std::size_t>(pos);
    if (repetida) continue;
    nuevo.posClaves_.push_back(static_cast<std::size_t>(pos));
    nuevo.claves_.push_back(nuevo.campos_[static_cast<std::size_t>(pos)]);
  }

  if (porClaves) {
    std::string lista, condicion;
    for (const std::string& k : nuevo.claves_) {
      std::string n = *db::SqlName(k);
      lista += (lista.empty() ? "" : ",") + n;
      condicion += (condicion.empty() ? "" : " AND ") + n + " IS ?";
    }
    // The records come in the first sort field's order: when it is a key, a later order by it
    // alone is worked out from the keys. Another field is read beside them where reading the
    // order again would cost more than that: the database sorts (no index gives the order), or
    // the keys are several.
    const std::size_t n = nuevo.claves_.size();
    std::string orden = Blanco(consulta.orderBy) ? "" : " ORDER BY " + consulta.orderBy;
    std::string extra;
    if (!consulta.terminos.empty()) {
      std::size_t c = 0;
      while (c < nuevo.campos_.size() && !sys::EqualsNoCase(nuevo.campos_[c], consulta.terminos[0].campo)) ++c;
      if (c < nuevo.campos_.size() && db::SqlName(nuevo.campos_[c])) {
        const bool clave = std::find(nuevo.posClaves_.begin(), nuevo.posClaves_.end(), c) != nuevo.posClaves_.end();
        if (clave || n > 1 || !PorIndice(db, "SELECT " + lista + " FROM (" + interior + ")" + orden, consulta.parametros)) {
          nuevo.campoLeido_ = static_cast<long>(c);
          nuevo.leidoDesc_ = consulta.terminos[0].descendente;
          if (!clave) extra = "," + *db::SqlName(nuevo.campos_[c]);
          // One field that does not tell the records apart, the other way: read the way up and
          // turned in memory, so that records alike in it keep the order they come in, as the
          // database's own sort leaves them (an index read backwards would turn them too).
          if ((!clave || n > 1) && invertir && consulta.terminos.size() == 1 && nuevo.leidoDesc_) {
            nuevo.leidoDesc_ = false;
            orden = " ORDER BY " + *db::SqlName(nuevo.campos_[c]) + " ASC";
            nuevo.invertido_ = true;
          }
        }
      }
    }
    std::string sql = "SELECT " + lista + extra + " FROM (" + interior + ")" + orden;
    db::Cursor c;
    if (!db.openCursor(sql, c, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    std::size_t registros = 0;
    for (; !c.eof(); c.moveNext(), ++registros) {
      if (registros % kPorBloque == 0) {
        nuevo.bloques_.emplace_back();
        nuevo.bloques_.back().reserve(kPorBloque * n);
      }
      const db::Recordset::Row& r = c.current();
      for (std::size_t k = 0; k < n; ++k) nuevo.bloques_.back().push_back(r[k]);
      nuevo.huellas_.push_back(nuevo.Huella(r.data()));
      if (!extra.empty()) nuevo.valoresLeidos_.push_back(r.size() > n ? r[n] : db::Value());
    }
    if (c.errorNumber() != 0) {
      error_ = {c.errorNumber(), c.errorText()};
      return false;
    }
    // The keys must tell the records apart; where two are alike, the whole result is read.
    ConjuntoHuellas vistas(registros);
    std::vector<std::size_t> repetidas;
    for (std::size_t p = 0; p < registros; ++p)
      if (!vistas.Insertar(nuevo.huellas_[p])) repetidas.push_back(p);
    for (std::size_t p : repetidas) {
      for (std::size_t q = 0; q < registros && porClaves; ++q)
        if (q != p && nuevo.huellas_[q] == nuevo.huellas_[p] && nuevo.MismaClave(nuevo.Clave(q), nuevo.Clave(p)))
          porClaves = false;
      if (!porClaves) break;
    }
    if (porClaves) {
      nuevo.cuenta_ = static_cast<long>(registros);
      nuevo.sqlPorClave_ = "SELECT * FROM (" + interior + ") WHERE " + condicion;
    }
  }

  if (!porClaves) {
    nuevo.claves_.clear();
    nuevo.posClaves_.clear();
    nuevo.bloques_.clear();
    nuevo.huellas_.clear();
    if (!db.openRecordset(consulta.Texto(), nuevo.todo_, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    nuevo.cuenta_ = nuevo.todo_.recordCount();
  }
  nuevo.porClaves_ = porClaves;
  nuevo.abierto_ = true;
  if (nuevo.invertido_) {
    // The read is the data as it is now: its order is turned without asking whether it changed.
    nuevo.invertido_ = false;
    if (!nuevo.porClaves_ || !nuevo.Ordenar(consulta)) return Leer(db, consulta, claves, false);
  }
  *this = std::move(nuevo);
  error_ = {};
  return true;
}

const RegistrosLista::Fila* RegistrosLista::Registro(long p) {
  if (!abierto_ || p < 0 || p >= cuenta_) return nullptr;
  if (!porClaves_) return &todo_.row(static_cast<std::size_t>(p));
  const std::size_t id = Id(p);
  auto it = cache_.find(id);
  if (it != cache_.end()) return &it->second;
  if (cache_.size() >= kMaximoCache) cache_.clear();
  const std::size_t n = claves_.size();
  const db::Value* clave = Clave(id);
  db::Params params = consulta_.parametros;
  for (std::size_t k = 0; k < n; ++k) params.add(clave[k]);
  db::Cursor c;
  if (!db_ || !db_->openCursor(sqlPorClave_, c, params)) return nullptr;
  // The key's column may compare ignoring case: take the record whose keys are identical.
  for (; !c.eof(); c.moveNext()) {
    const Fila& r = c.current();
    bool mismo = true;
    for (std::size_t k = 0; k < n && mismo; ++k) mismo = Identicos(r[posClaves_[k]], clave[k]);
    if (mismo) return &cache_.emplace(id, r).first->second;
  }
  return nullptr;
}

long RegistrosLista::PrimeroQue(long desde, std::size_t campo, const std::function<bool(const db::Value&)>& cumple) {
  if (!abierto_ || desde < 0 || desde >= cuenta_ || campo >= campos_.size()) return -1;
  static const db::Value kNulo;
  if (!porClaves_) {
    for (long p = desde; p < cuenta_; ++p) {
      const Fila& f = todo_.row(static_cast<std::size_t>(p));
      if (cumple(campo < f.size() ? f[campo] : kNulo)) return p;
    }
    return -1;
  }
  // The records next to the one asked for, one by one: a match close by costs a few reads.
  long p = desde;
  for (const long cerca = std::min(cuenta_, desde + kCercanos); p < cerca; ++p) {
    const Fila* f = Registro(p);
    if (cumple(f && campo < f->size() ? (*f)[campo] : kNulo)) return p;
  }
  if (p >= cuenta_) return -1;
  // The rest: the keys and the field of every record in one read, in the database's own order
  // (no sort), each row put at its record's place by its keys.
  auto nombre = db::SqlName(campos_[campo]);
  if (!nombre) return -1;
  std::string lista;
  for (const std::string& k : claves_) lista += *db::SqlName(k) + ",";
  std::vector<std::pair<std::uint64_t, std::size_t>> porHuella;
  porHuella.reserve(static_cast<std::size_t>(cuenta_ - p));
  for (long q = p; q < cuenta_; ++q) porHuella.emplace_back(huellas_[Id(q)], static_cast<std::size_t>(q));
  std::sort(porHuella.begin(), porHuella.end());
  std::vector<db::Value> valores(static_cast<std::size_t>(cuenta_ - p));
  std::vector<char> leido(valores.size(), 0);
  const std::size_t n = claves_.size();
  db::Cursor t;
  if (db_ && db_->openCursor("SELECT " + lista + *nombre + " FROM (" + Interior() + ")", t, consulta_.parametros)) {
    for (; !t.eof(); t.moveNext()) {
      const Fila& r = t.current();
      if (r.size() != n + 1) break;
      const std::uint64_t h = Huella(r.data());
      auto it = std::lower_bound(porHuella.begin(), porHuella.end(), std::make_pair(h, std::size_t{0}));
      for (; it != porHuella.end() && it->first == h; ++it)
        if (MismaClave(r.data(), Clave(Id(static_cast<long>(it->second))))) {
          const std::size_t k = it->second - static_cast<std::size_t>(p);
          valores[k] = r[n];
          leido[k] = 1;
          break;
        }
    }
  }
  for (long q = p; q < cuenta_; ++q) {
    const std::size_t k = static_cast<std::size_t>(q - p);
    if (leido[k]) {
      if (cumple(valores[k])) return q;
      continue;
    }
    // A record the read did not meet (gone since the list was read, or the read failed): looked
    // for by itself, as a page would show it.
    const Fila* f = Registro(q);
    if (cumple(f && campo < f->size() ? (*f)[campo] : kNulo)) return q;
  }
  return -1;
}

long RegistrosLista::Localizar(const std::vector<std::pair<std::string, db::Value>>& criterios) {
  if (!abierto_ || criterios.empty()) return -1;
  if (!porClaves_) {
    if (!todo_.findFirst(criterios)) return -1;
    return todo_.absolutePosition();
  }
  std::string lista, condicion;
  db::Params params = consulta_.parametros;
  for (const std::string& k : claves_) lista += (lista.empty() ? "" : ",") + *db::SqlName(k);
  for (const auto& [campo, valor] : criterios) {
    auto n = db::SqlName(campo);
    if (!n) return -1;
    condicion += (condicion.empty() ? "" : " AND ") + *n + " = ?";
    params.add(valor);
  }
  db::Cursor c;
  if (!db_ || !db_->openCursor("SELECT " + lista + " FROM (" + Interior() + ") WHERE " + condicion, c, params))
    return -1;
  std::vector<std::pair<std::uint64_t, db::Recordset::Row>> buscadas;
  for (; !c.eof(); c.moveNext()) buscadas.emplace_back(Huella(c.current().data()), c.current());
  if (buscadas.empty()) return -1;
  for (long p = 0; p < cuenta_; ++p)
    for (const auto& [h, clave] : buscadas)
      if (huellas_[Id(p)] == h && MismaClave(Clave(Id(p)), clave.data()))
        return p;
  return -1;
}


bool RegistrosLista::MismaFuente(const db::Database& db, const ConsultaLista& consulta,
                                 const std::vector<std::string>& claves) const {
  return abierto_ && porClaves_ && conSello_ && db_ == &db && consulta.select == consulta_.select &&
         consulta.where == consulta_.where && consulta.parametros.positional() == consulta_.parametros.positional() &&
         consulta.parametros.named() == consulta_.parametros.named() && claves == clavesPedidas_;
}

bool RegistrosLista::Reordenar(const ConsultaLista& consulta) {
  if (consulta.terminos.empty() || cuenta_ <= 0) return false;
  std::pair<std::int64_t, std::int64_t> ahora;
  if (!Sello(*db_, ahora) || ahora != sello_) return false;
  return Ordenar(consulta);
}

bool RegistrosLista::Ordenar(const ConsultaLista& consulta) {
  if (consulta.terminos.empty() || cuenta_ <= 0) return false;
  rangos_.resize(campos_.size());
  sinMemoria_.resize(campos_.size(), 0);
  std::vector<std::pair<std::size_t, bool>> terminos;
  for (const TerminoOrden& t : consulta.terminos) {
    std::size_t c = 0;
    while (c < campos_.size() && !sys::EqualsNoCase(campos_[c], t.campo)) ++c;
    if (c == campos_.size() || sinMemoria_[c]) return false;
    terminos.emplace_back(c, t.descendente);
  }
  std::vector<const std::vector<std::uint32_t>*> rangos;
  for (const auto& [c, desc] : terminos) {
    const std::vector<std::uint32_t>* r = Rangos(c);
    if (!r) return false;
    rangos.push_back(r);
  }
  const std::size_t n = static_cast<std::size_t>(cuenta_);
  std::vector<std::uint32_t> orden(n);
  if (terminos.size() == 1) {
    // One field: rank and record in one number, sorted as such.
    const std::vector<std::uint32_t>& r = *rangos[0];
    const bool desc = terminos[0].second;
    std::vector<std::uint64_t> k(n);
    for (std::size_t id = 0; id < n; ++id)
      k[id] = (static_cast<std::uint64_t>(desc ? ~r[id] : r[id]) << 32) | static_cast<std::uint64_t>(id);
    std::sort(k.begin(), k.end());
    for (std::size_t p = 0; p < n; ++p) orden[p] = static_cast<std::uint32_t>(k[p]);
  } else {
    std::iota(orden.begin(), orden.end(), 0u);
    std::sort(orden.begin(), orden.end(), [&](std::uint32_t a, std::uint32_t b) {
      for (std::size_t t = 0; t < terminos.size(); ++t) {
        const std::uint32_t x = (*rangos[t])[a], y = (*rangos[t])[b];
        if (x != y) return terminos[t].second ? x > y : x < y;
      }
      return a < b;
    });
  }
  orden_ = std::move(orden);
  consulta_.orderBy = consulta.orderBy;
  consulta_.terminos = consulta.terminos;
  return true;
}

// The collation the field's texts sort by: 1 the programs' (SPANISH), 0 the bytes' (BINARY), -1
// another. Told by the order the database gives four texts under the field's collation.
int RegistrosLista::Colacion(std::size_t campo) {
  auto nombre = db::SqlName(campos_[campo]);
  if (!nombre) return -1;
  db::Cursor c;
  if (!db_->openCursor("SELECT c FROM (SELECT " + *nombre + " AS c FROM (" + Interior() +
                           ") LIMIT 0) UNION ALL SELECT 'B' UNION ALL SELECT 'a' UNION ALL SELECT 'O' UNION ALL "
                           "SELECT '\xC3\x91' ORDER BY 1",
                       c, consulta_.parametros))
    return -1;
  std::string orden;
  for (; !c.eof(); c.moveNext()) orden += c.field(0).text() + " ";
  if (orden == "a B \xC3\x91 O ") return 1;
  if (orden == "B O a \xC3\x91 ") return 0;
  return -1;
}

const std::vector<std::uint32_t>* RegistrosLista::Rangos(std::size_t campo) {
  if (!rangos_[campo].empty()) return &rangos_[campo];
  if (campoLeido_ != static_cast<long>(campo)) return nullptr;
  // The records stand in the field's order (the database's ORDER BY): each rank follows from
  // the one before, and a neighbour out of that order says the comparison is not the database's.
  const std::size_t n = static_cast<std::size_t>(cuenta_);
  auto pos = std::find(posClaves_.begin(), posClaves_.end(), campo);
  const std::size_t k = static_cast<std::size_t>(pos - posClaves_.begin());
  const bool clave = pos != posClaves_.end();
  if (!clave && valoresLeidos_.size() != n) return nullptr;
  auto valor = [&](std::size_t id) -> const db::Value& { return clave ? Clave(id)[k] : valoresLeidos_[id]; };
  int colacion = -2;  // not asked yet
  std::vector<std::uint32_t> rango(n, 0);
  std::uint32_t r = 0;
  for (std::size_t id = 1; id < n; ++id) {
    const db::Value& a = valor(id - 1);
    const db::Value& b = valor(id);
    int c = Clase(a) - Clase(b);
    if (c == 0) switch (Clase(a)) {
        case 0: break;
        case 1: c = CompararNumeros(a, b); break;
        case 2:
          if (a.bytes() == b.bytes()) break;
          if (colacion == -2) colacion = Colacion(campo);
          if (colacion < 0) {
            sinMemoria_[campo] = 1;
            return nullptr;
          }
          c = colacion == 0 || (SoloDigitosYMayusculas(a.bytes()) && SoloDigitosYMayusculas(b.bytes()))
                  ? CompararBytes(a.bytes(), b.bytes())
                  : sys::CompareSpanish(a.bytes(), b.bytes());
          break;
        default: c = CompararBytes(a.bytes(), b.bytes()); break;
      }
    if (leidoDesc_) c = -c;
    if (c > 0) {
      sinMemoria_[campo] = 1;
      return nullptr;
    }
    if (c < 0) ++r;
    rango[id] = r;
  }
  // Ranks grow in the ascending order.
  if (leidoDesc_)
    for (std::uint32_t& x : rango) x = r - x;
  valoresLeidos_.clear();
  valoresLeidos_.shrink_to_fit();
  rangos_[campo] = std::move(rango);
  return &rangos_[campo];
}

}  // namespace relva
