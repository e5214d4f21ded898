#pragma once

// Value conversions of the object dictionary library that other components use: currency
// between database and file texts, compact dates, the decimal point.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_objects {

// Database currency text ("." the decimal point) to currency, rounded to 0..4 decimals.
RELVA_EXPORT relva::sys::Currency curBAS_MEM(std::string_view p_strValor, std::int32_t p_lngDecimales);
// Currency to database text: "" for 0, else "1234.50" with exactly the decimals (0..4).
RELVA_EXPORT std::string strCUR_BAS(relva::sys::Currency p_curValor, std::int32_t p_lngDecimales);
// The same result for file texts.
RELVA_EXPORT std::string strCUR_FIC(relva::sys::Currency p_curValor, std::int32_t p_lngDecimales);
// "DDMMYYYY" to "YYYYMMDD"; "" for any other length.
RELVA_EXPORT std::string strFEC_FIC(std::string_view p_strFecha);
RELVA_EXPORT std::string strQuitarPuntoDecimal(std::string_view p_strValor);

}  // namespace kelt_objects
