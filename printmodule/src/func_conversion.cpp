/*
 * Turns the texts of the data file into typed values and shortens a path to a given width. The
 * readers take text padded with blanks. The two numeric ones answer an overflow with a message, a
 * zero value and *error set to true. They never set *error back to false, so the caller clears it
 * first and can gather several reads in one flag; a null pointer is accepted.
 */
#include "mirkan/func_conversion.h"

#include <limits>
#include <stdexcept>

#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;

// Anything but S or X, in either case and with blanks around it, reads as false, an empty text
// included.
bool booLeerFIC(const std::string& texto) {
  std::string t = sys::UCase(sys::Trim(texto));
  return t == "S" || t == "X";
}

std::int32_t lngLeerFIC(const std::string& texto, bool* error) {
  // Up to nine digits and nothing else, as the data file writes its numbers: their value.
  if (!texto.empty() && texto.size() <= 9) {
    // Nine digits reach 999999999 at most, which fits 32 bits, so this loop needs no overflow
    // check. A blank, a sign or a tenth digit leaves the text to Val and CLng below.
    std::int32_t n = 0;
    bool digitos = true;
    for (char c : texto) {
      if (c < '0' || c > '9') {
        digitos = false;
        break;
      }
      n = n * 10 + (c - '0');
    }
    if (digitos) return n;
  }
  std::optional<std::int32_t> v = sys::CLng(sys::Val(texto));
  if (!v) {
    MostrarFallo(sys::ErrorDescription(sys::err::kOverflow), "PAN->MEM (long)");
    if (error) *error = true;
    return 0;
  }
  return *v;
}

std::string strLeerFIC(const std::string& texto) { return sys::Trim(texto); }

Currency curLeerFIC(const std::string& texto, bool* error) {
  std::string_view t = texto;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return Currency();
  bool negativo = false;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    negativo = t[0] == '-';
    i = 1;
  }
  // Whole units of up to fourteen digits, as the data file writes its amounts: exact in 64 bits,
  // nothing to round.
  if (t.size() > i && t.size() - i <= 14) {
    // Fourteen digits times 10000 stay below 10^18, within 64 bits. A decimal mark stops the loop
    // early and sends the text to the general path.
    std::int64_t n = 0;
    std::size_t k = i;
    for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) n = n * 10 + (t[k] - '0');
    if (k == t.size()) return Currency::FromTicks((negativo ? -n : n) * 10000);
  }
  // Units and the first four decimals, in ten-thousandths; "." and "," both mark the decimals.
  __int128 unidades = 0;
  __int128 decimales = 0;
  int nDecimales = 0;
  bool enDecimales = false;
  bool desbordado = false;
  const __int128 kTope = static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) + 1;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.' || c == ',') {
      enDecimales = true;
      continue;
    }
    if (c < '0' || c > '9') continue;
    if (!enDecimales) {
      unidades = unidades * 10 + (c - '0');
      // Held at the ceiling, the sum cannot outgrow 128 bits however many digits follow; the flag
      // remembers that the value was lost.
      if (unidades > kTope) desbordado = true, unidades = kTope;
    } else if (nDecimales < 4) {
      decimales = decimales * 10 + (c - '0');
      ++nDecimales;
    }
  }
  // Pads the decimals to four places: "12,345" gives 345, then 3450, and 123450 ticks in all. The
  // remainder 50 rounds that up to 123500, which is 12.35. The sign is applied after rounding, so
  // "-12,345" gives -12.35.
  for (; nDecimales < 4; ++nDecimales) decimales *= 10;
  __int128 ticks = unidades * 10000 + decimales;
  // To two decimals, a half away from zero.
  __int128 resto = ticks % 100;
  ticks -= resto;
  if (resto >= 50) ticks += 100;
  if (negativo) ticks = -ticks;
  if (desbordado || ticks > std::numeric_limits<std::int64_t>::max() ||
      ticks < std::numeric_limits<std::int64_t>::min()) {
    MostrarFallo(sys::ErrorDescription(sys::err::kOverflow), "PAN->MEM (currency)");
    if (error) *error = true;
    return Currency();
  }
  return Currency::FromTicks(static_cast<std::int64_t>(ticks));
}

// Keeps the head before the first slash and as much of the tail as fits.
// "/datos/envios/2024/f.xml" in 16 has an empty head, so H is 4 and the last 12 characters follow:
// "/...s/2024/f.xml". When head and name do not fit together the name stands alone, and a name
// wider than the field becomes a row of #. An empty path or a negative width throws.
std::string strAjustarRuta(const std::string& ruta, std::int32_t ancho) {
  if (ruta.empty() || ancho < 0) throw std::invalid_argument(sys::ErrorDescription(sys::err::kInvalidCall));
  std::size_t w = static_cast<std::size_t>(ancho);
  std::size_t primera = ruta.find('/');
  std::size_t ultima = ruta.rfind('/');
  std::string cabeza = primera == std::string::npos ? ruta : ruta.substr(0, primera);
  std::string nombre = ultima == std::string::npos ? ruta : ruta.substr(ultima + 1);
  std::size_t L = sys::Len(ruta);
  std::size_t F = sys::Len(nombre);
  std::size_t H = sys::Len(cabeza) + 4;  // the head and "/..."
  if (F > w) return std::string(w, '#');
  if (L < w) return ruta;
  if (H + F > w) return nombre;
  return cabeza + "/..." + sys::Right(ruta, w - H);
}

}  // namespace mirkan
