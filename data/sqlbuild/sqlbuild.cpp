// Build-time maker of the shipped SQLite databases from their SQL sources.
//
//   relva_sqlbuild <new database file> <source.sql>...
//
// The connection carries what every connection of the programs has (the SPANISH collation, LIKE,
// VAL, ISNUMERIC), so the indexes built here hold the order the programs read them in. The
// sources run in the order given, one statement at a time; the first failure stops the build
// with the source's name and the statement's line, and the unfinished file is removed.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: relva_sqlbuild <new database file> <source.sql>...\n";
    return 2;
  }
  const std::string out = argv[1];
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
    // A file that a failed build leaves is removed: nothing is gained by syncing it on the way.
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    for (int i = 2; i < argc && error.empty(); ++i) error = Run(db, argv[i]);
  }
  if (error.empty() && sqlite3_close(db) != SQLITE_OK) error = out + ": " + sqlite3_errmsg(db);
  if (error.empty()) return 0;
  sqlite3_close(db);
  std::remove(out.c_str());
  std::cerr << "relva_sqlbuild: " << error << "\n";
  return 1;
}
