#pragma once

// The keys of section [Claves] of the authority INI ("QRM.INI" in the Windows folder): the mark
// key ("ClaveMarca") and the viewer's archive password ("ClaveVisor"). The installation ships
// them in settings/QRM.INI beside this library; when the Windows folder's INI lacks them, the
// first read copies them there (file mode 0600). Their values are never logged or shown.

#include <optional>
#include <string>

#include "relva_export.h"

namespace kestro_external {

// The value of [Claves] `key`; nullopt when neither the Windows folder's INI nor the installed
// settings hold it.
RELVA_EXPORT std::optional<std::string> LeerClave(const std::string& key);

// The installed settings file (settings/QRM.INI in this library's folder).
RELVA_EXPORT std::string strFicheroAjustesInstalados();

}  // namespace kestro_external
