#include "relva_lista/registros_lista.h"

#include <algorithm>

#include "relva/database/sqltext.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace {

bool Blanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// This connection's changes, and the version of the data that other connections' commits move
// on: the same pair later means the same data.
bool Sello(db::Database& db, std::pair<std::int64_t, std::int64_t>& sello) {
  db::Recordset rs;
  if (!db.openRecordset("SELECT total_changes(), data_version FROM pragma_data_version", rs) || rs.eof()) return false;
  sello = {rs.field(std::size_t{0}).integer(), rs.field(std::size_t{1}).integer()};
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

bool RegistrosLista::Campo(std::string_view nombre, std::size_t& indice) const {
  for (std::size_t i = 0; i < campos_.size(); ++i)
    if (sys::EqualsNoCase(campos_[i], nombre)) {
      indice = i;
      return db::SqlName(campos_[i]).has_value();
    }
  return false;
}

void RegistrosLista::Cerrar() {
  abierto_ = false;
  porClaves_ = false;
  cuenta_ = 0;
  campos_.clear();
  clavesPedidas_.clear();
  orden_.clear();
  inverso_.clear();
  planes_[0].clear();
  planes_[1].clear();
  ventana_.clear();
  w0_ = 0;
  sello_ = {-1, -1};
  todo_ = db::Recordset();
  db_ = nullptr;
}

bool RegistrosLista::MismaFuente(const db::Database& db, const ConsultaLista& consulta,
                                 const std::vector<std::string>& claves) const {
  return abierto_ && porClaves_ && db_ == &db && consulta.select == consulta_.select &&
         consulta.where == consulta_.where && consulta.parametros.positional() == consulta_.parametros.positional() &&
         consulta.parametros.named() == consulta_.parametros.named() && claves == clavesPedidas_;
}

bool RegistrosLista::Abrir(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves) {
  db::ReadTransaction lectura(db);
  const bool misma = MismaFuente(db, consulta, claves);
  RegistrosLista nuevo;
  nuevo.db_ = &db;
  nuevo.consulta_ = consulta;
  nuevo.clavesPedidas_ = claves;
  nuevo.generacion_ = generacion_;
  {
    // The result's fields, without reading a record.
    db::Cursor c;
    if (!db.openCursor("SELECT * FROM (" + nuevo.Interior() + ") LIMIT 0", c, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    nuevo.campos_ = c.fieldNames();
  }
  // The full order: the fields asked for, their ties, the keys; each field once. Without an order
  // the records come as the database gives them, which only a whole read keeps.
  bool porClaves = !claves.empty() && !consulta.terminos.empty();
  auto poner = [&](const std::string& nombre, bool desc) {
    std::size_t c = 0;
    if (!nuevo.Campo(nombre, c)) return false;
    for (const Termino& t : nuevo.orden_)
      if (t.campo == c) return true;
    nuevo.orden_.push_back({c, *db::SqlName(nuevo.campos_[c]), desc});
    return true;
  };
  for (const TerminoOrden& t : consulta.terminos) porClaves = porClaves && poner(t.campo, t.descendente);
  for (const std::string& d : consulta.desempate) porClaves = porClaves && poner(d, false);
  for (const std::string& k : claves) porClaves = porClaves && poner(k, false);
  if (!porClaves) {
    nuevo.orden_.clear();
    if (!db.openRecordset(consulta.Texto(), nuevo.todo_, consulta.parametros)) {
      error_ = db.lastError();
      return false;
    }
    nuevo.cuenta_ = nuevo.todo_.recordCount();
  } else {
    for (Termino t : nuevo.orden_) {
      t.desc = !t.desc;
      nuevo.inverso_.push_back(std::move(t));
    }
    nuevo.planes_[0].resize(nuevo.orden_.size());
    nuevo.planes_[1].resize(nuevo.orden_.size());
    if (!Sello(db, nuevo.sello_)) {
      error_ = db.lastError();
      return false;
    }
    // A new order of the same records over the same data keeps their count.
    if (misma && nuevo.sello_ == sello_) {
      nuevo.cuenta_ = cuenta_;
    } else if (!nuevo.Contar({}, nuevo.cuenta_)) {
      error_ = db.lastError();
      return false;
    }
  }
  nuevo.porClaves_ = porClaves;
  nuevo.abierto_ = true;
  *this = std::move(nuevo);
  error_ = {};
  return true;
}

// ---------------------------------------------------------------------------------- statements

std::string RegistrosLista::OrdenSql(const Orden& o, std::size_t desde, std::size_t hasta) const {
  std::string s;
  for (std::size_t i = desde; i < o.size() && i < hasta; ++i)
    s += (s.empty() ? "" : ", ") + o[i].nombre + (o[i].desc ? " DESC" : " ASC");
  return s;
}

std::string RegistrosLista::Sql(const std::string& columnas, const std::vector<Cond>& conds, const std::string& orden,
                                const char* cola, db::Params& params) const {
  params = consulta_.parametros;
  std::string s = "SELECT " + columnas + " FROM (" + Interior() + ")";
  for (std::size_t i = 0; i < conds.size(); ++i) {
    s += (i == 0 ? " WHERE " : " AND ") + conds[i].sql;
    for (const db::Value& v : conds[i].valores) params.add(v);
  }
  if (!orden.empty()) s += " ORDER BY " + orden;
  if (cola) s += cola;
  return s;
}

bool RegistrosLista::Contar(const std::vector<Cond>& conds, long& n) {
  db::Params p;
  std::string sql = Sql("COUNT(*)", conds, "", nullptr, p);
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, p) || rs.eof()) return false;
  n = static_cast<long>(rs.field(std::size_t{0}).integer());
  return true;
}

bool RegistrosLista::Mas(const std::vector<Cond>& conds, long hasta, bool& mas) {
  db::Params p;
  std::string sql = "SELECT COUNT(*) FROM (" + Sql("1", conds, "", " LIMIT ?", p) + ")";
  p.add(db::Value(static_cast<std::int64_t>(hasta + 1)));
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, p) || rs.eof()) return false;
  mas = rs.field(std::size_t{0}).integer() > hasta;
  return true;
}

