/*
 * Reads a decimal number from text into its sign, integer digits and decimal digits, and combines
 * them into a double. Setting strValor resets the parts and runs Analizar, which both reads and
 * judges the text, so there is no separate validation step. New decimal separators cause the
 * stored text to be read again. strEntero_con_miles regroups the integer digits for display.
 */
#include "kestro_general/valnumero.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
void Informe(std::string_view titulo, detail::clsValidacion& estado) {
  detail::InformeValidador(detail::ErrorActual(), titulo);
  estado.intError(100);
}

// The counts are 16 bits wide, so the limit is tested before adding; the sum would not fit after
// 32767.
std::int16_t Contar(std::int16_t n) {
  if (n == std::numeric_limits<std::int16_t>::max()) detail::Desbordamiento();
  return static_cast<std::int16_t>(n + 1);
}

// The value of a run of digits; a value beyond the range of a double is an overflow.
double Valor(const std::string& digitos) {
  // A missing part is worth 0: "+,5" has no integer digits and "5," no decimals.
  if (digitos.empty()) return 0;
  double v = std::strtod(digitos.c_str(), nullptr);
  if (!std::isfinite(v)) detail::Desbordamiento();
  return v;
}

bool Contiene(std::string_view lista, std::string_view ch) {
  return lista.find(ch) != std::string_view::npos;
}
}  // namespace

clsValNumero::clsValNumero() { Iniciar_Propiedades(); }
clsValNumero::~clsValNumero() = default;

void clsValNumero::Iniciar_Propiedades() {
  booTiene_Signo_ = false;
  strSigno_ = " ";
  booPositivo_ = booNegativo_ = false;
  intNum_Ceros_Izquierda_ = intNum_Enteros_ = 0;
  dblValor_Entero_ = 0;
  strValor_Entero_.clear();
  booEs_Decimal_ = false;
  // A blank means none was read. A leading blank is also stored as a sign, so booTiene_Signo_
  // tells the two cases apart.
  strSeparador_Decimal_ = " ";
  intNum_Decimales_ = 0;
  dblValor_Decimal_ = 0;
  strValor_Decimal_.clear();
  booEs_Cero_ = false;
  dblValor_Numerico_ = 0;
}

void clsValNumero::strValor(std::string_view t) {
  try {
    estado_.strValor(t);
    if (estado_.PorAnalizar()) {
      Iniciar_Propiedades();
      Analizar();
    }
    estado_.booValor_Cambiado(false);
  } catch (...) {
    Informe("Let_strValor", estado_);
  }
}

void clsValNumero::strSeparadores_Decimales_Validos(std::string_view s) {
  try {
    if (s == separadores_) return;
    separadores_.assign(s);
    if (estado_.booValor_Iniciado()) {
      estado_.booValor_Cambiado(true);
      std::string guardado = estado_.strValorGuardado();
      strValor(guardado);
    }
  } catch (...) {
    Informe("Let_strSeparadores_Decimales_Validos", estado_);
  }
}

void clsValNumero::Analizar() {
  try {
    std::vector<std::string_view> c = detail::Trocear(estado_.strValorGuardado());
    std::size_t i = 0;
    booPositivo_ = true;
    booNegativo_ = false;
    // The first digit is not consumed: i stays 0 and the loop below reads it.
    if (detail::EsDigito(c[0])) {
    } else if (c[0] == "+" || c[0] == "-" || c[0] == " ") {
      booTiene_Signo_ = true;
      strSigno_ = std::string(c[0]);
      if (c[0] == "-") {
        booPositivo_ = false;
        booNegativo_ = true;
      }
      i = 1;
    } else {
      return estado_.intError(1);
    }
    bool otroDigito = false;
    for (; i < c.size(); ++i) {
      if (detail::EsDigito(c[i])) {
        // Zeros before the first other digit are counted but not stored: "007" keeps "7" and
        // counts 2.
        if (c[i] == "0" && !otroDigito) {
          intNum_Ceros_Izquierda_ = Contar(intNum_Ceros_Izquierda_);
        } else {
          otroDigito = true;
          strValor_Entero_.append(c[i]);
          intNum_Enteros_ = Contar(intNum_Enteros_);
        }
      } else if (separadores_.empty() || Contiene(separadores_, c[i])) {
        booEs_Decimal_ = true;
        strSeparador_Decimal_ = std::string(c[i]);
        // The break skips the loop's own increment, so the separator is stepped over here.
        ++i;
        break;
      } else {
        return estado_.intError(2);
      }
    }
    // An integer part of zeros only keeps one as its digit: "000" becomes "0" with 2 zeros to its
    // left.
    if (intNum_Ceros_Izquierda_ > 0 && !otroDigito) {
      strValor_Entero_ = "0";
      intNum_Enteros_ = 1;
      --intNum_Ceros_Izquierda_;
    }
    dblValor_Entero_ = Valor(strValor_Entero_);
    if (booEs_Decimal_) {
      for (; i < c.size(); ++i) {
        if (!detail::EsDigito(c[i])) return estado_.intError(3);
        strValor_Decimal_.append(c[i]);
        intNum_Decimales_ = Contar(intNum_Decimales_);
      }
    }
    dblValor_Decimal_ = Valor(strValor_Decimal_);
    booEs_Cero_ = dblValor_Entero_ == 0 && dblValor_Decimal_ == 0;
    double escala = std::pow(10.0, intNum_Decimales_);
    // A long run of decimal zeros has a finite value, yet from 309 decimals on the power of ten
    // does not, so the scale needs its own check.
    if (!std::isfinite(escala)) detail::Desbordamiento();
    // The decimals are read as a whole number and then scaled: "-12,50" gives 12 + 50 / 100 =
    // 12.5, and the sign comes last.
    dblValor_Numerico_ = dblValor_Entero_ + dblValor_Decimal_ / escala;
    if (booNegativo_) dblValor_Numerico_ = -dblValor_Numerico_;
    // Reached only after the whole text was read and its values fit, since each fault above
    // returns or goes to the handler.
    estado_.booFormato_Correcto(true);
    estado_.booValor_Correcto(true);
  } catch (...) {
    Informe("Analizar", estado_);
  }
}

std::string clsValNumero::strEntero_con_miles(std::optional<std::string_view> p_strSeparador_de_miles) {
  try {
    if (!Fmt()) return {};
    std::string sep = ".";
    if (p_strSeparador_de_miles) {
      std::vector<std::string_view> c = detail::Trocear(*p_strSeparador_de_miles);
      // Only the first character is used. An empty argument joins the digits without separators,
      // while an omitted one gives ".".
      sep = c.empty() ? std::string() : std::string(c.front());
    }
    const std::string& d = strValor_Entero_;
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
      // A separator goes where the digits left are a multiple of three: "1234567" gets one before
      // index 1 and index 4, giving "1.234.567".
      if (i > 0 && (d.size() - i) % 3 == 0) out += sep;
      out += d[i];
    }
    return out;
  } catch (...) {
    Informe("[ValNumero]strEntero_con_miles", estado_);
    return {};
  }
}

}  // namespace kestro_general
