#pragma once

// Loading one SELECT into a row set, and saving, disabling and restoring which controls of a
// window are enabled.

#include <string>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}
namespace relva::forms {
class Form;
}

namespace kelt_filing {

// A row: one text per field of the query, in field order, keyed by the field's name trimmed
// and in upper case (null reads as ""; texts are not trimmed).
using FilaBAS = relva::sys::Collection<std::string>;
// The rows in query order, without keys (position from 1).
using ColeccionFilas = relva::sys::Collection<FilaBAS>;

// Runs the statement (a forward-only read) and loads at most `maximo` rows (0 or less: all).
// Every failure is shown in a box titled "booBAS_CargarColeccion"; the result is then false.
// The statement runs as the caller built it: callers build it from their own definitions only.
RELVA_EXPORT bool booBAS_CargarColeccion(relva::db::Database& p_Dtb, ColeccionFilas& p_col,
                                         const std::string& p_strSQL, long p_lngMaximo);

// One saved control: "NAME" (text), "INDEX" (-1 outside a control array), "ENABLED".
struct EstadoControl {
  std::string NAME;
  int INDEX = -1;
  bool ENABLED = false;
};
using ColeccionEstados = relva::sys::Collection<EstadoControl>;

inline constexpr long kHabilitar = 1;
inline constexpr long kDeshabilitar = 2;
inline constexpr long kRestaurar = 3;

// Saves the enabled state of every control that has one, in the window's order; with the
// disable flag, disables them all afterwards.
RELVA_EXPORT void GuardarEstadoControles_Form(relva::forms::Form& p_Form, ColeccionEstados& p_col,
                                              bool p_booDeshabilitar);
RELVA_EXPORT void RestaurarEstadoControles_Form(relva::forms::Form& p_Form, const ColeccionEstados& p_col);
// 1 enables, 2 disables, 3 restores the saved state; any other action changes nothing.
RELVA_EXPORT void AplicarEstadoControles(relva::forms::Form& p_Form, const ColeccionEstados& p_col, long p_lngAccion);

}  // namespace kelt_filing
