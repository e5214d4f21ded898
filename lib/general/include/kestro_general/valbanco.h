#pragma once

// Check characters of a Spanish customer account code (clsValBanco) and of a fixed number
// (clsValNumFijo: an optional type letter, 7 digits and a control letter).

#include <cstdint>
#include <string>
#include <string_view>

#include "kestro_general/detail/validacion.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT clsValBanco {
 public:
  // Each part that is all digits (blanks around it ignored) is stored with zeros in front up
  // to its width (4, 4, 2, 10); anything else is stored as given and never validates.
  void strEntidad(std::string_view t);
  void strSucursal(std::string_view t);
  void strDC(std::string_view t);
  void strCuenta(std::string_view t);
  const std::string& strEntidad() const { return strEntidad_; }
  const std::string& strSucursal() const { return strSucursal_; }
  const std::string& strDC() const { return strDC_; }
  const std::string& strCuenta() const { return strCuenta_; }

  // True exactly for a complete account (4, 4, 2 and 10 digits, bank code and account not
  // zero) whose check digits match.
  bool booValidar() const;

 private:
  std::string strEntidad_ = "0000";
  std::string strSucursal_ = "0000";
  std::string strDC_ = "00";
  std::string strCuenta_ = "0000000000";
};

class RELVA_EXPORT clsValNumFijo {
 public:
  clsValNumFijo();
  ~clsValNumFijo();

  // 0 none (also a well-formed text whose letter does not match), 1 more than 8 characters
  // from the number's start, 2 fewer, 5 a non-digit among the 7 digits.
  std::int16_t intError() const { return estado_.intError(); }
  std::string strValor() const { return std::string(estado_.strValor()); }
  bool booValCorrecto() const { return estado_.booValor_Correcto(); }
  bool booAutoFormato() const { return booAutoFormato_; }
  void booAutoFormato(bool b) { booAutoFormato_ = b; }
  bool booFmtCorrecto() const { return estado_.booFormato_Correcto(); }
  std::string strLetraControl() const;
  void strValor(std::string_view t);
  // The type letter of the last analysed text, or "" (answered whatever the format).
  const std::string& strTipo() const { return strTipo_; }

 private:
  void Analizar();

  detail::clsValidacion estado_;
  bool booAutoFormato_ = false;
  std::string strTipo_;
  std::string strLetraControl_;
};

}  // namespace kestro_general
