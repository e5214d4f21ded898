/*
 * Prepares texts for output: a line converted from the host's character set to the OEM code page,
 * and the version mark made from the program's version, a print setting and a suffix.
 */
#include "mirkan/funciones_basicas.h"

#include <algorithm>
#include <exception>

#include "kestro_printparams/cls_gestor_parametros.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;

// Works on texto in place before the OEM step, so the caller's string changes too. A failure gives
// an empty text, the same as an empty line does.
std::string strCadenaHOST_OEM(std::string& texto) {
  try {
    if (!booConvertirCadenaHOSTBasica(texto)) return {};
    // Both code pages keep ASCII as it stands: the usual line needs no table.
    if (std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return texto;
    sys::Conversion c = sys::AnsiToOem(texto);
    if (!c) return {};
    return c.text;
  } catch (...) {
    return {};
  }
}

// Version 1.0.0 with qrm and the suffix "2002" gives "V1.0 1-2002"; a revision of 3 would give
// "V1.0.3 1-2002". A blank suffix drops the hyphen as well.
std::string strMarcaVersion(bool qrm, const std::string& sufijo, const VersionPrograma& v) {
  std::string parte = sys::Trim(sufijo).empty() ? std::string() : "-" + sufijo;
  std::string marca = "V" + std::to_string(v.mayor) + "." + std::to_string(v.menor);
  if (v.revision > 0) marca += "." + std::to_string(v.revision);
  return marca + " " + (qrm ? "1" : "2") + parte;
}

std::string strMarcaVersion(kestro_printparams::clsGestorParametros& parametros, const std::string& sufijo,
                            const VersionPrograma& v) {
  // If the setting cannot be read, the mark is made as for false, with a "2".
  bool qrm = false;
  try {
    qrm = parametros.BooQrm();
  } catch (...) {
  }
  return strMarcaVersion(qrm, sufijo, v);
}

}  // namespace mirkan
