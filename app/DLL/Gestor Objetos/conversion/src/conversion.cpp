/*
 * Converts dates, times, whole numbers and currency amounts between the texts of database, screen
 * and file and the values held in memory. No function keeps changeable state; input that cannot be
 * read comes back as an empty text, zero or false, in some cases after a message box. Screen
 * amounts carry a decimal comma and points between thousands, database amounts a decimal point.
 * Currency texts are split into sign, whole part and decimals and joined in curFormarCurrency,
 * except plain numbers, which curBAS_MEM works out itself. Dates are held in memory as DD-MM-YYYY
 * and turned round to YYYY-MM-DD for the database.
 */
#include "kelt_conv/conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "kelt_screens/func_conversion.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_conv {

namespace sys = relva::sys;
using relva::forms::MsgBox;
using relva::forms::vbInformation;

// Callers show the box and then carry on with a fallback value, so a box does not stop a
// conversion.
void Caja(const std::string& descripcion, const std::string& titulo) {
  MsgBox(descripcion, vbInformation, titulo);
}

namespace {

// Currency holds four decimals, so a count outside 0..4 is brought to the nearer end: -1 gives 0,
// 7 gives 4.
int Acotar(long long d) { return d < 0 ? 0 : (d > 4 ? 4 : static_cast<int>(d)); }

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The text without its outer blanks (blanks only, as Trim), in place.
std::string_view Recortar(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// UCase(Trim(tipo)) == "FEC", without building either text.
bool EsFecha(std::string_view tipo) {
  std::string_view t = Recortar(tipo);
  auto es = [](char c, char mayuscula) { return c == mayuscula || c == mayuscula + ('a' - 'A'); };
  return t.size() == 3 && es(t[0], 'F') && es(t[1], 'E') && es(t[2], 'C');
}

// Drops every character that is no digit, so "1.234" gives "1234". Comparing the result with the
// input also serves as the test that a text is digits throughout.
std::string SoloDigitos(std::string_view s) {
  std::string out;
  for (char c : s)
    if (EsDigito(c)) out += c;
  return out;
}

std::string Digitos2(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

const std::string& strSeparadorDecimal() {
  static const std::string sep = ",";
  return sep;
}

Currency curRedondear(Currency valor, int decimales) {
  return valor.RoundHalfAwayFromZero(Acotar(decimales));
}

// Expects digits alone after an optional sign, because every character counts towards the groups
// of three. A plus is dropped and a minus moves to the end: "-1234567" gives "1.234.567-".
std::string strPonerSeparadoresMiles(std::string_view texto) {
  std::string t = sys::Trim(texto);
  bool negativo = false;
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  else if (!t.empty() && t[0] == '-') {
    negativo = true;
    t.erase(0, 1);
  }
  std::string out;
  std::size_t n = t.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += t[i];
    std::size_t quedan = n - i - 1;
    // A point follows a digit when a multiple of three digits is still to come; the test for more
    // than 0 keeps one from ending the text.
    if (quedan > 0 && quedan % 3 == 0) out += '.';
  }
  if (negativo) out += '-';
  return out;
}

// Rounds first and cuts afterwards, so the cut drops nothing but zeros: 1234.565 with two decimals
// becomes 1234.57 and is shown as "1234,57", or "1.234,57" with thousands.
std::string strCUR_PAN(Currency valor, bool miles, int decimales, bool mostrarCero) {
  int d = Acotar(decimales);
  // Tests the value before rounding: 0.004 with two decimals is not zero here and still gives a
  // text.
  if (valor == Currency() && !mostrarCero) return {};
  std::string t = curRedondear(valor, d).ToText(4);
  std::string signo;
  // The sign is taken off here and put back in front; strPonerSeparadoresMiles would otherwise
  // move it to the end.
  if (!t.empty() && t[0] == '-') {
    signo = "-";
    t.erase(0, 1);
  }
  std::size_t punto = t.find('.');
  std::string entero = t.substr(0, punto);
  std::string dec = punto == std::string::npos ? std::string() : t.substr(punto + 1);
  if (miles) entero = strPonerSeparadoresMiles(entero);
  dec = dec.substr(0, static_cast<std::size_t>(d));
  std::string out = signo + entero;
  if (!dec.empty()) out += strSeparadorDecimal() + dec;
  return out;
}

// Builds an amount from its three texts. An empty part counts 0 without a box, and the overflow
// box falls back to the system's own description when no text is given for it.
Currency curFormarCurrency(std::string_view signo, std::string_view entero, std::string_view decimales,
                           const std::string& tituloDesbordamiento, const std::string& cajaDesbordamiento) {
  std::string s = sys::Trim(signo), e = sys::Trim(entero), d = sys::Trim(decimales);
  // A part is read as a currency value, in the Spanish forms: a text that is no number shows
  // the type mismatch, one too large the overflow; the part then counts 0.
  auto leer = [&](const std::string& t) -> Currency {
    if (t.empty()) return {};
    if (std::optional<Currency> v = Currency::Parse(t, ',', '.')) return *v;
    // Tells the two failures apart by reading the same text with each digit turned into 0. If that
    // form can be read, the shape was right and the size was the problem; "12A" becomes "00A",
    // which still fails and so is a type mismatch.
    std::string forma = t;
    for (char& c : forma)
      if (EsDigito(c)) c = '0';
    if (Currency::Parse(forma, ',', '.'))
      Caja(cajaDesbordamiento.empty() ? sys::ErrorDescription(sys::err::kOverflow) : cajaDesbordamiento,
           tituloDesbordamiento);
    else
      Caja(sys::ErrorDescription(sys::err::kTypeMismatch), tituloDesbordamiento);
    return {};
  };
  Currency parteEntera = leer(e);
  // The decimals are read as a whole number and then moved behind the point, so leading zeros
  // count: "05" is read as 5 and divided twice, giving 0.05.
  Currency parteDecimal = leer(d);
  // Divided by 10 once per character, each quotient a currency value (halves to even).
  for (std::size_t i = 0, n = sys::Len(d); i < n && parteDecimal != Currency(); ++i)
    parteDecimal = *parteDecimal.DividedBy(10);
  // If the sum does not fit, the whole part alone stands; likewise a value that cannot be negated
  // keeps its sign.
  Currency total = parteEntera.Plus(parteDecimal).value_or(parteEntera);
  if (s == "-") total = total.Negated().value_or(total);
  return total;
}

// Reads a screen amount: "1.234,56" splits at the first comma into "1234" and "56". Since just
// digits are passed on, points and letters vanish without a box, and the box that remains possible
// is the one for an amount too large, which then counts 0. A minus is recognised as the first
// character.
Currency curPAN_MEM(std::string_view texto, int decimales) {
  std::string t = sys::Trim(texto);
  if (t.empty()) return {};
  std::string signo;
  if (t[0] == '-') signo = "-";
  std::size_t coma = t.find(strSeparadorDecimal());
  std::string entero = SoloDigitos(t.substr(0, coma));
  // Decimals past the fourth are cut, not rounded: "0,12345" is read as 0.1234 before the final
  // rounding.
  std::string dec = coma == std::string::npos ? std::string() : SoloDigitos(t.substr(coma + 1)).substr(0, 4);
  Currency v = curFormarCurrency(signo, entero, dec, "", "Importe demasiado grande");
  return curRedondear(v, decimales);
}

// Accepts day, month and year split by "-", "/" or ".", or run together as six or eight digits,
// and returns DD-MM-YYYY, or "" for anything else or a day the calendar lacks. "5/3/24" and
// "050324" both give "05-03-2024".
std::string strNormalizarFecha(std::string_view texto) {
  std::string t = sys::Trim(texto);
  if (t.empty()) return {};
  // The normal form itself, as records carry their dates: only the calendar to check.
  if (t.size() == 10 && t[2] == '-' && t[5] == '-') {
    bool digitos = true;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) digitos = digitos && EsDigito(t[i]);
    if (digitos) {
      auto n = [&](std::size_t i, std::size_t k) {
        int v = 0;
        for (std::size_t j = i; j < i + k; ++j) v = v * 10 + (t[j] - '0');
        return v;
      };
      return sys::Date::IsValid(n(6, 4), n(3, 2), n(0, 2)) ? t : std::string();
    }
  }
  std::vector<std::string> partes;
  if (t.find_first_of("-/.") != std::string::npos) {
    std::string actual;
    for (char c : t) {
      if (c == '-' || c == '/' || c == '.') {
        partes.push_back(actual);
        actual.clear();
      } else {
        actual += c;
      }
    }
    // The last part has no separator after it, so it is added here. Separators side by side or at
    // the end leave an empty part, which is refused below.
    partes.push_back(actual);
  } else if ((t.size() == 6 || t.size() == 8) && SoloDigitos(t) == t) {
    partes = {t.substr(0, 2), t.substr(2, 2), t.substr(4)};
  }
  if (partes.size() != 3) return {};
  for (auto& p : partes)
    if (p.empty() || p.size() > 4 || SoloDigitos(p) != p) return {};
  // Together with the limit of four digits above, this keeps the numbers small enough for stoi. A
  // year of three digits is refused as neither short nor full.
  if (partes[0].size() > 2 || partes[1].size() > 2 || partes[2].size() == 3) return {};
  int dia = std::stoi(partes[0]), mes = std::stoi(partes[1]), anyo = std::stoi(partes[2]);
  // Short years up to 50 belong to 2000 and the rest to 1900: "50" is 2050, "51" is 1951. A year
  // written with four digits is taken as it stands.
  if (partes[2].size() <= 2) anyo += anyo <= 50 ? 2000 : 1900;
  if (!sys::Date::IsValid(anyo, mes, dia)) return {};
  std::string a = std::to_string(anyo);
  // The year is filled to four digits so that the result has ten characters; strFEC_BAS picks its
  // characters by fixed position.
  return Digitos2(dia) + "-" + Digitos2(mes) + "-" + std::string(4 - a.size(), '0') + a;
}

// Takes hours, minutes and optional seconds, split by ":" or "." or run together in pairs, and
// returns HH:MM:SS: "9.5" gives "09:05:00" and "1230" gives "12:30:00". Values out of range give
// "".
std::string strNormalizarHora(std::string_view texto) {
  std::string t = sys::Trim(texto);
  if (t.empty()) return {};
  std::vector<std::string> partes;
  if (t.find_first_of(":.") != std::string::npos) {
    std::string actual;
    for (char c : t) {
      if (c == ':' || c == '.') {
        partes.push_back(actual);
        actual.clear();
      } else {
        actual += c;
      }
    }
    partes.push_back(actual);
  } else if ((t.size() == 4 || t.size() == 6) && SoloDigitos(t) == t) {
    for (std::size_t i = 0; i < t.size(); i += 2) partes.push_back(t.substr(i, 2));
  }
  if (partes.size() == 2) partes.push_back("0");
  if (partes.size() != 3) return {};
  int v[3];
  for (int i = 0; i < 3; ++i) {
    if (partes[i].empty() || partes[i].size() > 2 || SoloDigitos(partes[i]) != partes[i]) return {};
    v[i] = std::stoi(partes[i]);
  }
  if (v[0] > 23 || v[1] > 59 || v[2] > 59) return {};
  return Digitos2(v[0]) + ":" + Digitos2(v[1]) + ":" + Digitos2(v[2]);
}

// For type FEC the length is ignored and YYYY-MM-DD is turned round and checked: "2024-03-05"
// gives "05-03-2024". Other types are trimmed and cut to the length, where 0 or less means no cut.
std::string strBAS_MEM(std::string_view texto, std::int32_t longitud, std::string_view tipo) {
  if (EsFecha(tipo)) {
    std::string t = sys::Trim(texto);
    // Ten characters take at least ten bytes, so the pieces cut out below lie within the text.
    if (sys::Len(t) != 10) return {};
    return strNormalizarFecha(t.substr(8, 2) + "-" + t.substr(5, 2) + "-" + t.substr(0, 4));
  }
  std::string_view t = Recortar(texto);
  // A text of no more bytes than the length has no more characters either: it stays whole.
  if (longitud > 0 && static_cast<std::size_t>(longitud) < t.size() && static_cast<std::size_t>(longitud) < sys::Len(t))
    return sys::Trim(sys::Left(t, static_cast<std::size_t>(longitud)));
  return std::string(t);
}

// The text is cut to the length before it is read, and a minus takes one of its places: "-1234"
// with length 4 gives -123.
std::int32_t lngBAS_MEM(std::string_view texto, std::int32_t longitud) {
  std::string t = strBAS_MEM(texto, longitud, "TXT");
  if (t.empty()) return 0;
  // Up to nine digits, with or without a minus: the number they write, as Val reads it.
  std::size_t signo = t[0] == '-' ? 1 : 0;
  // Nine digits reach 999999999 at most, which fits 32 bits; longer texts go through Val and CLng,
  // where an overflow shows a box and gives 0.
  if (t.size() > signo && t.size() - signo <= 9 && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(signo), t.end(), EsDigito)) {
    std::int32_t v = 0;
    for (std::size_t i = signo; i < t.size(); ++i) v = v * 10 + (t[i] - '0');
    return signo ? -v : v;
  }
  std::optional<std::int32_t> v = sys::CLng(sys::Val(t));
  if (!v) {
    Caja(sys::ErrorDescription(sys::err::kOverflow), "(long) BAS -> MEM");
    return 0;
  }
  return *v;
}

