#include "kelt_screens/func_conversion.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace sys = relva::sys;
using relva::forms::MsgBox;
using relva::forms::vbInformation;
using sys::Len;
using sys::Trim;
using sys::UCase;

namespace {

using i128 = __int128;

void Informar(const std::string& texto, const std::string& titulo) { MsgBox(texto, vbInformation, titulo); }

void InformarError(int numero, const std::string& titulo) { Informar(sys::ErrorDescription(numero), titulo); }

// Runs one operation; an unexpected exception is reported like a run-time error and the
// operation gives its initial value.
template <class R, class F>
R Protegido(const char* titulo, R inicial, F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    if (titulo) InformarError(7, titulo);
  } catch (const std::exception&) {
    if (titulo) InformarError(51, titulo);
  }
  return inicial;
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// True when the text, blanks around it taken off and letters in upper case, is `nombre` (a name
// of capital ASCII letters): UCase(Trim(t)) == nombre without making either.
bool EsNombre(const std::string& t, std::string_view nombre) {
  std::size_t a = 0, b = t.size();
  while (a < b && t[a] == ' ') ++a;
  while (b > a && t[b - 1] == ' ') --b;
  if (b - a != nombre.size()) return false;
  for (std::size_t i = 0; i < nombre.size(); ++i) {
    char c = t[a + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    if (c != nombre[i]) return false;
  }
  return true;
}

int Acotar(std::int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi)); }

std::int64_t Potencia10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The count of ten-thousandths rounded half away from zero to `decimales` (0..4), as a
// magnitude and a sign; the magnitude may lie one unit past the currency range.
struct Redondeo {
  std::uint64_t magnitud = 0;
  bool negativo = false;
};
Redondeo RedondearTicks(std::int64_t ticks, int decimales) {
  Redondeo r;
  r.negativo = ticks < 0;
  std::uint64_t mag = r.negativo ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
  std::uint64_t unidad = static_cast<std::uint64_t>(Potencia10(4 - decimales));
  std::uint64_t resto = mag % unidad;
  mag -= resto;
  if (resto * 2 >= unidad) mag += unidad;
  r.magnitud = mag;
  if (mag == 0) r.negativo = false;
  return r;
}

std::optional<Currency> CurrencyDe(const Redondeo& r) {
  i128 v = static_cast<i128>(r.magnitud);
  if (r.negativo) v = -v;
  if (v > INT64_MAX || v < INT64_MIN) return std::nullopt;
  return Currency::FromTicks(static_cast<std::int64_t>(v));
}

