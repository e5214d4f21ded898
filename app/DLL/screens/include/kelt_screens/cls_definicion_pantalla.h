#pragma once

// The captions of one screen: the rows of DEFINICIONES_PAN that share a screen name. The screen
// manager keeps one per screen in its collection Definiciones; windows use it through
// clsGestorPantallas::Definicion(screen) when they load, and again after a language change.

#include <string>

#include "kelt_objects/tipos.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_screens {

// Positions of the six values of a caption row.
inline constexpr int kDEF_PANTALLA = 1, kDEF_CONTROL = 2, kDEF_INDICE = 3, kDEF_DES_CAS = 4, kDEF_DES_EUS = 5,
                     kDEF_TIPOCONTROL = 6;

class RELVA_EXPORT clsDefinicionPantalla {
 public:
  // The caption rows in table order, without keys: PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS,
  // TIPOCONTROL.
  kelt_objects::Collection<kelt_objects::Fila> Controles;
  std::string strPantalla;
  const std::string& strKey() const { return strPantalla; }

  // Optionally centres the window on the screen, then gives every listed control its caption:
  // DES_EUS when the language is exactly "E", else DES_CAS. Labels, check boxes, option
  // buttons, buttons, frames, menu entries and the window ("FORM", whatever its CONTROL) take
  // it; text and combo boxes are left alone. A control the window lacks is reported by the
  // look-up and the next row is taken. True when every control was found and nothing failed.
  bool booInicializarPantalla(relva::forms::Form& p_Form, const std::string& p_strIdioma, bool p_booCentrar);
};

}  // namespace kelt_screens
