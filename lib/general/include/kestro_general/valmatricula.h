#pragma once

// Spanish vehicle plates: a prefix of up to two letters or blanks, one to six digits and a
// suffix of up to three letters or blanks, with an optional separator after the prefix that
// may be repeated after the digits. Layouts "2N", "2E", "2R", "2C" (no province) and "11",
// "12", "13", "14", "15" (a province code in front).

#include <cstdint>
#include <string>
#include <string_view>

#include "kestro_general/detail/validacion.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT clsValMatricula {
 public:
  clsValMatricula();
  ~clsValMatricula();

  std::string strMatriculaS() const;  // with separators
  std::string strMatricula() const;   // prefix + digits + suffix
  std::int16_t intNum_Car_Prefijo() const { return Fmt() ? intNum_Car_Prefijo_ : 0; }
  std::int16_t intNum_Digitos() const { return Fmt() ? intNum_Digitos_ : 0; }
  std::int16_t intNum_Car_Sufijo() const { return Fmt() ? intNum_Car_Sufijo_ : 0; }
  void strSeparadores_Validos(std::string_view s);
  const std::string& strSeparadores_Validos() const { return separadores_; }
  // Answered at any time.
  const std::string& strFormato() const { return strFormato_; }
  const std::string& strProvincia() const { return strProvincia_; }
  std::string strPrefijo() const { return Fmt() ? strPrefijo_ : std::string(); }
  bool booFmt_Correcto() const { return estado_.booFormato_Correcto(); }
  bool booVal_Correcto() const { return estado_.booValor_Correcto(); }
  bool booHay_Separador() const { return Fmt() && booHay_Separador_; }
  bool booHay_Espacio_Sufijo() const { return Fmt() && booHay_Espacio_Sufijo_; }
  bool booHay_Espacio_Prefijo() const { return Fmt() && booHay_Espacio_Prefijo_; }
  std::string strDigitos() const { return Fmt() ? strDigitos_ : std::string(); }
  std::string strSeparador() const { return Fmt() ? strSeparador_ : std::string(); }
  std::string strSufijo() const { return Fmt() ? strSufijo_ : std::string(); }
  void strValor(std::string_view t);
  std::string strValor() const { return std::string(estado_.strValor()); }
  // 0 none (also fields that match no layout or no known province), 1 prefix, 2 no digits,
  // 3 suffix, 4 characters left over, 100 run-time error.
  std::int16_t intError() const { return estado_.intError(); }

 private:
  bool Fmt() const { return estado_.booFormato_Correcto(); }
  void Iniciar_Propiedades();
  bool Analizar();
  void Validar();
  bool ValidarProvincia();

  detail::clsValidacion estado_;
  std::string separadores_ = "-";
  std::int16_t intNum_Car_Prefijo_ = 0;
  std::string strPrefijo_;
  bool booHay_Espacio_Prefijo_ = false;
  std::int16_t intNum_Digitos_ = 0;
  std::string strDigitos_;
  std::int16_t intNum_Car_Sufijo_ = 0;
  std::string strSufijo_;
  bool booHay_Espacio_Sufijo_ = false;
  bool booHay_Separador_ = false;
  std::string strSeparador_ = "0";
  std::string strFormato_;
  std::string strProvincia_;
};

}  // namespace kestro_general
