#pragma once

// The result of a list's query, as the list control reads it: a read-only snapshot with a
// record count and records by position in the query's order.
//
// Where the list has key fields that tell its records apart, the snapshot keeps only the keys
// of the records in order, read by one query, and reads a record's values by its keys when it
// is asked for (a few at a time: a page, the selected record and its neighbours). Reading a
// page then costs the same at the top and at the end of the list, whatever its size. Where the
// keys do not tell the records apart (or the list has none), the whole result is read.
//
// A new order of the same query (the same SELECT, condition, parameters and keys) over data that
// has not changed since the snapshot was read (nothing written on the connection, nothing
// committed by another) is worked out in memory: from the keys, or from each sort field read
// once for every record, the same order as the database's ORDER BY gives (nulls, then numbers,
// then texts in the field's collation, then blobs; records alike in the order in the order of
// the first read). An order that an index serves is read from the database while its fields are
// not in memory; a field of another collation than the programs' or the plain byte order is
// always sorted by the database.
//
// Values reach the statements as bound parameters; names as bracketed identifiers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "relva/database/database.h"

namespace relva {

// One field of a sort order, ascending or descending.
struct TerminoOrden {
  std::string campo;
  bool descendente = false;
};

// The parts of a list's query: the SELECT, a condition (without WHERE) with its parameters,
// and an ORDER BY list (without ORDER BY) that names the SELECT's result columns.
struct ConsultaLista {
  std::string select;
  std::string where;
  db::Params parametros;
  std::string orderBy;
  // The same order as fields of the result, when orderBy is only that: a snapshot by keys of the
  // same query and the same data is then put in the new order without reading it again.
  std::vector<TerminoOrden> terminos;
  // The statement as one text: select [where W] [order by O].
  std::string Texto() const;
};

class RegistrosLista {
 public:
  using Fila = db::Recordset::Row;

  // Opens the query on the database. claves: the key fields of the list (may be empty). False
  // with Error() when the query cannot be run; the previous snapshot is then kept.
  bool Abrir(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves);
  void Cerrar();
  bool Abierto() const { return abierto_; }
  const db::Error& Error() const { return error_; }

  long RecordCount() const { return cuenta_; }
  // The result's fields, in query order.
  const std::vector<std::string>& Campos() const { return campos_; }
  // The record at 0-based position p, or nullptr when p is outside the result or the record is
  // no longer in the database.
  const Fila* Registro(long p);
  // The first position whose record meets every criterion (field = value, compared as the
  // database compares them), or -1.
  long Localizar(const std::vector<std::pair<std::string, db::Value>>& criterios);
  // The position of the first record from `desde` on whose field `campo` (an index of Campos())
  // `cumple` accepts, in the list's order; -1 when none does. Past the records next to `desde`,
  // the field of the rest is read in one query, not record by record.
  long PrimeroQue(long desde, std::size_t campo, const std::function<bool(const db::Value&)>& cumple);

  // True when the snapshot holds only the keys (records read on demand).
  bool PorClaves() const { return porClaves_; }
  // True when the last Abrir put the snapshot in its new order without reading it again.
  bool EnMemoria() const { return enMemoria_; }
  const ConsultaLista& Consulta() const { return consulta_; }

 private:
  std::string Interior() const;
  // The record (its place in the first read) at position p of the present order.
  std::size_t Id(long p) const {
    return orden_.empty() ? static_cast<std::size_t>(p) : orden_[static_cast<std::size_t>(p)];
  }
  bool MismaFuente(const db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves) const;
  bool Leer(db::Database& db, const ConsultaLista& consulta, const std::vector<std::string>& claves, bool invertir);
  // The new order from the ranks in memory: Reordenar only while the data is as it was read.
  bool Reordenar(const ConsultaLista& consulta);
  bool Ordenar(const ConsultaLista& consulta);
  // Each record's rank in the ascending order of field `campo` (alike records share one), or
  // null when it cannot be worked out in memory.
  const std::vector<std::uint32_t>* Rangos(std::size_t campo);
  int Colacion(std::size_t campo);
  std::uint64_t Huella(const db::Value* clave) const;
  bool MismaClave(const db::Value* a, const db::Value* b) const;
  // The keys of record `id` (its place in the first read; claves_.size() values).
  const db::Value* Clave(std::size_t id) const {
    return &bloques_[id / kPorBloque][(id % kPorBloque) * claves_.size()];
  }
  static constexpr std::size_t kPorBloque = 4096;
  // Records a search reads one by one before it reads the rest of the field at once.
  static constexpr long kCercanos = 64;

  db::Database* db_ = nullptr;
  ConsultaLista consulta_;
  std::vector<std::string> campos_;
  bool abierto_ = false;
  bool porClaves_ = false;
  bool enMemoria_ = false;
  long cuenta_ = 0;
  db::Error error_;
  // By keys: the key fields' names (as the result spells them), their positions among the
  // fields, the keys of every record, and the statement that reads
  // one record by its keys.
  std::vector<std::string> claves_;
  std::vector<std::size_t> posClaves_;
  // The keys of every record in order, kPorBloque records a block, so that reading them never
  // moves those already read.
  std::vector<std::vector<db::Value>> bloques_;
  std::vector<std::uint64_t> huellas_;  // a hash of each record's keys, to find them fast
  std::string sqlPorClave_;
  std::unordered_map<std::size_t, Fila> cache_;  // records read, by their place in the first read
  // The present order (position -> record), empty while it is the first read's.
  std::vector<std::uint32_t> orden_;
  // What the snapshot was opened with, and the connection's changes then (see Sello).
  std::vector<std::string> clavesPedidas_;
  std::pair<std::int64_t, std::int64_t> sello_{-1, -1};
  bool conSello_ = false;
  // By field: each record's rank (empty: not worked out), and fields the database must sort.
  std::vector<std::vector<std::uint32_t>> rangos_;
  std::vector<char> sinMemoria_;
  // The field the records were read in the order of (-1: none), which way, and its values when it
  // is not a key (by record, until its ranks are worked out).
  long campoLeido_ = -1;
  bool leidoDesc_ = false;
  bool invertido_ = false;  // read the way up for an order the other way (while Leer runs)
  std::vector<db::Value> valoresLeidos_;
  // Whole: every record.
  db::Recordset todo_;
};

}  // namespace relva
