/*
 * Implements fixed-point money, calendar dates with their serial numbers, and a variant value with
 * its conversions to number and text. Money is a 64-bit count of ten-thousandths; arithmetic
 * widens to 128 bits, rounds there, and gives no value when the result does not fit back. Dates go
 * through a day count relative to 1970, shifted so that day 0 is 30 December 1899. The variant
 * maps its stored alternative to a type tag, and text conversion chooses its format by that tag.
 */
#include "relva/system/variant.h"

#include <cmath>
#include <ctime>

#include "relva/system/vbstring.h"

namespace relva::sys {

using i128 = __int128;

namespace {

// The single gate back to 64 bits: arithmetic is done wide and checked once here, so callers need
// no overflow tests of their own.
std::optional<Currency> FromWide(i128 v) {
  if (v > INT64_MAX || v < INT64_MIN) return std::nullopt;
  return Currency::FromTicks(static_cast<std::int64_t>(v));
}

// n / d rounded half to even (d > 0 or d < 0).
i128 DivHalfEven(i128 n, i128 d) {
  if (d < 0) n = -n, d = -d;
  i128 q = n / d, r = n % d;  // truncates toward zero
  if (r == 0) return q;
  // Compares twice the remainder with d to avoid fractions. 25/10 leaves 5, a tie, and 2 is even,
  // so it stays 2; 35/10 goes from 3 to 4, and -35/10 to -4.
  i128 twice = 2 * (r < 0 ? -r : r);
  // The sign comes from n because q may be 0: -7/10 truncates to 0 and must become -1.
  int sign = n < 0 ? -1 : 1;
  if (twice > d || (twice == d && (q % 2 != 0))) q += sign;
  return q;
}

i128 DivHalfAway(i128 n, i128 d) {
  if (d < 0) n = -n, d = -d;
  i128 q = n / d, r = n % d;
  if (r == 0) return q;
  i128 twice = 2 * (r < 0 ? -r : r);
  // Ties leave zero here: 25/10 gives 3 and -25/10 gives -3.
  if (twice >= d) q += n < 0 ? -1 : 1;
  return q;
}

std::int64_t Pow10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::optional<Currency> Currency::FromInteger(std::int64_t units) {
  return FromWide(static_cast<i128>(units) * kScale);
}

std::optional<Currency> Currency::FromDouble(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  // 0.03125 scales to 312.5 and rounds to 312, while 0.09375 scales to 937.5 and rounds to 938.
  double scaled = v * kScale;
  if (std::fabs(scaled) < 9007199254740992.0) {  // 2^53: the product in double, as CCur does
    return FromTicks(static_cast<std::int64_t>(std::nearbyint(scaled)));  // half to even
  }
  // Far beyond what a Currency holds, about 9.2e14. The test also bounds the shift below to
  // between -13 and 1, so the 128-bit product cannot overflow.
  if (std::fabs(v) >= 1e16) return std::nullopt;
  // Large values: the exact product in 128 bits (a double product would lose digits).
  int exp = 0;
  double f = std::frexp(v, &exp);  // v = f * 2^exp, 0.5 <= |f| < 1
  // A double has 53 significant bits, so f times 2^53 is a whole number and the cast loses
  // nothing.
  i128 m = static_cast<i128>(std::ldexp(f, 53));
  int shift = exp - 53;
  i128 n = m * kScale;
  if (shift >= 0) {
    n <<= shift;
  } else {
    n = DivHalfEven(n, static_cast<i128>(1) << -shift);
  }
  return FromWide(n);
}

std::optional<Currency> Currency::Parse(std::string_view text, char decimalMark,
                                        char thousandsMark) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  bool neg = false;
  // One sign at most, directly before the number: "- 5" is refused at the space.
  if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  i128 value = 0;
  int intDigits = 0, fracDigits = 0;
  bool seenMark = false, lastWasDigit = false;
  int roundDigit = -1;  // the fifth decimal
  bool stickyBeyond = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      lastWasDigit = true;
      if (!seenMark) {
        value = value * 10 + (c - '0');
        // Stops long digit strings before they overflow. Four decimals more keep the value below
        // 2^94, and FromWide makes the exact range check.
        if (value > (static_cast<i128>(1) << 80)) return std::nullopt;
        ++intDigits;
      } else if (fracDigits < 4) {
        value = value * 10 + (c - '0');
        ++fracDigits;
      } else if (roundDigit < 0) {
        roundDigit = c - '0';
      } else if (c != '0') {
        stickyBeyond = true;
      }
    } else if (c == decimalMark && !seenMark) {
      seenMark = true;
      // Either side of the decimal mark may be empty, so "5," and ",5" both parse with a comma as
      // mark; the mark alone fails the digit count below.
      lastWasDigit = false;
    } else if (thousandsMark != 0 && c == thousandsMark && !seenMark && lastWasDigit) {
      // A thousands mark needs a digit on both sides, but group lengths are not checked: with a
      // comma as thousands mark, "1,23" reads as 123.
      lastWasDigit = false;
      if (i + 1 >= n || text[i + 1] < '0' || text[i + 1] > '9') return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (intDigits == 0 && fracDigits == 0) return std::nullopt;
  // Brings the value to ten-thousandths: 1234.56 has gathered 123456 and becomes 12345600.
  for (; fracDigits < 4; ++fracDigits) value *= 10;
  // Half to even on the dropped digits: 0.00005 gives 0, 0.00015 gives 2 ticks, and 0.000051 gives
  // 1 because a nonzero digit follows the 5. The sign is applied afterwards, so both signs round
  // alike.
  if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || value % 2 != 0))) value += 1;
  return FromWide(neg ? -value : value);
}

