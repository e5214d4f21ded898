/*
 * Fits texts into fixed-width columns by trimming, cutting to the width and then filling, with
 * zeros for numbers and blanks for other texts. The alphanumeric variant only translates a letter
 * code and hands over to the general function.
 */
#include "kelt_filing/xgl_str.h"

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

using relva::sys::Len;
using relva::sys::Trim;

// A number loses its sign here, so "-12" right-aligned to five gives "00012".
std::string strJustificar(const std::string& texto, int tipo, int alineacion, long length) {
  std::string t = Trim(texto);
  if (tipo == JUSTIFICAR_NUMERO && !t.empty() && (t[0] == '+' || t[0] == '-')) t = Trim(t.substr(1));
  if (length < 0) {
    // A negative width is the caller's fault: report it and give the text back unfitted.
    relva::forms::MsgBox(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), relva::forms::vbInformation,
                         "Funciones generales de cadenas de caracteres:strJustificar");
    return t;
  }
  std::size_t width = static_cast<std::size_t>(length);
  std::size_t n = Len(t);
  if (n > width) {
    // Numbers keep their last digits and texts their first characters. Trimming may shorten the
    // cut text ("AB CD" cut to 3 leaves "AB"), so it is measured again and filled.
    t = Trim(tipo == JUSTIFICAR_NUMERO ? relva::sys::Right(t, width) : relva::sys::Left(t, width));
    n = Len(t);
  }
  if (n >= width) return t;
  std::size_t missing = width - n;
  char filler = tipo == JUSTIFICAR_NUMERO ? '0' : ' ';
  switch (alineacion) {
    case ALINEAR_DERECHA: return std::string(missing, filler) + t;
    case ALINEAR_IZQUIERDA: return t + std::string(missing, filler);
    case ALINEAR_CENTRO: {
      // An odd filler goes at the back: three missing characters split into one and two.
      std::size_t front = missing / 2;
      return std::string(front, filler) + t + std::string(missing - front, filler);
    }
    default: return t;
  }
}

std::string varJustificarAlfanumerico(const std::string& texto, const std::string& alineacion, long length) {
  // Any code other than "C" or "D", the empty one included, aligns left.
  int a = alineacion == "C" ? ALINEAR_CENTRO : alineacion == "D" ? ALINEAR_DERECHA : ALINEAR_IZQUIERDA;
  return strJustificar(texto, JUSTIFICAR_TEXTO, a, length);
}

}  // namespace kelt_filing
