#pragma once

// The database layer: what the system uses of DAO over Jet, on SQLite 3 files.
//
// Opening. open() never creates a file: a missing file fails (3024). create() makes a new
// empty database file and fails when the file exists. A database is opened shared or exclusive,
// read-only or not. Foreign keys are enforced; every connection has the SQL functions VAL and
// ISNUMERIC (below).
//
// Concurrency. Beside each database stands its lock file, the database's path with ".lck"
// appended ("RelvaW05.MDB.lck"). A shared open holds flock(LOCK_SH) on it and an exclusive open
// flock(LOCK_EX), both taken without waiting and held until close. So an exclusive open fails
// (3045) while any other connection, in this process or another, has the database open, and a
// shared open fails (3051) while another connection holds it exclusively. The lock file is made
// on first use and never removed (removing it would let two openers lock different files). A
// read-only shared open of a database whose folder refuses the lock file goes on without it when
// no lock file exists (nobody can then hold the database exclusively). The locks are as good as
// the file system's flock: local disks and NFS honour them.
//
// Reads and other connections' writes. SQLite lets one connection write while others only
// read, and a writer waits for the readers of the moment to finish. A snapshot (openRecordset,
// openQuery) reads its whole result when it is opened and then holds nothing: it never keeps
// another connection, in this process or another, from writing. An open Cursor (openCursor)
// holds its read until it reaches eof or is closed: meanwhile a write on another connection waits
// up to 5 seconds and then fails with 3218, and the cursor's own connection may write. So a window
// that reads rows and lets the user change data while they are shown, a loop that writes
// through a second connection as it reads, and every read of the shared write database while
// another program or user may write to it take a snapshot; a cursor is for a read that runs to
// its end at once (counting, copying a table out, a forward-only listing) with nobody waiting.
//
// Statements. execute() runs one statement with DAO's fail-on-error: a statement that fails
// leaves the database as it was, and its error number and text are kept (lastError()). SQLite's
// failures become the database engine's numbers the system relies on:
//   3022  duplicate value in a unique index or primary key
//   3201  a related record is required (the row refers to a missing parent row)
//   3200  the row cannot be deleted or changed because related records exist
//   3024  file not found        3044  not a valid path        3204  database already exists
//   3045  file in use (exclusive open refused)    3051  cannot open (held exclusively / no access)
//   3049  not a database file   3027  database is read-only   3078  no such table or query
//   3061  too few parameters     3265  no such item (field, query, parameter)
//   3012  a table or query of that name exists   3034  commit or rollback without a transaction
//   3314  null in a required field   3317  a check (validation rule) refused the value
//   3218  the database is locked by another connection
//   3000  any other failure; the text is then SQLite's message
// Only one statement is run per call; text after it is refused (3000). Where Jet ran without
// fail-on-error and passed over the rows it could not change, write INSERT OR IGNORE or
// UPDATE OR IGNORE. The description is the system's Spanish text for the number (with the table
// or file it names) where it has one, else SQLite's message.
//
// Values. Every value that comes from a user or a file travels as a bound parameter (Params) or
// through the escaping function of sqltext.h; nothing else puts a value into SQL. Parameters are
// positional ("?") or named (":NAME", "@NAME", "$NAME"; names ignore case).
//
// Definitions. Tables and views come from sqlite_master and PRAGMA table_info; names are looked up
// ignoring case, with surrounding square brackets ignored ("[LISTA PERIODOS]"). A stored query is
// a view, or, when it takes parameters, a row of the table RELVA_CONSULTAS (NOMBRE text primary
// key, SQL text) holding its SQL text with named parameters.
//
// Text comparison. Every connection has the collation SPANISH, and every text column of the
// system's tables is declared "COLLATE SPANISH", so that texts compare and sort as Jet did in
// Spanish settings: case ignored for every Windows-1252 letter ('GARCÍA' = 'garcía'), accents
// significant ('GARCIA' <> 'GARCÍA'), and Spanish order (an accented letter beside its base
// letter, Ñ after N and before O); relva/system/collate.h gives the exact rules. LIKE matches
// with the same equality character by character ('%muñoz%' finds "MUÑOZ", never "MUNOZ"): "%"
// any run, "_" one character, and ESCAPE '<c>' takes the character after c as it stands. GLOB
// stays as SQLite has it. The shipped databases are built by a tool that registers the same
// collation (relva/database/sqlite_functions.h), so their indexes hold the programs' order. A
// file with these columns opened by a plain SQLite shell refuses to compare them ("no such
// collation sequence").
//
// SQL functions. VAL(x): VB's Val of a text (the leading number: blanks skipped, "." the decimal
// point, E or D exponent, &H/&O); a number gives itself, null gives null; the result is an
// integer when it is whole, else a real. ISNUMERIC(x): 1 when x is a number or a text that reads
// as one in Spanish settings (optional blanks and sign, digits with "." thousands marks, one ","
// decimal mark, optional exponent, or &H/&O), else 0; null gives 0.
//
// Not thread-safe: each Database is used from one thread, as the system's user-interface thread does.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "relva/database/recordset.h"
#include "relva/database/value.h"
#include "relva_export.h"

