#include "errores.h"

#include <new>
#include <stdexcept>

#include "relva/forms/msgbox.h"

namespace kestro_general::detail {

void Desbordamiento() { throw ErrorEjecucion(6, "Desbordamiento"); }

InfoError ErrorActual() {
  try {
    throw;
  } catch (const ErrorEjecucion& e) {
    return {static_cast<std::int16_t>(e.numero), e.descripcion};
  } catch (const std::bad_alloc&) {
    return {7, "Memoria insuficiente"};
  } catch (const std::out_of_range&) {
    return {9, "El subíndice está fuera del intervalo"};
  } catch (const std::overflow_error&) {
    return {6, "Desbordamiento"};
  } catch (const std::exception& e) {
    return {5, e.what()};
  } catch (...) {
    return {5, "Llamada a procedimiento o argumento no válidos"};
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
