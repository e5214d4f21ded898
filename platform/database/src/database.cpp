/*
 * Carries out the database layer on one detail::Connection, which holds the SQLite handle, the
 * lock, the statement cache, the open cursors, the attached files and the transaction depth. A
 * statement is taken from the cache or prepared, bound, stepped and then given back or finalized;
 * an open cursor keeps its statement beyond the call that made it. While a statement is prepared,
 * an authorizer notes the table it writes and whether it changes the schema, and this later
 * decides caching, the affected-row count and the foreign-key error number. Definitions are read
 * from sqlite_master at each request and not kept.
 */
#include "relva/database/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "internal.h"
#include "relva/database/sqltext.h"
#include "relva/system/vbstring.h"

namespace relva::db {

namespace {

// The statements that read, create and fill this table spell the name out again, so a change here
// has to be made there too.
constexpr const char* kQueryTable = "RELVA_CONSULTAS";
// Longest wait for one lock; after it the busy code goes back to the caller.
constexpr int kBusyTimeoutMs = 5000;

// Waits for another workstation's lock by polling every one to three milliseconds. SQLite's own
// timeout backs off to 100 ms between tries, so a process that commits and begins again at once
// can keep a waiting one out for the whole timeout; short, jittered tries find the gap.
int BusyWait(void* start, int tries) {
  using clock = std::chrono::steady_clock;
  // `start` is the connection's busySince, handed over in open(). It has to live as long as the
  // handle, since a later lock wait calls back with it.
  auto& since = *static_cast<clock::time_point*>(start);
  // SQLite counts the tries from 0 for each new wait, so the clock starts again here and an
  // earlier wait does not shorten this one.
  if (tries == 0) since = clock::now();
  // 0 tells SQLite to give up and return its busy code; 1, below, tells it to try the lock again.
  if (clock::now() - since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  // Seeded at random for each thread, so that two programs waiting for the same lock do not poll
  // in step.
  thread_local std::minstd_rand jitter{std::random_device{}()};
  std::this_thread::sleep_for(std::chrono::microseconds(1000 + jitter() % 2000));
  return 1;
}

// One outer pair of brackets is taken off either side, so "[LISTA PERIODOS]" and "lista periodos"
// are the same name.
bool NameIs(std::string_view a, std::string_view b) {
  return sys::EqualsNoCase(detail::StripBrackets(a), detail::StripBrackets(b));
}

// The alias goes unquoted into the ATTACH and DETACH texts, so only characters that can form a
// plain identifier may pass: "tgt" and "_x1" do, "1a", "a-b" and an empty alias do not.
bool ValidAlias(std::string_view a) {
  if (a.empty() || (a[0] >= '0' && a[0] <= '9')) return false;
  for (char c : a)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// Doubles inner quotes so that the name stays one identifier: a"b becomes "a""b".
std::string QuoteIdent(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A file name as an SQLite URI, so that the access mode belongs to each file: the main file
// can be read-only while an attached one is written. "mode" never asks to create the file.
std::string FileUri(const std::string& path, bool readOnly) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = path.front() == '/' ? "file://" : "file:";
  // Unsigned, so that bytes above 127 index `hex` within its 16 digits: 0xC3 gives hex[12] and
  // hex[3], "%C3". "?", "#" and "%" are escaped too; as they stand they would end the path or
  // start an escape.
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + (readOnly ? "?mode=ro" : "?mode=rw");
}

// The error of a path that cannot be used, from stat's errno.
Error PathError(const std::string& path, int e) {
  // stat also gives ENOENT when a folder on the way is missing, so that case is reported as file
  // not found (3024); create() reports it as an invalid path instead.
  if (e == ENOENT) return detail::MakeError(err::kFileNotFound, path);
  if (e == ENOTDIR || e == ENAMETOOLONG || e == ELOOP) return detail::MakeError(err::kInvalidPath, path);
  return detail::MakeError(err::kCannotOpen, path);
}

// Checks that path names an existing regular file.
bool CheckFile(const std::string& path, Error& error) {
  // stat would answer ENOENT for an empty path and so give 3024; testing it first gives 3044.
  if (path.empty()) {
    error = detail::MakeError(err::kInvalidPath, path);
    return false;
  }
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    error = PathError(path, errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = detail::MakeError(err::kInvalidPath, path);
    return false;
  }
  return true;
}

using detail::Target;

// Actions that change the schema or the connection's state: such statements are not kept for
// reuse, and once one has run every kept statement is dropped.
bool ChangesSchema(int action) {
  switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE: case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW: case SQLITE_PRAGMA: case SQLITE_TRANSACTION: case SQLITE_ATTACH:
    case SQLITE_DETACH: case SQLITE_ALTER_TABLE: case SQLITE_REINDEX: case SQLITE_ANALYZE:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE: case SQLITE_SAVEPOINT:
      return true;
    default:
      return false;
  }
}

// SQLite calls this while it compiles a statement, once for each action it finds. The first
// insert, update or delete that does not come from a trigger becomes the target; writes a trigger
// adds carry its name and are passed over. CREATE TABLE inserts into sqlite_master, which the
// "sqlite_" test leaves out, so its action stays 0. The function only takes notes: it answers
// SQLITE_OK whatever it sees.
int Authorizer(void* p, int action, const char* a3, const char*, const char* dbName,
               const char* trigger) {
  auto* t = static_cast<Target*>(p);
  if (ChangesSchema(action)) t->schemaChange = true;
  if (!trigger && t->action == 0 &&
      (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && a3 &&
      std::string_view(a3).rfind("sqlite_", 0) != 0) {
    t->action = action;
    t->table = a3;
    t->schema = dbName ? dbName : "main";
  }
  return SQLITE_OK;
}

// Rows are thrown away, so a statement that returns some still runs to its end. The result is
// SQLITE_DONE on success, else the failing code.
int StepAll(sqlite3_stmt* stmt) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  return rc;
}

// SQLite reports every foreign-key failure alike. Which side failed decides the number: the row
// written lacks its parent (3201), or rows of another table lose theirs (3200). The statement is
// run again with the check deferred inside a savepoint, the violations are read, and all is
// rolled back.
Error ClassifyForeignKey(sqlite3* db, sqlite3_stmt* stmt, const Target& t, Error e) {
  // The answer by kind of statement, which stands when the second run fails or its check finds no
  // row about the target table.
  e.number = t.action == SQLITE_DELETE ? err::kRelatedRecordsExist : err::kRelatedRecordRequired;
  if (t.table.empty()) return e;
  // With the check deferred the statement can finish, and the offending rows stay in the tables
  // long enough to be read. A savepoint works both inside and outside a transaction of the caller.
  if (sqlite3_exec(db, "SAVEPOINT relva_fk; PRAGMA defer_foreign_keys = ON", nullptr, nullptr,
                   nullptr) != SQLITE_OK)
    return e;
  // A reset keeps the bound values, so the second run writes the same row. For this the statement
  // must not have gone back to the cache yet, as give() clears its bindings, and the caller's
  // parameters must still be alive.
  sqlite3_reset(stmt);
  if (StepAll(stmt) == SQLITE_DONE) {
    sqlite3_stmt* check = nullptr;
    // Named by schema, so that a write to an attached file is checked in that file and not in the
    // main one.
    std::string sql = "PRAGMA " + QuoteIdent(t.schema) + ".foreign_key_check";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &check, nullptr) == SQLITE_OK) {
      std::string child, parentOfTarget;
      while (sqlite3_step(check) == SQLITE_ROW) {
        auto col = [&](int i) {
          const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(check, i));
          return std::string(s ? s : "");
        };
        // Column 0 is the table that holds the reference, column 2 the table it refers to. When a
        // row of A is deleted while B refers to it, the check reports B with parent A: `child`
        // becomes "B" and the error is 3200 naming B. A new row of B without its parent sets
        // parentOfTarget to "A", which gives 3201 naming A.
        std::string table = col(0), parent = col(2);
        if (parentOfTarget.empty() && sys::EqualsNoCase(table, t.table)) parentOfTarget = parent;
        if (child.empty() && sys::EqualsNoCase(parent, t.table)) child = table;
      }
      sqlite3_finalize(check);
      if (!parentOfTarget.empty()) {
        e = detail::MakeError(err::kRelatedRecordRequired, parentOfTarget, e.description);
      } else if (!child.empty()) {
        e = detail::MakeError(err::kRelatedRecordsExist, child, e.description);
      }
    }
  }
  sqlite3_reset(stmt);
  sqlite3_exec(db, "ROLLBACK TO relva_fk; RELEASE relva_fk; PRAGMA defer_foreign_keys = OFF",
               nullptr, nullptr, nullptr);
  return e;
}