namespace relva::db {

namespace err {
inline constexpr int kNone = 0;
inline constexpr int kOther = 3000;
inline constexpr int kObjectExists = 3012;
inline constexpr int kDuplicateKey = 3022;
inline constexpr int kFileNotFound = 3024;
inline constexpr int kReadOnly = 3027;
inline constexpr int kInvalidPath = 3044;
inline constexpr int kFileInUse = 3045;
inline constexpr int kNotDatabase = 3049;
inline constexpr int kCannotOpen = 3051;
inline constexpr int kNoTransaction = 3034;
inline constexpr int kTooFewParameters = 3061;
inline constexpr int kNoSuchTable = 3078;
inline constexpr int kRelatedRecordsExist = 3200;
inline constexpr int kRelatedRecordRequired = 3201;
inline constexpr int kDatabaseExists = 3204;
inline constexpr int kLocked = 3218;
inline constexpr int kItemNotFound = 3265;
inline constexpr int kRequiredField = 3314;
inline constexpr int kValidationRule = 3317;
}  // namespace err

struct Error {
  int number = 0;           // 0: no error
  std::string description;  // the text shown to the user
};

// Statement parameters: positional values in order, and named values.
class RELVA_EXPORT Params {
 public:
  Params() = default;
  Params(std::initializer_list<Value> positional) : positional_(positional) {}
  explicit Params(std::vector<Value> positional) : positional_(std::move(positional)) {}
  // The next positional parameter.
  Params& add(Value v) {
    positional_.push_back(std::move(v));
    return *this;
  }
  // A named parameter, without its leading ":", "@" or "$"; the name ignores case.
  Params& set(std::string name, Value v);

  // Drops every value, keeping the room they took, for a caller that binds many statements.
  void clear() {
    positional_.clear();
    named_.clear();
  }

  const std::vector<Value>& positional() const { return positional_; }
  const std::vector<std::pair<std::string, Value>>& named() const { return named_; }
  bool empty() const { return positional_.empty() && named_.empty(); }

 private:
  std::vector<Value> positional_;
  std::vector<std::pair<std::string, Value>> named_;
};

// A positional value bound as it stands, its text without a copy (Database::executeEach).
struct ParamView {
  enum Kind : std::uint8_t { Null, Integer, Real, Text };
  Kind kind = Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view text;
};

struct FieldDef {
  std::string name;
  std::string type;  // the declared type, as written ("TEXT(50)", "INTEGER"); may be empty
  bool notNull = false;
  bool primaryKey = false;
};

// A table or a view.
struct TableDef {
  std::string name;  // as the database spells it
  bool isView = false;
  std::vector<FieldDef> fields;  // in column order
  // The field of that name (case and surrounding brackets ignored), or null.
  const FieldDef* field(std::string_view name) const;
};

// A stored query: a view, or a parameter query of RELVA_CONSULTAS.
struct QueryDef {
  std::string name;
  std::string sql;  // the view's SELECT, or the parameter query's text
  bool isView = false;
  std::vector<std::string> parameters;  // names without their prefix, in order of appearance
  std::vector<FieldDef> fields;         // result columns in order (only names for a parameter query)
  const FieldDef* field(std::string_view name) const;
};

class RELVA_EXPORT Database {
 public:
  Database();
  ~Database();  // closes
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens an existing database file (never creates one). An open database is closed first,
  // also when the new open then fails. False with lastError() on failure.
  bool open(const std::string& path, bool exclusive, bool readOnly);
  // Creates a new, empty database file and opens it for reading and writing. Fails (3204) when
  // the file exists and (3044) when its folder does not.
  bool create(const std::string& path, bool exclusive = false);
  // Closes the database, rolls back an open transaction, detaches, releases the locks and ends
  // any open cursor. Nothing happens when none is open.
  void close();

  bool isOpen() const;
  const std::string& path() const;
  bool isExclusive() const;
  bool isReadOnly() const;

  // Lets this connection read the database file through a memory mapping of it when the file
  // lies on a local disk: a read over many pages of a large database then costs the same a page
  // whatever its size, where the connection's page cache would spill and read each page again.
  // On a network file system the reads stay as they are (a read error through a mapping ends
  // the program instead of failing the read). True when the mapping is in use.
  bool mapForReading();

