#pragma once

// One key of an INI file, by the file's full path.

#include <string>

#include "relva_export.h"

namespace kelt_filing {

// The key's value, trimmed; the default when the file, section or key is missing.
RELVA_EXPORT std::string strLeerINI(const std::string& fichero, const std::string& seccion, const std::string& clave,
                                    const std::string& defecto);
RELVA_EXPORT void GrabarINI(const std::string& fichero, const std::string& seccion, const std::string& clave,
                            const std::string& valor);

}  // namespace kelt_filing
