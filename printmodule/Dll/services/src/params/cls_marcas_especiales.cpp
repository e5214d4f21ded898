/*
 * Chooses a one-letter statistics mark; for example, with qrm set, origin " c " and importado true
 * give "U".
 */
#include "kestro_printparams/cls_marcas_especiales.h"

#include "relva/system/vbstring.h"

namespace kestro_printparams {

std::string clsMarcasEspeciales::strMarcaEstadistica(bool qrm, const std::string& origen, bool importado) const {
  if (!qrm) return "M";
  if (relva::sys::UCase(relva::sys::Trim(origen)) == "C") return importado ? "U" : "V";
  return importado ? "W" : "X";
}

}  // namespace kestro_printparams
