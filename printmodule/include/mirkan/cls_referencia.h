#pragma once

// The run's stamp: a four-character prefix, six characters drawn from the date and time, and
// random filler up to the length. One stamp is made per run and carried by every stamped record
// and label of it.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "relva/system/variant.h"

namespace mirkan {

class clsReferencia {
 public:
  // Seeded from the clock.
  clsReferencia();
  // A given source of uniform numbers in [0, 1) and a given clock, for tests.
  clsReferencia(std::function<double()> p_Aleatorio, std::function<relva::sys::Date()> p_Reloj);
  clsReferencia(const clsReferencia&) = delete;
  clsReferencia& operator=(const clsReferencia&) = delete;

  // An empty text is ignored; otherwise the prefix is the text cut or padded to 4 characters.
  void strPrefijo(const std::string& p_strPrefijo);
  // Values above 10 replace the length; others are ignored.
  void intLongitud(std::int16_t p_intLongitud);
  // A new stamp on every read.
  std::string strValor();

 private:
  std::string strCaracterValor(std::int32_t n);
  std::string strCaracterAleatorio();

  std::string m_strPrefijo = "QRM ";
  std::int16_t m_intLongitud = 13;
  std::mt19937_64 m_motor;
  std::function<double()> m_Aleatorio;
  std::function<relva::sys::Date()> m_Reloj;
};

}  // namespace mirkan
