#pragma once

// One note of a record's correction report.

#include <cstdint>
#include <string>

namespace kelt_records {

struct clsInformeNota {
  std::string strFormato;
  std::string strCampo;
  std::string strDescripcionCampo;
  std::int32_t lngContador = 0;
  std::int32_t lngFila = 0;
  std::string strValor;
  std::int32_t lngError = 0;  // 1 obligatory empty, 2 content, 3 prefix or suffix
  std::string strDesCas;
  std::string strDesEus;
  bool booCorregido = false;
  std::string strValorCorregido;
};

}  // namespace kelt_records