// A run of decimal digits as a 32-bit integer; nullopt past its range or for no digits.
std::optional<std::int32_t> Entero32(const std::string& digitos) {
  if (digitos.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : digitos) {
    v = v * 10 + (c - '0');
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<std::int32_t>(v);
}

std::string DosCifras(std::int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string CuatroCifras(std::int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d", v);
  return b;
}

std::string Ceros(std::size_t n) { return std::string(n, '0'); }

// The grouped integer form the screen shows: an optional sign, one to three digits, groups of
// "." and three digits, and optionally "," and decimal digits ("-1.234", "12.345,6").
bool FormaAgrupada(const std::string& t) {
  std::size_t i = 0, n = t.size();
  if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t inicio = i;
  while (i < n && EsDigito(t[i])) ++i;
  if (i == inicio || i - inicio > 3) return false;
  int grupos = 0;
  while (i < n && t[i] == '.') {
    if (i + 3 >= n) return false;
    if (!EsDigito(t[i + 1]) || !EsDigito(t[i + 2]) || !EsDigito(t[i + 3])) return false;
    i += 4;
    if (i < n && EsDigito(t[i])) return false;
    ++grupos;
  }
  if (grupos == 0) return false;
  if (i < n && t[i] == ',') {
    ++i;
    while (i < n && EsDigito(t[i])) ++i;
  }
  return i == n;
}

// The number of a text read by the platform's leading-number reading, rounded half to even.
// Overflow shows the box and gives 0.
std::int32_t EnteroDeTexto(const std::string& texto, const char* titulo) {
  // A plain whole number, blanks around it, is what the screens mostly give: read straight.
  {
    std::size_t a = 0, b = texto.size();
    while (a < b && texto[a] == ' ') ++a;
    while (b > a && texto[b - 1] == ' ') --b;
    bool negativo = a < b && (texto[a] == '-' || texto[a] == '+') && texto[a++] == '-';
    if (a < b && b - a <= 9) {
      std::int32_t n = 0;
      std::size_t k = a;
      for (; k < b && EsDigito(texto[k]); ++k) n = n * 10 + (texto[k] - '0');
      if (k == b) return negativo ? -n : n;
    }
  }
  std::optional<std::int32_t> v = sys::CLng(sys::Val(texto));
  if (!v) {
    InformarError(sys::err::kOverflow, titulo);
    return 0;
  }
  return *v;
}

std::string g_strSeparadorDecimal;

}  // namespace

// ---------------------------------------------------------------- number texts

std::string strSeparadorDecimal() {
  // Set once and never blank after that: the texts of every number ask for it.
  if (!g_strSeparadorDecimal.empty() && g_strSeparadorDecimal.front() != ' ' && g_strSeparadorDecimal.back() != ' ')
    return g_strSeparadorDecimal;
  return Protegido<std::string>(nullptr, ",", [] {
    if (Trim(g_strSeparadorDecimal).empty()) g_strSeparadorDecimal = ",";
    return g_strSeparadorDecimal;
  });
}

std::string strSeparadorMiles() {
  return Protegido<std::string>(nullptr, ".", [] { return strSeparadorDecimal() == "." ? std::string(",") : "."; });
}

bool booTodoNumerico(const std::string& p_strTexto) {
  return std::all_of(p_strTexto.begin(), p_strTexto.end(), EsDigito);
}

std::string strPuntoAComa(const std::string& p_strTexto) {
  if (p_strTexto.find(',') != std::string::npos) return p_strTexto;
  if (std::count(p_strTexto.begin(), p_strTexto.end(), '.') != 1) return p_strTexto;
  std::string r = p_strTexto;
  r[r.find('.')] = ',';
  return r;
}

std::string strPonerSeparadoresMiles(const std::string& p_strEntero) {
  return Protegido<std::string>("Poner Separadores Miles", {}, [&] {
    std::string t = Trim(p_strEntero);
    bool menos = false;
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    else if (!t.empty() && t[0] == '-') {
      menos = true;
      t.erase(0, 1);
    }
    t = Trim(t);
    std::string sep = strSeparadorMiles();
    bool ascii = true;
    for (char c : t) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      std::string r;
      r.reserve(t.size() + t.size() / 3 * sep.size() + 1);
      if (menos && !t.empty()) r += '-';
      for (std::size_t k = 0; k < t.size(); ++k) {
        if (k > 0 && (t.size() - k) % 3 == 0) r += sep;
        r += t[k];
      }
      return r;
    }
    // Every character counts in the grouping (callers pass digits).
    std::vector<std::string> caracteres;
    for (std::size_t i = 0; i < t.size();) {
      std::size_t inicio = i;
      sys::utf8::Next(t, i);
      caracteres.emplace_back(t.substr(inicio, i - inicio));
    }
    std::string r;
    r.reserve(t.size() + t.size() / 3 * sep.size() + 1);
    std::size_t n = caracteres.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (k > 0 && (n - k) % 3 == 0) r += sep;
      r += caracteres[k];
    }
    if (menos && !r.empty()) r = "-" + r;
    return r;
  });
}

