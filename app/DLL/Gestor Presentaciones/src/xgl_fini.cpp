/*
 * Reads and writes INI values, either in a file named directly or, in the _Ruta functions, in one
 * whose path strRutaFichero builds from folder and name. Nothing is cached: each call goes to the
 * profile layer.
 */
#include "kelt_filing/xgl_fini.h"

#include "kelt_filing/b_utilidades_comun.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

#include <filesystem>

namespace kelt_filing {

using relva::sys::Trim;

// Values come back whole: the profile layer has no buffer, so no value is cut at 255 characters.
std::string strLeerINI(const std::string& fichero, const std::string& seccion, const std::string& clave,
                       const std::string& defecto) {
  // The default is trimmed as well; strLeerINI_Ruta returns its value untrimmed.
  return Trim(relva::sys::GetProfileString(fichero, seccion, clave, defecto));
}

void GrabarINI(const std::string& fichero, const std::string& seccion, const std::string& clave,
               const std::string& valor) {
  relva::sys::WriteProfileString(fichero, seccion, clave, valor);
}

std::string strObtenerDirectorioWindows() {
  // Trailing slashes go, but a lone "/" stays, as removing it would leave no folder.
  std::string w = relva::sys::WindowsFolder();
  while (w.size() > 1 && w.back() == '/') w.pop_back();
  return w;
}

std::string strRecortarBuffer(const std::string& buffer, long cuenta) {
  // A negative count would become a huge size_t in the cast below and keep the whole buffer.
  if (cuenta <= 0) return {};
  return relva::sys::Left(buffer, static_cast<std::size_t>(cuenta));
}

std::string strRutaFichero(const std::string& carpeta, const std::string& fichero) {
  std::string c = carpeta;
  // The macro is matched whatever its case or outer blanks.
  if (relva::sys::UCase(Trim(c)) == kMacroWindows) c = strObtenerDirectorioWindows();
  if (c.empty()) {
    std::error_code ec;
    // With an error code current_path does not throw; on failure the folder stays empty and the
    // bare file name is returned.
    c = std::filesystem::current_path(ec).string();
  }
  // Either separator is accepted, so "/datos" and "/datos/" with "a.ini" both give "/datos/a.ini".
  if (!c.empty() && c.back() != '/' && c.back() != '\\') c += '/';
  return Trim(Trim(c) + Trim(fichero));
}

std::string strLeerINI_Ruta(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                            const std::string& clave, const std::string& defecto) {
  return relva::sys::GetProfileString(strRutaFichero(carpeta, fichero), seccion, clave, defecto);
}

void GrabarINI_Ruta(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                    const std::string& clave, const std::string& valor) {
  relva::sys::WriteProfileString(strRutaFichero(carpeta, fichero), seccion, clave, valor);
}

}  // namespace kelt_filing
