#pragma once

// INI keys by folder and file name, where the folder may be the macro "($WINDIR)" for the
// Windows folder, and starting another program.

#include <string>
#include <vector>

#include "relva_export.h"

namespace kelt_filing {

// The folder macro of the Windows folder (the whole folder argument, any case, blanks around).
inline constexpr const char* kMacroWindows = "($WINDIR)";

// Folder and file name joined; an empty folder is the current folder.
RELVA_EXPORT std::string strRutaFichero(const std::string& carpeta, const std::string& fichero);
// The Windows folder, without a trailing separator.
RELVA_EXPORT std::string strObtenerDirectorioWindows();
// The first `cuenta` characters of the buffer ("" for 0 or less).
RELVA_EXPORT std::string strRecortarBuffer(const std::string& buffer, long cuenta);
RELVA_EXPORT std::string strLeerINI_Ruta(const std::string& carpeta, const std::string& fichero,
                                         const std::string& seccion, const std::string& clave,
                                         const std::string& defecto);
RELVA_EXPORT void GrabarINI_Ruta(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                                 const std::string& clave, const std::string& valor);

// Starts a program with its arguments (no shell) and waits until it ends; true when it started.
// A blank program starts nothing and gives true. The child is always waited for, so that the
// caller never reads the output of a run that is still going; `esperar` is kept for the callers.
RELVA_EXPORT bool booLanzarProceso(const std::string& programa, const std::vector<std::string>& argumentos,
                                   bool esperar = true);
// The same with a command line, split into program and arguments by the Windows rules.
RELVA_EXPORT bool booLanzarProceso(const std::string& lineaComandos, bool esperar);

}  // namespace kelt_filing
