/*
 * Turns amounts from one form into another: database text such as "-1234.5", screen text such as
 * "-1.234,50", and Currency values counted in ten-thousandths. On the general path a text is first
 * brought to database form, then split into sign, integer and decimal digits, and finally put
 * together as ticks rounded for the currency code. Plain texts and amounts below 10^14 units take
 * a shorter integer path with equal results. Functions share no state, and bad digits or overflow
 * bring up a message box and a fallback value.
 */
#include "kelt_filing/xgl_for.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

using relva::sys::Trim;

namespace {

constexpr const char* kModulo = "Funciones generales de conversión de formatos";
constexpr int kDesbordamiento = relva::sys::err::kOverflow;
constexpr int kTipos = relva::sys::err::kTypeMismatch;

// The box title joins the module text and the operation, as in "...:curCrearCurrency". Execution
// continues afterwards, so each caller picks its own fallback.
void Informar(int error, const char* operacion) {
  relva::forms::MsgBox(relva::sys::ErrorDescription(error), relva::forms::vbInformation,
                       std::string(kModulo) + ":" + operacion);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// Ticks (ten-thousandths) of a text of digits; nullopt past the currency range.
std::optional<std::int64_t> UnitsToTicks(const std::string& digits) {
  std::int64_t units = 0;
  constexpr std::int64_t kMaxUnits = INT64_MAX / Currency::kScale;
  for (char c : digits) {
    // Tested before multiplying, so units never passes kMaxUnits: 922337203685477 is accepted,
    // while a last digit of 8 gives nullopt.
    if (units > (kMaxUnits - (c - '0')) / 10) return std::nullopt;
    units = units * 10 + (c - '0');
  }
  return units * Currency::kScale;
}

// Spanish number text of a currency value without grouping: "1234,5678", "-0,5", "7".
std::string CurrencyText(Currency v) {
  std::int64_t t = v.Ticks();
  bool neg = t < 0;
  // INT64_MIN has no positive counterpart; its magnitude fits in unsigned.
  std::uint64_t mag = neg ? (~static_cast<std::uint64_t>(t) + 1) : static_cast<std::uint64_t>(t);
  std::uint64_t units = mag / Currency::kScale;
  std::uint64_t frac = mag % Currency::kScale;
  std::string r = neg ? "-" : "";
  r += std::to_string(units);
  if (frac) {
    std::string f = std::to_string(frac);
    // Leading zeros carry the place value: 50 ticks become "0050" and then "005", not "5".
    f = std::string(4 - f.size(), '0') + f;
    while (!f.empty() && f.back() == '0') f.pop_back();
    r += "," + f;
  }
  return r;
}

// Amounts of at most 14 integer digits cannot reach the ends of the currency range on their way
// through the conversions below, so no step of them can fail or report anything: they take a
// direct road that gives what the steps give.
constexpr std::int64_t kDirecto = 100000000000000LL * Currency::kScale;  // 10^14 units

// Decimals kept in memory by currency code: "E" two, any other none.
int PosicionesMoneda(const std::string& moneda) { return moneda == "E" ? 2 : 0; }

// Ticks of units and decimal digits rounded to the code's places, half up on the magnitude
// (the digit after the last kept one decides), as curCrearCurrency rounds.
std::int64_t TicksRedondeados(std::int64_t unidades, std::string_view decimales, int posiciones) {
  // k counts the last kept place. With 12, "345" and two places, k is 34, the 5 lifts it to 35,
  // and the result is 120000 + 3500 = 123500 ticks. Missing digits count as zero, and a carry such
  // as "995" gives k = 100, exactly one unit.
  std::int64_t k = 0;
  for (int i = 0; i < posiciones; ++i)
    k = k * 10 + (static_cast<std::size_t>(i) < decimales.size() ? decimales[i] - '0' : 0);
  if (decimales.size() > static_cast<std::size_t>(posiciones) && decimales[posiciones] >= '5') ++k;
  return unidades * Currency::kScale + k * (posiciones == 2 ? 100 : Currency::kScale);
}

// A database text of the plain form [-]digits[.digits] with at most 14 integer digits (leading
// zeros aside), in ticks rounded for the code; nullopt for any other text.
std::optional<std::int64_t> TicksTextoSimple(const std::string& texto, const std::string& moneda) {
  std::string_view t = texto;
  bool neg = !t.empty() && t[0] == '-';
  if (neg) t.remove_prefix(1);
  std::size_t punto = t.find('.');
  std::string_view entero = t.substr(0, punto);
  std::string_view decimales = punto == std::string_view::npos ? std::string_view() : t.substr(punto + 1);
  // Texts such as "", "-", ".5" and "5." leave here for the general path, which copes with empty
  // parts.
  if (entero.empty() || (punto != std::string_view::npos && decimales.empty())) return std::nullopt;
  std::int64_t unidades = 0;
  int cifras = 0;
  for (char c : entero) {
    if (!IsDigit(c)) return std::nullopt;
    if (unidades == 0 && c == '0') continue;
    // Fourteen significant digits keep the ticks near 10^18 at most, so the later multiplication
    // and negation stay within 64 bits. Leading zeros were skipped above and don't count.
    if (++cifras > 14) return std::nullopt;
    unidades = unidades * 10 + (c - '0');
  }
  for (char c : decimales)
    if (!IsDigit(c)) return std::nullopt;
  std::int64_t ticks = TicksRedondeados(unidades, decimales, PosicionesMoneda(moneda));
  return neg ? -ticks : ticks;
}

// Screen text of ticks that are whole cents: "-1.234,50", with `mostrados` (0 or 2) decimals;
// zero, and with no decimals shown any value under one unit, as "".
std::string TextoPantalla(std::int64_t ticks, int mostrados) {
  // Callers pass ticks far inside the 64-bit range, so negating them can't overflow.
  bool neg = ticks < 0;
  std::uint64_t mag = static_cast<std::uint64_t>(neg ? -ticks : ticks);
  std::uint64_t unidades = mag / Currency::kScale;
  std::uint64_t centimos = mag % Currency::kScale / 100;
  if (mag == 0 || (mostrados == 0 && unidades == 0)) return {};
  char cifras[24];
  int n = 0;
  // Digits come out lowest first, and the do loop yields a "0" for amounts under one unit, so 0,50
  // keeps its leading zero.
  do {
    cifras[n++] = static_cast<char>('0' + unidades % 10);
    unidades /= 10;
  } while (unidades);
  std::string r;
  r.reserve(static_cast<std::size_t>(n + n / 3 + 4));
  if (neg) r += '-';
  for (int i = n - 1; i >= 0; --i) {
    r += cifras[i];
    // i is the number of digits still to write, so 1234 gets its dot after the 1, when three
    // remain, and no dot ever ends the number.
    if (i > 0 && i % 3 == 0) r += '.';
  }
  if (mostrados > 0) {
    r += ',';
    r += static_cast<char>('0' + centimos / 10);
    r += static_cast<char>('0' + centimos % 10);
  }
  return r;
}

}  // namespace

std::string strCeroSiVacio(const std::string& texto) {
  std::string t = Trim(texto);
  return t.empty() ? "0" : t;
}

// Drops everything but digits, signs and separators included: "-1.234" gives "1234". A text
// without digits gives "0", so callers always receive at least one digit.
std::string strEliminarCaracteresNoNumericos(const std::string& texto) {
  std::string r;
  for (char c : texto)
    if (IsDigit(c)) r += c;
  return r.empty() ? "0" : r;
}

// Keeps the last digit even when it is zero: "0007" gives "7" and "000" gives "0". An empty text
// stays empty.
std::string strEliminarCerosIzquierda(const std::string& digitos) {
  std::size_t i = 0;
  while (digitos.size() - i > 1 && digitos[i] == '0') ++i;
  return digitos.substr(i);
}

// Meant for decimal digits, where trailing zeros add nothing: "50" gives "5" and "00" gives "0".
// On an integer part it would change the value.
std::string strEliminarCerosDerecha(const std::string& digitos) {
  std::size_t n = digitos.size();
  while (n > 1 && digitos[n - 1] == '0') --n;
  return digitos.substr(0, n);
}

std::string strIncorporarSeparadoresDeMiles(const std::string& digitos, const std::string& separador) {
  std::string t = Trim(digitos);
  std::string r;
  std::size_t copied = 0;
  for (std::size_t i = t.size(); i > 0; --i) {
    r.insert(0, 1, t[i - 1]);
    ++copied;
    // copied counts source characters rather than the length of r, which also grows with the
    // separators. The i > 1 test stops "123" from becoming ".123".
    if (copied % 3 == 0 && i > 1) r.insert(0, separador);
  }
  return r;
}

// A negative exponent gives 0 and a zero exponent gives 1. The product is a double, so results
// past 2^53 may be inexact.
double lngPotencia(long base, int exponente) {
  if (exponente < 0) return 0;
  double r = 1;
  for (int i = 0; i < exponente; ++i) r *= static_cast<double>(base);
  return r;
}

// The last non-digit is taken as the decimal separator, whatever it is: "1.234,5" gives "1234.5",
// but "1.234" stays one unit and 234 thousandths.
std::string strFormalizarValorBaseDatos(const std::string& texto) {
  std::string t = Trim(texto);
  if (t.empty()) return "0";
  std::string signo;
  if (t[0] == '-' || t[0] == '+') {
    if (t[0] == '-') signo = "-";
    t = Trim(t.substr(1));
    if (t.empty()) return "0";
  }
  std::string entero = t, decimales = "0";
  for (std::size_t i = t.size(); i > 0; --i) {
    if (!IsDigit(t[i - 1])) {
      entero = t.substr(0, i - 1);
      decimales = t.substr(i);
      break;
    }
  }
  entero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entero));
  decimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimales));
  // Decimals are tested first so that "-0,5" keeps its sign and zero unit as "-0.5". When both
  // parts are zero the sign is dropped and "-0" gives "0".
  if (decimales != "0") return signo + entero + "." + decimales;
  if (entero != "0") return signo + entero;
  return "0";
}