// The table-valued form of table_info takes the name as a bound parameter and serves views as
// well. Callers have to test error.number: an empty or partial list does not tell by itself that
// the read failed.
std::vector<FieldDef> TableInfo(sqlite3* db, const std::string& name, Error& error) {
  std::vector<FieldDef> fields;
  sqlite3_stmt* st = nullptr;
  Params p{Value(name)};
  if (!detail::Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)", p, st,
                       error))
    return fields;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    FieldDef f;
    f.name = detail::ColumnValue(st, 0).text();
    f.type = detail::ColumnValue(st, 1).text();
    f.notNull = sqlite3_column_int(st, 2) != 0;
    // pk is the column's place in the primary key, counted from 1, and 0 outside it: a key (A, B)
    // gives 1 and 2, and both are marked.
    f.primaryKey = sqlite3_column_int(st, 3) != 0;
    fields.push_back(std::move(f));
  }
  if (rc != SQLITE_DONE) error = detail::SqliteError(db, rc);
  sqlite3_finalize(st);
  return fields;
}

struct MasterEntry {
  std::string type, name, sql;
};

// Lists the main database only; an attached file keeps its definitions in its own sqlite_master.
std::vector<MasterEntry> Master(sqlite3* db) {
  std::vector<MasterEntry> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table','view') "
                         "ORDER BY rowid",
                         -1, &st, nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st) == SQLITE_ROW)
    out.push_back({detail::ColumnValue(st, 0).text(), detail::ColumnValue(st, 1).text(),
                   detail::ColumnValue(st, 2).text()});
  sqlite3_finalize(st);
  return out;
}

// An empty type matches tables and views alike. The result points into `m`, so a caller that goes
// on using the entry has to hold the vector in a variable of its own.
const MasterEntry* FindMaster(const std::vector<MasterEntry>& m, std::string_view name,
                              std::string_view type = {}) {
  for (const auto& e : m)
    if ((type.empty() || e.type == type) && NameIs(e.name, name)) return &e;
  return nullptr;
}

// The parameter queries of RELVA_CONSULTAS: name and SQL, in row order.
std::vector<std::pair<std::string, std::string>> ParameterQueries(sqlite3* db) {
  // Callers look for the table with FindMaster first; without it the prepare fails and the list is
  // empty.
  std::vector<std::pair<std::string, std::string>> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT NOMBRE, SQL FROM RELVA_CONSULTAS ORDER BY rowid", -1, &st,
                         nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st) == SQLITE_ROW)
    out.emplace_back(detail::ColumnValue(st, 0).text(), detail::ColumnValue(st, 1).text());
  sqlite3_finalize(st);
  return out;
}

}  // namespace

// ---- detail

namespace detail {

// Needs two characters, so a lone "[" stays as it is, while "[]" gives an empty name. The result
// is a view into the argument and lasts no longer than it.
std::string_view StripBrackets(std::string_view name) {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
    return name.substr(1, name.size() - 2);
  return name;
}

void Connection::close() {
  // The loop walks a copy, so it holds even if finish() changes `cursors`.
  std::vector<Cursor::Impl*> open = cursors;
  for (Cursor::Impl* c : open) c->finish();
  cursors.clear();
  cache.clear();
  if (db) {
    // Cursors and cached statements go before the handle: with a statement still alive,
    // sqlite3_close_v2 leaves the connection, and so the file, open until the last one is
    // finalized.
    sqlite3_close_v2(db);  // rolls back an open transaction
    // Other objects, such as a SqlPredicate or a cursor, may still share this Connection; the null
    // handle tells a SqlPredicate's destructor that there is nothing left to unregister.
    db = nullptr;
  }
  attached.clear();
  // The lock is released after the handle is closed, so that an exclusive open cannot succeed
  // while this connection still has the file.
  lock.release();
  depth = 0;
}

Value ColumnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      // The text is fetched before its length, because fetching may convert the value and change
      // its byte count. Taking the length from SQLite keeps a text with NUL characters whole.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return Value(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    case SQLITE_BLOB: {
      // SQLite gives a null pointer for a blob of length zero; the value is then an empty blob,
      // not a null.
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
      return Value::Blob(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    default: return Value();
  }
}

