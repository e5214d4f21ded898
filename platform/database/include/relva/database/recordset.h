#pragma once

// Results of a query.
//
// Recordset: a snapshot, read whole into memory when it is opened (DAO's dbOpenSnapshot). It
// moves freely (first, last, next, previous, by n, to an absolute position) in constant time, and
// its record count is always complete. It stays valid after its database is closed.
//
// Cursor: a forward-only read (dbForwardOnly): one record at a time from the first to the end,
// nothing kept behind. It belongs to its database; closing the database ends it (eof).
//
// Both give the fields in query order; field names are looked up ignoring case.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "relva/database/value.h"
#include "relva_export.h"

namespace relva::db {

class Database;

namespace detail {
struct Connection;
}

class RELVA_EXPORT Recordset {
 public:
  using Row = std::vector<Value>;

  Recordset() = default;
  Recordset(std::vector<std::string> names, std::vector<Row> rows);

  // Fields, in query order.
  std::size_t fieldCount() const { return names_.size(); }
  const std::string& fieldName(std::size_t i) const { return names_.at(i); }
  const std::vector<std::string>& fieldNames() const { return names_; }
  // 0-based index of the first field of that name (case ignored), or -1.
  long fieldIndex(std::string_view name) const;

  // Position. A new recordset stands on its first record (eof and bof when it has none).
  bool eof() const { return pos_ >= static_cast<long>(rows_.size()); }
  bool bof() const { return pos_ < 0 || rows_.empty(); }
  long recordCount() const { return static_cast<long>(rows_.size()); }
  // 0-based position of the current record, -1 at bof or eof.
  long absolutePosition() const { return (bof() || eof()) ? -1 : pos_; }
  // False (and no move) when p is outside 0..recordCount()-1.
  bool setAbsolutePosition(long p);
  void moveFirst() { pos_ = 0; }
  void moveLast() { pos_ = rows_.empty() ? 0 : static_cast<long>(rows_.size()) - 1; }
  void moveNext();
  void movePrevious();
  // Moves n records from the current one (negative moves back). A move past either end stops
  // at eof or bof, as DAO's Move does.
  void move(long n);

  // The current record's value of a field; a null value when there is no current record or no
  // such field (hasField tells).
  const Value& field(std::size_t i) const;
  const Value& field(std::string_view name) const;
  bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }
  // The current record, or an empty row without one.
  const Row& current() const;
  // Any record by 0-based position.
  const Row& row(std::size_t i) const { return rows_.at(i); }
  const std::vector<Row>& rows() const { return rows_; }

  // FindFirst by typed comparison: the first record (from the first) on which every criterion
  // holds, where a criterion is a field name and the value it must equal. Numbers compare as
  // numbers (a text that reads as a number equals that number), texts compare ignoring case, a
  // null value never matches, and a date is compared as its text "YYYY-MM-DD". On a match the
  // record becomes current and noMatch() is false; otherwise the position stays where it was and
  // noMatch() is true. A criterion naming a missing field never matches.
  bool findFirst(const std::vector<std::pair<std::string, Value>>& criteria);
  bool findFirst(std::string_view name, const Value& v) { return findFirst({{std::string(name), v}}); }
  // The same, starting after the current record.
  bool findNext(const std::vector<std::pair<std::string, Value>>& criteria);
  bool noMatch() const { return noMatch_; }

 private:
  bool findFrom(long start, const std::vector<std::pair<std::string, Value>>& criteria);

  std::vector<std::string> names_;
  std::vector<Row> rows_;
  long pos_ = 0;
  bool noMatch_ = false;
};

class RELVA_EXPORT Cursor {
 public:
  Cursor();
  ~Cursor();
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool isOpen() const;
  // True past the last record (at once when the result is empty), after a failure and after close.
  bool eof() const;
  // Steps to the next record. False when the step failed: then eof() is true and errorNumber()
  // and errorText() tell why.
  bool moveNext();
  void close();

  std::size_t fieldCount() const;
  const std::string& fieldName(std::size_t i) const;
  const std::vector<std::string>& fieldNames() const;
  long fieldIndex(std::string_view name) const;
  // The current record's value (null at eof or for a missing field).
  const Value& field(std::size_t i) const;
  const Value& field(std::string_view name) const;
  const Recordset::Row& current() const;

  int errorNumber() const;
  const std::string& errorText() const;

  struct Impl;  // opaque

 private:
  friend class Database;
  std::unique_ptr<Impl> d_;
};

}  // namespace relva::db
