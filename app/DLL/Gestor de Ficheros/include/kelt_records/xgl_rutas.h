#pragma once

// Path and string helpers that several deliverables carry: the folder and the file name of a
// path, and the last place of a character in a text. Folders are separated by "/".

#include <cstdint>
#include <string>

namespace kelt_records {

// 1-based position of the last occurrence of the first character of `caracter` in `texto`;
// 0 when there is none or `caracter` is empty. Letter case counts.
std::int32_t strBurcarCaracterDesdeElFinal(const std::string& texto, const std::string& caracter);

// The folder of a path (trimmed), up to and including its last "/"; "" without one.
std::string strExtraerRuta(const std::string& ruta);

// The file name of a path (trimmed): what follows its last "/", trimmed; the whole path without
// one; "" when the path ends in "/".
std::string strExtraerNombreFichero(const std::string& ruta);

}  // namespace kelt_records
