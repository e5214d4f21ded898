#pragma once

// A write database of declarants made through the record controllers (declarant, return and one
// recipient each, saved as the entry windows save them, in one transaction), a part of them
// stamped as printed or filed, and what the tests know of each from the way it was made.

#include <string>
#include <vector>

namespace prueba {

struct DeclaranteBase {
  std::string nif, nombre;
  std::string baseret;  // the recipient's base, "1234.25"
  int provincia = 0;    // 1, 20 or 48
  char estado = 'N';    // 'P' printed, 'I' filed, 'N' neither
};

// Made once per process in a temporary folder (removed at exit); the path of its RelvaW05.MDB.
const std::string& BaseDeclarantes();
const std::vector<DeclaranteBase>& DeclarantesBase();
constexpr long kDeclarantes = 5000;

// The order of names of decision D21, written out for the letters the names use: the letters
// first without their accents (Ñ after N), then the accents from the left (none before acute);
// blank before comma before digits before letters.
int CompararNombres(const std::string& a, const std::string& b);

}  // namespace prueba
