#pragma once

// Module FuncionesBasicas: the host character set of the submission files and barcodes, and the
// version mark of the outputs.
//
// Texts are UTF-8 inside; each character stands for one Windows-1252 code, and the conversion is
// defined on those codes. Every character becomes exactly one character, so a fixed-width record
// keeps its width.

#include <string>

#include "kestro_general/conversion_host.h"
#include "mirkan/principal.h"

namespace kestro_printparams {
class clsGestorParametros;
}

namespace mirkan {

// The host character set, from the general library.
using kestro_general::booConvertir_Cadena_HOST;
using kestro_general::booConvertirCadenaHOSTBasica;
using kestro_general::booConvertirCadenaHOSTEstricta;

// The basic form converted to the OEM code page (the text's characters stand for the OEM bytes
// when the text is written as Windows-1252); "" when anything failed.
std::string strCadenaHOST_OEM(std::string& p_strCadena);

// "V" major "." minor [ "." revision when above 0 ] " " ("1" with the authority flag, else "2")
// [ "-" suffix when the trimmed suffix is not empty ]: "V1.0 1-2002".
std::string strMarcaVersion(kestro_printparams::clsGestorParametros& p_Parametros, const std::string& p_strSufijo,
                            const VersionPrograma& p_Version = Version());
std::string strMarcaVersion(bool p_booQrm, const std::string& p_strSufijo, const VersionPrograma& p_Version);

}  // namespace mirkan