// True when the database reads the statement's rows in its order without sorting them (and when
// it cannot tell).
bool RegistrosLista::SinOrdenar(const std::string& sql, const db::Params& params) {
  db::Cursor c;
  if (!db_->openCursor("EXPLAIN QUERY PLAN " + sql, c, params)) return true;
  for (; !c.eof(); c.moveNext())
    if (c.current().size() >= 4 && c.current()[3].text().find("TEMP B-TREE") != std::string::npos) return false;
  return true;
}

// A field's value in the order's terms (null a value of its own, as ORDER BY takes it); written
// with "=" for a value, which an index of an expression serves as it does a column.
RegistrosLista::Cond RegistrosLista::Igual(const Termino& t, const db::Value& v, bool sinIndice) {
  const std::string campo = (sinIndice ? "+" : "") + t.nombre;
  if (v.isNull()) return {campo + " IS NULL", {}};
  return {campo + " = ?", {v}};
}

std::vector<RegistrosLista::Cond> RegistrosLista::Antes(const Termino& t, const db::Value& v) {
  if (!t.desc) {
    if (v.isNull()) return {};
    return {{t.nombre + " IS NULL", {}}, {t.nombre + " < ?", {v}}};
  }
  if (v.isNull()) return {{t.nombre + " IS NOT NULL", {}}};
  return {{t.nombre + " > ?", {v}}};
}

// In the order the records come.
std::vector<RegistrosLista::Cond> RegistrosLista::Despues(const Termino& t, const db::Value& v) {
  if (!t.desc) {
    if (v.isNull()) return {{t.nombre + " IS NOT NULL", {}}};
    return {{t.nombre + " > ?", {v}}};
  }
  if (v.isNull()) return {};
  return {{t.nombre + " < ?", {v}}, {t.nombre + " IS NULL", {}}};
}

std::vector<RegistrosLista::Cond> RegistrosLista::Prefijo(const Orden& o, const std::vector<db::Value>& pre,
                                                          bool sinIndice) const {
  std::vector<Cond> c;
  for (std::size_t j = 0; j < pre.size(); ++j) c.push_back(Igual(o[j], pre[j], sinIndice));
  return c;
}

// ----------------------------------------------------------------------- the order by levels

