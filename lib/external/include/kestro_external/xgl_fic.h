#pragma once

// File and folder helpers that several libraries carry ("Funciones generales de ficheros"),
// with the all-digits test of the string helpers. Paths use "/"; nothing here throws.

#include <cstdint>
#include <string>

namespace kestro_external {

std::string strComponerRuta(const std::string& folder, const std::string& name);
bool booExisteFichero(const std::string& path);
bool booDesprotegerFichero(const std::string& path);
bool booBorrarFichero(const std::string& path);
bool booCopiarFichero(const std::string& source, const std::string& destination);
// The same copy without a box: 0, or the error number of the failure.
int intCopiarFichero(const std::string& source, const std::string& destination);
std::string strDirectorioWindows();
std::string strDirectorioTemporal();
// A new empty file in the temporary folder whose name begins with the prefix (first three
// characters, upper case; "_$$" when empty); "" after a box when it cannot be made.
std::string strCrearFicheroTemporal(const std::string& prefix);
std::string strFicheroINIGrupo();
bool booExtraerCadenaFichero(const std::string& source, const std::string& destination, std::int32_t size,
                             std::string& head);
bool booTodoDigitos(const std::string& text);

// A new empty file "<folder><prefix><4 hex digits>.tmp" (mode 0600); "" when none can be made,
// with the error number in `error`.
std::string CrearFicheroUnico(const std::string& folder, const std::string& prefix, int& error);

}  // namespace kestro_external