  // Runs one statement with fail-on-error. False with lastError() on failure.
  bool execute(std::string_view sql, const Params& params = {});
  // Runs one statement text `count` times, the i-th time (from 0) with the positional values
  // `values(i)` gives, as that many execute() calls would, stopping at the first that fails; the
  // statement is prepared, or taken from the cache, once for the whole run (a bulk save). `done`
  // tells how many runs succeeded. The values, texts included, must outlive their run only.
  bool executeEach(std::string_view sql, std::size_t count,
                   const std::function<const std::vector<ParamView>&(std::size_t)>& values, std::size_t& done);
  // Rows that the last successful execute inserted, changed or deleted.
  std::int64_t recordsAffected() const;
  // Reads the whole result of a query into a snapshot.
  bool openRecordset(std::string_view sql, Recordset& out, const Params& params = {});
  // Opens a forward-only cursor on a query; it stands on its first record.
  bool openCursor(std::string_view sql, Cursor& out, const Params& params = {});

  // The error of the last operation that failed; cleared (number 0) by each execute,
  // openRecordset, openCursor, openQuery, transaction step and attach that succeeds.
  const Error& lastError() const;
  // The last execute failed with a duplicate key (3022).
  bool duplicateKey() const { return lastError().number == err::kDuplicateKey; }

  // Transactions nest: the outermost begin starts a transaction (BEGIN IMMEDIATE on a writable
  // database), inner ones are savepoints. commit ends the innermost level, keeping its work;
  // rollback ends it undoing its work only.
  bool beginTrans();
  bool commitTrans();
  bool rollback();
  int transactionDepth() const;

  // Definitions (case and surrounding brackets ignored in names).
  bool tableExists(std::string_view name);   // a table, not a view
  bool queryExists(std::string_view name);   // a view or a parameter query
  std::vector<std::string> tableNames();     // user tables (no sqlite_ tables, no RELVA_CONSULTAS)
  std::vector<std::string> queryNames();     // views, then parameter queries
  bool tableDef(std::string_view name, TableDef& out);  // a table or a view
  bool queryDef(std::string_view name, QueryDef& out);
  // Stores a query: a view when its text has no parameters, else a row of RELVA_CONSULTAS (made on
  // first use). Fails when a table or query of that name exists.
  bool createQueryDef(std::string_view name, std::string_view sql);
  // Runs a stored query with its parameters set by name into a snapshot. A parameter without
  // a value fails (3061); a value for a parameter the query does not have fails (3265).
  bool openQuery(std::string_view name, const Params& params, Recordset& out);

  // Another database file under a schema name (in place of Jet's external-database clause
  // IN '<path>'): "INSERT INTO tgt.[T] SELECT ... FROM [T]". The path travels as a bound
  // parameter; the file must exist and is locked shared as an open would. It is writable unless
  // readOnly, also when this database was opened read-only. The alias is letters, digits and
  // "_", not starting with a digit. Not inside a transaction.
  bool attach(const std::string& path, std::string_view alias, bool readOnly = false);
  bool detach(std::string_view alias);

 private:
  friend class Transaction;
  friend class ReadTransaction;
  friend class SqlPredicate;
  bool exec(const std::string& sql);
  bool requireOpen();

  std::shared_ptr<detail::Connection> c_;
  Error error_;
  std::int64_t changes_ = 0;
};

// Statements that must read the data of one moment without keeping other connections from
// writing between such reads: a read transaction (deferred) begun on construction when the
// connection has none open, and ended on destruction. Within a transaction of the connection's own
// it does nothing. While it lasts, another connection's commit waits for it, as for any read.
class RELVA_EXPORT ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Database& db_;
  bool begun_ = false;
};

// An SQL function of one argument, named as given, on the connection while the object lives: the
// statement's value (as a Value) goes to the C++ test, which answers 1 or 0. Statements prepared
// with it fail once it is gone. ok() tells whether SQLite took it.
class RELVA_EXPORT SqlPredicate {
 public:
  SqlPredicate(Database& db, std::string name, std::function<bool(const Value&)> test);
  ~SqlPredicate();
  SqlPredicate(const SqlPredicate&) = delete;
  SqlPredicate& operator=(const SqlPredicate&) = delete;
  bool ok() const { return ok_; }
  const std::function<bool(const Value&)>& test() const { return test_; }

 private:
  std::shared_ptr<detail::Connection> c_;
  std::string name_;
  std::function<bool(const Value&)> test_;
  bool ok_ = false;
};

// A transaction level for one scope: begun on construction, rolled back on destruction unless
// committed. ok() tells whether it began.
class RELVA_EXPORT Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return active_; }
  bool commit();
  bool rollback();

 private:
  Database& db_;
  bool active_ = false;
};

}  // namespace relva::db
