#pragma once

#include <functional>
#include <string>

namespace kestro_printparams::detail {

// Reads a definition file line by line (Windows-1252, any line end), handing each line to
// `linea`; a false answer stops the reading and fails it. A file that cannot be opened or read
// shows the system's text in an information box with the title, and fails.
bool booRecorrerLineas(const std::string& fichero, const char* titulo,
                       const std::function<bool(const std::string&)>& linea);

}  // namespace kestro_printparams::detail
