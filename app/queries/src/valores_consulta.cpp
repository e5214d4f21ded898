/*
 * Converts query values between their three forms: what the database returns, what the screen
 * shows and what a search condition compares. For a cell, CeldaDe takes the value's text, reads it
 * as an amount or date where the type asks for it, and writes it back in screen form. For a
 * condition, ValorCondicion goes the other way, from typed text to a database value, through the
 * same ImporteDeTexto and FechaDe. The functions share no mutable state, so they can be called in
 * any order.
 */
#include "relva_queries/valores_consulta.h"

#include <cstdio>
#include <limits>

#include "relva/system/vbstring.h"

namespace relva::consultas {

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Only spaces are cut, not tabs or line ends. The result is a view into the caller's characters
// and must not outlive them.
std::string_view Recortar(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Indexed by 4 - decimales, this gives the ticks in one unit of the last kept decimal: 100 for two
// decimals, 1 for four.
constexpr std::int64_t kPotencias[] = {1, 10, 100, 1000, 10000};

// An amount in screen form: "-" when negative, the integer digits grouped by "." in threes,
// "," and exactly `decimales` digits (the value already holds no more). The value's magnitude
// is taken unsigned, so that the currency's lowest value has one too.
std::string TextoImporte(Currency v, int decimales) {
  const std::int64_t t = v.Ticks();
  const bool negativo = t < 0;
  const std::uint64_t m = negativo ? ~static_cast<std::uint64_t>(t) + 1 : static_cast<std::uint64_t>(t);
  std::uint64_t unidades = m / Currency::kScale;
  std::uint64_t fraccion = (m % Currency::kScale) / static_cast<std::uint64_t>(kPotencias[4 - decimales]);
  // Digits come out lowest first and are read backwards below. The do loop runs at least once, so
  // zero still gives "0".
  char digitos[24];
  int n = 0;
  do {
    digitos[n++] = static_cast<char>('0' + unidades % 10);
    unidades /= 10;
  } while (unidades);
  std::string r;
  r.reserve(static_cast<std::size_t>(n + n / 3 + decimales + 3));
  if (negativo) r += '-';
  for (int i = n - 1; i >= 0; --i) {
    r += digitos[i];
    // i counts the digits still to come, so a point falls before each full group of three: 1234567
    // gives "1.234.567".
    if (i > 0 && i % 3 == 0) r += '.';
  }
  if (decimales > 0) {
    r += ',';
    char d[4];
    // Filling from the end keeps the leading zeros: a fraction of 5 with two decimals gives "05".
    for (int i = decimales - 1; i >= 0; --i) {
      d[i] = static_cast<char>('0' + fraccion % 10);
      fraccion /= 10;
    }
    r.append(d, static_cast<std::size_t>(decimales));
  }
  return r;
}

// The database value as its text: a number as Value::text() writes it ("1234.5", "-3"), without
// building a string for an integer or a real first.
std::string_view TextoValor(const db::Value& v, char (&buffer)[40], std::string& propio) {
  // The view returned may point into buffer, propio or the value itself, so all three must stay
  // alive and unchanged while it is used.
  switch (v.type()) {
    case db::Value::Type::Integer: {
      int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v.integer()));
      return std::string_view(buffer, static_cast<std::size_t>(n));
    }
    case db::Value::Type::Real: {
      int n = std::snprintf(buffer, sizeof buffer, "%.15g", v.real());
      std::string_view t(buffer, static_cast<std::size_t>(n));
      // One of these letters means an exponent, an infinity or a NaN; such a number takes its text
      // from Value::text() instead.
      if (t.find_first_of("eEni") == std::string_view::npos) return t;
      propio = v.text();
      return Recortar(propio);
    }
    case db::Value::Type::Text:
    case db::Value::Type::Blob: return Recortar(v.bytes());
    default:
      propio = v.text();
      return Recortar(propio);
  }
}

}  // namespace

// Case and outer spaces do not matter. An unknown code is no error: it becomes Otro, which CeldaDe
// shows as plain text.
Tipo TipoDe(std::string_view texto) {
  std::string t = sys::UCase(sys::Trim(texto));
  if (t == "TXT") return Tipo::Texto;
  if (t == "FEC") return Tipo::Fecha;
  if (t == "NUM") return Tipo::Numero;
  if (t == "IMP") return Tipo::Importe;
  if (t == "CUR4") return Tipo::Importe4;
  return Tipo::Otro;
}

