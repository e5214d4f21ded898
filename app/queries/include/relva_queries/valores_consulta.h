#pragma once

// The values of the query engine: how a database value of an output field becomes the text of
// its cell (and what it adds to the column's total), how a selection box's text becomes the typed
// value of its condition, and the keys the result list is sorted by. Plain functions of their
// arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "relva/database/value.h"
#include "relva/system/variant.h"

namespace relva::consultas {

using sys::Currency;

// The kinds of value of the definitions' TIPO_DATO and TIPO_DATO_BD (trimmed, upper case).
enum class Tipo { Texto, Fecha, Numero, Importe, Importe4, Otro };
Tipo TipoDe(std::string_view texto);

// A cell: its text and the value it adds to a totalled column.
struct Celda {
  std::string texto;
  Currency valor;
};
// By the kind: "TXT" and "FEC" add nothing; "NUM" shows the value's text ("0" for none) and adds
// what it reads as; "IMP" and "CUR4" show the amount ("0" for none) with thousands marks and two
// or four decimals, and add it. A date is shown "dd/mm/yyyy" whether the database holds it
// "YYYY-MM-DD" or "DD/MM/YYYY"; a text that is no date stays as it is. Any other kind shows the
// value's text and adds nothing.
Celda CeldaDe(const db::Value& valor, Tipo tipo);

// The number a database text stands for, in either decimal mark (the last mark that is not a
// digit is the decimal one, other non-digits are dropped), rounded half away from zero to the
// given decimals (0 to 4). An empty text gives 0; nullopt beyond the currency's range. It reads
// a number cell ("2005", "12.5") and an amount cell ("-1.234,56") alike.
std::optional<Currency> ImporteDeTexto(std::string_view texto, int decimales);

// The value a condition compares with, from a selection box's text, by TIPO_DATO_BD:
//   "TXT"  the text;
//   "FEC"  the date written day-month-year ("DD-MM-YYYY", "DD/MM/YYYY"), as "YYYY-MM-DD";
//   "IMP"  the amount typed on screen ("1.234,56", "1234,5", "-12"), two decimals;
//   "CUR4" the same with four decimals;
//   "NUM"  the number at the start of the text, "." the decimal mark (VB's Val);
//   other kinds: the text.
// Amounts and numbers travel as numbers, the rest as texts. False, with the reason, for a date
// that does not read as one or an amount beyond the currency's range.
bool ValorCondicion(const std::string& texto, Tipo tipo, db::Value& valor, std::string& error);

// "%" + text + "%" with the text's own "%", "_" and "\" escaped by "\" (LIKE ... ESCAPE '\'):
// the column contains the text as it was typed.
std::string PatronContiene(std::string_view texto);

// A column or source name that can stand between square brackets in a statement: not blank,
// no "]", no control characters.
bool IdentificadorValido(std::string_view nombre);

// A date read from "YYYY-MM-DD", "DD/MM/YYYY" or "DD-MM-YYYY" (a time after a blank is ignored).
std::optional<sys::Date> FechaDe(std::string_view texto);
std::string TextoFecha(const sys::Date& fecha);  // "dd/mm/yyyy"

}  // namespace relva::consultas
