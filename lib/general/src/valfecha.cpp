/*
 * Turns a date typed as text into day, month and year, checks it against the calendar and a range
 * of years, and writes it back in several orders. Setting strValor stores the text in estado_,
 * clears the parsed fields, lets Analizar split the text and, if that succeeds, lets Validar judge
 * the date. Changing the format, the separators or a year limit runs the stored text through the
 * same path again. The formatting functions build on the parsed digits and give nothing when Fmt()
 * is false.
 */
#include "kestro_general/valfecha.h"

#include <ctime>
#include <vector>

#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
// One value shared by the whole process, handed out by reference so that it can be read and set.
// Zero means no year is fixed and the clock decides.
int& AnoFijado() {
  static int ano = 0;
  return ano;
}

int AnoActual() {
  if (AnoFijado()) return AnoFijado();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_year + 1900;
}

// How a field may end. ConSeparador takes and records a separator, Medio takes that same one
// again, and SinSeparador fails on whatever is not a digit.
enum class Modo { ConSeparador, Medio, SinSeparador };

// The digits are kept as text beside the number, so "05" and "5" stay distinct. At most four
// digits are read, so valor reaches 9999 at most and fits 16 bits.
struct Campo {
  std::string digitos;
  std::int16_t cuenta = 0;
  std::int16_t valor = 0;
};

// Centuries are leap only when their hundreds divide by 4: 1900 gives 19 % 4 = 3, no, while 2000
// gives 20 % 4 = 0, yes. Year 0 counts as not leap.
bool Bisiesto(int a) {
  if (a == 0) return false;
  if (a % 100 != 0) return a % 4 == 0;
  return (a / 100) % 4 == 0;
}

std::string DosDigitos(const std::string& s) { return s.size() == 1 ? "0" + s : s; }
}  // namespace

void FijarAnoActualParaPruebas(int ano) { AnoFijado() = ano; }

clsValFecha::clsValFecha() { Iniciar_Propiedades(); }
clsValFecha::~clsValFecha() = default;

void clsValFecha::Iniciar_Propiedades() {
  intNum_Digitos_Dia_ = intDia_ = 0;
  strDia_.clear();
  intNum_Digitos_Mes_ = intMes_ = 0;
  strMes_.clear();
  intNum_Digitos_Ano_ = intAno_ = 0;
  strAno_.clear();
  booHay_Separador_ = false;
  // The "0" only means that no separator was read. Analizar takes digits before it looks for
  // separators, so a real separator can never be "0".
  strSeparador_ = "0";
  intAno_con_siglo_ = 0;
  strAno_con_Siglo_.clear();
}

void clsValFecha::strValor(std::string_view t) {
  try {
    estado_.strValor(t);
    if (estado_.PorAnalizar()) {
      Iniciar_Propiedades();
      if (Analizar()) Validar();
    }
    estado_.booValor_Cambiado(false);
  } catch (...) {
    detail::InformeValidador(detail::ErrorActual(), "Let_strValor");
    estado_.intError(100);
  }
}

void clsValFecha::Reanalizar() {
  if (!estado_.booValor_Iniciado()) return;
  // Marks the value as changed although its text is the same, so that strValor analyses it again
  // under the new settings.
  estado_.booValor_Cambiado(true);
  // A copy, so the view given to strValor does not point at the text that estado_ is about to
  // replace.
  std::string guardado = estado_.strValorGuardado();
  strValor(guardado);
}

void clsValFecha::strSeparadores_Validos(std::string_view s) {
  if (s == separadores_) return;
  separadores_.assign(s);
  Reanalizar();
}

void clsValFecha::Formato(tipFormatoFecha f) {
  if (f == formato_) return;
  formato_ = f;
  Reanalizar();
}

void clsValFecha::intAno_Mayor_Valido(std::int16_t v) {
  // Refused values are ignored silently. The minimum must stay below the maximum, so the order of
  // calls matters: to move 1900-2000 to 2100-2200, set the maximum first, since a minimum of 2100
  // is refused while the maximum is 2000.
  if (v == anoMayor_ || v < 1500 || v > 2500 || v <= anoMenor_) return;
  anoMayor_ = v;
  Reanalizar();
}

void clsValFecha::intAno_Menor_Valido(std::int16_t v) {
  if (v == anoMenor_ || v < 1500 || v > 2500 || v >= anoMayor_) return;
  anoMenor_ = v;
  Reanalizar();
}

