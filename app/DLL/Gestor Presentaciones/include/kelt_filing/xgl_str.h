#pragma once

// Fitting texts into fixed-width columns of printouts and lists.

#include <string>

#include "relva_export.h"

namespace kelt_filing {

// Justification types and alignments of strJustificar.
inline constexpr int JUSTIFICAR_TEXTO = 31;    // filler blank; a long text keeps its first characters
inline constexpr int JUSTIFICAR_NUMERO = 33;   // sign dropped; filler "0"; keeps the last characters
inline constexpr int ALINEAR_DERECHA = 10;     // filler in front
inline constexpr int ALINEAR_IZQUIERDA = 11;   // filler after
inline constexpr int ALINEAR_CENTRO = 12;      // half the filler (rounded down) in front

// The text trimmed and fitted to `length` characters.
RELVA_EXPORT std::string strJustificar(const std::string& texto, int tipo, int alineacion, long length);

// strJustificar as text: alignment "C" centres, "D" aligns right, anything else left.
RELVA_EXPORT std::string varJustificarAlfanumerico(const std::string& texto, const std::string& alineacion,
                                                   long length);

}  // namespace kelt_filing
