#include "relva/database/sqltext.h"

#include <cstdio>

#include "relva/system/variant.h"
#include "relva/system/vbstring.h"

namespace relva::db {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!IsDigit(s[i])) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

std::optional<std::string> NumberLiteral(std::string_view s) {
  std::string t = sys::Trim(s);
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t start = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == start) return std::nullopt;
  if (i < t.size() && t[i] == '.') {
    std::size_t frac = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == frac) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return t;
}

std::optional<std::string> DateLiteral(std::string_view s) {
  std::string t = sys::Trim(s);
  if (t.size() != 10) return std::nullopt;
  int y = 0, m = 0, d = 0;
  if (t[4] == '-' && t[7] == '-') {
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, m) || !Digits(t, 8, 2, d)) return std::nullopt;
  } else if ((t[2] == '-' && t[5] == '-') || (t[2] == '/' && t[5] == '/')) {
    if (!Digits(t, 0, 2, d) || !Digits(t, 3, 2, m) || !Digits(t, 6, 4, y)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!sys::Date::IsValid(y, m, d)) return std::nullopt;
  char buf[48];
  std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", y, m, d);
  return std::string(buf);
}

}  // namespace

std::optional<std::string> SqlLiteral(std::string_view value, LiteralKind kind) {
  switch (kind) {
    case LiteralKind::Number: return NumberLiteral(value);
    case LiteralKind::Date: return DateLiteral(value);
    case LiteralKind::Text: break;
  }
  if (value.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(value.size() + 2);
  out += '\'';
  // Runs without a quote are copied whole; each quote is doubled.
  for (std::size_t i = 0;;) {
    std::size_t q = value.find('\'', i);
    if (q == std::string_view::npos) {
      out.append(value.substr(i));
      break;
    }
    out.append(value.substr(i, q + 1 - i));
    out += '\'';
    i = q + 1;
  }
  out += '\'';
  return out;
}

std::optional<std::string> SqlName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (c == ']' || c == '\0') return std::nullopt;
  return "[" + std::string(name) + "]";
}

}  // namespace relva::db