std::string Currency::ToText(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  std::int64_t unit = Pow10(4 - decimals);
  // Rounded before the sign is read, so -0.001 with two decimals prints "0.00" without a minus.
  // 1.005 is 10050 ticks and prints "1.01".
  i128 v = DivHalfAway(ticks_, unit);
  bool neg = v < 0;
  if (neg) v = -v;
  i128 scale = Pow10(decimals);
  unsigned long long whole = static_cast<unsigned long long>(v / scale);
  unsigned long long frac = static_cast<unsigned long long>(v % scale);
  std::string out = neg ? "-" : "";
  out += std::to_string(whole);
  if (decimals > 0) {
    std::string f = std::to_string(frac);
    out += '.';
    // Restores leading zeros lost as a number: 1.05 has a fraction of 5, printed as "05".
    out += std::string(decimals - f.size(), '0') + f;
  }
  return out;
}

std::optional<Currency> Currency::Plus(Currency o) const {
  return FromWide(static_cast<i128>(ticks_) + o.ticks_);
}
std::optional<Currency> Currency::Minus(Currency o) const {
  return FromWide(static_cast<i128>(ticks_) - o.ticks_);
}
std::optional<Currency> Currency::Negated() const { return FromWide(-static_cast<i128>(ticks_)); }
std::optional<Currency> Currency::Times(Currency o) const {
  // The product carries the scale twice, so one is divided out: 1.5 times 2.5 is 15000 * 25000 /
  // 10000 = 37500 ticks, or 3.75.
  return FromWide(DivHalfEven(static_cast<i128>(ticks_) * o.ticks_, kScale));
}
std::optional<Currency> Currency::Times(std::int64_t n) const {
  return FromWide(static_cast<i128>(ticks_) * n);
}
std::optional<Currency> Currency::DividedBy(Currency o) const {
  if (o.ticks_ == 0) return std::nullopt;
  // Scaled up first, because dividing ticks by ticks cancels the scale: 1 / 3 is 100000000 /
  // 30000, rounded to 3333 ticks.
  return FromWide(DivHalfEven(static_cast<i128>(ticks_) * kScale, o.ticks_));
}
std::optional<Currency> Currency::DividedBy(std::int64_t n) const {
  if (n == 0) return std::nullopt;
  return FromWide(DivHalfEven(ticks_, n));
}

Currency Currency::RoundHalfEven(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  std::int64_t unit = Pow10(4 - decimals);
  // Rounds to a count of units and scales back: 2.5 to no decimals is 25000 / 10000, a tie that
  // goes to 2.
  i128 q = DivHalfEven(ticks_, unit) * unit;
  // Rounding up at the very ends of the range cannot be held: keep the nearest that fits.
  if (q > INT64_MAX) q -= unit;
  if (q < INT64_MIN) q += unit;
  return FromTicks(static_cast<std::int64_t>(q));
}

