#pragma once

// The result of a list's query, as the list control reads it: a record count and records by
// position in the list's order, read from the database a page at a time.
//
// A list with key fields (fields of the result that tell its records apart) is read by pages. Its
// full order is the order asked for, then the fields that order the records alike in its first
// field (ascending), then the keys (ascending): a total order, the same at every read. The count
// is one query; a page is read by LIMIT and keyset queries in that order:
//   - where an index gives the order (from a field on), as one statement, by offset, or after or
//     before a record already read;
//   - elsewhere, field by field: the value of the field at that place, the number of records
//     before that value, then the records of that value in the order of the rest. A run of records
//     alike in a field is read from an index of that field and sorted by the rest when it is
//     small, else from the index of the rest (the field read from it, not used to seek).
// The page next to one already read, or to a record just found, is read after or before it;
// another page, from the nearer end of the list. A record's position is counted the same way;
// within a long run read by the index of the rest, from the field's own index when the run is
// short beside the list, else from the end of the run nearer the record, which a sample of the
// run tells.
//
// Each read runs in one short read transaction and none stays open between reads, so that other
// connections write meanwhile. When the data changed since the last read (another connection
// committed, or this connection wrote), the next read finds it out, reads the count again and
// moves Generacion on; the caller then places its selection again.
//
// A list without keys, or without an order (its records in the order the database gives them),
// is read whole when it is opened, as a snapshot.
//
// Values reach the statements as bound parameters; names as bracketed identifiers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "relva/database/database.h"

namespace relva {

// One field of a sort order, ascending or descending.
struct TerminoOrden {
  std::string campo;
  bool descendente = false;
};

// The parts of a list's query: the SELECT, a condition (without WHERE) with its parameters, and
// the order: the fields of the result in `terminos` (orderBy their text as an ORDER BY list, used
// by a list without keys), then `desempate`, the fields that order the records alike in the first
// of them, ascending.
struct ConsultaLista {
  std::string select;
  std::string where;
  db::Params parametros;
  std::string orderBy;
  std::vector<TerminoOrden> terminos;
  std::vector<std::string> desempate;
  // The statement as one text: select [where W] [order by O].
  std::string Texto() const;
};

class RegistrosLista {
 public:
  using Fila = db::Recordset::Row;

  // Opens the query on the database. claves: the key fields of the list (may be empty). False
  // with Error() when the query cannot be run; the previous result is then kept.
  bool Abrir(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves);
  void Cerrar();
  bool Abierto() const { return abierto_; }
  const db::Error& Error() const { return error_; }

  long RecordCount() const { return cuenta_; }
  // The result's fields, in query order.
  const std::vector<std::string>& Campos() const { return campos_; }
  // The record at 0-based position p, or nullptr when p is outside the result. The row stays
  // valid until the next call of this object.
  const Fila* Registro(long p);
  // The first position whose record meets every criterion (field = value, compared as the
  // database compares them), or -1.
  long Localizar(const std::vector<std::pair<std::string, db::Value>>& criterios);
  // The position of the first record from `desde` on whose field `campo` (an index of Campos())
  // `cumple` accepts, in the list's order; -1 when none does. Past the records next to `desde`,
  // the database tests the field of the rest in one statement.
  long PrimeroQue(long desde, std::size_t campo, const std::function<bool(const db::Value&)>& cumple);
  // Every record in order, read in one statement (a printout).
  bool Todos(std::vector<Fila>& filas);

  // Finds out whether the data changed since the last read; when they did, the count is read
  // again, the pages read are dropped and Generacion moves on. True when they changed.
  bool Comprobar();
  std::uint64_t Generacion() const { return generacion_; }

  // True when the list is read by pages (it has keys); false when it was read whole.
  bool PorClaves() const { return porClaves_; }
  const ConsultaLista& Consulta() const { return consulta_; }

 private:
  struct Termino {
    std::size_t campo;   // index in Campos()
    std::string nombre;  // bracketed
    bool desc = false;
  };
  using Orden = std::vector<Termino>;
  // A condition of a statement, its values in order.
  struct Cond {
    std::string sql;
    std::vector<db::Value> valores;
  };
  // How a level of the order (its fields from one on, the ones before fixed) is read.
  enum class Modo : char { Plano, PlanoPorResto, Grupos };
  // What the database does at a level, found out once.
  struct Plan {
    bool visto = false;
    bool plano = false;     // the order from this field on comes from an index
    bool planoMas = false;  // the same with the fields before read, not sought
    bool indice = false;    // the field alone comes in its order from an index
  };