RegistrosLista::Modo RegistrosLista::Estrategia(const Orden& o, int sentido, std::size_t i,
                                                const std::vector<db::Value>& pre) {
  Plan& plan = planes_[sentido][i];
  if (!plan.visto) {
    db::Params p;
    plan.plano = SinOrdenar(Sql("*", Prefijo(o, pre, false), OrdenSql(o, i), " LIMIT 1", p), p);
    if (i > 0) plan.planoMas = SinOrdenar(Sql("*", Prefijo(o, pre, true), OrdenSql(o, i), " LIMIT 1", p), p);
    plan.indice = SinOrdenar(Sql(o[i].nombre, Prefijo(o, pre, false), OrdenSql(o, i, i + 1), " LIMIT 1", p), p);
    plan.visto = true;
  }
  if (plan.plano) return Modo::Plano;
  if (i > 0) {
    // A run of records alike: sorted from the field's index when it is small, else read in the
    // order of the rest from that one's index.
    bool grande = true;
    if (Mas(Prefijo(o, pre, false), kGrupoPequeno, grande) && !grande) return Modo::Plano;
    if (plan.planoMas) return Modo::PlanoPorResto;
  }
  if (i + 1 == o.size() || !plan.indice) return Modo::Plano;
  return Modo::Grupos;
}

bool RegistrosLista::FilasPlanas(const Orden& o, std::size_t i, std::vector<Cond> conds, long k, long offset,
                                 std::vector<Fila>& out) {
  if (k <= 0) return true;
  db::Params p;
  std::string sql = Sql("*", conds, OrdenSql(o, i), " LIMIT ? OFFSET ?", p);
  p.add(db::Value(static_cast<std::int64_t>(k))).add(db::Value(static_cast<std::int64_t>(offset)));
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, p)) return false;
  for (const Fila& f : rs.rows()) out.push_back(f);
  return true;
}

bool RegistrosLista::ValorEn(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, long p,
                             std::optional<db::Value>& x) {
  db::Params params;
  std::string sql = Sql(o[i].nombre, Prefijo(o, pre, false), OrdenSql(o, i, i + 1), " LIMIT 1 OFFSET ?", params);
  params.add(db::Value(static_cast<std::int64_t>(p)));
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, params)) return false;
  x.reset();
  if (!rs.eof()) x = rs.field(std::size_t{0});
  return true;
}

bool RegistrosLista::Siguiente(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, const db::Value& v,
                               std::optional<db::Value>& x) {
  x.reset();
  for (const Cond& c : Despues(o[i], v)) {
    std::vector<Cond> conds = Prefijo(o, pre, false);
    conds.push_back(c);
    db::Params params;
    std::string sql = Sql(o[i].nombre, conds, OrdenSql(o, i, i + 1), " LIMIT 1", params);
    db::Recordset rs;
    if (!db_->openRecordset(sql, rs, params)) return false;
    if (!rs.eof()) {
      x = rs.field(std::size_t{0});
      return true;
    }
  }
  return true;
}

bool RegistrosLista::Leer(const Orden& o, int sentido, std::size_t i, std::vector<db::Value>& pre, long p, long k,
                          std::vector<Fila>& out) {
  const Modo m = Estrategia(o, sentido, i, pre);
  if (m != Modo::Grupos) return FilasPlanas(o, i, Prefijo(o, pre, m == Modo::PlanoPorResto), k, p, out);
  std::optional<db::Value> x;
  if (!ValorEn(o, i, pre, p, x)) return false;
  long q = p;
  if (x && p > 0) {
    for (const Cond& c : Antes(o[i], *x)) {
      std::vector<Cond> conds = Prefijo(o, pre, false);
      conds.push_back(c);
      long n = 0;
      if (!Contar(conds, n)) return false;
      q -= n;
    }
  }
  const std::size_t meta = out.size() + static_cast<std::size_t>(k);
  while (x && out.size() < meta) {
    pre.push_back(*x);
    bool ok = Leer(o, sentido, i + 1, pre, q, static_cast<long>(meta - out.size()), out);
    pre.pop_back();
    if (!ok) return false;
    q = 0;
    if (out.size() >= meta) break;
    db::Value v = *x;
    if (!Siguiente(o, i, pre, v, x)) return false;
  }
  return true;
}

