/*
 * Looks up the list control's fixed texts by number, in Castilian or Basque. One table row serves
 * both languages: the plain number gives the first, the same number plus kDesplazamientoEuskera
 * the second.
 */
#include "relva_lista/textos_lista.h"

#include <array>
#include <utility>

namespace relva {

namespace {
struct Texto {
  int numero;
  const char* castellano;
  const char* euskera;
};

// The size must equal the number of rows: a larger one would compile and leave null texts under
// number 0.
constexpr std::array<Texto, 22> kTextos{{
    {101, "Núm. Registros:", "Erregistro kop.:"},
    {102, "Buscar P&rimero", "Bilatu &Lehenengoa"},
    {103, "Buscar &Siguiente", "Bilatu &Hurrengoa"},
    {104, "&Cerrar", "&Itxi"},
    {105, "Buscar", "Bilatu"},
    {106, "Buscar en", "-n bilatu"},
    {107, "Coincidir", "Bat egin"},
    {108, "&Aceptar", "&Onartu"},
    {109, "&Cancelar", "&Utzi"},
    {110, "Ordenar por ...", "Ordenatu honela ..."},
    {111, "Campos Disponibles", "Baliagarri dauden eremuak"},
    {112, "Campos por los que se ordenará la lista", "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
    {113, "Nombre", "Izena"},
    {114, "Ascendente", "Behetik gora"},
    {115, "Descendente", "Goitik behera"},
    {116, "Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
    {117, "Comienzo del campo", "Eremuaren hasiera"},
    {118, "Cualquier parte del campo", "Eremuaren edozein zatia"},
    {119, "Va a imprimir todos los registros. ¿Está Vd. seguro?",
     "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?"},
    {120, "Fecha", "Data"},
    {121, "Hora", "Ordua"},
    {122, "Modelo", "Eredua"},
}};
}  // namespace

// Scans in table order and returns the first match; a number that fits neither form gives an empty
// string, not an error.
std::string strTextoLista(int n) {
  for (const Texto& t : kTextos) {
    if (t.numero == n) return t.castellano;
    if (t.numero + kDesplazamientoEuskera == n) return t.euskera;
  }
  return {};
}

}  // namespace relva
