/*
 * Converts a variant value to text, integer, double or boolean by VB's rules. The To methods with
 * an out parameter return false when no conversion exists, as for an empty value, and SetOwn
 * callers rely on that to refuse bad input.
 */
#include "relva/forms/value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace relva::forms {

namespace {
std::string TrimBlanks(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& text, long long& out) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (t[i] == '+' || t[i] == '-') neg = t[i++] == '-';
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    // Tested before the multiplication, so v cannot overflow whatever digit follows; the largest
    // number accepted is 9223372036854775799.
    if (v > (9223372036854775807LL - 9) / 10) return false;
    v = v * 10 + (t[i] - '0');
  }
  out = neg ? -v : v;
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  // The whole trimmed text must be a number: "12abc" stops at the a and fails, and infinities and
  // NaN are refused.
  return end && *end == '\0' && std::isfinite(out);
}

long long RoundHalfEven(double d) {
  // So 2.5 gives 2 and 3.5 gives 4. Callers bound the size first, since casting a double outside
  // the integer's range is undefined.
  double r = std::nearbyint(d);  // the default rounding mode rounds halves to even
  return static_cast<long long>(r);
}
}  // namespace

std::string Value::ToText() const {
  if (IsEmpty()) return {};
  if (IsBool()) return std::get<bool>(v_) ? "True" : "False";
  if (IsInt()) return std::to_string(std::get<long long>(v_));
  if (IsDouble()) {
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(v_));
    return buf;
  }
  return std::get<std::string>(v_);
}

bool Value::ToInt(long long& out) const {
  if (IsBool()) { out = std::get<bool>(v_) ? -1 : 0; return true; }
  if (IsInt()) { out = std::get<long long>(v_); return true; }
  if (IsDouble()) {
    double d = std::get<double>(v_);
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
    out = RoundHalfEven(d);
    return true;
  }
  if (IsText()) {
    // Whole numbers are read exactly first, because a double loses digits beyond 2^53. "2.5" fails
    // there, is read as a double and gives 2.
    if (ParseInt(std::get<std::string>(v_), out)) return true;
    double d;
    if (ParseDouble(std::get<std::string>(v_), d) && std::fabs(d) < 9.2e18) { out = RoundHalfEven(d); return true; }
  }
  return false;
}

bool Value::ToDouble(double& out) const {
  if (IsBool()) { out = std::get<bool>(v_) ? -1 : 0; return true; }
  if (IsInt()) { out = static_cast<double>(std::get<long long>(v_)); return true; }
  if (IsDouble()) { out = std::get<double>(v_); return true; }
  if (IsText()) return ParseDouble(std::get<std::string>(v_), out);
  return false;
}

bool Value::ToBool(bool& out) const {
  if (IsBool()) { out = std::get<bool>(v_); return true; }
  if (IsInt()) { out = std::get<long long>(v_) != 0; return true; }
  if (IsDouble()) { out = std::get<double>(v_) != 0; return true; }
  if (IsText()) {
    // " TRUE " is true after trimming and lowering, "0" is false, and other text must be a number.
    std::string t = TrimBlanks(std::get<std::string>(v_));
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") { out = true; return true; }
    if (t == "false") { out = false; return true; }
    double d;
    if (ParseDouble(t, d)) { out = d != 0; return true; }
  }
  return false;
}

}  // namespace relva::forms
