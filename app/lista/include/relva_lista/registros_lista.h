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

// The parts of a list's query: the SELECT, a condition (without WHERE) with its parameters,
// and an ORDER BY list (without ORDER BY) that names the SELECT's result columns.
struct ConsultaLista {
  std::string select;
  std::string where;
  db::Params parametros;
  std::string orderBy;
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
  const ConsultaLista& Consulta() const { return consulta_; }

 private:
  std::string Interior() const;
  std::uint64_t Huella(const db::Value* clave) const;
  bool MismaClave(const db::Value* a, const db::Value* b) const;
  // The keys of the record at position p (claves_.size() values).
  const db::Value* Clave(std::size_t p) const {
    return &bloques_[p / kPorBloque][(p % kPorBloque) * claves_.size()];
  }
  static constexpr std::size_t kPorBloque = 4096;
  // Records a search reads one by one before it reads the rest of the field at once.
  static constexpr long kCercanos = 64;

  db::Database* db_ = nullptr;
  ConsultaLista consulta_;
  std::vector<std::string> campos_;
  bool abierto_ = false;
  bool porClaves_ = false;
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
  std::unordered_map<long, Fila> cache_;
  // Whole: every record.
  db::Recordset todo_;
};

}  // namespace relva