bool RegistrosLista::LeerTras(const Orden& o, int sentido, std::size_t i, std::vector<db::Value>& pre, const Fila& r,
                              long k, std::vector<Fila>& out) {
  const std::size_t meta = out.size() + static_cast<std::size_t>(k);
  const Modo m = Estrategia(o, sentido, i, pre);
  if (m != Modo::Grupos) {
    // After r within the level: those alike in every field but the last and after it in that,
    // then those alike in every field but the last two and after it in the one before, ...
    for (std::size_t j = o.size(); j-- > i && out.size() < meta;) {
      for (const Cond& c : Despues(o[j], r[o[j].campo])) {
        std::vector<Cond> conds = Prefijo(o, pre, m == Modo::PlanoPorResto);
        for (std::size_t h = i; h < j; ++h) conds.push_back(Igual(o[h], r[o[h].campo], false));
        conds.push_back(c);
        if (!FilasPlanas(o, i, std::move(conds), static_cast<long>(meta - out.size()), 0, out)) return false;
        if (out.size() >= meta) break;
      }
    }
    return true;
  }
  pre.push_back(r[o[i].campo]);
  bool ok = LeerTras(o, sentido, i + 1, pre, r, static_cast<long>(meta - out.size()), out);
  pre.pop_back();
  if (!ok) return false;
  std::optional<db::Value> x = r[o[i].campo];
  while (out.size() < meta) {
    db::Value v = *x;
    if (!Siguiente(o, i, pre, v, x)) return false;
    if (!x) break;
    pre.push_back(*x);
    ok = Leer(o, sentido, i + 1, pre, 0, static_cast<long>(meta - out.size()), out);
    pre.pop_back();
    if (!ok) return false;
  }
  return true;
}

// The records of level i (the fields before it fixed at r's) before r, or after it (`despues`),
// in the order of the level's fields. `sinIndice` keeps the fixed fields' indexes out of the
// counts (`primero`: of the one by the level's first field, those alike in it aside).
bool RegistrosLista::ContarLado(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, const Fila& r,
                                bool primero, bool sinIndice, bool despues, long& n) {
  n = 0;
  for (std::size_t j = i; j < o.size(); ++j)
    for (const Cond& c : despues ? Despues(o[j], r[o[j].campo]) : Antes(o[j], r[o[j].campo])) {
      std::vector<Cond> conds = Prefijo(o, pre, j == i ? primero : sinIndice);
      for (std::size_t h = i; h < j; ++h) conds.push_back(Igual(o[h], r[o[h].campo], false));
      conds.push_back(c);
      long x = 0;
      if (!Contar(conds, x)) return false;
      n += x;
    }
  return true;
}

bool RegistrosLista::ContarAntes(const Orden& o, int sentido, const Fila& r, long& n) {
  n = 0;
  std::vector<db::Value> pre;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const Modo m = Estrategia(o, sentido, i, pre);
    if (m == Modo::Grupos) {
      for (const Cond& c : Antes(o[i], r[o[i].campo])) {
        std::vector<Cond> conds = Prefijo(o, pre, false);
        conds.push_back(c);
        long x = 0;
        if (!Contar(conds, x)) return false;
        n += x;
      }
      pre.push_back(r[o[i].campo]);
      continue;
    }
    if (m == Modo::Plano) {
      long x = 0;
      if (!ContarLado(o, i, pre, r, false, false, false, x)) return false;
      n += x;
      break;
    }
    // A long run of records alike, read in the order of the rest: counting it by that order reads
    // the records before r in it, of the run or not. A run not that long is counted from the
    // field's index instead, each record read (those alike in the next field too are found by the
    // order's index); else from the nearer end, which a sample of the run tells, the run's own
    // count taken from the field's index.
    bool largo = true;
    if (!Mas(Prefijo(o, pre, false), cuenta_ / kLecturaRegistro, largo)) return false;
    if (!largo) {
      long x = 0;
      if (!ContarLado(o, i, pre, r, false, true, false, x)) return false;
      n += x;
      break;
    }
    std::vector<db::Value> valores;
    const std::string tras = Tras(o, i, r, valores);
    db::Params p;
    std::string sql = "SELECT COUNT(*) FROM (" + Sql("*", Prefijo(o, pre, false), "", " LIMIT ?", p) + ") WHERE " + tras;
    p.add(db::Value(static_cast<std::int64_t>(kMuestra)));
    for (const db::Value& v : valores) p.add(v);
    db::Recordset rs;
    if (!db_->openRecordset(sql, rs, p) || rs.eof()) return false;
    long x = 0;
    if (rs.field(std::size_t{0}).integer() * 2 >= kMuestra) {
      if (!ContarLado(o, i, pre, r, true, true, false, x)) return false;
      n += x;
    } else {
      long g = 0;
      if (!Contar(Prefijo(o, pre, false), g) || !ContarLado(o, i, pre, r, true, true, true, x)) return false;
      n += g - 1 - x;
    }
    break;
  }
  return true;
}

