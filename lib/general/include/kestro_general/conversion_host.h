#pragma once

// The host character set of the submission files and barcodes: the print module writes in it,
// and the import folds every line of an import file the same way.
//
// Texts are UTF-8 inside; each character stands for one Windows-1252 code, and the conversion is
// defined on those codes. Every character becomes exactly one character, so a fixed-width record
// keeps its width.

#include <string>

#include "relva_export.h"

namespace kestro_general {

// Folds the text in place to the host character set: upper-case letters without accents, digits,
// Ñ, the blank and a few marks; control characters, quotes, brackets and the like become blanks;
// "*" with the first flag and "<" ">" with the second become blanks too. True when every
// position converted.
RELVA_EXPORT bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booBlanquearAsterisco,
                                           bool p_booBlanquearAngulos);
// Both flags: the form of every line of the data file.
RELVA_EXPORT bool booConvertirCadenaHOSTEstricta(std::string& p_strCadena);
// Neither flag.
RELVA_EXPORT bool booConvertirCadenaHOSTBasica(std::string& p_strCadena);

}  // namespace kestro_general
