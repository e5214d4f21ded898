#pragma once

// For the tools and tests that open SQLite files themselves (the build of the shipped databases,
// readers that check what the programs wrote): what every connection of this layer has, so that
// they compare, sort and use indexes as the programs do.

struct sqlite3;

namespace relva::db {

// The collation of every text column (database.h, Text comparison).
inline constexpr const char* kCollation = "SPANISH";

// Registers on the connection the SPANISH collation, LIKE with the same equality, and VAL and
// ISNUMERIC. False when SQLite refuses one of them.
bool RegisterSqlFunctions(sqlite3* db);

}  // namespace relva::db
