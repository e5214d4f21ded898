// SQL functions that stand in for Jet's built-in expression functions.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "internal.h"
#include "relva/system/vbstring.h"

namespace relva::db::detail {

namespace {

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
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  std::string_view text(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
  double v = sys::Val(text);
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
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
      result = IsNumericText(std::string_view(
                   p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))))
                   ? 1
                   : 0;
      break;
    }
    default: break;
  }
  sqlite3_result_int(ctx, result);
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
  return sqlite3_create_function_v2(db, "VAL", 1, flags, nullptr, ValFunction, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "ISNUMERIC", 1, flags, nullptr, IsNumericFunction,
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace relva::db::detail