// Splits at the last separator: "-1.234,50" with "," gives "-", "1234" and "5". The outputs are
// set before texto and separador are read, so neither of those may be the same string as an
// output.
void voidTrocearNumero(const std::string& texto, std::string& signo, std::string& entero, std::string& decimales,
                       const std::string& separador) {
  signo = "+";
  entero = "0";
  decimales = "0";
  std::string t = Trim(texto);
  if (t.empty()) return;
  if (t[0] == '+' || t[0] == '-') {
    signo = std::string(1, t[0]);
    t = Trim(t.substr(1));
  }
  std::size_t p = separador.empty() ? std::string::npos : t.rfind(separador);
  std::string e = t, d;
  if (p != std::string::npos) {
    e = t.substr(0, p);
    d = t.substr(p + separador.size());
  }
  entero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(e));
  decimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(d));
}

// Reads the digits as a fraction and returns it rounded: "567" to two places gives "0,57", and
// "995" gives "1". An empty text counts as zero.
std::string strRedondearDecimales(const std::string& decimales, int posiciones) {
  if (!decimales.empty() && !AllDigits(decimales)) {
    Informar(kTipos, "strRedondearDecimales");
    return "0";
  }
  // Eighteen places hold k to at most 10^18, which fits its 64 bits.
  if (posiciones > 18) {
    Informar(kDesbordamiento, "strRedondearDecimales");
    return "0";
  }
  int n = posiciones < 0 ? 0 : posiciones;
  std::string d = decimales;
  std::uint64_t k = 0;
  if (d.size() <= static_cast<std::size_t>(n)) {
    d += std::string(n - d.size(), '0');
    for (char c : d) k = k * 10 + static_cast<std::uint64_t>(c - '0');
  } else {
    for (int i = 0; i < n; ++i) k = k * 10 + static_cast<std::uint64_t>(d[i] - '0');
    // The dropped digits are at least 5 followed by zeros exactly when the first is 5 or more.
    if (d[n] >= '5') ++k;
  }
  // k / 10^n as a Spanish number text.
  std::string digits = std::to_string(k);
  if (n == 0) return digits;
  // Pads until one digit stands before the decimals: k = 5 with two places becomes "005", split
  // into "0" and "05".
  if (digits.size() <= static_cast<std::size_t>(n)) digits = std::string(n + 1 - digits.size(), '0') + digits;
  std::string units = digits.substr(0, digits.size() - n);
  std::string frac = digits.substr(digits.size() - n);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? units : units + "," + frac;
}