namespace {

// keep: the value outlives the statement's use of it, so SQLite need not copy it.
int Bind(sqlite3_stmt* st, int i, const Value& v, bool keep) {
  auto mode = keep ? SQLITE_STATIC : SQLITE_TRANSIENT;
  switch (v.type()) {
    case Value::Type::Null: return sqlite3_bind_null(st, i);
    case Value::Type::Integer: return sqlite3_bind_int64(st, i, v.integer());
    case Value::Type::Real: return sqlite3_bind_double(st, i, v.real());
    case Value::Type::Text: {
      std::string_view s = v.bytes();
      return sqlite3_bind_text64(st, i, s.data(), s.size(), mode, SQLITE_UTF8);
    }
    case Value::Type::Blob: {
      std::string_view s = v.bytes();
      return sqlite3_bind_blob64(st, i, s.data(), s.size(), mode);
    }
  }
  return SQLITE_MISUSE;
}

}  // namespace

namespace {

// Prepares exactly one statement. False with error filled in.
bool PrepareOne(sqlite3* db, std::string_view sql, sqlite3_stmt*& stmt, Error& error) {
  stmt = nullptr;
  // SQLite stops reading at a NUL, so whatever followed it would be dropped without a word.
  if (sql.find('\0') != std::string_view::npos) {
    error = MakeError(err::kOther, {}, "La instrucción SQL contiene un carácter nulo.");
    return false;
  }
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    error = SqliteError(db, rc);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    return false;
  }
  // SQLITE_OK without a statement means the text held only blanks or comments.
  if (!stmt) {
    error = MakeError(err::kOther, {}, "La instrucción SQL está vacía.");
    return false;
  }
  // One statement per call: what follows may only be blanks, semicolons and comments.
  std::size_t used = static_cast<std::size_t>(tail - sql.data());
  if (used < sql.size()) {
    sqlite3_stmt* next = nullptr;
    std::string_view rest = sql.substr(used);
    // Compiling the rest is what tells a comment from a statement: after "SELECT 1; -- x" nothing
    // comes out and the call goes on, after "SELECT 1; SELECT 2" a statement does and the text is
    // refused. A rest that does not compile is refused too.
    int rc2 = sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &next, nullptr);
    bool more = rc2 != SQLITE_OK || next != nullptr;
    sqlite3_finalize(next);
    if (more) {
      sqlite3_finalize(stmt);
      stmt = nullptr;
      error = MakeError(err::kOther, {}, "Solo se admite una instrucción SQL en cada llamada.");
      return false;
    }
  }
  return true;
}

// Binds every parameter of a fresh or reset statement. False with error filled in.
bool BindAll(sqlite3* db, sqlite3_stmt* stmt, const Params& params, Error& error, bool keep = false) {
  int rc = SQLITE_OK;
  // Positional values go to "?" and "?NNN" parameters in order; named ones by name.
  const auto& positional = params.positional();
  const auto& named = params.named();
  std::vector<bool> usedNamed(named.size(), false);
  std::size_t nextPositional = 0;
  int missing = 0;
  int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count && rc == SQLITE_OK; ++i) {
    const char* nm = sqlite3_bind_parameter_name(stmt, i);
    const Value* v = nullptr;
    // A plain "?" has no name. Positional values are dealt out in index order and named parameters
    // do not use one up: for "?, :A, ?" with the values x and y, index 1 takes x, index 2 the
    // value named A, and index 3 takes y.
    if (!nm || nm[0] == '?') {
      if (nextPositional < positional.size()) v = &positional[nextPositional];
      // Counted also when the values have run out, so the test for surplus values below holds only
      // when some are really left over.
      ++nextPositional;
    } else {
      // Skips the prefix, so ":A" and "@A", two parameters to SQLite, both take the value named
      // "A".
      std::string_view name(nm + 1);
      for (std::size_t k = 0; k < named.size(); ++k)
        if (sys::EqualsNoCase(named[k].first, name)) {
          // If a name stands twice in `named`, the first value is bound, and both are marked as
          // used so that the second does not fail as unknown.
          if (!v) v = &named[k].second;
          usedNamed[k] = true;
        }
    }
    if (v)
      rc = Bind(stmt, i, *v, keep);
    else
      ++missing;
  }
  if (rc != SQLITE_OK) {
    error = SqliteError(db, rc);
    return false;
  }
  if (missing > 0) {
    error = MakeError(err::kTooFewParameters, std::to_string(missing));
    return false;
  }
  if (positional.size() > nextPositional) {
    error = MakeError(err::kOther, {}, "Hay más valores que parámetros en la instrucción SQL.");
    return false;
  }
  // A value whose name the statement lacks is an error, which brings a misspelt name to light;
  // openQuery relies on this for its 3265.
  for (std::size_t k = 0; k < named.size(); ++k)
    if (!usedNamed[k]) {
      error = MakeError(err::kItemNotFound, named[k].first);
      return false;
    }
  return true;
}

}  // namespace

// For a single use outside the cache: on success the caller finalizes the statement, on failure it
// is already gone and `stmt` is null.
bool Prepare(sqlite3* db, std::string_view sql, const Params& params, sqlite3_stmt*& stmt,
             Error& error) {
  if (!PrepareOne(db, sql, stmt, error)) return false;
  if (BindAll(db, stmt, params, error)) return true;
  sqlite3_finalize(stmt);
  stmt = nullptr;
  return false;
}

// The statement of that text, from the cache or prepared anew, not yet bound.
bool Take(Connection& c, std::string_view sql, Lease& out, Error& error) {
  out = Lease();
  // The target comes back with the statement, since the authorizer ran only when the text was
  // first prepared.
  out.stmt = c.cache.take(sql, out.target);
  if (out.stmt) {
    out.cacheable = true;
    return true;
  }
  // Set for this one prepare and removed at once: it writes through a pointer into the caller's
  // lease, and SQLite may compile a kept statement again long after that lease is gone.
  sqlite3_set_authorizer(c.db, Authorizer, &out.target);
  bool ok = PrepareOne(c.db, sql, out.stmt, error);
  sqlite3_set_authorizer(c.db, nullptr, nullptr);
  if (!ok) return false;
  // A statement that changes the schema or the connection's state never enters the cache.
  out.cacheable = !out.target.schemaChange;
  return true;
}

// paramsOutlive binds texts and blobs without a copy, so `params` must last until the statement is
// released. execute and openRecordset finish with it inside the call and pass true; openCursor
// passes false, because its statement lives on after the call returns.
bool Acquire(Connection& c, std::string_view sql, const Params& params, Lease& out, Error& error,
             bool paramsOutlive) {
  if (!Take(c, sql, out, error)) return false;
  if (BindAll(c.db, out.stmt, params, error, paramsOutlive)) return true;
  // Values that do not fit leave the statement itself in order, so it may go back to the cache.
  Release(c, sql, out, true);
  return false;
}

