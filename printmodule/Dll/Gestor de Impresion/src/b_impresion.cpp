// Module B_Impresion: the printer's drawing state and the fitting of a text into a width of
// characters (blanks are the only means of alignment; columns line up in a fixed-pitch font).

#include <cmath>

#include "comun.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/print/printer.h"

namespace kestro_layout {

using relva::sys::Len;
using relva::sys::Left;
using relva::sys::Right;
using relva::sys::Space;

void RestablecerImpresora() {
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setScaleMode(relva::print::vbTwips);
  // Transparent text is also the device's transparent background mode.
  p.setFontTransparent(true);
  p.setFontBold(false);
}

bool NuevaPagina() {
  const bool ok = relva::print::Printer().NewPage();
  RestablecerImpresora();
  return ok;
}

// A negative width is a failure of the step: the text comes back as it was.
std::string strAlinearDerecha(const std::string& p_strTexto, std::int32_t n) {
  if (n < 0) return p_strTexto;
  const std::size_t largo = Len(p_strTexto), ancho = static_cast<std::size_t>(n);
  if (largo < ancho) return Space(ancho - largo) + p_strTexto;
  return Right(p_strTexto, ancho);
}

std::string strAlinearIzquierda(const std::string& p_strTexto, std::int32_t n) {
  if (n < 0) return p_strTexto;
  const std::size_t largo = Len(p_strTexto), ancho = static_cast<std::size_t>(n);
  if (largo < ancho) return p_strTexto + Space(ancho - largo);
  return Left(p_strTexto, ancho);
}

std::string strCentrar(const std::string& p_strTexto, std::int32_t n) {
  if (n < 0) return p_strTexto;
  const std::size_t largo = Len(p_strTexto), ancho = static_cast<std::size_t>(n);
  if (largo >= ancho) return Left(p_strTexto, ancho);
  const std::size_t dif = ancho - largo;
  // Half the difference after the text, a half going to the even number.
  const auto r = static_cast<std::size_t>(std::nearbyint(static_cast<double>(dif) / 2.0));
  return Space(dif - r) + p_strTexto + Space(r);
}

std::string strAlinear(const std::string& p_strCodigo, const std::string& p_strTexto, std::int32_t n) {
  std::string r;
  if (!detail::Paso("Alinear", [&] {
        const std::string c = detail::Mayusculas(p_strCodigo);
        if (c == "D") r = strAlinearDerecha(p_strTexto, n);
        else if (c == "C") r = strCentrar(p_strTexto, n);
        else if (c == "I") r = strAlinearIzquierda(p_strTexto, n);
      }))
    return {};
  return r;
}

namespace detail {

Entero LeerEntero(const std::string& texto) {
  const std::string t = relva::sys::Trim(texto);
  std::size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  if (i == t.size()) return {std::nullopt, relva::sys::err::kTypeMismatch};
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return {std::nullopt, relva::sys::err::kTypeMismatch};
    v = v * 10 + (t[i] - '0');
    if (v > 2147483648LL) return {std::nullopt, relva::sys::err::kOverflow};
  }
  if (negativo) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return {std::nullopt, relva::sys::err::kOverflow};
  return {static_cast<std::int32_t>(v), 0};
}

}  // namespace detail

}  // namespace kestro_layout