// With "-", "1234", "567" and "E" it adds 12340000 and 5700 ticks and negates the sum. An integer
// part that isn't digits, or is too large, is reported and counted as zero, while the decimals are
// still added.
Currency curCrearCurrency(const std::string& signo, const std::string& entero, const std::string& decimales,
                          const std::string& moneda) {
  int posiciones = moneda == "E" ? 2 : 0;
  std::int64_t ticks = 0;
  std::string e = Trim(entero);
  if (!e.empty()) {
    if (!AllDigits(e)) {
      Informar(kTipos, "curCrearCurrency");
    } else if (auto t = UnitsToTicks(e)) {
      ticks = *t;
    } else {
      Informar(kDesbordamiento, "curCrearCurrency");
    }
  }
  // The rounded decimals come back as "0,57" or "1" (a carry into the units).
  std::string r = strRedondearDecimales(decimales, posiciones);
  std::int64_t add = 0;
  std::size_t comma = r.find(',');
  std::string units = r.substr(0, comma);
  add = static_cast<std::int64_t>(std::stoull(units)) * Currency::kScale;
  if (comma != std::string::npos) {
    std::string f = r.substr(comma + 1);
    // Four digits make the fraction a tick count: "57" becomes "5700".
    f = (f + "0000").substr(0, 4);
    add += std::stoll(f);
  }
  // Comparing with the remaining room avoids overflowing the sum itself. At 922337203685477 units
  // only 5807 ticks are left, so 0,58 fits and 0,59 is reported and left out.
  if (ticks > INT64_MAX - add) {
    Informar(kDesbordamiento, "curCrearCurrency");
  } else {
    ticks += add;
  }
  if (signo == "-") ticks = -ticks;
  return Currency::FromTicks(ticks);
}