void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparadorDecimal,
                               std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimales,
                               std::int16_t p_intMaxDecimales) {
  p_strSigno.clear();
  p_strEntero.clear();
  p_strDecimales.clear();
  Protegido<int>("Separar Numero en Partes", 0, [&] {
    std::string t = Trim(p_strNumero);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
      p_strSigno = t.substr(0, 1);
      t[0] = ' ';
    }
    bool enDecimales = false;
    for (std::size_t i = 0; i < t.size();) {
      std::size_t inicio = i;
      sys::utf8::Next(t, i);
      std::string_view c(t.data() + inicio, i - inicio);
      if (c.size() == 1 && EsDigito(c[0])) {
        (enDecimales ? p_strDecimales : p_strEntero) += c[0];
      } else if (c == p_strSeparadorDecimal) {
        enDecimales = true;
      }
    }
    if (p_strSigno == "+") p_strSigno.clear();
    if (p_strEntero.empty()) p_strEntero = "0";
    if (p_strDecimales.empty()) p_strDecimales = "0";
    if (p_intMaxDecimales > 0 && p_strDecimales.size() > static_cast<std::size_t>(p_intMaxDecimales))
      p_strDecimales.resize(static_cast<std::size_t>(p_intMaxDecimales));
    return 0;
  });
}

Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                           const std::string& p_strDecimales) {
  return Protegido<Currency>("Formar Currency", {}, [&] {
    std::string signo = Trim(p_strSigno), entero = Trim(p_strEntero), decimales = Trim(p_strDecimales);
    bool negativo = signo == "-";

    // Integer part, in ten-thousandths; it counts as 0 when it is no number or too large.
    i128 parteEntera = 0;
    bool desbordado = false;
    if (!booTodoNumerico(entero)) {
      InformarError(sys::err::kTypeMismatch, "Formar Currency");
    } else {
      for (char c : entero) {
        parteEntera = parteEntera * 10 + (c - '0');
        if (parteEntera > (static_cast<i128>(INT64_MAX) / Currency::kScale) + 1) {
          desbordado = true;
          break;
        }
      }
      parteEntera = desbordado ? 0 : parteEntera * Currency::kScale;
    }

    // Decimal part: the digits over ten once per digit, held to four decimals.
    std::int64_t parteDecimal = 0;
    if (!booTodoNumerico(decimales)) {
      InformarError(sys::err::kTypeMismatch, "Formar Currency");
    } else if (!decimales.empty()) {
      if (auto d = Currency::Parse("0." + decimales)) parteDecimal = d->Ticks();
    }

    // The sign goes on before the range is checked, so the most negative amount can be formed.
    i128 total = parteEntera + parteDecimal;
    if (negativo) total = -total;
    if (desbordado || total > INT64_MAX || total < INT64_MIN) {
      Informar("Importe demasiado grande", "");
      return Currency::FromTicks(negativo ? -parteDecimal : parteDecimal);
    }
    return Currency::FromTicks(static_cast<std::int64_t>(total));
  });
}

Currency curRedondear(Currency p_curValor, std::int16_t p_intDecimales) {
  return Protegido<Currency>("Redondear", {}, [&] {
    if (p_curValor.Ticks() == 0) return Currency();
    std::optional<Currency> r = CurrencyDe(RedondearTicks(p_curValor.Ticks(), Acotar(p_intDecimales, 0, 4)));
    if (!r) {
      InformarError(sys::err::kOverflow, "Redondear");
      return Currency();
    }
    return *r;
  });
}

// ---------------------------------------------------------------- memory to screen

std::string strBOO_PAN(bool p_booValor) { return p_booValor ? "S" : "N"; }

std::string strLNG_PAN(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero,
                       bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER, bool p_booCerosIZQ) {
  return Protegido<std::string>("LNG->PAN (long)", {}, [&] {
    std::size_t longitud = p_lngLongitud < 0 ? 0 : static_cast<std::size_t>(p_lngLongitud);
    if (p_lngValor == 0 && !p_booMostrarCero) return std::string();
    std::string t = std::to_string(p_lngValor);
    if (p_booCodigo && longitud > 0) {
      t = std::to_string(p_lngValor < 0 ? -static_cast<std::int64_t>(p_lngValor) : p_lngValor);
      if (t.size() > longitud) t.resize(longitud);
      if (t.size() < longitud && p_booCerosIZQ) t = Ceros(longitud - t.size()) + t;
      if (t.size() < longitud && p_booCerosDER) t += Ceros(longitud - t.size());
    }
    if (p_booSeparadoresMiles) t = strPonerSeparadoresMiles(t);
    return t;
  });
}