std::string strBOO_PAN(bool valor) { return kelt_screens::strBOO_PAN(valor); }

Currency curBAS_MEM(std::string_view texto, std::int32_t decimales, bool conFormarCurrency) {
  if (conFormarCurrency) {
    // A plain decimal number as the database writes it ([-]digits[.digits], up to 14 whole
    // digits): the same amount as the reading below makes of it (the whole part, the first four
    // decimals, the sign), worked out in place.
    const std::string_view r = Recortar(texto);
    std::size_t i = 0;
    const bool negativo = !r.empty() && r[0] == '-';
    if (negativo) ++i;
    const std::size_t inicio = i;
    // Fourteen whole digits and four decimals stay below 10^18 ticks, which fits 64 bits. A
    // fifteenth digit stops the loop before the end of the text, so the number goes to the general
    // reading below.
    std::int64_t entero = 0, fraccion = 0;
    while (i < r.size() && EsDigito(r[i]) && i - inicio < 14) entero = entero * 10 + (r[i++] - '0');
    bool simple = i > inicio;
    if (simple && i < r.size() && r[i] == '.') {
      const std::size_t primero = ++i;
      int cifras = 0;
      for (; i < r.size() && EsDigito(r[i]); ++i)
        if (cifras < 4) fraccion = fraccion * 10 + (r[i] - '0'), ++cifras;
      // Missing decimals are filled with zeros: "-12.5" has 12 and 5000, making 125000 ticks,
      // negated afterwards.
      for (; cifras < 4; ++cifras) fraccion *= 10;
      simple = i > primero;
    }
    if (simple && i == r.size()) {
      const std::int64_t ticks = entero * Currency::kScale + fraccion;
      return curRedondear(Currency::FromTicks(negativo ? -ticks : ticks), decimales);
    }
  }
  std::string t = sys::UCase(sys::Trim(texto));
  if (t.empty()) return {};
  // The last point becomes the decimal comma. Left as a point it would be dropped with the other
  // non-digits, and "1234.50" would be read as 123450.
  std::size_t punto = t.rfind('.');
  if (punto != std::string::npos) t[punto] = ',';
  if (!conFormarCurrency) return curPAN_MEM(t, decimales);
  std::string signo = t[0] == '-' ? "-" : "";
  std::size_t coma = t.find(',');
  std::string entero = SoloDigitos(t.substr(0, coma));
  std::string dec = coma == std::string::npos ? std::string() : SoloDigitos(t.substr(coma + 1)).substr(0, 4);
  return curRedondear(curFormarCurrency(signo, entero, dec), decimales);
}

