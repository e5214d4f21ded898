#pragma once

// The one way to write a value into the text of an SQL statement, where a statement is kept as
// text with its literals (otherwise values travel as bound parameters, see database.h). No value
// can change what the statement does: a text's quotes are doubled, a number must be a number and
// a date a calendar date.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relva_export.h"

namespace relva::db {

enum class LiteralKind {
  Text,    // 'O''Brien'; refused when the text holds a NUL character
  Number,  // optional "-", digits, optionally "." and digits, blanks around ignored: "-12.50"
  Date,    // "YYYY-MM-DD", "DD-MM-YYYY" or "DD/MM/YYYY" of a real calendar date -> '2005-12-31'
};

// The literal, or nullopt when the value is not of the kind.
RELVA_EXPORT std::optional<std::string> SqlLiteral(std::string_view value, LiteralKind kind);
// The same literal appended to `out`, for statements built in one piece; false, with `out` as it
// was, when the value is not of the kind.
RELVA_EXPORT bool AppendSqlLiteral(std::string& out, std::string_view value, LiteralKind kind);

// Whether the value has a literal of the kind: AppendSqlLiteral would write it.
RELVA_EXPORT bool SqlLiteralFits(std::string_view value, LiteralKind kind);

// A name between square brackets ("[LISTA PERIODOS]"); nullopt when it is empty or holds "]"
// or a NUL character. For names that come from definitions or settings.
RELVA_EXPORT std::optional<std::string> SqlName(std::string_view name);

// The statements of an SQL script (the system's own, such as a database's design), each with its
// closing ";", in order: a trigger's body stays whole, and blanks and comments between statements
// are left out. Text after the last ";" that holds more than blanks and comments is a last
// statement of its own.
RELVA_EXPORT std::vector<std::string> SqlStatements(std::string_view script);

}  // namespace relva::db