// Binds values by position to a fresh or reset statement, with BindAll's errors: a named
// parameter has no value here.
bool BindViews(sqlite3* db, sqlite3_stmt* stmt, const std::vector<ParamView>& values, Error& error) {
  int rc = SQLITE_OK;
  const int count = sqlite3_bind_parameter_count(stmt);
  std::size_t next = 0;
  int missing = 0;
  for (int i = 1; i <= count && rc == SQLITE_OK; ++i) {
    const char* nm = sqlite3_bind_parameter_name(stmt, i);
    if (nm && nm[0] != '?') {
      ++missing;
      continue;
    }
    // For two "?" and one value, `missing` ends at 1 and gives 3061. For two "?" and three values,
    // `next` ends at 2, and 3 > 2 gives the surplus error below.
    if (next >= values.size()) {
      ++next;
      ++missing;
      continue;
    }
    const ParamView& v = values[next++];
    switch (v.kind) {
      case ParamView::Null: rc = sqlite3_bind_null(stmt, i); break;
      case ParamView::Integer: rc = sqlite3_bind_int64(stmt, i, v.integer); break;
      case ParamView::Real: rc = sqlite3_bind_double(stmt, i, v.real); break;
      case ParamView::Text:
        rc = sqlite3_bind_text64(stmt, i, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
  }
  if (rc != SQLITE_OK) {
    error = SqliteError(db, rc);
    return false;
  }
  if (missing > 0) {
    error = MakeError(err::kTooFewParameters, std::to_string(missing));
    return false;
  }
  if (values.size() > next) {
    error = MakeError(err::kOther, {}, "Hay más valores que parámetros en la instrucción SQL.");
    return false;
  }
  return true;
}

// Ends the lease either way and clears its pointer, so a second call does nothing. A statement
// that is not kept is forgotten before it is finalized; otherwise the cache could hand out a dead
// pointer.
void Release(Connection& c, std::string_view sql, Lease& lease, bool keep) {
  if (!lease.stmt) return;
  if (keep && lease.cacheable && c.db) {
    c.cache.give(sql, lease.stmt, lease.target);
  } else {
    c.cache.forget(sql, lease.stmt);
    sqlite3_finalize(lease.stmt);
  }
  lease.stmt = nullptr;
}

// ---- StatementCache

sqlite3_stmt* StatementCache::take(std::string_view sql, Target& target) {
  auto it = index_.find(sql);
  // An entry in use, for instance by an open cursor, is not shared: the caller gets null and
  // prepares a second statement of the same text.
  if (it == index_.end() || it->second->inUse) return nullptr;
  auto e = it->second;
  e->inUse = true;
  // The front of the list is the entry used last. splice moves the node without invalidating
  // iterators, so those in index_ stay good.
  entries_.splice(entries_.begin(), entries_, e);
  target = e->target;
  return e->stmt;
}

void StatementCache::give(std::string_view sql, sqlite3_stmt* stmt, const Target& target) {
  // The reset ends the statement's read, and with it the hold on the file outside a transaction.
  // Clearing the bindings drops pointers to caller texts that were bound without a copy and may
  // soon be gone.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  auto it = index_.find(sql);
  if (it != index_.end()) {
    if (it->second->stmt == stmt) {
      it->second->inUse = false;
    } else {
      sqlite3_finalize(stmt);  // a second one of the same text: one is enough
    }
    return;
  }
  entries_.push_front(Entry{std::string(sql), stmt, target});
  // Keyed by the entry's own copy of the text, as `sql` belongs to the caller and may end with the
  // call.
  index_.emplace(entries_.front().sql, entries_.begin());
  trim();
}

void StatementCache::forget(std::string_view sql, sqlite3_stmt* stmt) {
  auto it = index_.find(sql);
  // The pointer is compared because a second statement of the same text may be the one released;
  // the entry then belongs to the first and stays. Finalizing is left to the caller.
  if (it == index_.end() || it->second->stmt != stmt) return;
  auto e = it->second;
  index_.erase(it);
  entries_.erase(e);
}

void StatementCache::trim() {
  auto e = entries_.end();
  // Goes from the back, where the least recently used entries are. Entries in use are passed over,
  // so the cache can stay above kCapacity for a while.
  while (entries_.size() > kCapacity && e != entries_.begin()) {
    --e;
    if (e->inUse) continue;
    // The index entry goes first, while the text that finds it still exists in the list entry.
    index_.erase(e->sql);
    sqlite3_finalize(e->stmt);
    // erase gives the position after the removed entry, so the next --e lands on the one before
    // it.
    e = entries_.erase(e);
  }
}

// Statements in use are not finalized here, since their holder still steps them; the holder's
// Release does it, or puts them back as new entries.
void StatementCache::clear() {
  index_.clear();
  for (auto& e : entries_)
    if (!e.inUse) sqlite3_finalize(e.stmt);
  entries_.clear();
}

}  // namespace detail

// ---- TableDef / QueryDef

const FieldDef* TableDef::field(std::string_view name) const {
  // The result points into `fields` and is good only while that vector stays unchanged.
  for (const auto& f : fields)
    if (NameIs(f.name, name)) return &f;
  return nullptr;
}

const FieldDef* QueryDef::field(std::string_view name) const {
  for (const auto& f : fields)
    if (NameIs(f.name, name)) return &f;
  return nullptr;
}

// ---- Database

Database::Database() = default;
// Closes explicitly because cursors and SqlPredicates may share the connection: dropping this
// pointer alone would leave the file open and locked for as long as they live.
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;
// The database held so far is closed first, for the same reason as in the destructor. The source
// is left with a null c_ and so counts as closed.
Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    close();
    c_ = std::move(o.c_);
    error_ = std::move(o.error_);
    changes_ = o.changes_;
  }
  return *this;
}

bool Database::isOpen() const { return c_ && c_->db; }
// The reference belongs to the connection, so it must not be used after close() or another open().
const std::string& Database::path() const {
  static const std::string none;
  return c_ ? c_->path : none;
}
bool Database::isExclusive() const { return isOpen() && c_->exclusive; }
bool Database::isReadOnly() const { return isOpen() && c_->readOnly; }
const Error& Database::lastError() const { return error_; }
std::int64_t Database::recordsAffected() const { return changes_; }
int Database::transactionDepth() const { return isOpen() ? c_->depth : 0; }

