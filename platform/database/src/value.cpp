/*
 * Builds blob values, renders whatever a value holds as text into a string the caller can reuse,
 * and gathers named parameters in call order.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "relva/database/database.h"

namespace relva::db {

Value Value::Blob(std::string bytes) {
  Value v;
  v.v_ = Bytes{std::move(bytes)};
  return v;
}

std::string Value::text() const {
  std::string s;
  text(s);
  return s;
}

void Value::text(std::string& out) const {
  switch (v_.index()) {
    case 1: {
      char buf[24];
      // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the buffer
      // always suffices and the error code needs no check.
      out.assign(buf, std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(v_)).ptr);
      return;
    }
    case 2: {
      double d = std::get<double>(v_);
      if (d == 0) {  // also -0
        out.assign(1, '0');
        return;
      }
      // Up to 15 significant digits as printf's "%.15g" writes them, with "E" for the exponent.
      char buf[40];
      // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3, and 1e20 ends up as 1E+20.
      char* fin = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr;
      std::replace(buf, fin, 'e', 'E');
      out.assign(buf, fin);
      return;
    }
    case 3: out.assign(std::get<Text>(v_).s); return;
    case 4: out.assign(std::get<Bytes>(v_).s); return;
    case 5: out.assign(std::get<View>(v_).s); return;
    default: out.clear(); return;
  }
}

Params& Params::set(std::string name, Value v) {
  // A repeated name adds a second entry; the earlier one stays.
  named_.emplace_back(std::move(name), std::move(v));
  return *this;
}

}  // namespace relva::db