Currency Currency::RoundHalfAwayFromZero(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  std::int64_t unit = Pow10(4 - decimals);
  // Away from the ends of the range the sum cannot overflow: one 64-bit division (the unit is
  // even, so a remainder of half of it or more rounds up).
  constexpr std::int64_t kLejos = std::int64_t{1} << 62;
  if (ticks_ > -kLejos && ticks_ < kLejos) {
    const std::int64_t a = ticks_ < 0 ? -ticks_ : ticks_;
    // Works on the magnitude so that both signs round alike: 25000 + 5000 gives 3 units, and -2.5
    // becomes -3.
    const std::int64_t q = (a + unit / 2) / unit * unit;
    return FromTicks(ticks_ < 0 ? -q : q);
  }
  i128 q = DivHalfAway(ticks_, unit) * unit;
  if (q > INT64_MAX) q -= unit;
  if (q < INT64_MIN) q += unit;
  return FromTicks(static_cast<std::int64_t>(q));
}

// ---------------------------------------------------------------- Date

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end.
  y -= m <= 2;
  // Rounds down for negative years too. The calendar repeats every 400 years, which is 146097
  // days.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years; the two must keep the same day
// offset.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// This is -25569, so 1 January 1970 has serial 25569.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

int Date::DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month makes IsValid refuse every day in it, with no month test of its own.
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool Date::IsValid(int year, int month, int day) {
  return year >= 100 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<Date> Date::Make(int year, int month, int day, int hour, int minute, int second) {
  if (!IsValid(year, month, day)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return Date{year, month, day, hour, minute, second};
}

Date Date::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double Date::Serial() const {
  long long days = DaysFromCivil(year, month, day) - kEpoch;
  double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
  // VB keeps the time as a positive fraction on either side of day 0.
  return days >= 0 ? days + frac : days - frac;
}

std::optional<Date> Date::FromSerial(double serial) {
  // Keeps the casts below in range; 31 December 9999 is serial 2958465, and IsValid makes the
  // exact check at the end.
  if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return std::nullopt;
  double whole = std::trunc(serial);
  // The fraction is taken without sign, matching Serial: -1.25 reads back as day -1 at 06:00.
  double frac = std::fabs(serial - whole);
  long long secs = std::llround(frac * 86400.0);
  long long days = static_cast<long long>(whole);
  if (secs >= 86400) {
    secs -= 86400;
    days += serial >= 0 ? 1 : -1;
  }
  Date d;
  CivilFromDays(days + kEpoch, d.year, d.month, d.day);
  d.hour = static_cast<int>(secs / 3600);
  d.minute = static_cast<int>(secs / 60 % 60);
  d.second = static_cast<int>(secs % 60);
  if (!IsValid(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

// ---------------------------------------------------------------- Variant

VarType Variant::Type() const {
  // The cases follow the order of the alternatives in v_; reordering those means changing these
  // numbers.
  switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Double;
    case 5: return VarType::Currency;
    case 6: return VarType::Date;
    case 7: return VarType::Boolean;
    default: return VarType::String;
  }
}

std::optional<double> Variant::AsDouble() const {
  if (auto p = Get<std::int16_t>()) return *p;
  if (auto p = Get<std::int32_t>()) return *p;
  if (auto p = Get<double>()) return *p;
  if (auto p = Get<Currency>()) return p->ToDouble();
  // True counts as -1, as in VB. Dates, strings and Null have no number here and give nullopt,
  // while Empty counts as 0.
  if (auto p = Get<bool>()) return *p ? -1.0 : 0.0;
  if (IsEmpty()) return 0.0;
  return std::nullopt;
}

std::optional<std::string> CStr(const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty: return std::string();
    // Null has no text, unlike Empty, which gives an empty string; callers must test the result
    // before using it.
    case VarType::Null: return std::nullopt;
    case VarType::Integer: return std::to_string(*v.Get<std::int16_t>());
    case VarType::Long: return std::to_string(*v.Get<std::int32_t>());
    case VarType::Double: return CStr(*v.Get<double>());
    case VarType::Currency: return CStr(*v.Get<Currency>());
    case VarType::Boolean: return std::string(*v.Get<bool>() ? "Verdadero" : "Falso");
    case VarType::Date: {
      const Date& d = *v.Get<Date>();
      std::string s = Format(d, "dd/mm/yyyy");
      // The time is added only when it is not midnight, so a date at 00:00:00 shows as a plain
      // date.
      if (d.hour || d.minute || d.second) s += " " + Format(d, "hh:nn:ss");
      return s;
    }
    case VarType::String: return *v.Get<std::string>();
  }
  return std::nullopt;
}

}  // namespace relva::sys