bool clsValFecha::Analizar() {
  if (!estado_.booValor_Iniciado()) return false;
  if (formato_ != tipffDDMMAAAA && formato_ != tipffaaaammdd) return false;
  std::vector<std::string_view> c = detail::Trocear(estado_.strValorGuardado());
  std::size_t pos = 0;

  // Reads one field from pos; false on a fault.
  auto leer = [&](Campo& campo, int ancho, Modo modo) {
    while (pos < c.size()) {
      std::string_view ch = c[pos];
      if (detail::EsDigito(ch)) {
        // A full field ends without consuming the digit, which then starts the next field. This is
        // how "01022024" splits into 01, 02 and 2024.
        if (campo.cuenta == ancho) break;
        campo.digitos.append(ch);
        ++campo.cuenta;
        campo.valor = static_cast<std::int16_t>(campo.valor * 10 + (ch[0] - '0'));
        ++pos;
        continue;
      }
      // An empty separator list accepts any character that is not a digit.
      if (modo == Modo::ConSeparador &&
          (separadores_.empty() || separadores_.find(ch) != std::string::npos)) {
        booHay_Separador_ = true;
        strSeparador_ = std::string(ch);
        ++pos;
        break;
      }
      // The second separator must equal the first: "1/2-24" fails in the month. It may also be
      // absent, as in "01/022024", but "0102/2024" fails because no first separator was recorded.
      if (modo == Modo::Medio && booHay_Separador_ && ch == strSeparador_) {
        ++pos;
        break;
      }
      return false;
    }
    return campo.cuenta > 0;
  };

  Campo dia, mes, ano;
  bool diaPrimero = formato_ == tipffDDMMAAAA;
  if (diaPrimero) {
    // The error number names the field, not its position: 1 for the day, 2 for the month and 3 for
    // the year in both orders.
    if (!leer(dia, 2, Modo::ConSeparador)) return estado_.intError(1), false;
    if (!leer(mes, 2, Modo::Medio)) return estado_.intError(2), false;
    if (!leer(ano, 4, Modo::SinSeparador)) return estado_.intError(3), false;
  } else {
    if (!leer(ano, 4, Modo::ConSeparador)) return estado_.intError(3), false;
    if (!leer(mes, 2, Modo::Medio)) return estado_.intError(2), false;
    if (!leer(dia, 2, Modo::SinSeparador)) return estado_.intError(1), false;
  }
  strDia_ = dia.digitos;
  intNum_Digitos_Dia_ = dia.cuenta;
  intDia_ = dia.valor;
  strMes_ = mes.digitos;
  intNum_Digitos_Mes_ = mes.cuenta;
  intMes_ = mes.valor;
  strAno_ = ano.digitos;
  intNum_Digitos_Ano_ = ano.cuenta;
  intAno_ = ano.valor;
  // Only an extra digit after a full last field gets here, as in "010220245". Other trailing
  // characters have already failed inside leer.
  if (pos < c.size()) return estado_.intError(4), false;
  estado_.booFormato_Correcto(true);
  Asignar_Siglo_Ano();
  return true;
}

// Completes a short year from its number of digits. With 2024 as the current year p is 24, so "24"
// becomes 2024 and "25" becomes 1925. One digit goes to the 2000s, and three digits split at 500:
// "999" gives 1999 and "024" gives 2024. Validar needs the result, so this runs before it.
void clsValFecha::Asignar_Siglo_Ano() {
  int y = AnoActual();
  if (y <= 2000) y = 2020;
  int p = y % 2000;
  int n = intAno_;
  switch (intNum_Digitos_Ano_) {
    case 1:
      intAno_con_siglo_ = static_cast<std::int16_t>(2000 + n);
      strAno_con_Siglo_ = "200" + strAno_;
      break;
    case 2:
      intAno_con_siglo_ = static_cast<std::int16_t>(n > p ? 1900 + n : 2000 + n);
      strAno_con_Siglo_ = (n > p ? "19" : "20") + strAno_;
      break;
    case 3:
      intAno_con_siglo_ = static_cast<std::int16_t>(n >= 500 ? 1000 + n : 2000 + n);
      strAno_con_Siglo_ = (n >= 500 ? "1" : "2") + strAno_;
      break;
    default:
      intAno_con_siglo_ = static_cast<std::int16_t>(n);
      strAno_con_Siglo_ = strAno_;
      break;
  }
}

