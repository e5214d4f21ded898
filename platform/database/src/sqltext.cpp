#include "relva/database/sqltext.h"

#include <sqlite3.h>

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

std::string_view TrimView(std::string_view s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : s.substr(b, e - b + 1);
}

// The number of a numeric literal without its blanks, or nullopt.
std::optional<std::string_view> NumberText(std::string_view s) {
  std::string_view t = TrimView(s);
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

bool NumberLiteral(std::string& out, std::string_view s) {
  std::optional<std::string_view> t = NumberText(s);
  if (!t) return false;
  out.append(*t);
  return true;
}

// The year, month and day of a date literal's value, or false.
bool DateParts(std::string_view s, int& y, int& m, int& d) {
  std::string_view t = TrimView(s);
  if (t.size() != 10) return false;
  if (t[4] == '-' && t[7] == '-') {
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, m) || !Digits(t, 8, 2, d)) return false;
  } else if ((t[2] == '-' && t[5] == '-') || (t[2] == '/' && t[5] == '/')) {
    if (!Digits(t, 0, 2, d) || !Digits(t, 3, 2, m) || !Digits(t, 6, 4, y)) return false;
  } else {
    return false;
  }
  return sys::Date::IsValid(y, m, d);
}

bool DateLiteral(std::string& out, std::string_view s) {
  int y = 0, m = 0, d = 0;
  if (!DateParts(s, y, m, d)) return false;
  const char buf[12] = {'\'',
                        static_cast<char>('0' + y / 1000),
                        static_cast<char>('0' + y / 100 % 10),
                        static_cast<char>('0' + y / 10 % 10),
                        static_cast<char>('0' + y % 10),
                        '-',
                        static_cast<char>('0' + m / 10),
                        static_cast<char>('0' + m % 10),
                        '-',
                        static_cast<char>('0' + d / 10),
                        static_cast<char>('0' + d % 10),
                        '\''};
  out.append(buf, sizeof buf);
  return true;
}

bool TextLiteral(std::string& out, std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return false;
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
  return true;
}

}  // namespace

bool AppendSqlLiteral(std::string& out, std::string_view value, LiteralKind kind) {
  const std::size_t before = out.size();
  bool ok = false;
  switch (kind) {
    case LiteralKind::Number: ok = NumberLiteral(out, value); break;
    case LiteralKind::Date: ok = DateLiteral(out, value); break;
    case LiteralKind::Text: ok = TextLiteral(out, value); break;
  }
  if (!ok) out.resize(before);
  return ok;
}

bool SqlLiteralFits(std::string_view value, LiteralKind kind) {
  int y = 0, m = 0, d = 0;
  switch (kind) {
    case LiteralKind::Number: return NumberText(value).has_value();
    case LiteralKind::Date: return DateParts(value, y, m, d);
    case LiteralKind::Text: return value.find('\0') == std::string_view::npos;
  }
  return false;
}

std::optional<std::string> SqlLiteral(std::string_view value, LiteralKind kind) {
  std::string out;
  out.reserve(value.size() + 2);
  if (!AppendSqlLiteral(out, value, kind)) return std::nullopt;
  return out;
}

std::optional<std::string> SqlName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (c == ']' || c == '\0') return std::nullopt;
  return "[" + std::string(name) + "]";
}

namespace {

// True when the text holds nothing but blanks, comments and semicolons.
bool OnlyBlanks(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      i = s.find('\n', i);
      if (i == std::string_view::npos) return true;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i = s.find("*/", i + 2);
      if (i == std::string_view::npos) return true;
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  const char* blanks = " \t\r\n";
  std::size_t b = s.find_first_not_of(blanks), e = s.find_last_not_of(blanks);
  return b == std::string_view::npos ? std::string_view() : s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::string> SqlStatements(std::string_view script) {
  std::vector<std::string> out;
  std::size_t start = 0;
  std::string piece;
  for (std::size_t i = script.find(';'); i != std::string_view::npos; i = script.find(';', i + 1)) {
    piece.assign(script.substr(start, i + 1 - start));
    // SQLite's own reading of where a statement ends: quotes, comments and trigger bodies.
    if (!sqlite3_complete(piece.c_str())) continue;
    if (!OnlyBlanks(piece)) {
      // Comments before the statement stay out of it.
      std::size_t b = 0;
      while (b < piece.size()) {
        std::string_view rest = std::string_view(piece).substr(b);
        std::string_view t = TrimBlanks(rest);
        b += static_cast<std::size_t>(t.data() - rest.data());
        if (t.substr(0, 2) == "--") {
          std::size_t n = piece.find('\n', b);
          b = n == std::string::npos ? piece.size() : n + 1;
        } else if (t.substr(0, 2) == "/*") {
          std::size_t n = piece.find("*/", b + 2);
          b = n == std::string::npos ? piece.size() : n + 2;
        } else {
          break;
        }
      }
      out.emplace_back(TrimBlanks(std::string_view(piece).substr(b)));
    }
    start = i + 1;
  }
  if (start < script.size() && !OnlyBlanks(script.substr(start))) out.emplace_back(TrimBlanks(script.substr(start)));
  return out;
}

}  // namespace relva::db