  std::string Interior() const;
  bool MismaFuente(const db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves) const;
  bool Campo(std::string_view nombre, std::size_t& indice) const;

  // Statements.
  std::string Sql(const std::string& columnas, const std::vector<Cond>& conds, const std::string& orden,
                  const char* cola, db::Params& params) const;
  std::string OrdenSql(const Orden& o, std::size_t desde, std::size_t hasta = static_cast<std::size_t>(-1)) const;
  bool Contar(const std::vector<Cond>& conds, long& n);
  // Whether more than `hasta` records meet the conditions, read no further than that.
  bool Mas(const std::vector<Cond>& conds, long hasta, bool& mas);
  bool SinOrdenar(const std::string& sql, const db::Params& params);
  // Conditions on term t: equal to v, and the alternatives for before and after v in t's order.
  static Cond Igual(const Termino& t, const db::Value& v, bool sinIndice);
  static std::vector<Cond> Antes(const Termino& t, const db::Value& v);
  static std::vector<Cond> Despues(const Termino& t, const db::Value& v);
  std::vector<Cond> Prefijo(const Orden& o, const std::vector<db::Value>& pre, bool sinIndice) const;

  // The order read field by field.
  Modo Estrategia(const Orden& o, int sentido, std::size_t i, const std::vector<db::Value>& pre);
  bool Leer(const Orden& o, int sentido, std::size_t i, std::vector<db::Value>& pre, long p, long k,
            std::vector<Fila>& out);
  bool LeerTras(const Orden& o, int sentido, std::size_t i, std::vector<db::Value>& pre, const Fila& r, long k,
                std::vector<Fila>& out);
  bool FilasPlanas(const Orden& o, std::size_t i, std::vector<Cond> conds, long k, long offset,
                   std::vector<Fila>& out);
  bool ValorEn(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, long p,
               std::optional<db::Value>& x);
  bool Siguiente(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, const db::Value& v,
                 std::optional<db::Value>& x);
  bool ContarAntes(const Orden& o, int sentido, const Fila& r, long& n);
  bool ContarLado(const Orden& o, std::size_t i, const std::vector<db::Value>& pre, const Fila& r, bool primero,
                  bool sinIndice, bool despues, long& n);
  // The condition "after r" in the order's fields from i on as one text (its values appended).
  std::string Tras(const Orden& o, std::size_t i, const Fila& r, std::vector<db::Value>& valores) const;

  // The window of records read, from position w0_.
  bool Vigilar();
  bool LeerVentana(long p);
  void PonerVentana(long desde, std::vector<Fila> filas);

  static constexpr long kVentana = 64;   // records a window read fetches
  static constexpr long kAtras = 16;     // of them, before the one asked for
  static constexpr long kSalto = 256;    // a record this near the window is read after or before it
  static constexpr long kMaxVentana = 1024;
  static constexpr long kGrupoPequeno = 256;  // a run sorted by the rest from the field's index
  static constexpr long kCercanos = 64;  // records a search reads one by one before the rest
  // A record read through an index of another order costs about this many read in the index's.
  static constexpr long kLecturaRegistro = 32;
  static constexpr long kMuestra = 64;  // records of a run that tell r's end of it

  db::Database* db_ = nullptr;
  ConsultaLista consulta_;
  std::vector<std::string> campos_;
  std::vector<std::string> clavesPedidas_;
  bool abierto_ = false;
  bool porClaves_ = false;
  long cuenta_ = 0;
  db::Error error_;
  Orden orden_, inverso_;
  std::vector<Plan> planes_[2];
  long w0_ = 0;
  std::vector<Fila> ventana_;
  // What the data were at the last read: this connection's changes and the version others move on.
  std::pair<std::int64_t, std::int64_t> sello_{-1, -1};
  std::uint64_t generacion_ = 0;
  // Read whole: every record.
  db::Recordset todo_;
};

}  // namespace relva
