#pragma once

// Value forms of an object property and the conversions between them:
// - BAS, the database text: plain text, dates "YYYY-MM-DD" (type code "FEC"), integers as digits;
// - MEM, the typed memory value: "STR" text, "LNG" 32-bit integer, "CUR" currency, "BOO" boolean;
//   dates and times are held as the texts "DD-MM-YYYY" and "HH:MM:SS";
// - PAN, the screen text: decimal ",", thousands ".", a leading "-", "S"/"N" for booleans.
// The conversions into the database and file forms live with the code that writes those files.
//
// Currency amounts round half away from zero; integers read from text round half to even.
// Failures are shown in an information box titled with the operation, and the operation goes on
// with its initial value for what it could not compute (empty text, 0, false).
//
// Plain functions over values, called from the user-interface thread; the only state is the
// decimal separator.

#include <cstdint>
#include <string>

#include "relva/system/variant.h"

namespace kelt_screens {

using relva::sys::Currency;
using relva::sys::Variant;

// --- memory to screen -------------------------------------------------------------------

// By the type of the value: 32-bit integer, currency, text or boolean. Any other type (empty,
// null, 16-bit integer, double, date) shows "Variable de tipo no tratable '<VarType>'" and gives "".
std::string strMEM_PAN(const Variant& p_varValor, std::int32_t p_lngLongitud, std::int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                       const std::string& p_strFormatoGenerico, bool p_booCerosIZQ, bool p_booCerosDER);

// 0 without show-zero gives ""; a code with a length drops the sign and is cut or zero-padded
// to the length; with thousands the digits are grouped ("-1.234").
std::string strLNG_PAN(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero,
                       bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER, bool p_booCerosIZQ);
// Rounded half away from zero to 0..4 decimals: 1234.5 with 2 and thousands gives "1.234,50".
// Exactly 0 without show-zero gives "" (the test comes before rounding: 0.004 gives "0,00").
std::string strCUR_PAN(Currency p_curValor, bool p_booSeparadoresMiles, std::int16_t p_intDecimales,
                       bool p_booMostrarCero);
// Trimmed; with a length: dates ("FECHA") and times ("HORA") normalised, texts cut to the
// length, all-digit codes zero-padded.
std::string strSTR_PAN(const std::string& p_strValor, std::int32_t p_lngLongitud,
                       const std::string& p_strFormatoGenerico, bool p_booCodigo, bool p_booCerosDER,
                       bool p_booCerosIZQ);
std::string strBOO_PAN(bool p_booValor);

// --- screen to memory -------------------------------------------------------------------

// p_strTexto comes back trimmed (and for "CUR" with p_booPuntoComa with its decimal point made a
// comma). The result holds the type of the code: "CUR" Currency, "LNG" int32, "STR" text, "BOO"
// bool; without p_booSigno a negative number becomes 0. An unknown code shows
// "Variable de tipo no tratable '<code>'" and gives the trimmed text.
Variant varPAN_MEM(std::string& p_strTexto, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                   std::int32_t p_lngDecimales, const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                   bool p_booSigno);

// Digits before and after the decimal comma; "." thousands separators, blanks and letters are
// ignored. Cut to 4 decimals, then rounded half away from zero to p_lngDecimales.
Currency curPAN_MEM(const std::string& p_strTexto, std::int32_t p_lngDecimales);
// The leading number of the text, rounded half to even ("2.5" gives 2, "3.5" gives 4). A text in
// the grouped form that strLNG_PAN writes ("1.234", "-12.345.678") is read with "." as the
// thousands separator and "," as the decimal mark, so that a shown integer reads back as itself.
std::int32_t lngPAN_MEM(const std::string& p_strTexto);
// Trimmed; with a length: dates and times normalised, texts cut to the length.
std::string strPAN_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud,
                       const std::string& p_strFormatoGenerico);
// True exactly for "S" (any case, blanks around).
bool booPAN_MEM(const std::string& p_strTexto);

// --- database to memory -----------------------------------------------------------------

// Trimmed; "FEC" turns "YYYY-MM-DD" into "DD-MM-YYYY"; otherwise cut to a length above 0.
std::string strBAS_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud, const std::string& p_strTipo);
// The text read as a number with "." as the decimal point, rounded half to even; "" gives 0.
std::int32_t lngBAS_MEM(const std::string& p_strTexto, std::int32_t p_lngLongitud);

// --- number texts -----------------------------------------------------------------------

// Sign ("-" or ""), integer digits and decimal digits ("0" when none) of a number text; every
// character other than digits and the separator is ignored. More decimals than a maximum above 0
// are cut, not rounded.
void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparadorDecimal,
                               std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimales,
                               std::int16_t p_intMaxDecimales);
// The amount of sign, integer digits and decimal digits ("05" is 0.05). An amount outside the
// currency range shows "Importe demasiado grande" and keeps its decimal part alone.
Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                           const std::string& p_strDecimales);
// Half away from zero to 0..4 decimals (below 0 counts as 0, above 4 as 4).
Currency curRedondear(Currency p_curValor, std::int16_t p_intDecimales);
// "1234567" gives "1.234.567", "-1234" gives "-1.234", a leading "+" is dropped.
std::string strPonerSeparadoresMiles(const std::string& p_strEntero);
// "," (set on first use); the thousands separator is "." unless the decimal one is ".".
std::string strSeparadorDecimal();
std::string strSeparadorMiles();
// A text without "," and with exactly one "." gets that point made a comma.
std::string strPuntoAComa(const std::string& p_strTexto);
// Every character is a digit; "" gives true.
bool booTodoNumerico(const std::string& p_strTexto);

// --- dates and times --------------------------------------------------------------------
// Normalised forms: dates "DD-MM-YYYY", times "HH:MM:SS"; "" stands for a missing or invalid one.
// Nothing here shows a message.

// "YYYY-MM-DD" to "DD-MM-YYYY"; any other length gives "".
std::string strFechaBAS_MEM(const std::string& p_strFecha);
// A date typed leniently, day first: "5/3/05", "5.3.2005", "050305", "05032005"; two-digit years
// 0..50 are 20xx and 51..99 19xx; a missing year is 2000. Only dates of the calendar pass.
std::string strNormalizarFecha(const std::string& p_strFecha);
// Day, month and year of a lenient date text (not trimmed here); 0 for a part without digits.
void ExtraerPartesFecha(const std::string& p_strFecha, std::int32_t& p_lngDia, std::int32_t& p_lngMes,
                        std::int32_t& p_lngAnio);
// "DD/MM/YYYY" read as a calendar date, day first, written "DD-MM-YYYY"; "" when it is no date.
std::string strFormatearFecha(const std::string& p_strFecha);
// "9" gives "09:00:00", "9:5" gives "09:05:00"; out of range gives "".
std::string strNormalizarHora(const std::string& p_strHora);
void ExtraerPartesHora(const std::string& p_strHora, std::int32_t& p_lngHoras, std::int32_t& p_lngMinutos,
                       std::int32_t& p_lngSegundos);

}  // namespace kelt_screens
