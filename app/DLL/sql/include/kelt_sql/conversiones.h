#pragma once

// Value conversions of the SQL library that other components use.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_sql {

// "S" (trimmed, any case) is True; anything else False.
RELVA_EXPORT bool booBAS_BOO(std::string_view p_strValor);
// A memory value (32-bit integer, currency, text, boolean) to its database text; 0 gives "".
RELVA_EXPORT std::string strMEM_BAS(const relva::sys::Variant& p_varValor, std::int32_t p_lngLongitud);
RELVA_EXPORT std::string strSTR_PAN(std::string_view p_strValor, std::int32_t p_lngLongitud,
                                    std::string_view p_strFormato);
RELVA_EXPORT std::string strLNG_PAN(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero,
                                    bool p_booSeparadorMiles, bool p_booRellenar);
// Sign, integer digits and decimal digits to a currency value ("-", "12", "05" gives -12.05).
RELVA_EXPORT relva::sys::Currency curFormarCurrency(std::string_view p_strSigno, std::string_view p_strEntero,
                                                    std::string_view p_strDecimales);
// "DD-MM-YYYY" (or any lenient date) to "YYYY-MM-DD"; "" when it is no date.
RELVA_EXPORT std::string strFEC_BAS(std::string_view p_strFecha);
RELVA_EXPORT relva::sys::Currency curBAS_MEM(std::string_view p_strValor, std::int32_t p_lngDecimales);
RELVA_EXPORT std::string strCUR_BAS(relva::sys::Currency p_curValor, std::int32_t p_lngDecimales);

}  // namespace kelt_sql
