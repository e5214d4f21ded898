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
