#pragma once

// The value-conversion module that the object dictionary and the SQL libraries each carry:
// database text (BAS), memory value (MEM), screen text (PAN) and file text (FIC). Decimal
// separator ",", thousands separator "." on screen; "." as the decimal point in database and
// file texts. Failures show an information box titled after the conversion and give what had
// been worked out.
//
// Where the screen library's conversion (kelt_screens) gives the same results it is called; the
// rest differ from it where this library's callers rely on their own form (a minus sign after
// grouped digits, strict dates and times, overflow boxes and their titles) and stay here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/variant.h"

namespace kelt_conv {

using relva::sys::Currency;
using relva::sys::Variant;

// The decimal separator of screen texts.
const std::string& strSeparadorDecimal();

// Rounded to 0..4 decimals, halves away from zero.
Currency curRedondear(Currency valor, int decimales);
// Digits grouped in threes with "."; a leading "+" dropped, a leading "-" written after them.
std::string strPonerSeparadoresMiles(std::string_view texto);
// Currency to screen text.
std::string strCUR_PAN(Currency valor, bool miles, int decimales, bool mostrarCero);
// Screen text to currency ("," the decimal separator; other characters left out).
Currency curPAN_MEM(std::string_view texto, int decimales);
// "DD-MM-YYYY" of a lenient date text, or "".
std::string strNormalizarFecha(std::string_view texto);
// "HH:MM:SS" of a time text, or "".
std::string strNormalizarHora(std::string_view texto);
// Database text to memory text; kind "FEC" turns YYYY-MM-DD into DD-MM-YYYY.
std::string strBAS_MEM(std::string_view texto, std::int32_t longitud, std::string_view tipo);
// Database text to a 32-bit integer, halves to even.
std::int32_t lngBAS_MEM(std::string_view texto, std::int32_t longitud);
std::string strBOO_PAN(bool valor);

// The parts of a currency value: sign, integer digits, decimal digits ("5" = 0.5, "05" = 0.05),
// each part read whole as an amount and the decimal one divided by 10 once per character (each
// quotient to four decimals, halves to even). A part that is no number shows the type mismatch,
// one too large `cajaDesbordamiento` (empty: the overflow's own description), both under
// `tituloDesbordamiento`; that part counts as 0.
Currency curFormarCurrency(std::string_view signo, std::string_view entero, std::string_view decimales,
                           const std::string& tituloDesbordamiento = "Formar Currency",
                           const std::string& cajaDesbordamiento = {});
// Database currency text ("." the decimal point) to currency, rounded to the decimals.
Currency curBAS_MEM(std::string_view texto, std::int32_t decimales, bool conFormarCurrency);
// Currency to database text: "" for 0, else sign, digits and "." with exactly the decimals.
std::string strCUR_BAS(Currency valor, std::int32_t decimales, const char* titulo = "MEM->BAS (currency)");
// The same text written into buf (room for kLargoCUR_BAS characters); its length.
inline constexpr std::size_t kLargoCUR_BAS = 32;
std::size_t EscribirCUR_BAS(Currency valor, std::int32_t decimales, char* buf);
// "DDMMYYYY" to "YYYYMMDD"; "" for any other length.
std::string strFEC_FIC(std::string_view texto);
// The text without its first ".".
std::string strQuitarPuntoDecimal(std::string_view texto);
// "S" (trimmed, any case) is True.
bool booBAS_BOO(std::string_view texto);
// A memory value to its database text (trimmed).
std::string strMEM_BAS(const Variant& valor, std::int32_t longitud);
std::string strSTR_PAN(std::string_view texto, std::int32_t longitud, std::string_view formato);
std::string strLNG_PAN(std::int32_t valor, std::int32_t longitud, bool mostrarCero, bool miles, bool rellenar);
// "DD-MM-YYYY" (any lenient form) to "YYYY-MM-DD", or "".
std::string strFEC_BAS(std::string_view texto);

// The shared failure box: information icon, the description as text, the title.
void Caja(const std::string& descripcion, const std::string& titulo);

}  // namespace kelt_conv
