#pragma once

// Printing one line of text on the current printer in a monospaced Courier font.

#include <string>

#include "relva_export.h"

namespace kelt_filing {

// Prints the text at the current position and moves to the next line.
RELVA_EXPORT void ImprimirCadena(bool negrita, const std::string& texto, long tamano);

}  // namespace kelt_filing
