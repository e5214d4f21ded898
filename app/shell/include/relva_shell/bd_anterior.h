#pragma once

// Finding the previous edition's write database, and the three procedures the search asks of
// the start-up module: the question when nothing was found, the identity test of a candidate
// file, and the box for a file that fails it.

#include <string>
#include <vector>

#include "relva/forms/form.h"
#include "relva/system/collection.h"

namespace relva::forms {
class TextBox;
}

namespace relva {

// Yes/No question titled "Oldaneko Deze Zavezuza": True on Yes.
bool booPreguntarRecuperarEjercicioAnterior();
// True when the file is a write database of this system's design: it opens read-only and holds
// the tables PERSONAS, PRESENTADOR, DECLARANTE and PERCEPTOR with the columns the recovery
// copies. Any other file (a text file, another program's database) is refused.
bool booEsBDAnterior(const std::string& p_strRuta);
void MensajeBDNoEsEjercicioAnterior();

// The data folder of the assistance program registered under the code in section
// [PROGRAMAS DE AYUDA] of QRM.INI in the Windows folder: the folder of the registered path, or,
// when that program's INI says TipoInstalacion=RED, its CarpetaRed. "" when none is known.
std::string strCarpetaDatosPrograma(const std::string& p_strCodigo, const std::string& p_strFicheroINI);

class clsObtenerBdAnterior {
 public:
  relva::sys::Collection<std::string> colCodigos;
  bool booOmitirPregunta = false;
  std::string StrFicheroINI;
  std::string strBaseDatosEscritura;
  std::string strRutaInstalacionDefecto;
  std::string strTituloAplicacion;
  // The language of the browse dialog ("E" Basque, any other Spanish).
  std::string strIdioma = "C";

  // Found by the registrations (codes tried in order; the first code with a known folder ends
  // the search of codes) or chosen in the browse dialog; True with the path in p_strBD.
  bool booObtenerBdEjAnterior(std::string& p_strBD);

 private:
  std::string strRutaCodigo(const std::string& p_strCodigo);
};

// The browse dialog for the previous edition's database.
class F_BUSCAR_BD : public relva::forms::Form {
 public:
  F_BUSCAR_BD();
  std::string strBDE;
  std::string strAplicacion;
  // "E": the dialog, its filter and its boxes in Basque.
  std::string strIdioma = "C";
  bool booAceptado = false;
  std::string strFiltro = "Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb";
  std::string strErrorNombreFichero = "Nombre de Fichero incorrecto.";
  std::string strErrorFicheroInexistente = "No existe el fichero.";
  void Form_Load() override;

 private:
  void Examinar();
  void Aceptar();
  relva::forms::TextBox* txt_;
};

}  // namespace relva
