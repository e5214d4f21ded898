#pragma once

// Number texts of the main program's format-conversion module: a typed number split into its
// parts, implied decimals made explicit, and file amounts read as numbers. Functions of their
// arguments alone; a failure shows an information box titled
// "Funciones generales de conversión de formatos:<operation>" and the operation goes on.

#include <cstdint>
#include <string>

namespace relva {

// Splits a number as typed on screen. The text is trimmed; the decimal mark is "," when the text
// holds one, else "." when it holds exactly one ".", else ","; the sign is the first character
// when that is "+" or "-" (else empty). Digits before the first decimal mark are the integer
// digits, digits after it the decimal digits; every other character (the sign, blanks, the other
// separator, letters, later marks) is skipped. No digit is added or removed.
//   "1.234,56" -> "", "1234", "56";  "-12.5" -> "-", "12", "5";  "12,5,3" -> "", "12", "53"
void TrocearNumeroTexto(const std::string& p_strTexto, std::string& p_strSigno, std::string& p_strEntero,
                        std::string& p_strDecimales);

// Inserts the separator before the last p_intDecimales characters of the trimmed text; with
// fewer characters it is padded: "0", the separator, the missing zeros, the characters. A
// leading sign is taken off first and put back in front of the result, so that it never counts
// as a digit: with "." and 2 decimals "12345" -> "123.45", "5" -> "0.05", "" -> "0.00",
// "-5" -> "-0.05", "45" -> ".45". With 0 decimals or fewer the trimmed text is returned.
std::string insertarseparadordecimales(const std::string& p_strTexto, const std::string& p_strSeparador,
                                       std::int16_t p_intDecimales);

// An amount as a record file writes it. With the currency code "E" the text carries two implied
// decimals ("0012345" is 123.45); with any other code it is only trimmed. The text is then read
// by the currency rules of that code (curBAS_VAL).
double curFic_VAL(const std::string& p_strTexto, const std::string& p_strMoneda);

}  // namespace relva
