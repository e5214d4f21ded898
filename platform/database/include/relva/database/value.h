#pragma once

// One value of a database column or statement parameter: null, integer, real, text or blob,
// as SQLite stores them. Null is kept apart from empty text.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "relva_export.h"

namespace relva::db {

class RELVA_EXPORT Value {
 public:
  enum class Type { Null, Integer, Real, Text, Blob };

  Value() = default;  // null
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
  Value(I v) : v_(static_cast<std::int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(Text{std::move(v)}) {}
  Value(std::string_view v) : v_(Text{std::string(v)}) {}
  Value(const char* v) : v_(Text{std::string(v)}) {}
  static Value Null() { return Value(); }
  static Value Blob(std::string bytes);
  // A text left where it is, for a parameter bound within one call that the text outlives:
  // no copy is made.
  static Value TextRef(std::string_view text);
  // Makes this value the text given, reusing the storage of the text it holds: the rows a cursor
  // reads one after another overwrite the same values.
  void SetText(std::string_view text) {
    if (Text* t = std::get_if<Text>(&v_)) t->s.assign(text);
    else v_.emplace<Text>(Text{std::string(text)});
  }

  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  // Integer or real.
  bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

  // The integer (a real is truncated towards zero; text and null give 0).
  std::int64_t integer() const;
  // The number as a double (text and null give 0).
  double real() const;
  // The standard conversion to text: null gives "", an integer its digits with "-" when
  // negative, a real up to 15 significant digits with "." as the decimal point and no
  // trailing zeros ("12.5", "3", "1E+20"), text and blob as they are.
  std::string text() const;
  // The same text written over `out`, whose storage is reused.
  void text(std::string& out) const;
  // The stored bytes of a text or blob, without a copy; empty for the other types.
  std::string_view bytes() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  struct Text {
    std::string s;
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct Bytes {
    std::string s;
    friend bool operator==(const Bytes&, const Bytes&) = default;
  };
  struct View {
    std::string_view s;
    friend bool operator==(const View& a, const View& b) { return a.s == b.s; }
  };
  std::variant<std::monostate, std::int64_t, double, Text, Bytes, View> v_;
};

// Inline: a bulk save binds each of its values through them.
inline Value Value::TextRef(std::string_view text) {
  Value v;
  v.v_ = View{text};
  return v;
}

inline Value::Type Value::type() const {
  switch (v_.index()) {
    case 1: return Type::Integer;
    case 2: return Type::Real;
    case 3:
    case 5: return Type::Text;
    case 4: return Type::Blob;
    default: return Type::Null;
  }
}

inline std::int64_t Value::integer() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (const auto* d = std::get_if<double>(&v_)) {
    if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(*d);
  }
  return 0;
}

inline double Value::real() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return 0.0;
}

inline std::string_view Value::bytes() const {
  if (const Text* t = std::get_if<Text>(&v_)) return t->s;
  if (const Bytes* b = std::get_if<Bytes>(&v_)) return b->s;
  if (const View* w = std::get_if<View>(&v_)) return w->s;
  return {};
}

}  // namespace relva::db
