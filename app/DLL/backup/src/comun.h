#pragma once

// What the backup library's classes share: their boxes and the language rules of their texts.

#include <string>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_backup {

// An information box with a title of its own, or none (the application's title).
inline void Caja(const std::string& texto, const std::string& titulo = {}) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}
// The system's text of a run-time error, in an information box titled with the routine.
inline void CajaError(int numero, const std::string& titulo, const std::string& detalle = {}) {
  Caja(relva::sys::ErrorDescription(numero, detalle), titulo);
}

// Window texts and the overwrite question are Basque only for "E".
inline bool booEuskeraSoloE(const std::string& idioma) { return relva::sys::UCase(relva::sys::Trim(idioma)) == "E"; }
// The compression, extraction and other-year messages are Spanish only for "C".
inline bool booCastellanoSoloC(const std::string& idioma) { return idioma == "C"; }

}  // namespace kelt_backup
