#pragma once

// Shared state of one open database, between the Database, its cursors and the helpers.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
  int depth = 0;
  std::int64_t changes = 0;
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
