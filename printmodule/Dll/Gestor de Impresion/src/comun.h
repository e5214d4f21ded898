#pragma once

// What the engine's parts share: boxes, run-time error texts and number parsing.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kestro_layout::detail {

inline void Caja(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

inline std::string Error(int numero) { return relva::sys::ErrorDescription(numero); }

// A whole decimal number of the layout file ("-120", "0"); nullopt with the error number that
// VB's conversion would raise (13 for a text that is no number, 6 for one too large).
struct Entero {
  std::optional<std::int32_t> valor;
  int error = 0;
};
Entero LeerEntero(const std::string& texto);

inline std::string Mayusculas(const std::string& s) { return relva::sys::UCase(relva::sys::Trim(s)); }

// Runs a step; an unexpected exception becomes a box with its text, titled as the step.
template <class F>
bool Paso(const std::string& titulo, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), titulo);
  } catch (...) {
    Caja(Error(51), titulo);
  }
  return false;
}

}  // namespace kestro_layout::detail
