// Build-time maker of the shipped SQLite databases from their SQL sources.
//
//   relva_sqlbuild [--keep-rows <old database> <table>[,<table>...]] <new database file> <source.sql>...
//
// The connection carries what every connection of the programs has (the SPANISH collation, LIKE,
// VAL, ISNUMERIC), so the indexes built here hold the order the programs read them in. The
// sources run in the order given, one statement at a time; the first failure stops the build
// with the source's name and the statement's line, and the unfinished file is removed.
//
// A database the programs write in (the documents' one lives in the program folder) is rebuilt
// with --keep-rows: the rows of the named tables are carried over from the old file, by the
// columns both have, in one transaction and in the order named, and the new file is synced. A row
// that does not fit the new schema fails the build, so the old file is never replaced by one that
// lost its documents. A missing old file is a first build: nothing to carry.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "relva/database/sqlite_functions.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

int LineOf(const std::string& text, const char* at) {
  int line = 1;
  for (const char* p = text.c_str(); p < at; ++p)
    if (*p == '\n') ++line;
  return line;
}

// Runs every statement of the source; an empty text on success, else where and why it failed.
std::string Run(sqlite3* db, const std::string& path) {
  std::string sql;
  if (!ReadFile(path, sql)) return path + ": cannot be read";
  const char* next = sql.c_str();
  while (*next) {
    const char* start = next;
    while (*start == ' ' || *start == '\t' || *start == '\r' || *start == '\n') ++start;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, next, -1, &stmt, &next) != SQLITE_OK)
      return path + ":" + std::to_string(LineOf(sql, start)) + ": " + sqlite3_errmsg(db);
    if (!stmt) continue;  // blanks or comments only
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return path + ":" + std::to_string(LineOf(sql, start)) + ": " + sqlite3_errmsg(db);
  }
  return {};
}

std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::vector<std::string> Columns(sqlite3* db, const std::string& schema, const std::string& table) {
  std::vector<std::string> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1, ?2)", -1, &stmt, nullptr) != SQLITE_OK) return out;
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return out;
}

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Copies the rows of tables from the database at old into the new one.
std::string KeepRows(sqlite3* db, const std::string& old, const std::vector<std::string>& tables) {
  std::string error;
  sqlite3_stmt* attach = nullptr;
  if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS viejo", -1, &attach, nullptr) != SQLITE_OK)
    return old + ": " + sqlite3_errmsg(db);
  sqlite3_bind_text(attach, 1, old.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(attach);
  sqlite3_finalize(attach);
  if (rc != SQLITE_DONE) return old + ": cannot be read: " + sqlite3_errmsg(db);
  if (!Exec(db, "BEGIN", error)) return old + ": " + error;
  for (const std::string& table : tables) {
    std::vector<std::string> before = Columns(db, "viejo", table), after = Columns(db, "main", table);
    if (before.empty()) continue;  // the old file had no such table yet
    if (after.empty()) {
      error = "the table " + table + " is no longer in the schema: its rows would be lost";
      break;
    }
    std::string list;
    for (const std::string& c : before)
      if (std::find(after.begin(), after.end(), c) != after.end()) list += (list.empty() ? "" : ", ") + Quoted(c);
    if (!Exec(db, "INSERT INTO main." + Quoted(table) + " (" + list + ") SELECT " + list + " FROM viejo." +
                      Quoted(table), error)) {
      error = "the rows of " + table + " do not fit the new schema: " + error;
      break;
    }
  }
  if (!error.empty()) {
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return old + ": " + error + " (the old database is kept as it was)";
  }
  if (!Exec(db, "COMMIT", error) || !Exec(db, "DETACH DATABASE viejo", error)) return old + ": " + error;
  return {};
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string t; std::getline(in, t, ',');)
    if (!t.empty()) out.push_back(t);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string old;
  std::vector<std::string> keep;
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--keep-rows") {
    if (argc < 4) first = argc;
    else {
      old = argv[2];
      keep = Split(argv[3]);
      first = 4;
    }
  }
  if (argc - first < 2 || (first > 1 && keep.empty())) {
    std::cerr << "usage: relva_sqlbuild [--keep-rows <old database> <table>[,<table>...]] <new database file> "
                 "<source.sql>...\n";
    return 2;
  }
  if (!old.empty() && !std::filesystem::exists(old)) keep.clear();
  const std::string out = argv[first];
  if (std::filesystem::exists(out)) {
    std::cerr << "relva_sqlbuild: " << out << ": exists already\n";
    return 1;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc != SQLITE_OK) {
    error = out + ": " + (db ? sqlite3_errmsg(db) : "cannot be created");
  } else if (!relva::db::RegisterSqlFunctions(db)) {
    error = out + ": the SQL functions cannot be registered: " + sqlite3_errmsg(db);
  } else {
    // A file that a failed build leaves is removed: nothing is gained by syncing it on the way,
    // unless it is to replace one that holds rows of its users.
    sqlite3_exec(db, keep.empty() ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    for (int i = first + 1; i < argc && error.empty(); ++i) error = Run(db, argv[i]);
    if (error.empty() && !keep.empty()) error = KeepRows(db, old, keep);
  }
  if (error.empty() && sqlite3_close(db) != SQLITE_OK) error = out + ": " + sqlite3_errmsg(db);
  if (error.empty()) return 0;
  sqlite3_close(db);
  std::remove(out.c_str());
  std::cerr << "relva_sqlbuild: " << error << "\n";
  return 1;
}
