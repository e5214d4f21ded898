#pragma once

// VB's Currency, Date and Variant, as small value types.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace relva::sys {

// A 64-bit count of ten-thousandths (range ±922.337.203.685.477,5807). Every operation that
// can leave the range answers nullopt (VB's overflow, run-time error 6); nothing wraps.
class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromTicks(std::int64_t ticks) { return Currency(ticks); }
  // Whole units; nullopt out of range.
  static std::optional<Currency> FromInteger(std::int64_t units);
  // CCur of a double: rounded half to even at the fourth decimal.
  static std::optional<Currency> FromDouble(double v);
  // A decimal text: optional blanks, optional sign, digits, optionally the decimal mark and
  // digits. Digits past the fourth decimal round half to even (as CCur does). The thousands mark,
  // when given (not 0), may appear between integer digits. Nothing else is accepted.
  static std::optional<Currency> Parse(std::string_view text, char decimalMark = '.',
                                       char thousandsMark = 0);

  constexpr std::int64_t Ticks() const { return ticks_; }
  double ToDouble() const { return static_cast<double>(ticks_) / kScale; }
  // Plain text with "." and exactly `decimals` decimals (0..4), rounded half away from zero:
  // Currency 1234.5 with 2 gives "1234.50".
  std::string ToText(int decimals = 4) const;

  std::optional<Currency> Plus(Currency o) const;
  std::optional<Currency> Minus(Currency o) const;
  std::optional<Currency> Negated() const;
  // Product of two amounts, exact in 128 bits, rounded half to even to ten-thousandths.
  std::optional<Currency> Times(Currency o) const;
  std::optional<Currency> Times(std::int64_t n) const;
  // Quotient, rounded half to even; nullopt on division by zero too.
  std::optional<Currency> DividedBy(Currency o) const;
  std::optional<Currency> DividedBy(std::int64_t n) const;

  // Rounding to 0..4 decimals.
  Currency RoundHalfEven(int decimals) const;
  Currency RoundHalfAwayFromZero(int decimals) const;

  static constexpr Currency Max() { return Currency(INT64_MAX); }
  static constexpr Currency Min() { return Currency(INT64_MIN); }

  friend constexpr auto operator<=>(Currency, Currency) = default;
  friend constexpr bool operator==(Currency, Currency) = default;

 private:
  constexpr explicit Currency(std::int64_t t) : ticks_(t) {}
  std::int64_t ticks_ = 0;
};

// CCur of a double.
inline std::optional<Currency> CCur(double v) { return Currency::FromDouble(v); }

// A calendar date and time of day, years 100..9999 as in VB.
struct Date {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;

  // A valid date (and time) or nullopt; no rolling over as DateSerial does.
  static std::optional<Date> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0);
  // The local date and time now.
  static Date Now();
  static bool IsValid(int year, int month, int day);
  static int DaysInMonth(int year, int month);

  // VB's serial number: days since 30/12/1899 with the time as fraction (for old-style arithmetic).
  double Serial() const;
  static std::optional<Date> FromSerial(double serial);

  friend constexpr auto operator<=>(const Date&, const Date&) = default;
  friend constexpr bool operator==(const Date&, const Date&) = default;
};

// The VB VarType numbers.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Boolean = 11,
};

struct Null {
  friend constexpr bool operator==(Null, Null) = default;
};

// A variant-like value: Empty (the default) and Null are told apart.
class Variant {
 public:
  Variant() = default;
  Variant(Null) : v_(Null{}) {}
  Variant(std::int16_t x) : v_(x) {}
  Variant(std::int32_t x) : v_(x) {}
  Variant(double x) : v_(x) {}
  Variant(Currency x) : v_(x) {}
  Variant(Date x) : v_(x) {}
  Variant(bool x) : v_(x) {}
  Variant(std::string x) : v_(std::move(x)) {}
  Variant(std::string_view x) : v_(std::string(x)) {}
  Variant(const char* x) : v_(std::string(x)) {}

  VarType Type() const;
  int VarTypeNumber() const { return static_cast<int>(Type()); }
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsNull() const { return std::holds_alternative<Null>(v_); }

  // The held value of exactly that type, or nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&v_);
  }

  // Numeric value of a number, currency or boolean (True is -1); text is not converted.
  std::optional<double> AsDouble() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<std::monostate, Null, std::int16_t, std::int32_t, double, Currency, Date, bool,
               std::string>
      v_;
};

// Spanish CStr of a variant: Empty gives "", numbers "12,5", currency "1234,5",
// booleans "Verdadero"/"Falso", dates "dd/mm/yyyy" with " HH:MM:SS" when a time is set;
// Null has no text (nullopt, VB's error 94).
std::optional<std::string> CStr(const Variant& v);

}  // namespace relva::sys
