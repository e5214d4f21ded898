/*
 * Keeps a set of identifiers read one per line from a Windows-1252 marks file and tells whether an
 * identifier is in it. Loading and lookup trim and upper-case in the same way, so a change to one
 * must be made in the other.
 */
#include "kestro_external/cls_gestor_mar_imp_mi.h"

#include <exception>
#include <fstream>

#include "cp1252.h"
#include "ini.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"

namespace kestro_external {

using relva::forms::MsgBox;
using relva::forms::vbInformation;

namespace {
bool Vasco() { return relva::forms::PlatformLanguage() == "E"; }
}  // namespace

bool clsGestorMarImpMI::booCargarFicheroMarcas(const std::string& p_strFicheroParametros) {
  try {
    std::string path =
        detail::Trim(detail::IniRead(detail::Trim(p_strFicheroParametros), "QRM", "FicheroMarcasImportacion"));
    // Emptied before the path is tested, so a reload replaces the old marks even when the INI
    // names no file.
    m_marcas.clear();
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      MsgBox(Vasco() ? "Ezin da '" + path + "' fitxategia atzitu." : "No se puede acceder al fichero '" + path + "'.",
             vbInformation);
      return false;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      AgregarIdentificador(detail::Cp1252ToUtf8(line));
    }
    // The end of the file also ends the loop but does not set badbit, so only a read error gets
    // here; marks added before it stay.
    if (in.bad()) {
      MsgBox(Vasco() ? "Ezin da '" + path + "' fitxategia irakurri." : "No se puede leer el fichero '" + path + "'.",
             vbInformation, "booCargarFicheroMarcas");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "booCargarFicheroMarcas");
    return false;
  }
}

void clsGestorMarImpMI::AgregarIdentificador(const std::string& p_strID) {
  std::string id = detail::Upper(detail::Trim(p_strID));
  if (!id.empty()) m_marcas.insert(id);
}

bool clsGestorMarImpMI::booMarcado(const std::string& p_strID) const {
  std::string id = detail::Upper(detail::Trim(p_strID));
  return !id.empty() && m_marcas.count(id) > 0;
}

}  // namespace kestro_external