// The condition "after r" in the order's fields from i on, as one text, its values appended.
std::string RegistrosLista::Tras(const Orden& o, std::size_t i, const Fila& r, std::vector<db::Value>& valores) const {
  std::string s;
  for (std::size_t j = o.size(); j-- > i;)
    for (const Cond& c : Despues(o[j], r[o[j].campo])) {
      std::string parte;
      for (std::size_t h = i; h < j; ++h) {
        Cond e = Igual(o[h], r[o[h].campo], false);
        parte += e.sql + " AND ";
        valores.insert(valores.end(), e.valores.begin(), e.valores.end());
      }
      parte += c.sql;
      valores.insert(valores.end(), c.valores.begin(), c.valores.end());
      s += (s.empty() ? "(" : " OR (") + parte + ")";
    }
  return s.empty() ? "0" : "(" + s + ")";
}

// --------------------------------------------------------------------------------- the window

bool RegistrosLista::Vigilar() {
  std::pair<std::int64_t, std::int64_t> ahora;
  if (!Sello(*db_, ahora) || ahora == sello_) return false;
  sello_ = ahora;
  ventana_.clear();
  w0_ = 0;
  ++generacion_;
  long n = 0;
  if (Contar({}, n)) cuenta_ = n;
  return true;
}

void RegistrosLista::PonerVentana(long desde, std::vector<Fila> filas) {
  // Records that a change meanwhile pushed past the count are not kept.
  if (desde + static_cast<long>(filas.size()) > cuenta_) filas.resize(static_cast<std::size_t>(std::max(0L, cuenta_ - desde)));
  w0_ = desde;
  ventana_ = std::move(filas);
}

bool RegistrosLista::LeerVentana(long p) {
  const long fin = w0_ + static_cast<long>(ventana_.size());
  std::vector<Fila> filas;
  std::vector<db::Value> pre;
  if (!ventana_.empty() && p >= fin && p < fin + kSalto) {
    // On from the window's last record.
    if (!LeerTras(orden_, 0, 0, pre, ventana_.back(), p - fin + kVentana, filas)) return false;
    if (static_cast<long>(ventana_.size() + filas.size()) > kMaxVentana) {
      PonerVentana(fin, std::move(filas));
    } else {
      for (Fila& f : filas) ventana_.push_back(std::move(f));
      PonerVentana(w0_, std::move(ventana_));
    }
    return true;
  }
  if (!ventana_.empty() && p < w0_ && p >= w0_ - kSalto) {
    // Back from the window's first record.
    if (!LeerTras(inverso_, 1, 0, pre, ventana_.front(), w0_ - p + kAtras, filas)) return false;
    std::reverse(filas.begin(), filas.end());
    const long desde = w0_ - static_cast<long>(filas.size());
    if (static_cast<long>(ventana_.size() + filas.size()) <= kMaxVentana)
      for (Fila& f : ventana_) filas.push_back(std::move(f));
    PonerVentana(desde, std::move(filas));
    return true;
  }
  // Elsewhere: by position, from the nearer end.
  const long b = std::min(cuenta_, std::max(0L, p - kAtras) + kVentana), a = std::max(0L, b - kVentana);
  if (a > cuenta_ - b) {
    if (!Leer(inverso_, 1, 0, pre, cuenta_ - b, b - a, filas)) return false;
    std::reverse(filas.begin(), filas.end());
    const long desde = b - static_cast<long>(filas.size());
    PonerVentana(desde, std::move(filas));
  } else {
    if (!Leer(orden_, 0, 0, pre, a, b - a, filas)) return false;
    PonerVentana(a, std::move(filas));
  }
  return true;
}