std::string strCUR_PAN(Currency p_curValor, bool p_booSeparadoresMiles, std::int16_t p_intDecimales,
                       bool p_booMostrarCero) {
  return Protegido<std::string>("MEM->PAN (currency)", {}, [&] {
    int decimales = Acotar(p_intDecimales, 0, 4);
    if (p_curValor.Ticks() == 0 && !p_booMostrarCero) return std::string();
    // Rounded on the count itself: at the very ends of the range the rounded amount is shown
    // even where it cannot be held as a currency value.
    Redondeo r = RedondearTicks(p_curValor.Ticks(), decimales);
    std::string entero = std::to_string(r.magnitud / Currency::kScale);
    std::string cuatro = std::to_string(r.magnitud % Currency::kScale);
    cuatro = Ceros(4 - cuatro.size()) + cuatro;
    if (p_booSeparadoresMiles) entero = strPonerSeparadoresMiles(entero);
    std::string t = r.negativo ? "-" : "";
    t += entero;
    if (decimales > 0) t += strSeparadorDecimal() + cuatro.substr(0, static_cast<std::size_t>(decimales));
    return t;
  });
}

std::string strSTR_PAN(const std::string& p_strValor, std::int32_t p_lngLongitud,
                       const std::string& p_strFormatoGenerico, bool p_booCodigo, bool p_booCerosDER,
                       bool p_booCerosIZQ) {
  return Protegido<std::string>("MEM->PAN (string)", {}, [&] {
    std::string t = Trim(p_strValor);
    if (p_lngLongitud <= 0) return t;
    if (EsNombre(p_strFormatoGenerico, "FECHA")) return strNormalizarFecha(t);
    if (EsNombre(p_strFormatoGenerico, "HORA")) return strNormalizarHora(t);
    std::size_t longitud = static_cast<std::size_t>(p_lngLongitud);
    // A text of no more bytes than the length has no more characters either.
    if (t.size() > longitud && Len(t) > longitud) t = Trim(sys::Left(t, longitud));
    // Digits alone: as many characters as bytes.
    if (p_booCodigo && !t.empty() && t.size() < longitud && booTodoNumerico(t)) {
      std::string relleno = Ceros(longitud - t.size());
      if (p_booCerosIZQ) t = relleno + t;
      if (p_booCerosDER) t += relleno;
    }
    return t;
  });
}

std::string strMEM_PAN(const Variant& p_varValor, std::int32_t p_lngLongitud, std::int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                       const std::string& p_strFormatoGenerico, bool p_booCerosIZQ, bool p_booCerosDER) {
  return Protegido<std::string>("MEM->PAN", {}, [&] {
    if (const std::int32_t* l = p_varValor.Get<std::int32_t>())
      return strLNG_PAN(*l, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles, p_booCodigo, p_booCerosDER,
                        p_booCerosIZQ);
    if (const Currency* c = p_varValor.Get<Currency>())
      return strCUR_PAN(*c, p_booSeparadoresMiles, static_cast<std::int16_t>(Acotar(p_lngDecimales, -1, 5)),
                        p_booMostrarCero);
    if (const std::string* s = p_varValor.Get<std::string>())
      return strSTR_PAN(*s, p_lngLongitud, p_strFormatoGenerico, p_booCodigo, p_booCerosDER, p_booCerosIZQ);
    if (const bool* b = p_varValor.Get<bool>()) return strBOO_PAN(*b);
    Informar("Variable de tipo no tratable '" + std::to_string(p_varValor.VarTypeNumber()) + "'", "");
    return std::string();
  });
}

