#pragma once

#include <string>
#include <variant>

#include "relva_export.h"

namespace relva::forms {

// A property value as generic access reads and writes it: empty, boolean, whole number,
// real number or text. Conversions are explicit and report whether they succeeded.
class RELVA_EXPORT Value {
 public:
  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<long long>(i)) {}
  Value(long i) : v_(static_cast<long long>(i)) {}
  Value(long long i) : v_(i) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<long long>(v_); }
  bool IsDouble() const { return std::holds_alternative<double>(v_); }
  bool IsText() const { return std::holds_alternative<std::string>(v_); }

  // Numbers as digits with "." for decimals, booleans as "True"/"False", empty as "".
  std::string ToText() const;
  // Texts are read as whole numbers (optional blanks and sign); reals round half to even.
  bool ToInt(long long& out) const;
  bool ToDouble(double& out) const;
  // Numbers: non-zero is true; texts "True"/"False" (any case) or a number.
  bool ToBool(bool& out) const;

  // Shorthands that give a fallback when the conversion fails.
  long long Int(long long fallback = 0) const { long long x; return ToInt(x) ? x : fallback; }
  bool Bool(bool fallback = false) const { bool x; return ToBool(x) ? x : fallback; }

  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, bool, long long, double, std::string> v_;
};

}  // namespace relva::forms
