#pragma once

// Module FuncConversionYColecciones of the print module: the field texts of a record turned into
// the typed values of an object record, and a path shortened to a width.

#include <cstdint>
#include <string>

#include "relva/system/variant.h"

namespace mirkan {

using relva::sys::Currency;

// True for "S" or "X" (trimmed, any case).
bool booLeerFIC(const std::string& p_strTexto);
// The number at the start of the text as VB's Val reads it, to the nearest whole number (halves
// to even). Out of the 32-bit range: a box "PAN->MEM (long)", 0 and *p_booError set.
std::int32_t lngLeerFIC(const std::string& p_strTexto, bool* p_booError = nullptr);
// The text without surrounding blanks.
std::string strLeerFIC(const std::string& p_strTexto);
// Every "." read as the decimal comma, then the screen amount to 2 decimals (halves away from
// zero): an optional leading sign, the digits before the first comma as units and the first four
// digits after it as decimals, anything else skipped; "1234.567" gives 1234.57, "1.234.56" 1.23.
// Beyond the currency range: a box "PAN->MEM (currency)", 0 and *p_booError set.
Currency curLeerFIC(const std::string& p_strTexto, bool* p_booError = nullptr);

// The path shortened for a field of that width: the whole path when shorter than the width;
// else the head ("C:" or "" before the first "/"), "/..." and the path's last characters, ending
// with the whole file name and exactly the width long; the file name alone when that is too
// long; "#" repeated when even the file name does not fit.
std::string strAjustarRuta(const std::string& p_strRuta, std::int32_t p_lngAncho);

}  // namespace mirkan