// Reads an amount, rounded to `decimales` (held to 0 to 4). "1.234,565" with two decimals splits
// at the comma into 1234 and 56; the dropped 5 adds one step, giving 1234.57. Text without digits
// gives zero, and an integer part that is too large gives nullopt. A lone point counts as the
// decimal mark, so "1.234" is read as 1.23; callers holding grouped text must remove the points
// first.
std::optional<Currency> ImporteDeTexto(std::string_view texto, int decimales) {
  if (decimales < 0) decimales = 0;
  if (decimales > 4) decimales = 4;
  std::string_view t = Recortar(texto);
  bool negativo = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negativo = t.front() == '-';
    t = Recortar(t.substr(1));
  }
  // The last character that is not a digit is the decimal mark.
  std::size_t marca = std::string_view::npos;
  for (std::size_t i = t.size(); i > 0; --i)
    if (!Digito(t[i - 1])) {
      marca = i - 1;
      break;
    }
  std::string_view entero = marca == std::string_view::npos ? t : t.substr(0, marca);
  std::string_view fraccion = marca == std::string_view::npos ? std::string_view() : t.substr(marca + 1);
  constexpr std::int64_t kMaxUnidades = std::numeric_limits<std::int64_t>::max() / Currency::kScale;
  std::int64_t unidades = 0;
  for (char c : entero) {
    if (!Digito(c)) continue;
    // The limit is tested before multiplying, because signed overflow is undefined and could not
    // be detected afterwards.
    if (unidades > (kMaxUnidades - (c - '0')) / 10) return std::nullopt;
    unidades = unidades * 10 + (c - '0');
  }
  // The kept decimals, then one step up when the first dropped digit is 5 or more (half away
  // from zero, straight from the digits written).
  std::int64_t kept = 0;
  int tomados = 0;
  bool arriba = false;
  for (char c : fraccion) {
    if (!Digito(c)) continue;
    if (tomados < decimales) {
      kept = kept * 10 + (c - '0');
      ++tomados;
    } else {
      arriba = c >= '5';
      break;
    }
  }
  // Missing decimals are filled with zeros: "1,5" with two decimals makes kept 50, not 5.
  for (; tomados < decimales; ++tomados) kept *= 10;
  const std::int64_t paso = kPotencias[4 - decimales];
  std::int64_t ticks = unidades * Currency::kScale + kept * paso;
  if (arriba) {
    if (ticks > std::numeric_limits<std::int64_t>::max() - paso) return std::nullopt;
    // The step is added to the whole tick count, so it carries into the units: "0,995" with two
    // decimals gives 9900 + 100 ticks, that is 1.00.
    ticks += paso;
  }
  return Currency::FromTicks(negativo ? -ticks : ticks);
}

Celda CeldaDe(const db::Value& valor, Tipo tipo) {
  Celda c;
  const bool nulo = valor.isNull();
  char buffer[40];
  std::string propio;
  switch (tipo) {
    case Tipo::Texto:
      if (!nulo) c.texto = std::string(TextoValor(valor, buffer, propio));
      break;
    case Tipo::Fecha:
      if (!nulo) {
        std::string_view t = TextoValor(valor, buffer, propio);
        // Text that is not a recognised date is shown as stored rather than dropped.
        if (auto f = FechaDe(t)) c.texto = TextoFecha(*f);
        else c.texto = std::string(t);
      }
      break;
    case Tipo::Numero: {
      std::string_view t = nulo ? std::string_view("0") : TextoValor(valor, buffer, propio);
      c.texto = std::string(t);
      c.valor = ImporteDeTexto(t, 2).value_or(Currency());
      break;
    }
    case Tipo::Importe:
    case Tipo::Importe4: {
      const int decimales = tipo == Tipo::Importe ? 2 : 4;
      std::string_view t = nulo ? std::string_view("0") : TextoValor(valor, buffer, propio);
      c.valor = ImporteDeTexto(t, decimales).value_or(Currency());
      // The text is made from the rounded value, not from the stored text, so that both agree.
      c.texto = TextoImporte(c.valor, decimales);
      break;
    }
    case Tipo::Otro:
      if (!nulo) c.texto = std::string(TextoValor(valor, buffer, propio));
      break;
  }
  return c;
}

