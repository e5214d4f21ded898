#pragma once

// Helpers of the print module's services: the line splitter of its definition files and the
// INI access the parameter classes carry a copy of.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace kestro_printparams {

// A list of texts: the fields of a line, the rows of a storage answer.
using ListaTextos = relva::sys::Collection<std::string>;

// Splits a line at the one-character separator into p_colCampos (emptied first). Tabs, line
// feeds and carriage returns are dropped anywhere; each field is trimmed of blanks; two
// separators in a row give an empty field, a separator at the end none. With p_intCampos above 0
// empty fields are added up to that count; further fields stay. True unless a failure occurred,
// which is shown in a box without a title of its own.
RELVA_EXPORT bool booDescomponerLinea(std::string_view p_strLinea, ListaTextos& p_colCampos,
                                      std::string_view p_strSeparador, std::int16_t p_intCampos);

// GetPrivateProfileString of the library: the value of the key, or the default when the file,
// the section or the key is missing (a key present with an empty value gives ""). The value comes
// back whole. A failure gives "".
RELVA_EXPORT std::string INI_strLeerString(const std::string& p_strFichero, std::string_view p_strSeccion,
                                           std::string_view p_strEntrada, std::string_view p_strDefecto);
// WritePrivateProfileString: creates the file, section or key when missing; non-zero when written.
RELVA_EXPORT std::int16_t INI_intEscribirString(const std::string& p_strFichero, std::string_view p_strSeccion,
                                                std::string_view p_strEntrada, std::string_view p_strValor);

}  // namespace kestro_printparams
