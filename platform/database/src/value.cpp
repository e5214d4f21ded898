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

Value Value::TextRef(std::string_view text) {
  Value v;
  v.v_ = View{text};
  return v;
}

Value::Type Value::type() const {
  switch (v_.index()) {
    case 1: return Type::Integer;
    case 2: return Type::Real;
    case 3:
    case 5: return Type::Text;
    case 4: return Type::Blob;
    default: return Type::Null;
  }
}

std::int64_t Value::integer() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (const auto* d = std::get_if<double>(&v_)) {
    if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(*d);
  }
  return 0;
}

double Value::real() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return 0.0;
}

std::string_view Value::bytes() const {
  if (const Text* t = std::get_if<Text>(&v_)) return t->s;
  if (const Bytes* b = std::get_if<Bytes>(&v_)) return b->s;
  if (const View* w = std::get_if<View>(&v_)) return w->s;
  return {};
}

std::string Value::text() const {
  switch (v_.index()) {
    case 1: return std::to_string(std::get<std::int64_t>(v_));
    case 2: {
      double d = std::get<double>(v_);
      if (d == 0) return "0";  // also -0
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15g", d);
      std::string s(buf);
      for (char& c : s)
        if (c == 'e') c = 'E';
      return s;
    }
    case 3: return std::get<Text>(v_).s;
    case 4: return std::get<Bytes>(v_).s;
    case 5: return std::string(std::get<View>(v_).s);
    default: return {};
  }
}

Params& Params::set(std::string name, Value v) {
  named_.emplace_back(std::move(name), std::move(v));
  return *this;
}

}  // namespace relva::db