// ---------------------------------------------------------------- screen to memory

namespace {
// curPAN_MEM's reading of an amount written with digits, "." and "," alone (what the screens
// give), done in one pass: the sign in front, the digits before the first "," the whole part, the
// first four after it the decimals (the rest cut), the points passed over. Nothing when the text
// holds anything else or more digits than an amount can: the general reading then takes it.
std::optional<std::int64_t> TicksSencillos(std::string_view t) {
  std::size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  std::int64_t entero = 0, decimales = 0;
  int cifrasEnteras = 0, cifrasDecimales = 0;
  bool enDecimales = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ',') {
      enDecimales = true;
    } else if (c == '.') {
      continue;
    } else if (!EsDigito(c)) {
      return std::nullopt;
    } else if (enDecimales) {
      if (cifrasDecimales < 4) decimales = decimales * 10 + (c - '0'), ++cifrasDecimales;
    } else {
      if (++cifrasEnteras > 14) return std::nullopt;
      entero = entero * 10 + (c - '0');
    }
  }
  for (int k = cifrasDecimales; k < 4; ++k) decimales *= 10;
  std::int64_t ticks = entero * Currency::kScale + decimales;
  return negativo ? -ticks : ticks;
}
}  // namespace

Currency curPAN_MEM(const std::string& p_strTexto, std::int32_t p_lngDecimales) {
  return Protegido<Currency>("PAN->MEM (currency)", {}, [&] {
    std::string t = Trim(p_strTexto);
    if (t.empty()) return Currency();
    if (strSeparadorDecimal() == ",")
      if (std::optional<std::int64_t> ticks = TicksSencillos(t))
        return curRedondear(Currency::FromTicks(*ticks), static_cast<std::int16_t>(Acotar(p_lngDecimales, -1, 5)));
    std::string signo, entero, decimales;
    voidSepararNumeroEnPartes(t, strSeparadorDecimal(), signo, entero, decimales, 4);
    Currency c = curFormarCurrency(signo, entero, decimales);
    return curRedondear(c, static_cast<std::int16_t>(Acotar(p_lngDecimales, -1, 5)));
  });
}

std::int32_t lngPAN_MEM(const std::string& p_strTexto) {
  return Protegido<std::int32_t>("PAN->MEM (long)", 0, [&] {
    std::string t = Trim(p_strTexto);
    if (FormaAgrupada(t)) {
      // Thousands separators as the screen writes them; "," is then the decimal mark.
      std::string n;
      for (char c : t)
        if (c == ',') n += '.';
        else if (c != '.') n += c;
      return EnteroDeTexto(n, "PAN->MEM (long)");
    }
    return EnteroDeTexto(p_strTexto, "PAN->MEM (long)");
  });
}

std::string strPAN_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud,
                       const std::string& p_strFormatoGenerico) {
  return Protegido<std::string>("PAN->MEM (string)", {}, [&] {
    std::string t = Trim(p_strTexto);
    if (p_lngLongitud <= 0) return t;
    if (EsNombre(p_strFormatoGenerico, "FECHA")) return strNormalizarFecha(t);
    if (EsNombre(p_strFormatoGenerico, "HORA")) return strNormalizarHora(t);
    std::size_t longitud = static_cast<std::size_t>(p_lngLongitud);
    if (t.size() > longitud && Len(t) > longitud) t = Trim(sys::Left(t, longitud));
    return t;
  });
}

bool booPAN_MEM(const std::string& p_strTexto) {
  return Protegido<bool>("PAN->MEM (boolean)", false, [&] { return EsNombre(p_strTexto, "S"); });
}

