#pragma once

// One field format of the screens: one row of INTERFACES_PAN_FORMATOS. It says how a kind of
// value looks and is typed on screen: length, decimals, sign, thousands separators, leading or
// trailing zeros of codes, upper case and the characters a text takes.
//
// The screen manager loads one per row and keeps it unchanged; the transfer engine works on a
// copy per bound control, completed from the bound property (length, decimals, digits).

#include <cstdint>
#include <string>

#include "kelt_objects/tipos.h"
#include "relva_export.h"

namespace kelt_screens {

class RELVA_EXPORT clsFormato {
 public:
  std::string strFormato;           // the format's name, its key
  std::string strFormatoGenerico;   // "NUMERO", "IMPORTE", "CODIGO", "TEXTO", "FECHA", "HORA"
  bool booSigno = true;             // a negative value may be typed and kept
  bool booSeparadoresMiles = false;
  std::int32_t lngNumeroMaximoDigitos = 0;  // never read from the table
  bool booCerosIZQ = false;         // a code is padded with zeros on the left
  bool booCerosDER = false;         // ... on the right
  bool booCualquierCaracter = true; // a text takes any character
  bool booAlfabeticos = false;
  bool booDigitos = false;
  bool booEspacios = false;
  std::string strOtrosCaracteres;
  std::string strProhibidos;
  std::int32_t lngLongitud = 0;     // 0: the bound property's length
  std::int32_t lngDecimales = 0;    // 0: the bound property's decimals
  bool booPuntoComa = false;        // a typed point counts as the decimal comma
  bool booMostrarCero = false;      // zero shows as a number, not as an empty text
  bool booMayusculas = false;

  // Fills the format from one row of INTERFACES_PAN_FORMATOS, keyed by column name:
  //  - FORMATO and FORMATO_GENERICO upper-cased and trimmed;
  //  - "FECHA": length 10; "HORA": length 8; nothing else is read;
  //  - "IMPORTE": SEPARADORES_MILES, SIGNO, PUNTO_COMA, LONGITUD (0 gives 21), MOSTRAR_CERO;
  //    always 2 decimals;
  //  - "NUMERO": SIGNO, SEPARADORES_MILES, LONGITUD, PUNTO_COMA, MOSTRAR_CERO, DECIMALES;
  //  - "CODIGO": CEROS_DERECHA, CEROS_IZQUIERDA, LONGITUD, MOSTRAR_CERO, DECIMALES;
  //  - "TEXTO": MAYUSCULAS, length 0 (a text takes its property's length), CUALQUIER_CARACTER;
  //    without it ALFABETICOS, DIGITOS, ESPACIOS and OTROS_CARACTERES (trimmed); with it those
  //    four stay unset and naming any of them is reported ("Cargar Formato"); PROHIBIDOS always;
  //  - another generic format is reported ("Cargar Formatos") and nothing more is read;
  //  - a negative length becomes 0.
  // Flags: "S" or "X" (any case, blanks around) are true, "N" and "" false, a boolean word or a
  // number reads as such (non-zero true), anything else false. Numbers: the leading whole
  // number of the text. A column missing from the row is reported ("Cargar") and its option
  // keeps its value. True when nothing was reported.
  bool booCargar(const kelt_objects::Fila& p_Valores);
};

}  // namespace kelt_screens
