/*
 * Splits a Spanish number plate into prefix, digits and suffix and decides which plate format the
 * parts make up. Analizar reads the parts from left to right, and Validar picks a code for
 * strFormato_ from their lengths and letters. The formats with a two-character prefix also need a
 * known province. A well-formed plate that matches no format, or whose province is unknown, is not
 * marked correct, but gets no error number either.
 */
#include "kestro_general/valmatricula.h"

#include <set>
#include <vector>

#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
constexpr std::string_view kProvincias =
    "VI|AB|A |AL|O |AV|BA|B |BU|CC|CA|S |CS|CR|CO|CU|GI|GR|GU|SS|H |HU|IB|J |LE|L |LU|M |MA|MU|"
    "NA|OU|P |GC|PO|LO|SA|TF|SG|SE|SO|T |TE|TO|V |VA|BI|ZA|Z |CE|ML|C ";

// The province codes, trimmed; built once for every validator.
const std::set<std::string, std::less<>>& Provincias() {
  static const std::set<std::string, std::less<>> codigos = [] {
    std::set<std::string, std::less<>> s;
    std::size_t i = 0;
    // The last code has no bar after it: j then becomes the length, and i = j + 1 passes the limit
    // and ends the loop.
    while (i <= kProvincias.size()) {
      std::size_t j = kProvincias.find('|', i);
      if (j == std::string_view::npos) j = kProvincias.size();
      std::string_view parte = detail::RecortarBlancos(kProvincias.substr(i, j - i));
      if (!parte.empty()) s.emplace(parte);
      i = j + 1;
    }
    return s;
  }();
  return codigos;
}

bool LetraOBlanco(std::string_view ch) { return detail::EsLetraMayuscula(ch) || ch == " "; }

void Informe(std::string_view titulo, detail::clsValidacion& estado) {
  detail::InformeValidador(detail::ErrorActual(), titulo);
  estado.intError(100);
}
}  // namespace

clsValMatricula::clsValMatricula() {
  // Builds the shared set with the first validator, so a failure in building it surfaces here and
  // not within strValor.
  Provincias();
  Iniciar_Propiedades();
}
clsValMatricula::~clsValMatricula() = default;

void clsValMatricula::Iniciar_Propiedades() {
  intNum_Car_Prefijo_ = intNum_Digitos_ = intNum_Car_Sufijo_ = 0;
  strPrefijo_.clear();
  strDigitos_.clear();
  strSufijo_.clear();
  booHay_Espacio_Prefijo_ = booHay_Espacio_Sufijo_ = booHay_Separador_ = false;
  strSeparador_ = "0";
  strFormato_.clear();
  strProvincia_.clear();
}

void clsValMatricula::strValor(std::string_view t) {
  try {
    estado_.strValor(t);
    if (estado_.PorAnalizar()) {
      Iniciar_Propiedades();
      if (Analizar()) Validar();
    }
    estado_.booValor_Cambiado(false);
  } catch (...) {
    Informe("Let_strValor", estado_);
  }
}

void clsValMatricula::strSeparadores_Validos(std::string_view s) {
  if (s == separadores_) return;
  separadores_.assign(s);
  if (estado_.booValor_Iniciado()) {
    // The flag must be set before the stored text is assigned again, since the text itself has not
    // changed. The copy keeps the argument apart from the storage being rewritten.
    estado_.booValor_Cambiado(true);
    std::string guardado = estado_.strValorGuardado();
    strValor(guardado);
  }
}