// The first step takes only the plain form; blanks, "+" or a comma send the text through
// normalising, which always leaves "." as the separator to split at.
Currency curBAS_VAL(const std::string& texto, const std::string& moneda) {
  if (auto t = TicksTextoSimple(texto, moneda)) return Currency::FromTicks(*t);
  std::string signo, entero, decimales;
  voidTrocearNumero(strFormalizarValorBaseDatos(texto), signo, entero, decimales, ".");
  return curCrearCurrency(signo, entero, decimales, moneda);
}

// The intermediate text must stay ungrouped, because a lone thousands dot would be read back as
// the decimal separator.
std::string strCurrencyVAL_BAS(Currency importe, const std::string& moneda) {
  Currency redondeado = curBAS_VAL(Trim(CurrencyText(importe)), moneda);
  return strFormalizarValorBaseDatos(Trim(CurrencyText(redondeado)));
}

std::string StrValorPantalla(const std::string& signo, const std::string& entero, const std::string& decimales,
                             int decimalesMostrados, bool separadorMiles) {
  std::string s = signo == "-" ? "-" : "";
  std::string e = strEliminarCerosIzquierda(strCeroSiVacio(entero));
  std::string grupo = separadorMiles ? strIncorporarSeparadoresDeMiles(e, ".") : e;
  if (decimalesMostrados > 0) {
    std::string d = strEliminarCerosDerecha(strCeroSiVacio(decimales));
    if (e == "0" && d == "0") return "";
    std::size_t n = static_cast<std::size_t>(decimalesMostrados);
    // Extra decimals are cut, not rounded, so the value must arrive already rounded; short ones
    // are filled, "5" becoming "50".
    if (d.size() > n) d = d.substr(0, n);
    else d += std::string(n - d.size(), '0');
    return s + grupo + "," + d;
  }
  if (e == "0") return "";
  return s + grupo;
}

// The code sets rounding and display separately: 1234.5678 shows as "1.234,57" for "E", "1.235"
// for "P" and "1.235,00" for any other code.
std::string strCurrencyVAL_PAN(Currency importe, const std::string& moneda) {
  if (importe.Ticks() < kDirecto && importe.Ticks() > -kDirecto) {
    // Rounded to the code's places as the database text would be, then shown.
    std::int64_t t = importe.Ticks();
    std::int64_t mag = t < 0 ? -t : t;
    std::int64_t f = mag % Currency::kScale;
    // Writes all four places, so 567 ticks read as "0567" and rounding looks at the right digit.
    const char frac[4] = {static_cast<char>('0' + f / 1000), static_cast<char>('0' + f / 100 % 10),
                          static_cast<char>('0' + f / 10 % 10), static_cast<char>('0' + f % 10)};
    std::int64_t r = TicksRedondeados(mag / Currency::kScale, std::string_view(frac, 4), PosicionesMoneda(moneda));
    return TextoPantalla(t < 0 ? -r : r, moneda == "P" ? 0 : 2);
  }
  std::string signo, entero, decimales;
  voidTrocearNumero(strCurrencyVAL_BAS(importe, moneda), signo, entero, decimales, ".");
  return StrValorPantalla(signo, entero, decimales, moneda == "P" ? 0 : 2, true);
}

// Both calls round with the same code, so the second leaves the amount unchanged.
std::string strCurrencyBAS_PAN(const std::string& texto, const std::string& moneda) {
  return strCurrencyVAL_PAN(curBAS_VAL(texto, moneda), moneda);
}

}  // namespace kelt_filing
