#include "relva_lista/registros_lista.h"

#include <cstring>
#include <unordered_set>

#include "relva/database/sqltext.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace {

constexpr std::size_t kMaximoCache = 4096;

bool Blanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A value's exact identity: its type and bytes (two keys are the same record only when they
// are identical, whatever the column's collation says).
void Codigo(std::string& out, const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::Null: out += 'N'; break;
    case db::Value::Type::Integer: {
      out += 'I';
      std::int64_t i = v.integer();
      out.append(reinterpret_cast<const char*>(&i), sizeof i);
      break;
    }
    case db::Value::Type::Real: {
      out += 'R';
      double d = v.real();
      out.append(reinterpret_cast<const char*>(&d), sizeof d);
      break;
    }
    default: {
      out += v.type() == db::Value::Type::Text ? 'T' : 'B';
      std::string_view b = v.bytes();
      std::uint32_t n = static_cast<std::uint32_t>(b.size());
      out.append(reinterpret_cast<const char*>(&n), sizeof n);
      out.append(b);
      break;
    }
  }
}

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

std::string RegistrosLista::Codificar(const db::Value* clave) const {
  std::string c;
  for (std::size_t k = 0; k < claves_.size(); ++k) Codigo(c, clave[k]);
  return c;
}

void RegistrosLista::Cerrar() {
  abierto_ = false;
  porClaves_ = false;
  cuenta_ = 0;
  campos_.clear();
  claves_.clear();
  posClaves_.clear();
  valoresClaves_.clear();
  valoresClaves_.shrink_to_fit();
  cache_.clear();
  todo_ = db::Recordset();
  db_ = nullptr;
}

bool RegistrosLista::Abrir(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves) {
  RegistrosLista nuevo;
  nuevo.db_ = &db;
  nuevo.consulta_ = consulta;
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
    std::string sql = "SELECT " + lista + " FROM (" + interior + ")";
    if (!Blanco(consulta.orderBy)) sql += " ORDER BY " + consulta.orderBy;
    db::Cursor c;
    if (!db.openCursor(sql, c, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    const std::size_t n = nuevo.claves_.size();
    std::unordered_set<std::string> vistas;
    for (; !c.eof(); c.moveNext()) {
      const db::Recordset::Row& r = c.current();
      for (std::size_t k = 0; k < n; ++k) nuevo.valoresClaves_.push_back(r[k]);
      if (!vistas.insert(nuevo.Codificar(&nuevo.valoresClaves_[nuevo.valoresClaves_.size() - n])).second) {
        porClaves = false;  // two records with the same keys: read the whole result instead
        break;
      }
    }
    if (c.errorNumber() != 0) {
      error_ = {c.errorNumber(), c.errorText()};
      return false;
    }
    if (porClaves) {
      nuevo.cuenta_ = static_cast<long>(nuevo.valoresClaves_.size() / n);
      nuevo.sqlPorClave_ = "SELECT * FROM (" + interior + ") WHERE " + condicion;
    }
  }

  if (!porClaves) {
    nuevo.claves_.clear();
    nuevo.posClaves_.clear();
    nuevo.valoresClaves_.clear();
    if (!db.openRecordset(consulta.Texto(), nuevo.todo_, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    nuevo.cuenta_ = nuevo.todo_.recordCount();
  }
  nuevo.porClaves_ = porClaves;
  nuevo.abierto_ = true;
  *this = std::move(nuevo);
  error_ = {};
  return true;
}

const RegistrosLista::Fila* RegistrosLista::Registro(long p) {
  if (!abierto_ || p < 0 || p >= cuenta_) return nullptr;
  if (!porClaves_) return &todo_.row(static_cast<std::size_t>(p));
  auto it = cache_.find(p);
  if (it != cache_.end()) return &it->second;
  if (cache_.size() >= kMaximoCache) cache_.clear();
  const std::size_t n = claves_.size();
  const db::Value* clave = &valoresClaves_[static_cast<std::size_t>(p) * n];
  db::Params params = consulta_.parametros;
  for (std::size_t k = 0; k < n; ++k) params.add(clave[k]);
  db::Cursor c;
  if (!db_ || !db_->openCursor(sqlPorClave_, c, params)) return nullptr;
  // The key's column may compare ignoring case: take the record whose keys are identical.
  for (; !c.eof(); c.moveNext()) {
    const Fila& r = c.current();
    bool mismo = true;
    for (std::size_t k = 0; k < n && mismo; ++k) mismo = Identicos(r[posClaves_[k]], clave[k]);
    if (mismo) return &cache_.emplace(p, r).first->second;
  }
  return nullptr;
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
  std::unordered_set<std::string> buscadas;
  for (; !c.eof(); c.moveNext()) buscadas.insert(Codificar(c.current().data()));
  if (buscadas.empty()) return -1;
  const std::size_t n = claves_.size();
  for (long p = 0; p < cuenta_; ++p)
    if (buscadas.count(Codificar(&valoresClaves_[static_cast<std::size_t>(p) * n]))) return p;
  return -1;
}

}  // namespace relva
