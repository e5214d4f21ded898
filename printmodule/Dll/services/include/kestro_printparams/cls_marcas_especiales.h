#pragma once

// The one-letter statistics mark of a declarant: whether the authority's program made the data
// (the authority flag), the run's origin type and whether the declarant was imported.

#include <string>

#include "relva_export.h"

namespace kestro_printparams {

class RELVA_EXPORT clsMarcasEspeciales {
 public:
  // "M" without the authority flag; with it, origin "C" (trimmed, any case) gives "U" when
  // imported and "V" when not, any other origin "W" and "X".
  std::string strMarcaEstadistica(bool p_booQRM, const std::string& p_strTipoOrigen, bool p_booImportado) const;
};

}  // namespace kestro_printparams