bool clsValMatricula::Analizar() {
  std::vector<std::string_view> c = detail::Trocear(estado_.strValorGuardado());
  std::size_t pos = 0;

  // Prefix: up to two letters or blanks, then an optional separator.
  while (pos < c.size()) {
    std::string_view ch = c[pos];
    // Blanks count as prefix characters, so "M 1234AB" has a prefix of two, which the provincial
    // formats require.
    if (LetraOBlanco(ch)) {
      // A third letter is left unread. The digit loop then finds no digits, so "ABC123" ends with
      // error 2.
      if (intNum_Car_Prefijo_ == 2) break;
      strPrefijo_.append(ch);
      ++intNum_Car_Prefijo_;
      if (ch == " ") booHay_Espacio_Prefijo_ = true;
      ++pos;
      continue;
    }
    if (detail::EsDigito(ch)) break;
    bool aceptado = separadores_.empty() || separadores_.find(ch) != std::string::npos;
    // A separator needs a letter before it: "-1234" gives error 1.
    if (!aceptado || detail::RecortarBlancos(strPrefijo_).empty())
      return estado_.intError(1), false;
    booHay_Separador_ = true;
    strSeparador_ = std::string(ch);
    ++pos;
    break;
  }

  // Digits: up to six, then the separator again when one followed the prefix.
  while (pos < c.size()) {
    std::string_view ch = c[pos];
    if (detail::EsDigito(ch)) {
      // A seventh digit stays unread and fails in the suffix loop with error 3.
      if (intNum_Digitos_ == 6) break;
      strDigitos_.append(ch);
      ++intNum_Digitos_;
      ++pos;
      continue;
    }
    // Without a separator after the prefix none is taken here, so "1234-BCD" fails in the suffix
    // loop with error 3.
    if (booHay_Separador_ && ch == strSeparador_) ++pos;
    break;
  }
  if (intNum_Digitos_ == 0) return estado_.intError(2), false;

  // Suffix: up to three letters or blanks.
  while (pos < c.size()) {
    std::string_view ch = c[pos];
    if (!LetraOBlanco(ch)) return estado_.intError(3), false;
    // A fourth letter, as in "1234BCDF", is left over and gives error 4 below.
    if (intNum_Car_Sufijo_ == 3) break;
    strSufijo_.append(ch);
    ++intNum_Car_Sufijo_;
    if (ch == " ") booHay_Espacio_Sufijo_ = true;
    ++pos;
  }
  if (pos < c.size()) return estado_.intError(4), false;
  estado_.booFormato_Correcto(true);
  return true;
}

void clsValMatricula::Validar() {
  bool provincial = false;
  // A suffix of three goes only to this branch, where it must hold no blank and follow four
  // digits. "1234BCD" gives "2N" and "E1234BCD" gives "2E".
  if (intNum_Car_Sufijo_ == 3) {
    if (!booHay_Espacio_Sufijo_ && intNum_Digitos_ == 4) {
      if (strPrefijo_ == "E") strFormato_ = "2E";
      else if (strPrefijo_ == "R") strFormato_ = "2R";
      else if (strPrefijo_ == "C") strFormato_ = "2C";
      else if (strPrefijo_.empty()) strFormato_ = "2N";
    }
  } else if (intNum_Car_Prefijo_ == 2) {
    // The order matters: five digits with suffix R must be tested before the general
    // single-character suffix, or they would become "12" instead of "15".
    if (intNum_Digitos_ == 4 && intNum_Car_Sufijo_ == 2) strFormato_ = "11";
    else if (intNum_Digitos_ == 5 && strSufijo_ == "VE") strFormato_ = "14";
    else if (intNum_Digitos_ == 5 && strSufijo_ == "R") strFormato_ = "15";
    else if (intNum_Digitos_ == 5 && intNum_Car_Sufijo_ == 1) strFormato_ = "12";
    else if (intNum_Digitos_ == 6 && intNum_Car_Sufijo_ == 0) strFormato_ = "13";
    provincial = !strFormato_.empty();
  }
  if (strFormato_.empty()) return;
  if (provincial && !ValidarProvincia()) return;
  estado_.booValor_Correcto(true);
}

bool clsValMatricula::ValidarProvincia() {
  std::string_view p = detail::RecortarBlancos(strPrefijo_);
  const auto& codigos = Provincias();
  // The set's transparent comparison lets a string_view be looked up without building a string.
  if (p.empty() || codigos.find(p) == codigos.end()) return false;
  strProvincia_ = std::string(p);
  estado_.booProvincia_Correcto(true);
  return true;
}

std::string clsValMatricula::strMatricula() const {
  return Fmt() ? strPrefijo_ + strDigitos_ + strSufijo_ : std::string();
}

// Puts the separator only beside parts that are not blank. "1234BCD" gives "1234-BCD", and "M
// 1234AB" gives "M -1234-AB" because the prefix keeps its padding.
std::string clsValMatricula::strMatriculaS() const {
  if (!Fmt()) return {};
  std::string sep = booHay_Separador_ ? strSeparador_ : "-";
  std::string out = strPrefijo_;
  if (!detail::RecortarBlancos(strPrefijo_).empty()) out += sep;
  out += strDigitos_;
  if (!detail::RecortarBlancos(strSufijo_).empty()) out += sep;
  out += strSufijo_;
  return out;
}

}  // namespace kestro_general