// Stops at the first failed rule. The month range must be checked before kMes31 is indexed with
// intMes_ - 1. The table marks the months of 31 days with S, so 31 February gives error 14, 30
// February 15, and 29 February 2023 gives 16.
void clsValFecha::Validar() {
  static constexpr char kMes31[] = "SNSNSNSSNSNS";
  int a = intAno_con_siglo_;
  if (intDia_ < 1 || intDia_ > 31) return estado_.intError(10);
  if (intMes_ < 1 || intMes_ > 12) return estado_.intError(11);
  if (a > anoMayor_) return estado_.intError(12);
  if (a < anoMenor_) return estado_.intError(13);
  if (intDia_ == 31 && kMes31[intMes_ - 1] != 'S') return estado_.intError(14);
  if (intMes_ == 2 && intDia_ > 29) return estado_.intError(15);
  if (intMes_ == 2 && intDia_ == 29 && !Bisiesto(a)) return estado_.intError(16);
  estado_.booValor_Correcto(true);
}

std::string clsValFecha::strMes_mm() const { return Fmt() ? DosDigitos(strMes_) : std::string(); }
std::string clsValFecha::strDia_dd() const { return Fmt() ? DosDigitos(strDia_) : std::string(); }
std::string clsValFecha::strAno_aa() const {
  if (!Fmt() || strAno_con_Siglo_.size() < 2) return {};
  return strAno_con_Siglo_.substr(strAno_con_Siglo_.size() - 2);
}

// The first character of the argument wins unless it is a blank, then the separator that was
// typed, then "/".
std::string clsValFecha::Separador(std::optional<std::string_view> arg) const {
  if (arg && !arg->empty()) {
    std::string_view primero = detail::Trocear(*arg).front();
    if (primero != " ") return std::string(primero);
  }
  if (booHay_Separador_) return strSeparador_;
  return "/";
}

std::string clsValFecha::strFechaS_ddmmaa(std::optional<std::string_view> s) const {
  if (!Fmt()) return {};
  std::string sep = Separador(s);
  return strDia_dd() + sep + strMes_mm() + sep + strAno_aa();
}
std::string clsValFecha::strFechaS_ddmmaaaa(std::optional<std::string_view> s) const {
  if (!Fmt()) return {};
  std::string sep = Separador(s);
  return strDia_dd() + sep + strMes_mm() + sep + strAno_aaaa();
}
std::string clsValFecha::strFechaS_aammdd(std::optional<std::string_view> s) const {
  if (!Fmt()) return {};
  std::string sep = Separador(s);
  return strAno_aa() + sep + strMes_mm() + sep + strDia_dd();
}
std::string clsValFecha::strFechaS_aaaammdd(std::optional<std::string_view> s) const {
  if (!Fmt()) return {};
  std::string sep = Separador(s);
  return strAno_aaaa() + sep + strMes_mm() + sep + strDia_dd();
}
std::string clsValFecha::strFecha_ddmmaa() const {
  return Fmt() ? strDia_dd() + strMes_mm() + strAno_aa() : std::string();
}
std::string clsValFecha::strFecha_ddmmaaaa() const {
  return Fmt() ? strDia_dd() + strMes_mm() + strAno_aaaa() : std::string();
}
// Unlike its siblings, this one answers nullopt rather than empty text when there is no date to
// format.
std::optional<std::string> clsValFecha::strFecha_aammdd() const {
  if (!Fmt()) return std::nullopt;
  return strAno_aa() + strMes_mm() + strDia_dd();
}
std::string clsValFecha::strFecha_aaaammdd() const {
  return Fmt() ? strAno_aaaa() + strMes_mm() + strDia_dd() : std::string();
}
std::string clsValFecha::strFecha() const {
  if (formato_ == tipffDDMMAAAA) return strFecha_ddmmaaaa();
  if (formato_ == tipffaaaammdd) return strFecha_aaaammdd();
  return {};
}
std::string clsValFecha::strFechaS() const {
  if (formato_ == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
  if (formato_ == tipffaaaammdd) return strFechaS_aaaammdd();
  return {};
}

}  // namespace kestro_general