// Writes no closing zero byte; the result is the length, 0 for a zero amount. The buffer must hold
// kLargoCUR_BAS characters; the longest text takes 21: sign, 15 whole digits, point and four
// decimals.
std::size_t EscribirCUR_BAS(Currency valor, std::int32_t decimales, char* buf) {
  // strCUR_PAN without thousands and with "." as the decimal point, written in one go.
  const int d = Acotar(decimales);
  if (valor == Currency()) return 0;
  const std::int64_t t = curRedondear(valor, d).Ticks();
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type.
  std::uint64_t a = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
  char* p = buf;
  if (t < 0) *p++ = '-';
  p = std::to_chars(p, buf + kLargoCUR_BAS, a / 10000).ptr;
  if (d > 0) {
    unsigned f = static_cast<unsigned>(a % 10000);
    char dec[4] = {static_cast<char>('0' + f / 1000), static_cast<char>('0' + f / 100 % 10),
                   static_cast<char>('0' + f / 10 % 10), static_cast<char>('0' + f % 10)};
    *p++ = '.';
    for (int i = 0; i < d; ++i) *p++ = dec[i];
  }
  return static_cast<std::size_t>(p - buf);
}

std::string strCUR_BAS(Currency valor, std::int32_t decimales, const char*) {
  char buf[kLargoCUR_BAS];
  return std::string(buf, EscribirCUR_BAS(valor, decimales, buf));
}