namespace {

// File systems whose files live on another machine (or in user space, which may be one).
bool RemoteFileSystem(long type) {
  // f_type is signed and may be extended to 64 bits, so that 0xFF534D42 arrives as
  // 0xFFFFFFFFFF534D42; the mask brings it back to the 32 bits of the list.
  switch (static_cast<unsigned long>(type) & 0xFFFFFFFFul) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE
    case 0x73757245:  // Coda
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
    case 0x01161970:  // GFS2
    case 0x7461636F:  // OCFS2
    case 0x0BD00BD0:  // Lustre
    case 0x564C:      // NCP
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Database::mapForReading() {
  if (!requireOpen()) return false;
  struct statfs fs {};
  if (::statfs(c_->path.c_str(), &fs) != 0 || RemoteFileSystem(static_cast<long>(fs.f_type))) return false;
  // As much as the library maps at most (it caps the size it is given).
  if (!exec("PRAGMA mmap_size = 2147418112")) return false;
  Recordset r;
  // The size in force is read back because SQLite may cap the request, down to 0 where mapping is
  // not available.
  return openRecordset("PRAGMA mmap_size", r) && !r.eof() && r.field(0).integer() > 0;
}

bool Database::requireOpen() {
  if (isOpen()) return true;
  error_ = detail::MakeError(err::kOther, {}, "No hay ninguna base de datos abierta.");
  return false;
}

// For the layer's own texts, which may hold several statements. It goes past the cache and the
// authorizer, so recordsAffected() keeps its value. The connection must be open: callers check
// that first.
bool Database::exec(const std::string& sql) {
  char* msg = nullptr;
  int rc = sqlite3_exec(c_->db, sql.c_str(), nullptr, nullptr, &msg);
  sqlite3_free(msg);
  if (rc != SQLITE_OK) {
    error_ = detail::SqliteError(c_->db, sqlite3_extended_errcode(c_->db));
    return false;
  }
  error_ = {};
  return true;
}

void Database::close() {
  if (c_) c_->close();
  c_.reset();
}

bool Database::open(const std::string& path, bool exclusive, bool readOnly) {
  close();
  error_ = {};
  changes_ = 0;
  if (!CheckFile(path, error_)) return false;
  // Built in a local and moved to c_ only at the end, so a failed open leaves the Database closed.
  auto c = std::make_shared<detail::Connection>();
  c->path = path;
  c->exclusive = exclusive;
  c->readOnly = readOnly;
  // The lock comes before SQLite opens the file, so that a refused open never touches a database
  // another connection holds exclusively.
  if (!c->lock.acquire(path, exclusive, readOnly, error_)) return false;
  // Read-write at the connection, the file's own mode in its URI; no create flag anywhere.
  // A connection serves one thread (the program's user-interface thread): no mutex per call.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(FileUri(path, readOnly).c_str(), &c->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    struct stat st{};
    // The file may have gone or changed since CheckFile, so its state is asked again to choose the
    // error.
    error_ = ::stat(path.c_str(), &st) != 0 ? PathError(path, errno)
                                             : detail::MakeError(err::kCannotOpen, path);
    return false;
  }
  // Another connection committing at this moment makes the first read wait, as every later one does.
  sqlite3_busy_handler(c->db, BusyWait, &c->busySince);
  // The file must be a database; SQLite finds out on first read.
  rc = sqlite3_exec(c->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    int code = sqlite3_extended_errcode(c->db);
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
      error_ = detail::MakeError(err::kNotDatabase, path);
    else
      error_ = detail::SqliteError(c->db, code);
    return false;
  }
  // SQLite keeps this setting for the connection and not in the file, so it has to be made at
  // every open.
  if (sqlite3_exec(c->db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK ||
      !detail::RegisterFunctions(c->db)) {
    error_ = detail::SqliteError(c->db, sqlite3_extended_errcode(c->db));
    return false;
  }
  c_ = std::move(c);
  return true;
}

bool Database::create(const std::string& path, bool exclusive) {
  close();
  error_ = {};
  if (path.empty()) {
    error_ = detail::MakeError(err::kInvalidPath, path);
    return false;
  }
  // O_EXCL makes the test for an existing file and its creation one step, so a file that another
  // program makes at the same moment is not taken over.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    int e = errno;
    if (e == EEXIST)
      error_ = detail::MakeError(err::kDatabaseExists, path);
    else if (e == ENOENT || e == ENOTDIR || e == EISDIR || e == ENAMETOOLONG)
      error_ = detail::MakeError(err::kInvalidPath, path);
    else
      error_ = detail::MakeError(err::kCannotOpen, path);
    return false;
  }
  ::close(fd);
  // Writing the header makes the empty file a database that any reader recognises.
  if (!open(path, exclusive, false) || !exec("PRAGMA user_version = 0")) {
    // The file was made by this very call, so it is removed again; left behind, it would make the
    // next create() fail with 3204.
    Error e = error_;
    close();
    ::unlink(path.c_str());
    error_ = e;
    return false;
  }
  return true;
}

bool Database::execute(std::string_view sql, const Params& params) {
  if (!requireOpen()) return false;
  detail::Connection& c = *c_;
  detail::Lease lease;
  if (!detail::Acquire(c, sql, params, lease, error_, true)) return false;
  int rc = StepAll(lease.stmt);
  if (rc == SQLITE_DONE) {
    // SQLite keeps the count of the last insert, update or delete, so after a CREATE TABLE it
    // would still give the earlier statement's rows; action 0 turns that into 0.
    changes_ = lease.target.action != 0 ? sqlite3_changes64(c.db) : 0;
    bool schema = lease.target.schemaChange;
    detail::Release(c, sql, lease, true);
    // Kept statements are re-prepared by SQLite when the schema changes; dropping them keeps
    // nothing alive that refers to a detached file or an old design.
    if (schema) c.cache.clear();
    error_ = {};
    return true;
  }
  // Built before ClassifyForeignKey runs further statements on the handle, which would replace
  // SQLite's message.
  Error e = detail::SqliteError(c.db, rc);
  // rc is an extended code because of SQLITE_OPEN_EXRESCODE, so a foreign-key failure (787)
  // differs from other constraints, while 787 & 0xff is 19, SQLITE_CONSTRAINT, for the test below.
  if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) e = ClassifyForeignKey(c.db, lease.stmt, lease.target, e);
  // A refused row leaves a sound statement; any other failure (a schema that no longer fits,
  // I/O) drops it.
  detail::Release(c, sql, lease, (rc & 0xff) == SQLITE_CONSTRAINT);
  error_ = std::move(e);
  return false;
}

