#pragma once

// Where the running program stands: its folder (the folder of the executable), its name
// ("Relva_2005") and the file names of the start-up. Tests put a program folder of their own
// in place with EstablecerPrograma.

#include <string>

namespace relva {

// The program folder, without a trailing slash.
std::string strCarpetaPrograma();
// The program's file name without folder or extension: the program INI and the archive for
// Vesk are named after it.
std::string strNombrePrograma();
// <program folder>/<program name>.INI
std::string strFicheroINIPrograma();
// <program folder>/Vesk, the outside tool.
std::string strRutaVesk();

// For tests: run as if the program stood in `carpeta` under `nombre`; empty texts restore the
// running executable's own.
void EstablecerPrograma(const std::string& carpeta, const std::string& nombre);

// File names of the start-up.
inline constexpr const char* kBDLectura = "RelvaR05.MDB";    // definitions database, program folder
inline constexpr const char* kBDEscritura = "RelvaW05.MDB";  // write database, work folder
inline constexpr const char* kBDRed = "RelvaN05.MDB";        // lock database, work folder
inline constexpr const char* kCarpetaUsuarios = "_Usuarios";  // users folder, work folder
inline constexpr const char* kTitulo = "Oldaneko Deze Zavezuza";
inline constexpr const char* kAplicacion = "Retenciones e ingresos a cuenta";
inline constexpr const char* kAplicacionEus = "Atxikipenak eta konturako sarrerak";
inline constexpr const char* kModelo = "Modelo 180";
inline constexpr const char* kModeloEus = "180 eredua";
inline constexpr const char* kEjercicio = "2005";

}  // namespace relva
