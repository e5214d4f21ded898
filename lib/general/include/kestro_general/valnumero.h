#pragma once

// A text checked as a signed decimal number and taken apart: sign, leading zeros, integer and
// decimal digits, the separator found and the values. A well-formed number is a correct one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestro_general/detail/validacion.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT clsValNumero {
 public:
  clsValNumero();
  ~clsValNumero();

  // The integer digits grouped by thousands; the separator is the first character of the
  // argument ("." when omitted, none when empty). "" unless the format is correct.
  std::string strEntero_con_miles(std::optional<std::string_view> p_strSeparador_de_miles = std::nullopt);

  // 0 none, 1 bad first character, 2 bad character in the integer part, 3 bad character in
  // the decimal part, 100 a run-time error (after its report).
  std::int16_t intError() const { return estado_.intError(); }
  bool booVal_Correcto() const { return estado_.booValor_Correcto(); }
  bool booFmt_Correcto() const { return estado_.booFormato_Correcto(); }
  std::string strValor() const { return std::string(estado_.strValor()); }

  bool booEs_Cero() const { return Fmt() && booEs_Cero_; }
  bool booEs_Decimal() const { return Fmt() && booEs_Decimal_; }
  std::string strSeparador_Decimal() const { return Fmt() ? strSeparador_Decimal_ : std::string(); }
  double dblValor_Entero() const { return Fmt() ? dblValor_Entero_ : 0; }
  double dblValor_Numerico() const { return Fmt() ? dblValor_Numerico_ : 0; }
  double dblValor_Decimal() const { return Fmt() ? dblValor_Decimal_ : 0; }
  std::string strValor_Entero() const { return Fmt() ? strValor_Entero_ : std::string(); }
  std::string strValor_Decimal() const {
    return Fmt() && booEs_Decimal_ ? strValor_Decimal_ : std::string();
  }
  std::int16_t intNum_Enteros() const { return Fmt() ? intNum_Enteros_ : 0; }
  std::int16_t intNum_Decimales() const { return Fmt() ? intNum_Decimales_ : 0; }
  std::string strSigno() const { return Fmt() && booTiene_Signo_ ? strSigno_ : std::string(); }
  bool booNegativo() const { return Fmt() && booNegativo_; }
  bool booPositivo() const { return Fmt() && booPositivo_; }
  std::int16_t intNum_Ceros_Izquierda() const { return Fmt() ? intNum_Ceros_Izquierda_ : 0; }
  bool booTiene_Signo() const { return Fmt() && booTiene_Signo_; }

  // Not trimmed, case kept.
  void strValor(std::string_view t);
  // The characters accepted as decimal separator (".," by default; empty: any non-digit).
  // A change analyses the assigned text again.
  void strSeparadores_Decimales_Validos(std::string_view s);
  const std::string& strSeparadores_Decimales_Validos() const { return separadores_; }

 private:
  bool Fmt() const { return estado_.booFormato_Correcto(); }
  void Iniciar_Propiedades();
  void Analizar();

  detail::clsValidacion estado_;
  std::string separadores_ = ".,";
  bool booTiene_Signo_ = false;
  std::string strSigno_ = " ";
  bool booPositivo_ = false;
  bool booNegativo_ = false;
  std::int16_t intNum_Ceros_Izquierda_ = 0;
  std::int16_t intNum_Enteros_ = 0;
  double dblValor_Entero_ = 0;
  std::string strValor_Entero_;
  bool booEs_Decimal_ = false;
  std::string strSeparador_Decimal_ = " ";
  std::int16_t intNum_Decimales_ = 0;
  double dblValor_Decimal_ = 0;
  std::string strValor_Decimal_;
  bool booEs_Cero_ = false;
  double dblValor_Numerico_ = 0;
};

}  // namespace kestro_general