// Only dates and amounts can be refused; then error holds the message and valor is left as it was.
bool ValorCondicion(const std::string& texto, Tipo tipo, db::Value& valor, std::string& error) {
  std::string t = sys::Trim(texto);
  switch (tipo) {
    case Tipo::Fecha: {
      auto f = FechaDe(t);
      if (!f) {
        error = "La fecha '" + t + "' no es válida.";
        return false;
      }
      char b[16];
      // Year first and padded with zeros, so that comparing these texts also compares the dates.
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", f->year, f->month, f->day);
      valor = db::Value(std::string(b));
      return true;
    }
    case Tipo::Importe:
    case Tipo::Importe4: {
      // The screen's form: "." groups thousands, "," is the decimal mark; a lone "." typed as
      // the decimal mark (the box takes it for ",") counts as one too.
      std::string n;
      bool coma = t.find(',') != std::string::npos;
      std::size_t puntos = 0;
      for (char c : t) puntos += c == '.';
      // "1.234,5" becomes "1234,5", "12.5" becomes "12,5" and "1.234.567" becomes "1234567".
      for (char c : t) {
        if (c == '.') {
          if (!coma && puntos == 1) n += ',';
          continue;
        }
        n += c;
      }
      auto importe = ImporteDeTexto(n, tipo == Tipo::Importe ? 2 : 4);
      if (!importe) {
        error = "El importe '" + t + "' está fuera de rango.";
        return false;
      }
      valor = db::Value(importe->ToDouble());
      return true;
    }
    case Tipo::Numero: {
      double d = sys::Val(t);
      if (d == static_cast<double>(static_cast<std::int64_t>(d)) && d > -9.2e18 && d < 9.2e18)
        valor = db::Value(static_cast<std::int64_t>(d));
      else
        valor = db::Value(d);
      return true;
    }
    default:
      valor = db::Value(t);
      return true;
  }
}

// Escapes the wildcards so that typed text is matched literally: "50%" becomes "%50\%%". The query
// must name the backslash as its LIKE escape character. An empty text gives "%%", which matches
// every text that is not null.
std::string PatronContiene(std::string_view texto) {
  std::string r = "%";
  for (char c : texto) {
    if (c == '%' || c == '_' || c == '\\') r += '\\';
    r += c;
  }
  r += '%';
  return r;
}

bool IdentificadorValido(std::string_view nombre) {
  if (sys::Trim(nombre).empty()) return false;
  for (char c : nombre)
    if (c == ']' || c == '[' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Accepts a four-digit year at either end, with "-" or "/" used twice and not mixed. Anything from
// the first space on, such as a time, is ignored. "7/3/2005" gives Make(2005, 3, 7); a two-digit
// year gives nullopt.
std::optional<sys::Date> FechaDe(std::string_view texto) {
  std::string_view t = Recortar(texto);
  if (std::size_t b = t.find(' '); b != std::string_view::npos) t = t.substr(0, b);
  auto numero = [](std::string_view s, int& out) {
    // Four digits at most, so out stays at 9999 or below.
    if (s.empty() || s.size() > 4) return false;
    out = 0;
    for (char c : s) {
      if (!Digito(c)) return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  char sep = 0;
  for (char c : t)
    if (c == '-' || c == '/') {
      sep = c;
      break;
    }
  if (!sep) return std::nullopt;
  std::size_t p1 = t.find(sep), p2 = t.find(sep, p1 + 1);
  if (p2 == std::string_view::npos || t.find(sep, p2 + 1) != std::string_view::npos) return std::nullopt;
  std::string_view a = t.substr(0, p1), b = t.substr(p1 + 1, p2 - p1 - 1), c = t.substr(p2 + 1);
  int x = 0, y = 0, z = 0;
  if (!numero(a, x) || !numero(b, y) || !numero(c, z)) return std::nullopt;
  if (a.size() == 4) return sys::Date::Make(x, y, z);        // YYYY-MM-DD
  if (c.size() == 4) return sys::Date::Make(z, y, x);        // DD-MM-YYYY, DD/MM/YYYY
  return std::nullopt;
}

// Day first, the form FechaDe also reads back: 7 March 2005 gives "07/03/2005".
std::string TextoFecha(const sys::Date& f) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", f.day, f.month, f.year);
  return b;
}

}  // namespace relva::consultas
