/*
 * Turns numbers held as text into parts, into text with a decimal separator, or into a double.
 * Splitting stands on its own, while the amount reader puts the separator in through the insertion
 * function before it parses, unless a short run of digits lets it compute the value directly. A
 * standard exception caught here ends in a message box, and the caller gets whatever result stood
 * at that moment.
 */
#include "relva_common/xgl_for_numeros.h"

#include <exception>

#include "kelt_filing/xgl_for.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace {
void Fallo(const char* operacion, const std::exception& e) {
  forms::MsgBox(e.what(), forms::vbInformation,
                std::string("Funciones generales de conversión de formatos:") + operacion);
}
bool Digito(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void TrocearNumeroTexto(const std::string& p_strTexto, std::string& p_strSigno, std::string& p_strEntero,
                        std::string& p_strDecimales) {
  p_strSigno.clear();
  p_strEntero.clear();
  p_strDecimales.clear();
  try {
    const std::string texto = sys::Trim(p_strTexto);
    if (texto.empty()) return;
    // A comma anywhere is the decimal mark; without one, a lone dot is. So "1.234,56" gives "1234"
    // and "56", "1.234" gives "1" and "234", and "1.234.567" is all integer part.
    char marca = ',';
    if (texto.find(',') == std::string::npos) {
      std::size_t primero = texto.find('.');
      if (primero != std::string::npos && texto.find('.', primero + 1) == std::string::npos) marca = '.';
    }
    if (texto[0] == '+' || texto[0] == '-') p_strSigno = texto.substr(0, 1);
    bool enDecimales = false;
    for (char c : texto) {
      if (Digito(c)) {
        (enDecimales ? p_strDecimales : p_strEntero) += c;
      } else if (c == marca) {
        // Later marks are skipped too, so the digits after them still join the decimals.
        enDecimales = true;
      }
    }
  } catch (const std::exception& e) {
    Fallo("TrocearNumeroTexto", e);
  }
}

std::string insertarseparadordecimales(const std::string& p_strTexto, const std::string& p_strSeparador,
                                       std::int16_t p_intDecimales) {
  std::string resultado;
  try {
    std::string texto = sys::Trim(p_strTexto);
    if (p_intDecimales <= 0) return texto;
    // The sign is no digit: it goes in front of the result, not between the digits.
    std::string signo;
    if (!texto.empty() && (texto[0] == '-' || texto[0] == '+')) {
      signo = texto.substr(0, 1);
      texto.erase(0, 1);
    }
    const std::size_t decimales = static_cast<std::size_t>(p_intDecimales);
    std::size_t caracteres = sys::Len(texto);
    // With two decimals, "5" is padded to "0.05" and "123" becomes "1.23".
    if (caracteres < decimales) {
      resultado = "0" + p_strSeparador + std::string(decimales - caracteres, '0') + texto;
    } else {
      std::size_t corte = sys::utf8::Offset(texto, caracteres - decimales);
      resultado = texto.substr(0, corte) + p_strSeparador + texto.substr(corte);
    }
    resultado = signo + resultado;
  } catch (const std::exception& e) {
    Fallo("insertarseparadordecimales", e);
  }
  return resultado;
}

double curFic_VAL(const std::string& p_strTexto, const std::string& p_strMoneda) {
  double resultado = 0;
  // A file amount is mostly its digits alone: with two implied decimals, N digits are N cents,
  // as the general road below reads them. Up to 16 digits the units stay far from overflow.
  if (p_strMoneda == "E") {
    std::string_view t = p_strTexto;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // Sixteen nines times 100 is just under 10^18, which std::int64_t holds.
    if (t.size() <= 16) {
      std::int64_t centimos = 0;
      bool digitos = true;
      for (char c : t) {
        if (!Digito(c)) {
          digitos = false;
          break;
        }
        centimos = centimos * 10 + (c - '0');
      }
      // Blank text also ends here, as 0. Scaling to ticks before dividing matches the division on
      // the general path.
      if (digitos) return static_cast<double>(centimos * 100) / sys::Currency::kScale;
    }
  }
  try {
    // Only "E" amounts have implied decimals; other texts are just trimmed.
    std::string texto = p_strMoneda == "E" ? insertarseparadordecimales(p_strTexto, ".", 2) : sys::Trim(p_strTexto);
    resultado = static_cast<double>(kelt_filing::curBAS_VAL(texto, p_strMoneda).Ticks()) / sys::Currency::kScale;
  } catch (const std::exception& e) {
    Fallo("curFic_VAL", e);
  }
  return resultado;
}

}  // namespace relva
