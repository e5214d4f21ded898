#pragma once

// Shared state of one open database, between the Database, its cursors and the helpers.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "relva/database/database.h"

namespace relva::db::detail {

// flock on the lock file beside a database.
class LockFile {
 public:
  LockFile() = default;
  ~LockFile() { release(); }
  LockFile(LockFile&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  LockFile& operator=(LockFile&& o) noexcept;
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Takes the lock without waiting. False with the error filled in.
  bool acquire(const std::string& dbPath, bool exclusive, bool readOnly, Error& error);
  void release();

 private:
  int fd_ = -1;
};

// What a statement writes at its top level, seen by the authorizer while it is prepared, and
// whether it changes the schema or the connection (DDL, ATTACH, PRAGMA, transactions).
struct Target {
  int action = 0;  // SQLITE_INSERT, SQLITE_UPDATE, SQLITE_DELETE or 0
  std::string table;
  std::string schema;
  bool schemaChange = false;
};

// Prepared statements of one connection kept for reuse, keyed by their exact SQL text, the
// least recently used dropped beyond the capacity. A statement in use is marked so, so that two
// users at once (a cursor and an execute of the same text) never share one.
class StatementCache {
 public:
  static constexpr std::size_t kCapacity = 64;

  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache() { clear(); }

  // The idle statement of that text, now marked in use, or null.
  sqlite3_stmt* take(std::string_view sql, Target& target);
  // Hands a statement back, reset and with its bindings cleared; kept unless another one of
  // the same text is kept already.
  void give(std::string_view sql, sqlite3_stmt* stmt, const Target& target);
  // Forgets the entry of that statement, which its user finalizes.
  void forget(std::string_view sql, sqlite3_stmt* stmt);
  // Finalizes every idle statement and forgets those in use (their users finalize them).
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string sql;
    sqlite3_stmt* stmt;
    Target target;
    bool inUse = false;
  };
  void trim();
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  // views of Entry::sql
};

struct Attached {
  std::string alias;
  LockFile lock;
};

struct Connection {
  sqlite3* db = nullptr;
  std::string path;
  bool exclusive = false;
  bool readOnly = false;
  LockFile lock;
  std::vector<Attached> attached;
  std::vector<Cursor::Impl*> cursors;
  StatementCache cache;
  int depth = 0;
  std::int64_t changes = 0;
  std::chrono::steady_clock::time_point busySince;
  Error error;

  ~Connection() { close(); }
  void close();
};

// Error helpers.
std::string Describe(int number, std::string_view detail, std::string_view fallback);
Error MakeError(int number, std::string_view detail = {}, std::string_view fallback = {});
// The error of a failed SQLite call on db (foreign-key failures come out as 3201 here; the
// caller that knows the statement refines them).
Error SqliteError(sqlite3* db, int rc);

// Prepares exactly one statement and binds the parameters. False with error filled in.
bool Prepare(sqlite3* db, std::string_view sql, const Params& params, sqlite3_stmt*& stmt,
             Error& error);
// A statement with its parameters bound, from the connection's cache or prepared anew (with
// its target seen by the authorizer). False with error filled in; nothing is then held.
struct Lease {
  sqlite3_stmt* stmt = nullptr;
  Target target;
  bool cacheable = false;
};
// paramsOutlive: the statement is done and reset before params go (execute, snapshots), so the
// values are bound without a copy; a cursor's values are copied.
bool Acquire(Connection& c, std::string_view sql, const Params& params, Lease& out, Error& error,
             bool paramsOutlive);
// The statement of that text, from the cache or prepared anew, not yet bound.
bool Take(Connection& c, std::string_view sql, Lease& out, Error& error);
// Binds positional values to a fresh or reset statement (texts without a copy), with the
// errors of a Params binding.
bool BindViews(sqlite3* db, sqlite3_stmt* stmt, const std::vector<ParamView>& values, Error& error);
// Ends a lease: back into the cache when keep and cacheable, else finalized.
void Release(Connection& c, std::string_view sql, Lease& lease, bool keep);
// The value of column i of the current row.
Value ColumnValue(sqlite3_stmt* stmt, int i);

// Registers VAL and ISNUMERIC on a connection.
bool RegisterFunctions(sqlite3* db);
// The VB/Spanish readings behind them, exposed for the tests.
bool IsNumericText(std::string_view s);

// Name helpers.
std::string_view StripBrackets(std::string_view name);

}  // namespace relva::db::detail

namespace relva::db {

struct Cursor::Impl {
  std::shared_ptr<detail::Connection> conn;
  sqlite3_stmt* stmt = nullptr;
  std::string sql;  // the text it was leased under
  detail::Target target;
  bool cacheable = false;
  std::vector<std::string> names;
  Recordset::Row row;
  bool eof = true;
  Error error;

  ~Impl() { finish(); }
  // Ends the statement and leaves the connection's list of cursors.
  void finish();
  // Reads the next row; false on failure (error set). Either way eof tells.
  bool step();
};

}  // namespace relva::db