bool Database::executeEach(std::string_view sql, std::size_t count,
                           const std::function<const std::vector<ParamView>&(std::size_t)>& values, std::size_t& done) {
  // Opens no transaction of its own: when a later run fails, the earlier ones stay unless the
  // caller has begun one. A count of 0 succeeds without looking at the connection and leaves
  // lastError() as it was.
  done = 0;
  if (count == 0) return true;
  if (!requireOpen()) return false;
  detail::Connection& c = *c_;
  detail::Lease lease;
  if (!detail::Take(c, sql, lease, error_)) return false;
  // A statement of "?" parameters only takes each row's values in turn; any other (or a row of
  // another count) goes through the full binding and its errors.
  auto soloPosicionales = [&]() {
    // Gives the number of parameters when all are positional, else -1, which sends every row
    // through BindViews.
    const int n = sqlite3_bind_parameter_count(lease.stmt);
    for (int i = 1; i <= n; ++i) {
      const char* nm = sqlite3_bind_parameter_name(lease.stmt, i);
      if (nm && nm[0] != '?') return -1;
    }
    return n;
  };
  int posicionales = soloPosicionales();
  for (;;) {
    // `done` is both the number of runs finished and the index of the next row. The vector has to
    // stay unchanged until this run has ended, as its texts are bound without a copy.
    const std::vector<ParamView>& fila = values(done);
    // With the counts equal, no value can be missing or left over, so the row needs none of
    // BindViews' checks.
    if (posicionales >= 0 && fila.size() == static_cast<std::size_t>(posicionales)) {
      int rc = SQLITE_OK;
      for (int i = 0; i < posicionales && rc == SQLITE_OK; ++i) {
        const ParamView& v = fila[static_cast<std::size_t>(i)];
        switch (v.kind) {
          case ParamView::Null: rc = sqlite3_bind_null(lease.stmt, i + 1); break;
          case ParamView::Integer: rc = sqlite3_bind_int64(lease.stmt, i + 1, v.integer); break;
          case ParamView::Real: rc = sqlite3_bind_double(lease.stmt, i + 1, v.real); break;
          case ParamView::Text:
            rc = sqlite3_bind_text64(lease.stmt, i + 1, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
      }
      if (rc != SQLITE_OK) {
        error_ = detail::SqliteError(c.db, rc);
        detail::Release(c, sql, lease, true);
        return false;
      }
    } else if (!detail::BindViews(c.db, lease.stmt, fila, error_)) {
      detail::Release(c, sql, lease, true);
      return false;
    }
    int rc = StepAll(lease.stmt);
    if (rc != SQLITE_DONE) {
      Error e = detail::SqliteError(c.db, rc);
      if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) e = ClassifyForeignKey(c.db, lease.stmt, lease.target, e);
      detail::Release(c, sql, lease, (rc & 0xff) == SQLITE_CONSTRAINT);
      error_ = std::move(e);
      return false;
    }
    // Holds the rows of the latest run, not a total: after three inserts of one row each,
    // recordsAffected() gives 1.
    changes_ = lease.target.action != 0 ? sqlite3_changes64(c.db) : 0;
    // A statement that changes the schema drops the kept ones, as execute() does; the next run
    // prepares it again.
    if (lease.target.schemaChange) {
      detail::Release(c, sql, lease, true);
      c.cache.clear();
      if (++done == count) break;
      if (!detail::Take(c, sql, lease, error_)) return false;
      posicionales = soloPosicionales();
      continue;
    }
    if (++done == count) {
      detail::Release(c, sql, lease, true);
      break;
    }
    // SQLite refuses to bind to a statement that has been stepped and not reset. The old bindings
    // need no clearing, as the next row overwrites them all.
    sqlite3_reset(lease.stmt);
  }
  error_ = {};
  return true;
}

bool Database::openRecordset(std::string_view sql, Recordset& out, const Params& params) {
  // Emptied first and filled only on success, so a failed call leaves an empty recordset and never
  // part of a result.
  out = Recordset();
  if (!requireOpen()) return false;
  detail::Connection& c = *c_;
  detail::Lease lease;
  if (!detail::Acquire(c, sql, params, lease, error_, true)) return false;
  sqlite3_stmt* stmt = lease.stmt;
  int n = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* nm = sqlite3_column_name(stmt, i);
    names.emplace_back(nm ? nm : "");
  }
  std::vector<Recordset::Row> rows;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Recordset::Row row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(detail::ColumnValue(stmt, i));
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    error_ = detail::SqliteError(c.db, rc);
    detail::Release(c, sql, lease, false);
    return false;
  }
  bool schema = lease.target.schemaChange;
  // The reset inside ends the read. The rows are copies by now, so the snapshot needs neither the
  // statement nor the connection.
  detail::Release(c, sql, lease, true);
  if (schema) c.cache.clear();
  out = Recordset(std::move(names), std::move(rows));
  error_ = {};
  return true;
}

bool Database::openCursor(std::string_view sql, Cursor& out, const Params& params) {
  // Ends whatever the cursor was reading before, also when the new query then fails.
  out.close();
  if (!requireOpen()) return false;
  detail::Lease lease;
  if (!detail::Acquire(*c_, sql, params, lease, error_, false)) return false;
  auto impl = std::make_unique<Cursor::Impl>();
  // Shares the connection, so that the Connection object outlives the cursor even when the
  // Database goes first.
  impl->conn = c_;
  impl->stmt = lease.stmt;
  // Statement, text, target and cacheable are together what Release needs. The text is copied
  // because the caller's view may end with this call.
  impl->sql = std::string(sql);
  impl->target = lease.target;
  impl->cacheable = lease.cacheable;
  int n = sqlite3_column_count(impl->stmt);
  for (int i = 0; i < n; ++i) {
    const char* nm = sqlite3_column_name(impl->stmt, i);
    impl->names.emplace_back(nm ? nm : "");
  }
  // The list holds bare pointers, through which Connection::close ends open cursors. Moving the
  // unique_ptr into `out` below does not change the address.
  c_->cursors.push_back(impl.get());
  if (!impl->step()) {
    error_ = impl->error;
    return false;
  }
  out.d_ = std::move(impl);
  error_ = {};
  return true;
}

