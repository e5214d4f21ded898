#pragma once

// Money amounts between their database text ("1234.5"), their value in memory and their
// screen text ("1.234,50"), by currency code: "E" keeps two decimals, any other code whole
// units; on screen "P" shows no decimals and every other code two. Zero shows as "".

#include <string>

#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_filing {

using relva::sys::Currency;

RELVA_EXPORT Currency curBAS_VAL(const std::string& texto, const std::string& moneda);
RELVA_EXPORT std::string strCurrencyVAL_BAS(Currency importe, const std::string& moneda);
RELVA_EXPORT std::string strCurrencyVAL_PAN(Currency importe, const std::string& moneda);
RELVA_EXPORT std::string strCurrencyBAS_PAN(const std::string& texto, const std::string& moneda);

// Splits a number text at the last `separador` into sign ("+"/"-"), integer and decimal digits.
RELVA_EXPORT void voidTrocearNumero(const std::string& texto, std::string& signo, std::string& entero,
                                    std::string& decimales, const std::string& separador);
RELVA_EXPORT Currency curCrearCurrency(const std::string& signo, const std::string& entero,
                                       const std::string& decimales, const std::string& moneda);
// The decimal digits rounded half up to `posiciones` places, as a Spanish number text ("0,57", "1").
RELVA_EXPORT std::string strRedondearDecimales(const std::string& decimales, int posiciones);
RELVA_EXPORT double lngPotencia(long base, int exponente);
RELVA_EXPORT std::string strFormalizarValorBaseDatos(const std::string& texto);
RELVA_EXPORT std::string strEliminarCaracteresNoNumericos(const std::string& texto);
RELVA_EXPORT std::string strEliminarCerosIzquierda(const std::string& digitos);
RELVA_EXPORT std::string strEliminarCerosDerecha(const std::string& digitos);
RELVA_EXPORT std::string StrValorPantalla(const std::string& signo, const std::string& entero,
                                          const std::string& decimales, int decimalesMostrados,
                                          bool separadorMiles);
RELVA_EXPORT std::string strIncorporarSeparadoresDeMiles(const std::string& digitos,
                                                         const std::string& separador);
RELVA_EXPORT std::string strCeroSiVacio(const std::string& texto);

}  // namespace kelt_filing
