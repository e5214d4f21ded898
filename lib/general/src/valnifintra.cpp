/*
 * Checks a VAT number against a table giving each country's allowed lengths and whether it must be
 * all digits. No control digit is computed, so a number of the right shape passes.
 */
#include "kestro_general/valnifintra.h"


#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
struct Pais {
  const char* codigos[6];
  int longitudes[3];
  bool soloDigitos;
};

// Lengths end at the first 0; codes at the first null.
constexpr Pais kPaises[] = {
    {{"DK", "FI", "LU", "SI", "HU", "MT"}, {8}, true},
    {{"CZ"}, {8, 9, 10}, true},
    {{"IE"}, {8}, false},
    {{"AT", "CY"}, {9}, false},
    {{"DE", "EL", "PT", "EE"}, {9}, true},
    {{"SK", "BE"}, {9, 10}, true},
    {{"LT"}, {9, 12}, true},
    {{"PL"}, {10}, true},
    {{"FR"}, {11}, false},
    {{"IT", "LV"}, {11}, true},
    {{"NL"}, {12}, false},
    {{"SE"}, {12}, true},
    {{"GB"}, {5, 9, 12}, false},
};

// Codes are compared exactly, so lower case finds no country.
const Pais* Buscar(std::string_view codigo) {
  for (const Pais& p : kPaises)
    for (const char* c : p.codigos)
      if (c && codigo == c) return &p;
  return nullptr;
}
}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const {
  try {
    std::string_view nif = detail::RecortarBlancos(strNif_);
    const Pais* p = Buscar(detail::RecortarBlancos(strCodPais_));
    if (!p) return false;
    if (p->soloDigitos)
      for (char c : nif)
        if (!detail::EsDigito(c)) return false;
    // Counts characters, not bytes, since countries that allow more than digits may receive
    // multi-byte text.
    int n = static_cast<int>(detail::Caracteres(nif));
    // Skipping the zeros that fill the table keeps an empty number from matching.
    for (int l : p->longitudes)
      if (l && l == n) return true;
    return false;
  } catch (...) {
    detail::InformeInformativo(detail::ErrorActual(), "Validar nif intracomunitario");
    return false;
  }
}

}  // namespace kestro_general
