#pragma once

// A date typed by a user, day first or year first, with an optional separator; two-digit
// years get their century from the current year. Assign the text, then read the flags, the
// parts and the renderings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestro_general/detail/validacion.h"
#include "relva_export.h"

namespace kestro_general {

enum tipFormatoFecha : std::int32_t {
  tipffDDMMAAAA = 0,
  tipffaaaammdd = 1,
};

class RELVA_EXPORT clsValFecha {
 public:
  clsValFecha();
  ~clsValFecha();

  std::int16_t intDia() const { return Fmt() ? intDia_ : 0; }
  // Renderings with a separator: the first character of the argument when given and not
  // blank, else the separator typed, else "/".
  std::string strFechaS_ddmmaa(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
  std::string strFechaS_ddmmaaaa(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
  std::string strFechaS_aammdd(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
  std::string strFechaS_aaaammdd(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
  std::string strFecha_ddmmaa() const;
  std::string strFecha_ddmmaaaa() const;
  std::string strFecha() const;
  std::string strFechaS() const;
  // No value while the layout is not correct.
  std::optional<std::string> strFecha_aammdd() const;
  std::string strFecha_aaaammdd() const;
  std::int16_t intNum_Digitos_Dia() const { return Fmt() ? intNum_Digitos_Dia_ : 0; }
  std::int16_t intNum_Digitos_Mes() const { return Fmt() ? intNum_Digitos_Mes_ : 0; }
  std::int16_t intNum_Digitos_Ano() const { return Fmt() ? intNum_Digitos_Ano_ : 0; }
  std::int16_t intMes() const { return Fmt() ? intMes_ : 0; }
  std::int16_t intAno() const { return Fmt() ? intAno_ : 0; }
  std::int16_t intAno_con_siglo() const { return Fmt() ? intAno_con_siglo_ : 0; }

  void strSeparadores_Validos(std::string_view s);
  void Formato(tipFormatoFecha f);
  const std::string& strSeparadores_Validos() const { return separadores_; }
  tipFormatoFecha Formato() const { return formato_; }
  std::int16_t intAno_Menor_Valido() const { return anoMenor_; }
  std::int16_t intAno_Mayor_Valido() const { return anoMayor_; }
  // Taken only within 1500..2500 and above (below) the other limit.
  void intAno_Mayor_Valido(std::int16_t v);
  void intAno_Menor_Valido(std::int16_t v);

  std::string strDia() const { return Fmt() ? strDia_ : std::string(); }
  bool booFmt_Correcto() const { return estado_.booFormato_Correcto(); }
  bool booVal_Correcto() const { return estado_.booValor_Correcto(); }
  bool booHay_Separador() const { return Fmt() && booHay_Separador_; }
  std::string strMes() const { return Fmt() ? strMes_ : std::string(); }
  std::string strSeparador() const { return Fmt() ? strSeparador_ : std::string(); }
  std::string strAno() const { return Fmt() ? strAno_ : std::string(); }
  std::string strMes_mm() const;
  std::string strDia_dd() const;
  std::string strAno_aaaa() const { return strAno_con_Siglo(); }
  std::string strAno_aa() const;
  std::string strAno_con_Siglo() const { return Fmt() ? strAno_con_Siglo_ : std::string(); }

  void strValor(std::string_view t);
  std::string strValor() const { return std::string(estado_.strValor()); }
  // 0 none; 1, 2, 3 the day, month or year field cannot be read; 4 characters left over;
  // 10 day, 11 month outside its range; 12 year above, 13 below the limits; 14 day 31 in a
  // shorter month; 15 February 30; 16 February 29 outside a leap year; 100 run-time error.
  std::int16_t intError() const { return estado_.intError(); }

 private:
  bool Fmt() const { return estado_.booFormato_Correcto(); }
  void Iniciar_Propiedades();
  bool Analizar();
  void Asignar_Siglo_Ano();
  void Validar();
  void Reanalizar();
  std::string Separador(std::optional<std::string_view> arg) const;

  detail::clsValidacion estado_;
  std::string separadores_ = "/-.";
  std::int16_t anoMenor_ = 1500;
  std::int16_t anoMayor_ = 2500;
  tipFormatoFecha formato_ = tipffDDMMAAAA;
  std::int16_t intNum_Digitos_Dia_ = 0, intDia_ = 0;
  std::string strDia_;
  std::int16_t intNum_Digitos_Mes_ = 0, intMes_ = 0;
  std::string strMes_;
  std::int16_t intNum_Digitos_Ano_ = 0, intAno_ = 0;
  std::string strAno_;
  bool booHay_Separador_ = false;
  std::string strSeparador_ = "0";
  std::int16_t intAno_con_siglo_ = 0;
  std::string strAno_con_Siglo_;
};

// Tests fix the year the century rule reads from the clock; 0 goes back to the clock.
RELVA_EXPORT void FijarAnoActualParaPruebas(int ano);

}  // namespace kestro_general