Variant varPAN_MEM(std::string& p_strTexto, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                   std::int32_t p_lngDecimales, const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                   bool p_booSigno) {
  return Protegido<Variant>("PAN->MEM", {}, [&]() -> Variant {
    if (!p_strTexto.empty() && (p_strTexto.front() == ' ' || p_strTexto.back() == ' ')) p_strTexto = Trim(p_strTexto);
    if (EsNombre(p_strTipo, "CUR")) {
      // Without decimals the screen shows an amount as "1.234": such a text keeps its points as
      // thousands separators, so that the amount reads back as it was shown.
      if (p_booPuntoComa && !(p_lngDecimales <= 0 && FormaAgrupada(p_strTexto)))
        p_strTexto = strPuntoAComa(p_strTexto);
      Currency c = curPAN_MEM(p_strTexto, p_lngDecimales);
      if (!p_booSigno && c < Currency()) c = Currency();
      return c;
    }
    if (EsNombre(p_strTipo, "LNG")) {
      std::int32_t l = lngPAN_MEM(p_strTexto);
      if (!p_booSigno && l < 0) l = 0;
      return l;
    }
    if (EsNombre(p_strTipo, "STR")) return strPAN_MEM(p_strTexto, p_lngLongitud, p_strFormatoGenerico);
    if (EsNombre(p_strTipo, "BOO")) return booPAN_MEM(p_strTexto);
    Informar("Variable de tipo no tratable '" + p_strTipo + "'", "");
    return p_strTexto;
  });
}

// ---------------------------------------------------------------- database to memory

std::string strBAS_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud, const std::string& p_strTipo) {
  return Protegido<std::string>("(string) BAS -> MEM", {}, [&] {
    std::string t = Trim(p_strTexto);
    if (EsNombre(p_strTipo, "FEC")) return strFechaBAS_MEM(t);
    if (p_lngLongitud > 0 && static_cast<std::size_t>(p_lngLongitud) < Len(t))
      t = Trim(sys::Left(t, static_cast<std::size_t>(p_lngLongitud)));
    return t;
  });
}

std::int32_t lngBAS_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud) {
  return Protegido<std::int32_t>("(long) BAS -> MEM", 0, [&] {
    std::string t = strBAS_MEM(p_strTexto, p_lngLongitud, "TXT");
    if (t.empty()) return 0;
    return EnteroDeTexto(t, "(long) BAS -> MEM");
  });
}

// ---------------------------------------------------------------- dates and times

namespace {

// Day, month and year as ExtraerPartesFecha gives them; true when a part had more digits than a
// 32-bit integer holds.
bool PartesFecha(const std::string& texto, std::int32_t& dia, std::int32_t& mes, std::int32_t& anio) {
  std::string t = texto;
  std::size_t n = Len(t);
  if ((n == 6 || n == 8) && booTodoNumerico(t)) t = t.substr(0, 2) + "-" + t.substr(2, 2) + "-" + t.substr(4);
  std::string digitos[3];
  int parte = 0;
  for (char c : t) {
    if (EsDigito(c)) digitos[parte] += c;
    else if ((c == '-' || c == '/' || c == '.') && parte < 2) ++parte;
  }
  bool desbordado = false;
  std::int32_t* partes[3] = {&dia, &mes, &anio};
  for (int i = 0; i < 3; ++i) {
    std::optional<std::int32_t> v = Entero32(digitos[i]);
    *partes[i] = v.value_or(0);
    if (!v && !digitos[i].empty()) desbordado = true;
  }
  if (anio >= 0 && anio <= 50) anio += 2000;
  else if (anio >= 51 && anio <= 99) anio += 1900;
  return desbordado;
}

bool PartesHora(const std::string& texto, std::int32_t& horas, std::int32_t& minutos, std::int32_t& segundos) {
  std::string digitos[3];
  int parte = 0;
  for (char c : texto) {
    if (EsDigito(c)) digitos[parte] += c;
    else if (c == ':' && parte < 2) ++parte;
  }
  bool desbordado = false;
  std::int32_t* partes[3] = {&horas, &minutos, &segundos};
  for (int i = 0; i < 3; ++i) {
    std::optional<std::int32_t> v = Entero32(digitos[i]);
    *partes[i] = v.value_or(0);
    if (!v && !digitos[i].empty()) desbordado = true;
  }
  return desbordado;
}

}  // namespace

