#include "relva/database/recordset.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "internal.h"
#include "relva/system/vbstring.h"

namespace relva::db {

namespace {

const Value kNullValue;
const Recordset::Row kEmptyRow;

long FindName(const std::vector<std::string>& names, std::string_view name) {
  std::string_view bare = detail::StripBrackets(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (sys::EqualsNoCase(names[i], bare)) return static_cast<long>(i);
  return -1;
}

// A text read as a number: blanks around, sign, digits, "." decimals, exponent; all of it.
std::optional<double> TextNumber(const std::string& s) {
  std::string t = sys::Trim(s);
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
  return d;
}

bool Matches(const Value& field, const Value& wanted) {
  if (field.isNull() || wanted.isNull()) return false;
  if (field.isNumber() && wanted.isNumber()) {
    if (field.type() == Value::Type::Integer && wanted.type() == Value::Type::Integer)
      return field.integer() == wanted.integer();
    return field.real() == wanted.real();
  }
  if (field.isNumber() || wanted.isNumber()) {
    const Value& num = field.isNumber() ? field : wanted;
    const Value& txt = field.isNumber() ? wanted : field;
    if (txt.type() != Value::Type::Text) return false;
    std::optional<double> d = TextNumber(txt.text());
    return d && *d == num.real();
  }
  if (field.type() == Value::Type::Blob || wanted.type() == Value::Type::Blob)
    return field == wanted;
  return sys::EqualsNoCase(field.text(), wanted.text());
}

}  // namespace

// ---- Recordset

Recordset::Recordset(std::vector<std::string> names, std::vector<Row> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

long Recordset::fieldIndex(std::string_view name) const { return FindName(names_, name); }

bool Recordset::setAbsolutePosition(long p) {
  if (p < 0 || p >= recordCount()) return false;
  pos_ = p;
  return true;
}

void Recordset::moveNext() {
  if (pos_ < recordCount()) ++pos_;
}

void Recordset::movePrevious() {
  if (pos_ >= 0) --pos_;
  if (rows_.empty()) pos_ = -1;
}

void Recordset::move(long n) {
  long p = pos_ + n;
  if (p < -1) p = -1;
  if (p > recordCount()) p = recordCount();
  pos_ = p;
}

const Recordset::Row& Recordset::current() const {
  if (bof() || eof()) return kEmptyRow;
  return rows_[static_cast<std::size_t>(pos_)];
}

const Value& Recordset::field(std::size_t i) const {
  const Row& r = current();
  return i < r.size() ? r[i] : kNullValue;
}

const Value& Recordset::field(std::string_view name) const {
  long i = fieldIndex(name);
  return i < 0 ? kNullValue : field(static_cast<std::size_t>(i));
}

bool Recordset::findFrom(long start,
                         const std::vector<std::pair<std::string, Value>>& criteria) {
  std::vector<long> cols;
  cols.reserve(criteria.size());
  for (const auto& c : criteria) cols.push_back(fieldIndex(c.first));
  noMatch_ = true;
  if (std::find(cols.begin(), cols.end(), -1) != cols.end()) return false;
  for (long r = std::max(start, 0L); r < recordCount(); ++r) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    bool all = true;
    for (std::size_t k = 0; k < criteria.size() && all; ++k)
      all = Matches(row[static_cast<std::size_t>(cols[k])], criteria[k].second);
    if (all) {
      pos_ = r;
      noMatch_ = false;
      return true;
    }
  }
  return false;
}

bool Recordset::findFirst(const std::vector<std::pair<std::string, Value>>& criteria) {
  return findFrom(0, criteria);
}

bool Recordset::findNext(const std::vector<std::pair<std::string, Value>>& criteria) {
  return findFrom(pos_ + 1, criteria);
}

// ---- Cursor

void Cursor::Impl::finish() {
  if (stmt) {
    // Back into the connection's cache unless it failed or the connection is gone.
    detail::Lease lease;
    lease.stmt = stmt;
    lease.target = target;
    lease.cacheable = cacheable && error.number == 0;
    if (conn)
      detail::Release(*conn, sql, lease, true);
    else
      sqlite3_finalize(stmt);
  }
  stmt = nullptr;
  eof = true;
  row.clear();
  if (conn) {
    auto& v = conn->cursors;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    conn.reset();
  }
}

bool Cursor::Impl::step() {
  if (!stmt) {
    eof = true;
    return false;
  }
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    int n = sqlite3_column_count(stmt);
    row.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Value& v = row[static_cast<std::size_t>(i)];
      if (sqlite3_column_type(stmt, i) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        v.SetText(std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
      } else {
        v = detail::ColumnValue(stmt, i);
      }
    }
    eof = false;
    return true;
  }
  bool ok = rc == SQLITE_DONE;
  if (!ok) error = detail::SqliteError(conn->db, rc);
  finish();
  return ok;
}

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

bool Cursor::isOpen() const { return d_ && d_->stmt; }
bool Cursor::eof() const { return !d_ || d_->eof; }
bool Cursor::moveNext() {
  if (!d_ || d_->eof) return false;
  return d_->step();
}
void Cursor::close() {
  if (d_) d_->finish();
}

std::size_t Cursor::fieldCount() const { return d_ ? d_->names.size() : 0; }
const std::string& Cursor::fieldName(std::size_t i) const { return d_->names.at(i); }
const std::vector<std::string>& Cursor::fieldNames() const {
  static const std::vector<std::string> none;
  return d_ ? d_->names : none;
}
long Cursor::fieldIndex(std::string_view name) const {
  return d_ ? FindName(d_->names, name) : -1;
}
const Value& Cursor::field(std::size_t i) const {
  if (!d_ || d_->eof || i >= d_->row.size()) return kNullValue;
  return d_->row[i];
}
const Value& Cursor::field(std::string_view name) const {
  long i = fieldIndex(name);
  return i < 0 ? kNullValue : field(static_cast<std::size_t>(i));
}
const Recordset::Row& Cursor::current() const {
  if (!d_ || d_->eof) return kEmptyRow;
  return d_->row;
}
int Cursor::errorNumber() const { return d_ ? d_->error.number : 0; }
const std::string& Cursor::errorText() const {
  static const std::string none;
  return d_ ? d_->error.description : none;
}

}  // namespace relva::db