// ---- transactions

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
  // Autocommit is off inside any transaction, including one begun by an execute("BEGIN"), which
  // `depth` does not count.
  if (!db_.isOpen() || db_.c_->depth > 0 || !sqlite3_get_autocommit(db_.c_->db)) return;
  // DEFERRED takes no lock yet: the moment whose data is seen is that of the first read, not of
  // this line. `depth` stays 0, so a beginTrans() while this lasts sends a BEGIN that SQLite
  // refuses.
  begun_ = sqlite3_exec(db_.c_->db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadTransaction::~ReadTransaction() {
  // Autocommit back on means the transaction has already ended, and a COMMIT would fail.
  if (!begun_ || !db_.isOpen() || sqlite3_get_autocommit(db_.c_->db)) return;
  if (sqlite3_exec(db_.c_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_.c_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {

// Copies the argument, since SQLite's pointers are good only during the function call.
Value ArgumentValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return Value(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
      return Value::Blob(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    default: return Value();
  }
}

void PredicateCall(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* p = static_cast<const SqlPredicate*>(sqlite3_user_data(ctx));
  // An exception must not travel through SQLite's C code; it becomes an error of the statement
  // that called the function.
  try {
    sqlite3_result_int(ctx, p->test()(ArgumentValue(argv[0])) ? 1 : 0);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

}  // namespace

SqlPredicate::SqlPredicate(Database& db, std::string name, std::function<bool(const Value&)> test)
    : c_(db.c_), name_(std::move(name)), test_(std::move(test)) {
  if (!c_ || !c_->db || !test_) return;
  // `this` is what PredicateCall gets back as user data, so the object must keep its address; the
  // deleted copy operations see to that.
  ok_ = sqlite3_create_function_v2(c_->db, name_.c_str(), 1, SQLITE_UTF8, this, PredicateCall, nullptr, nullptr,
                                   nullptr) == SQLITE_OK;
}

SqlPredicate::~SqlPredicate() {
  // When the database was closed first, the function went with its handle.
  if (!ok_ || !c_->db) return;
  // Kept statements that call it go first: they cannot run without it.
  c_->cache.clear();
  // Registering null callbacks under the same name, argument count and encoding removes the
  // function.
  sqlite3_create_function_v2(c_->db, name_.c_str(), 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool Database::beginTrans() {
  if (!requireOpen()) return false;
  // IMMEDIATE takes the write lock now, so the wait for another writer happens here and not
  // halfway through the work. `depth` counts the open levels: the first is BEGIN, the second
  // SAVEPOINT relva_1, the third relva_2.
  std::string sql = c_->depth == 0 ? (c_->readOnly ? "BEGIN" : "BEGIN IMMEDIATE")
                                   : "SAVEPOINT relva_" + std::to_string(c_->depth);
  if (!exec(sql)) return false;
  ++c_->depth;
  return true;
}

bool Database::commitTrans() {
  if (!requireOpen()) return false;
  if (c_->depth == 0) {
    error_ = detail::MakeError(err::kNoTransaction);
    return false;
  }
  if (sqlite3_get_autocommit(c_->db)) {
    // The engine gave the transaction up after a failure (disk full, I/O): nothing to commit.
    c_->depth = 0;
    error_ = detail::MakeError(err::kOther, {}, "La transacción se anuló por un error anterior.");
    return false;
  }
  // The innermost savepoint carries depth - 1: at depth 3 it is relva_2.
  std::string sql =
      c_->depth == 1 ? "COMMIT" : "RELEASE relva_" + std::to_string(c_->depth - 1);
  // On failure `depth` stays as it was and the level is still open; Transaction::commit counts on
  // that when it rolls back.
  if (!exec(sql)) return false;
  --c_->depth;
  return true;
}

bool Database::rollback() {
  if (!requireOpen()) return false;
  if (c_->depth == 0) {
    error_ = detail::MakeError(err::kNoTransaction);
    return false;
  }
  if (sqlite3_get_autocommit(c_->db)) {
    // SQLite has already undone the whole transaction, every level of it, so there is nothing left
    // to do and the call succeeds.
    c_->depth = 0;
    error_ = {};
    return true;
  }
  // At depth 1 this name goes unused, since the outermost level is a real transaction and not a
  // savepoint.
  std::string sp = "relva_" + std::to_string(c_->depth - 1);
  std::string sql = c_->depth == 1 ? "ROLLBACK" : "ROLLBACK TO " + sp + "; RELEASE " + sp;
  if (!exec(sql)) return false;
  --c_->depth;
  return true;
}

Transaction::Transaction(Database& db) : db_(db) { active_ = db_.beginTrans(); }
Transaction::~Transaction() {
  if (!active_) return;
  // Undoing after a failure keeps that failure's error for the caller to read.
  Error e = db_.error_;
  // rollback() clears the error when it succeeds, so the earlier one is put back; when it fails,
  // its own error stays.
  if (db_.rollback()) db_.error_ = e;
}
bool Transaction::commit() {
  if (!active_) return false;
  // Cleared before the outcome is known: a failed commit is undone right here, and a second
  // rollback from the destructor would hit the level outside this one.
  active_ = false;
  if (db_.commitTrans()) return true;
  // A commit that fails leaves the level open: undo it, so nothing half-done stays, and keep
  // the commit's error for the caller.
  Error e = db_.lastError();
  db_.rollback();
  db_.error_ = e;
  return false;
}
bool Transaction::rollback() {
  if (!active_) return false;
  active_ = false;
  return db_.rollback();
}

// ---- definitions

bool Database::tableExists(std::string_view name) {
  if (!requireOpen()) return false;
  return FindMaster(Master(c_->db), name, "table") != nullptr;
}

bool Database::queryExists(std::string_view name) {
  if (!requireOpen()) return false;
  auto m = Master(c_->db);
  if (FindMaster(m, name, "view")) return true;
  if (!FindMaster(m, kQueryTable, "table")) return false;
  for (const auto& q : ParameterQueries(c_->db))
    if (NameIs(q.first, name)) return true;
  return false;
}

std::vector<std::string> Database::tableNames() {
  std::vector<std::string> out;
  if (!requireOpen()) return out;
  for (const auto& e : Master(c_->db))
    if (e.type == "table" && e.name.rfind("sqlite_", 0) != 0 && !NameIs(e.name, kQueryTable))
      out.push_back(e.name);
  return out;
}

std::vector<std::string> Database::queryNames() {
  std::vector<std::string> out;
  if (!requireOpen()) return out;
  auto m = Master(c_->db);
  for (const auto& e : m)
    if (e.type == "view") out.push_back(e.name);
  if (FindMaster(m, kQueryTable, "table"))
    for (const auto& q : ParameterQueries(c_->db)) out.push_back(q.first);
  return out;
}

bool Database::tableDef(std::string_view name, TableDef& out) {
  out = TableDef();
  if (!requireOpen()) return false;
  auto m = Master(c_->db);
  const MasterEntry* e = FindMaster(m, name);
  if (!e) {
    error_ = detail::MakeError(err::kItemNotFound, name);
    return false;
  }
  // A fresh Error, because TableInfo writes to it only on failure; an old number in error_ would
  // pass for a new failure.
  Error error;
  out.name = e->name;
  out.isView = e->type == "view";
  out.fields = TableInfo(c_->db, e->name, error);
  if (error.number != 0) {
    error_ = error;
    out = TableDef();
    return false;
  }
  error_ = {};
  return true;
}

bool Database::queryDef(std::string_view name, QueryDef& out) {
  out = QueryDef();
  if (!requireOpen()) return false;
  auto m = Master(c_->db);
  if (const MasterEntry* e = FindMaster(m, name, "view")) {
    Error error;
    out.name = e->name;
    out.sql = e->sql;
    out.isView = true;
    out.fields = TableInfo(c_->db, e->name, error);
    if (error.number != 0) {
      error_ = error;
      out = QueryDef();
      return false;
    }
    error_ = {};
    return true;
  }
  if (FindMaster(m, kQueryTable, "table")) {
    for (auto& q : ParameterQueries(c_->db)) {
      if (!NameIs(q.first, name)) continue;
      sqlite3_stmt* st = nullptr;
      // Compiled but never stepped: this alone tells the parameters and result columns. A stored
      // query whose tables no longer exist therefore fails here.
      int rc = sqlite3_prepare_v2(c_->db, q.second.c_str(), -1, &st, nullptr);
      if (rc != SQLITE_OK || !st) {
        error_ = detail::SqliteError(c_->db, rc);
        sqlite3_finalize(st);
        return false;
      }
      out.name = q.first;
      out.sql = q.second;
      // A name used twice has one index in SQLite and is listed once. "?" parameters have no name
      // to list.
      for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char* nm = sqlite3_bind_parameter_name(st, i);
        if (nm && nm[0] != '?') out.parameters.emplace_back(nm + 1);
      }
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        FieldDef f;
        const char* nm = sqlite3_column_name(st, i);
        // Null for a column that is an expression and not a table's column; its type stays empty.
        const char* ty = sqlite3_column_decltype(st, i);
        f.name = nm ? nm : "";
        f.type = ty ? ty : "";
        out.fields.push_back(std::move(f));
      }
      sqlite3_finalize(st);
      error_ = {};
      return true;
    }
  }
  error_ = detail::MakeError(err::kItemNotFound, name);
  return false;
}

bool Database::createQueryDef(std::string_view name, std::string_view sql) {
  if (!requireOpen()) return false;
  // The bare name is what gets stored and compared; SqlName puts brackets around it for CREATE
  // VIEW and refuses a name it cannot enclose.
  std::string bare(detail::StripBrackets(name));
  std::optional<std::string> quoted = SqlName(bare);
  if (!quoted) {
    error_ = detail::MakeError(err::kOther, {}, "El nombre de la consulta no es válido.");
    return false;
  }
  auto m = Master(c_->db);
  // Without a type, FindMaster covers tables and views, which share one set of names in SQLite. A
  // parameter query is only a row of RELVA_CONSULTAS, so queryExists has to look there.
  if (FindMaster(m, bare) || queryExists(bare)) {
    error_ = detail::MakeError(err::kObjectExists, bare);
    return false;
  }
  // Prepared only to see that it is one valid statement and to count its parameters.
  sqlite3* db = c_->db;
  sqlite3_stmt* probe = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &probe, &tail);
  bool single = rc == SQLITE_OK && probe;
  if (single) {
    std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
    sqlite3_stmt* next = nullptr;
    single = sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &next, nullptr) ==
                 SQLITE_OK &&
             !next;
    sqlite3_finalize(next);
  }
  if (!single) {
    error_ = rc != SQLITE_OK ? detail::SqliteError(db, rc)
                             : detail::MakeError(err::kOther, {}, "La consulta debe ser una sola instrucción SQL.");
    sqlite3_finalize(probe);
    return false;
  }
  int parameters = sqlite3_bind_parameter_count(probe);
  // Both tests are needed: an INSERT is not read-only, while BEGIN counts as read-only to SQLite
  // but has no columns.
  bool select = sqlite3_stmt_readonly(probe) && sqlite3_column_count(probe) > 0;
  sqlite3_finalize(probe);
  // SQLite does not allow parameters in a view, so a query that has some is kept as text. That
  // text may be any single statement, not just a SELECT.
  if (parameters == 0) {
    if (!select) {
      error_ = detail::MakeError(err::kOther, {}, "Una consulta sin parámetros debe ser una SELECT.");
      return false;
    }
    return execute("CREATE VIEW " + *quoted + " AS " + std::string(sql));
  }
  if (!FindMaster(m, kQueryTable, "table") &&
      !execute("CREATE TABLE RELVA_CONSULTAS (NOMBRE TEXT NOT NULL PRIMARY KEY COLLATE SPANISH, "
               "SQL TEXT NOT NULL)"))
    return false;
  return execute("INSERT INTO RELVA_CONSULTAS (NOMBRE, SQL) VALUES (?, ?)",
                 {Value(bare), Value(std::string(sql))});
}

bool Database::openQuery(std::string_view name, const Params& params, Recordset& out) {
  out = Recordset();
  QueryDef q;
  if (!queryDef(name, q)) return false;
  if (q.isView) {
    // A view takes no parameters, so any value is one too many; the error names the first named
    // value, or "?" when all are positional.
    if (!params.empty()) {
      error_ = detail::MakeError(err::kItemNotFound,
                                 params.named().empty() ? "?" : params.named().front().first);
      return false;
    }
    return openRecordset("SELECT * FROM " + *SqlName(q.name), out);
  }
  // BindAll makes the checks: a parameter without a value gives 3061, a name the query lacks gives
  // 3265.
  return openRecordset(q.sql, out, params);
}

// ---- attached databases

bool Database::attach(const std::string& path, std::string_view alias, bool readOnly) {
  if (!requireOpen()) return false;
  if (!ValidAlias(alias)) {
    error_ = detail::MakeError(err::kOther, {}, "El nombre de la base de datos adjunta no es válido.");
    return false;
  }
  if (!CheckFile(path, error_)) return false;
  // Stays local until ATTACH has worked, so that c_->attached lists only files SQLite really has
  // open.
  detail::Attached a;
  a.alias = alias;
  if (!a.lock.acquire(path, false, readOnly, error_)) return false;
  // The URI is understood here because the main connection was opened with SQLITE_OPEN_URI, and
  // its mode applies to this file alone. The authorizer marks ATTACH as a schema change, so
  // execute() also empties the cache.
  if (!execute("ATTACH DATABASE ? AS " + std::string(alias), {Value(FileUri(path, readOnly))}))
    return false;
  c_->attached.push_back(std::move(a));
  return true;
}

bool Database::detach(std::string_view alias) {
  if (!requireOpen()) return false;
  if (!ValidAlias(alias)) {
    error_ = detail::MakeError(err::kItemNotFound, alias);
    return false;
  }
  if (!execute("DETACH DATABASE " + std::string(alias))) return false;
  // The lock entry goes only after SQLite has let go of the file; if DETACH fails, file and lock
  // both stay. Case is ignored, as SQLite does for schema names.
  auto& v = c_->attached;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const detail::Attached& a) { return sys::EqualsNoCase(a.alias, alias); }),
          v.end());
  return true;
}

}  // namespace relva::db