void ExtraerPartesFecha(const std::string& p_strFecha, std::int32_t& p_lngDia, std::int32_t& p_lngMes,
                        std::int32_t& p_lngAnio) {
  PartesFecha(p_strFecha, p_lngDia, p_lngMes, p_lngAnio);
}

std::string strFormatearFecha(const std::string& p_strFecha) {
  std::string t = Trim(p_strFecha);
  std::string campos[3];
  int campo = 0;
  for (char c : t) {
    if (EsDigito(c)) campos[campo] += c;
    else if ((c == '/' || c == '-' || c == '.') && campo < 2 && !campos[campo].empty()) ++campo;
    else return {};
  }
  if (campo != 2 || campos[2].empty()) return {};
  if (campos[0].size() > 2 || campos[1].size() > 2 || campos[2].size() > 4) return {};
  std::int32_t dia = *Entero32(campos[0]), mes = *Entero32(campos[1]), anio = *Entero32(campos[2]);
  if (campos[2].size() <= 2) anio += anio < 30 ? 2000 : 1900;
  if (mes < 1 || mes > 12 || !sys::Date::IsValid(anio, mes, dia)) return {};
  return DosCifras(dia) + "-" + DosCifras(mes) + "-" + CuatroCifras(anio);
}

std::string strNormalizarFecha(const std::string& p_strFecha) {
  std::string t = Trim(p_strFecha);
  if (t.empty()) return {};
  // Already "DD-MM-YYYY": only the calendar is asked (the general road gives the same text).
  if (t.size() == 10 && t[2] == '-' && t[5] == '-') {
    bool digitos = true;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) digitos = digitos && EsDigito(t[i]);
    if (digitos) {
      int d = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[3] - '0') * 10 + (t[4] - '0');
      int a = (t[6] - '0') * 1000 + (t[7] - '0') * 100 + (t[8] - '0') * 10 + (t[9] - '0');
      if (m >= 1 && m <= 12 && d >= 1 && sys::Date::IsValid(a, m, d)) return t;
    }
  }
  std::int32_t dia, mes, anio;
  // A part too long to hold is no number: such a text is no date (not the year 2000).
  if (PartesFecha(t, dia, mes, anio)) return {};
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999) return {};
  std::string fecha = strFormatearFecha(DosCifras(dia) + "/" + DosCifras(mes) + "/" + CuatroCifras(anio));
  std::int32_t dia2, mes2, anio2;
  ExtraerPartesFecha(fecha, dia2, mes2, anio2);
  if (dia2 != dia || mes2 != mes || anio2 != anio) return {};
  return fecha;
}

std::string strFechaBAS_MEM(const std::string& p_strFecha) {
  std::string t = Trim(p_strFecha);
  if (Len(t) != 10) return {};
  return strNormalizarFecha(sys::Mid(t, 9, 2) + "-" + sys::Mid(t, 6, 2) + "-" + sys::Left(t, 4));
}

void ExtraerPartesHora(const std::string& p_strHora, std::int32_t& p_lngHoras, std::int32_t& p_lngMinutos,
                       std::int32_t& p_lngSegundos) {
  PartesHora(p_strHora, p_lngHoras, p_lngMinutos, p_lngSegundos);
}

std::string strNormalizarHora(const std::string& p_strHora) {
  std::string t = Trim(p_strHora);
  if (t.empty()) return {};
  std::int32_t h, m, s;
  // A part too long to hold is no number: such a text is no time (not midnight).
  if (PartesHora(t, h, m, s)) return {};
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return {};
  return DosCifras(h) + ":" + DosCifras(m) + ":" + DosCifras(s);
}

}  // namespace kelt_screens