// Rearranges by position without checking digits or calendar: "05032024" gives "20240305".
std::string strFEC_FIC(std::string_view texto) {
  std::string t = sys::Trim(texto);
  if (t.size() != 8) return {};
  return t.substr(4, 4) + t.substr(2, 2) + t.substr(0, 2);
}

// Removes the first point and no other, so "1234.50" gives "123450"; the caller must know how many
// decimals the digits carry.
std::string strQuitarPuntoDecimal(std::string_view texto) {
  std::string t(texto);
  std::size_t p = t.find('.');
  if (p != std::string::npos) t.erase(p, 1);
  return t;
}

bool booBAS_BOO(std::string_view texto) { return sys::UCase(sys::Trim(texto)) == "S"; }

// A length of 0 or less returns the trimmed text before the format is looked at. With FECHA or
// HORA the length does not cut the result, and an unreadable text gives "".
std::string strSTR_PAN(std::string_view texto, std::int32_t longitud, std::string_view formato) {
  std::string t = sys::Trim(texto);
  if (longitud <= 0) return t;
  if (!formato.empty()) {
    std::string f = sys::UCase(sys::Trim(formato));
    if (f == "FECHA") return strNormalizarFecha(t);
    if (f == "HORA") return strNormalizarHora(t);
  }
  // Each character takes one byte at least: a text no longer in bytes fits.
  if (t.size() > static_cast<std::size_t>(longitud) && sys::Len(t) > static_cast<std::size_t>(longitud))
    t = sys::Trim(sys::Left(t, static_cast<std::size_t>(longitud)));
  return t;
}

