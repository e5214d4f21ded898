#pragma once

// Small stateless helpers of the main program's modules: splitting a text, the INI writer by
// full path, Enter as Tab, the version in a window's caption, and file and folder functions.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/collection.h"

namespace relva::forms {
class Form;
}

namespace relva {

// The program's version, as App.Major, App.Minor and App.Revision give it.
struct VersionPrograma {
  int Major = 0;
  int Minor = 0;
  int Revision = 0;
};
// The version this build carries.
VersionPrograma Version();

// Whether the attached documents print as drafts (the draft background on every page): the
// setting Borrador = S of section [Documentos] in the program INI; off without it.
bool booDocumentosBorrador();

// Splits the text at each occurrence of the separator's first character ("|" for an empty
// separator) into the collection (emptied first), in order; a trailing separator adds no item,
// a leading one an empty first item. With p_booTrim each piece and each rest is trimmed. Empty
// items are then added until the collection holds p_intMinimo items. With p_booClave each piece
// is added under itself as key: a repeated piece is left out after the collection's box, and
// only one fill item (under the empty key) can be added.
void DescomponerCadena(std::string_view p_strCadena, std::string_view p_strSeparador,
                       relva::sys::Collection<std::string>& p_col, std::int16_t p_intMinimo, bool p_booTrim,
                       bool p_booClave);

// Writes key = value into [section] of the INI file at that full path; a failure is shown in a
// box titled "Leer INI" and the caller is not told.
void EscribirINIRuta(const std::string& p_strFicheroINI, const std::string& p_strSeccion,
                     const std::string& p_strClave, const std::string& p_strValor);

// Moves the focus on as Tab does and swallows the key (the key code becomes 0).
void EnviarTecla_Tab(int& KeyAscii);

// Appends " (v<major>.<minor>)", or " (Test v<major>.<minor>.<revision>)" when the revision is
// not 0, to the window's caption. Failures are ignored.
void PonerVersionEnTitulo(relva::forms::Form& p_Form);
void PonerVersionEnTitulo(relva::forms::Form& p_Form, const VersionPrograma& p_Version);
std::string strTextoVersion(const VersionPrograma& p_Version);

// The path itself when it exists (this platform has no short names); "" otherwise.
std::string strRutaCorta(const std::string& p_strRuta);
// The path names a folder.
bool booEsDirectorio(const std::string& p_strRuta);
// The system folder (the Windows folder's "system"), without a trailing slash, its case kept.
std::string strDirectorioSystem();
// Creates one folder; every failure is ignored.
void CrearDirectorio(const std::string& p_strRuta);
// Creates one folder; true when it was made.
bool booCrearDirectorio(const std::string& p_strRuta);
// Makes every missing level of the folder path, from the left. The root ("/") and empty levels
// are passed over; false when a level is neither a folder nor can be made (levels made before
// stay). An empty path gives true.
bool booCrearRutaCompleta(const std::string& p_strRuta);

}  // namespace relva
