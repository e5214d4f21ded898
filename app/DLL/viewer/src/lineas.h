#pragma once

// The lines of a submission file as the load and the printout read them.

#include <string>

namespace kestro_general {
class LectorLineas;
}

namespace kelt_viewer {

// The next line, as the general library's reader gives it (the Ctrl-Z that old editors put at the
// end of a file is no part of its last line).
bool booSiguienteLinea(kestro_general::LectorLineas& p_Lector, std::string& p_strLinea);

}  // namespace kelt_viewer
