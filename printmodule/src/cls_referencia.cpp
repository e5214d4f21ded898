/*
 * Builds a reference from a prefix, six characters drawn from the date and time, and random
 * characters up to the set length. The clock and the random source are functions, so fixed ones
 * give a repeatable text.
 */
#include "mirkan/cls_referencia.h"

#include <chrono>

#include "mirkan/principal.h"

namespace mirkan {

clsReferencia::clsReferencia()
    : m_motor(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
  m_Aleatorio = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(m_motor); };
  m_Reloj = [] { return relva::sys::Date::Now(); };
}

clsReferencia::clsReferencia(std::function<double()> aleatorio, std::function<relva::sys::Date()> reloj)
    : m_Aleatorio(std::move(aleatorio)), m_Reloj(std::move(reloj)) {}

void clsReferencia::strPrefijo(const std::string& p) {
  if (p.empty()) return;
  m_strPrefijo = strRellenar(p, 4);
}

// Ten or less is ignored, because the prefix of four and the six date characters are there in any
// case.
void clsReferencia::intLongitud(std::int16_t n) {
  if (n > 10) m_intLongitud = n;
}

namespace {
// Scales a fraction to 0 up to escala - 1: 0.57 with 10 gives 5.
std::int32_t Entero(double aleatorio, int escala) {
  std::int32_t r = static_cast<std::int32_t>(aleatorio * escala);
  if (r >= escala) r = escala - 1;  // a source that gave 1 still stays in range
  if (r < 0) r = 0;
  return r;
}
}  // namespace

// An odd draw gives a letter from A to V, an even one a digit counted down from 9: 25 becomes "D"
// or "4".
std::string clsReferencia::strCaracterValor(std::int32_t n) {
  std::int32_t r = Entero(m_Aleatorio(), 10);
  if (n < 0) n = -n;
  if (r % 2 == 1) return std::string(1, static_cast<char>('A' + n % 22));
  return std::string(1, static_cast<char>('9' - n % 10));
}

std::string clsReferencia::strCaracterAleatorio() {
  std::int32_t m = Entero(m_Aleatorio(), 1000);
  // Seven values of k in ten take the mixed form, the other three the plain last digit of m.
  std::int32_t k = Entero(m_Aleatorio(), 100) % 10;
  if (k <= 6) return strCaracterValor(m);
  return std::string(1, static_cast<char>('0' + m % 10));
}

std::string clsReferencia::strValor() {
  relva::sys::Date d = m_Reloj();
  // Drawn in separate statements, which fixes the order of the random draws.
  std::string anio = strCaracterValor(d.year);
  std::string mes = strCaracterValor(d.month);
  std::string dia = strCaracterValor(d.day);
  std::string hora = strCaracterValor(d.hour);
  std::string minuto = strCaracterValor(d.minute);
  std::string segundo = strCaracterValor(d.second);
  std::string s = m_strPrefijo + segundo + hora + dia + mes + minuto + anio;
  for (int i = 11; i <= m_intLongitud; ++i) s += strCaracterAleatorio();
  return s;
}

}  // namespace mirkan
