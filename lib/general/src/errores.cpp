/*
 * Turns the exception being handled into a number with a description, and shows such a pair in a
 * message box. Desbordamiento throws an overflow as ErrorEjecucion, whose number and text
 * ErrorActual hands on; other exceptions get a fixed number by type. Both report functions swallow
 * a failure of the box itself.
 */
#include "errores.h"

#include <new>
#include <stdexcept>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace kestro_general::detail {

void Desbordamiento() {
  throw ErrorEjecucion(relva::sys::err::kOverflow, relva::sys::ErrorDescription(relva::sys::err::kOverflow));
}

// Call this only inside a catch handler: with no exception in flight, the bare throw ends the
// program through std::terminate.
InfoError ErrorActual() {
  try {
    throw;
  } catch (const ErrorEjecucion& e) {
    return {static_cast<std::int16_t>(e.numero), e.descripcion};
  } catch (const std::bad_alloc&) {
    return {7, relva::sys::ErrorDescription(7)};
  } catch (const std::out_of_range&) {
    return {9, relva::sys::ErrorDescription(9)};
  } catch (const std::overflow_error&) {
    return {6, relva::sys::ErrorDescription(6)};
  } catch (const std::exception& e) {
    return {5, e.what()};
  } catch (...) {
    return {5, relva::sys::ErrorDescription(5)};
  }
}

void InformeValidador(const InfoError& e, std::string_view titulo) {
  try {
    // The style the validators name (10) is no valid combination of buttons and icon:
    // it is shown as a warning with an OK button.
    relva::forms::MsgBox("[" + std::to_string(e.numero) + "]:" + e.descripcion,
                         relva::forms::vbOKOnly | relva::forms::vbExclamation, std::string(titulo));
  } catch (...) {
  }
}

void InformeInformativo(const InfoError& e, std::string_view titulo) {
  try {
    relva::forms::MsgBox(e.descripcion, relva::forms::vbOKOnly | relva::forms::vbInformation,
                         std::string(titulo));
  } catch (...) {
  }
}

}  // namespace kestro_general::detail