// The length matters just when filling. Filling drops the sign, adds zeros in front or keeps the
// first digits: with length 5, -42 gives "00042"; with length 3, 12345 gives "123". Thousands are
// set after that, so "00042" becomes "00.042".
std::string strLNG_PAN(std::int32_t valor, std::int32_t longitud, bool mostrarCero, bool miles, bool rellenar) {
  if (longitud < 0) longitud = 0;
  if (valor == 0 && !mostrarCero) return {};
  std::string t = std::to_string(valor);
  if (rellenar && longitud > 0) {
    // Widened first, since the lowest 32-bit value has no positive counterpart in 32 bits.
    t = std::to_string(std::llabs(static_cast<long long>(valor)));
    std::size_t n = static_cast<std::size_t>(longitud);
    if (t.size() > n) t = t.substr(0, n);
    else t = std::string(n - t.size(), '0') + t;
  }
  if (miles) t = strPonerSeparadoresMiles(t);
  return t;
}

// The type held decides the text, and with it what the length means: characters for a string,
// decimals for a currency value, nothing for a number or a flag. A zero number or amount gives "".
std::string strMEM_BAS(const Variant& valor, std::int32_t longitud) {
  // Integers and amounts come out with no blank around them.
  if (const auto* l = valor.Get<std::int32_t>()) {
    if (*l == 0) return {};
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, *l).ptr);
  } else if (const auto* c = valor.Get<Currency>()) {
    return strCUR_BAS(*c, longitud);
  } else if (const auto* s = valor.Get<std::string>()) {
    return strSTR_PAN(*s, longitud, "");  // trimmed already
  } else if (const auto* b = valor.Get<bool>()) {
    return strBOO_PAN(*b);
  } else {
    Caja("Variable de tipo no tratable '" + std::to_string(valor.VarTypeNumber()) + "'", "");
    return {};
  }
}

std::string strFEC_BAS(std::string_view texto) {
  // The memory form itself, as records carry their dates, is only checked and turned round.
  std::size_t b = texto.find_first_not_of(' ');
  std::string_view t = b == std::string_view::npos ? std::string_view() : texto.substr(b, texto.find_last_not_of(' ') - b + 1);
  if (t.size() == 10 && t[2] == '-' && t[5] == '-') {
    int d[8], k = 0;
    // The digits land in the order day, month, year, with -1 marking a character that is none;
    // such a text goes on to the general reading.
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) d[k++] = EsDigito(t[i]) ? t[i] - '0' : -1;
    if (std::find(d, d + 8, -1) == d + 8) {
      if (!sys::Date::IsValid(d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7], d[2] * 10 + d[3], d[0] * 10 + d[1])) return {};
      return std::string{t[6], t[7], t[8], t[9], '-', t[3], t[4], '-', t[0], t[1]};
    }
  }
  // Other spellings are first brought to DD-MM-YYYY, so "5/3/24" ends as "2024-03-05".
  std::string f = strNormalizarFecha(texto);
  if (f.empty()) return {};
  // DD-MM-YYYY to YYYY-MM-DD
  return std::string{f[6], f[7], f[8], f[9], '-', f[3], f[4], '-', f[0], f[1]};
}

}  // namespace kelt_conv
