#pragma once

// The fixed texts of the list control and its dialogs: one numbered table of the main program,
// Spanish texts 101 to 122 and their Basque twins 201 to 222 (a text's Spanish number plus the
// language offset, 0 or 100).

#include <string>

namespace relva {

inline constexpr int kDesplazamientoCastellano = 0;
inline constexpr int kDesplazamientoEuskera = 100;

// The text of that number; "" for a number the table does not hold.
std::string strTextoLista(int p_intNumero);

}  // namespace relva