bool RegistrosLista::Comprobar() {
  if (!abierto_ || !porClaves_) return false;
  db::ReadTransaction lectura(*db_);
  return Vigilar();
}

const RegistrosLista::Fila* RegistrosLista::Registro(long p) {
  if (!abierto_ || p < 0 || p >= cuenta_) return nullptr;
  if (!porClaves_) return &todo_.row(static_cast<std::size_t>(p));
  const long fin = w0_ + static_cast<long>(ventana_.size());
  if (p >= w0_ && p < fin) return &ventana_[static_cast<std::size_t>(p - w0_)];
  db::ReadTransaction lectura(*db_);
  Vigilar();
  if (p >= cuenta_ || !LeerVentana(p)) return nullptr;
  if (p >= w0_ && p < w0_ + static_cast<long>(ventana_.size())) return &ventana_[static_cast<std::size_t>(p - w0_)];
  return nullptr;
}

bool RegistrosLista::Todos(std::vector<Fila>& filas) {
  filas.clear();
  if (!abierto_) return false;
  if (!porClaves_) {
    filas = todo_.rows();
    return true;
  }
  db::ReadTransaction lectura(*db_);
  Vigilar();
  db::Params p;
  std::string sql = Sql("*", {}, OrdenSql(orden_, 0), nullptr, p);
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, p)) return false;
  filas = rs.rows();
  return true;
}

long RegistrosLista::Localizar(const std::vector<std::pair<std::string, db::Value>>& criterios) {
  if (!abierto_ || criterios.empty()) return -1;
  if (!porClaves_) {
    if (!todo_.findFirst(criterios)) return -1;
    return todo_.absolutePosition();
  }
  std::vector<Cond> conds;
  for (const auto& [campo, valor] : criterios) {
    auto n = db::SqlName(campo);
    if (!n) return -1;
    conds.push_back({*n + " = ?", {valor}});
  }
  db::ReadTransaction lectura(*db_);
  Vigilar();
  db::Params p;
  std::string sql = Sql("*", conds, OrdenSql(orden_, 0), " LIMIT 1", p);
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, p) || rs.eof()) return -1;
  long pos = 0;
  if (!ContarAntes(orden_, 0, rs.row(0), pos)) return -1;
  // The record found starts the window: the page around it is read after and before it.
  if (pos < w0_ || pos >= w0_ + static_cast<long>(ventana_.size())) PonerVentana(pos, {rs.row(0)});
  return pos;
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
  // The records next to the one asked for, one by one: a match close by costs a page.
  long p = desde;
  for (const long cerca = std::min(cuenta_, desde + kCercanos); p < cerca; ++p) {
    const Fila* f = Registro(p);
    if (f && cumple(campo < f->size() ? (*f)[campo] : kNulo)) return p;
  }
  if (p >= cuenta_) return -1;
  const Fila* ultimo = Registro(p - 1);
  if (!ultimo) return -1;
  const Fila tras = *ultimo;
  // The rest: the database tests the field of every record after that one, in the list's order,
  // and gives the first that passes.
  db::ReadTransaction lectura(*db_);
  Vigilar();
  db::SqlPredicate prueba(*db_, "relva_lista_cumple", cumple);
  if (!prueba.ok()) return -1;
  std::vector<db::Value> valores;
  std::string despues = Tras(orden_, 0, tras, valores);
  std::string columnas;
  for (const Termino& t : orden_) columnas += (columnas.empty() ? "" : ", ") + t.nombre;
  db::Params params;
  std::string sql = Sql(columnas, {{despues, valores}, {"relva_lista_cumple(" + *db::SqlName(campos_[campo]) + ")", {}}},
                        OrdenSql(orden_, 0), " LIMIT 1", params);
  db::Recordset rs;
  if (!db_->openRecordset(sql, rs, params) || rs.eof()) return -1;
  // Its place: the records before it, counted as the order gives them.
  Fila r(campos_.size());
  for (std::size_t t = 0; t < orden_.size(); ++t) r[orden_[t].campo] = rs.row(0)[t];
  long pos = 0;
  if (!ContarAntes(orden_, 0, r, pos)) return -1;
  return pos;
}

}  // namespace relva
