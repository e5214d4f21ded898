// SQL functions that stand in for Jet's built-in expression functions.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "internal.h"
#include "relva/database/sqlite_functions.h"
#include "relva/system/collate.h"
#include "relva/system/vbstring.h"

namespace relva::db::detail {

namespace {

std::string_view TextOf(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void ValFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      sqlite3_result_null(ctx);
      return;
    case SQLITE_INTEGER:
      sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
      return;
    case SQLITE_FLOAT:
      sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
      return;
    default: break;
  }
  double v = sys::Val(TextOf(argv[0]));
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.2e18)
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(v));
  else
    sqlite3_result_double(ctx, v);
}

void IsNumericFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  int result = 0;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: result = 1; break;
    case SQLITE_TEXT: result = IsNumericText(TextOf(argv[0])) ? 1 : 0; break;
    default: break;
  }
  sqlite3_result_int(ctx, result);
}

int SpanishCollation(void*, int na, const void* a, int nb, const void* b) {
  return sys::CompareSpanish(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
                             std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
}

// like(pattern, text[, escape]): "text LIKE pattern [ESCAPE escape]", with the collation's
// equality. Null in, null out, as SQLite's own LIKE.
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
  std::string_view pattern = TextOf(argv[0]);
  // SQLite's own guard against patterns made to take unbounded time.
  if (static_cast<long>(pattern.size()) >
      sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
    sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
    return;
  }
  char32_t escape = sys::kNoEscape;
  if (argc == 3) {
    std::string_view e = TextOf(argv[2]);
    std::size_t i = 0;
    if (!e.empty()) escape = sys::utf8::Next(e, i);
    if (e.empty() || i != e.size() || escape == sys::utf8::kInvalid) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
  }
  std::string_view text = TextOf(argv[1]);
  sqlite3_result_int(ctx, sys::LikeSpanish(text, pattern, escape) ? 1 : 0);
}

}  // namespace

// VB's IsNumeric of a text in Spanish settings: blanks around, an optional sign, digits with "."
// as thousands mark, at most one "," decimal mark, an optional exponent; or &H / &O numbers.
bool IsNumericText(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  if (i == n) return false;
  if (s[i] == '&') {
    if (n - i < 3) return false;
    char k = static_cast<char>(s[i + 1] | 0x20);
    if (k != 'h' && k != 'o') return false;
    for (std::size_t j = i + 2; j < n; ++j)
      if (k == 'h' ? !IsHex(s[j]) : !(s[j] >= '0' && s[j] <= '7')) return false;
    return true;
  }
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digits = false;
  for (; i < n; ++i) {
    if (IsDigit(s[i]))
      digits = true;
    else if (s[i] == '.' && digits)
      continue;
    else
      break;
  }
  if (i < n && s[i] == ',') {
    ++i;
    for (; i < n && IsDigit(s[i]); ++i) digits = true;
  }
  if (!digits) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    bool exp = false;
    for (; i < n && IsDigit(s[i]); ++i) exp = true;
    if (!exp) return false;
  }
  return i == n;
}

bool RegisterFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  return sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, SpanishCollation, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(db, "LIKE", 2, flags, nullptr, LikeFunction, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "LIKE", 3, flags, nullptr, LikeFunction, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "VAL", 1, flags, nullptr, ValFunction, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "ISNUMERIC", 1, flags, nullptr, IsNumericFunction,
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace relva::db::detail

namespace relva::db {
bool RegisterSqlFunctions(sqlite3* db) { return db && detail::RegisterFunctions(db); }
}  // namespace relva::db
