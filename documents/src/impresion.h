#pragma once

// What the main windows share of printing a document.

#include <string>

#include "dovanic/principal.h"
#include "relva/system/collection.h"

namespace dovanic {

// The print image of the document's record: each printed property's screen text under "K_" and
// its counter, dates day first in both languages (language "C"). A postal code that is not
// given prints blank, not as zeros.
void ImagenImpresion(const std::string& p_strObjeto, const ValoresObjeto& p_Registro,
                     relva::sys::Collection<std::string>& p_Imagen);

// The additional sheets of one text on the text-report printer, in portrait, with the title, the
// subtitle and one header line of the label, the NIF, " - " and the name (widths 5, 10, 3, 40);
// the sheets' footer is the Spanish one. True when the job was printed.
bool booHojasAdicionales(const std::string& p_strTexto, const std::string& p_strTitulo,
                         const std::string& p_strSubTitulo, const std::string& p_strEtiquetaNIF,
                         const std::string& p_strNIF, const std::string& p_strNombre,
                         const std::string& p_strImpresora);

}  // namespace dovanic
