#pragma once

// Small text, database and collection helpers shared by the error, rule and message libraries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva/system/vbstring.h"

namespace relva::db {
class Database;
}

namespace kelt_validation {

using relva::sys::Collection;

// Splits the text once at the first occurrence of the separator (its first character; "|" when
// it is empty). Without an occurrence the head is the whole text and the tail empty; an empty
// text gives False with both empty. With p_booTrim both parts come back trimmed.
bool DividirCadena(std::string_view p_strCadena, std::string_view p_strSeparador, std::string& p_strCabeza,
                   std::string& p_strCola, bool p_booTrim = false);

// Splits the text into all its pieces (a trailing separator gives no trailing piece), then adds
// empty texts until the collection holds at least p_lngItems. The collection is emptied first.
// With p_booTrim each piece and each rest is trimmed, so a run of blanks counts as one separator.
void DescomponerCadena(std::string_view p_strCadena, std::string_view p_strSeparador,
                       Collection<std::string>& p_col, std::size_t p_lngItems, bool p_booTrim);

// The number of pieces DescomponerCadena would give with no minimum count, without building them.
std::size_t ContarPiezas(std::string_view p_strCadena, std::string_view p_strSeparador, bool p_booTrim);

// The database holds a table (not only a query) of that name. Never shows a box.
bool booExisteTabla(relva::db::Database& p_Dtb, std::string_view p_strTabla);

// The key, trimmed and in upper case, is used in the collection. The collection is not changed.
template <class T>
bool booExisteClaveColeccion(std::string_view p_strClave, const Collection<T>& p_col) {
  return p_col.Exists(relva::sys::UCase(relva::sys::Trim(p_strClave)));
}

// A whole number written in decimal digits (blanks around, optional sign) that fits 32 bits.
std::optional<std::int32_t> LeerEntero(std::string_view p_strTexto);

// Trimmed and in upper case.
inline std::string Normalizar(std::string_view s) { return relva::sys::UCase(relva::sys::Trim(s)); }

}  // namespace kelt_validation
