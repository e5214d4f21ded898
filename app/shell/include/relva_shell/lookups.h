#pragma once

// Shared look-ups of the main program over its managers (Globales()): does a declarant, a
// recipient or the presenter exist, how many declarants, a person's stored data, one object's
// data through an SQL connection, a message text, and text work on names and code lists.
// Values from the user travel as statement parameters. Each reports its own failures.

#include <cstdint>
#include <string>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "kelt_sql/gestor_conex_sql.h"

namespace relva::forms {
class Control;
}

namespace relva {

bool booExisteDeclarante(const std::string& strNIF);
// The declarant already has recipients.
bool booExistePerceptor(const std::string& strNIF);
bool booExistePresentador();
std::int32_t lngNumeroDeclarantes();
// Opens the presenter window on the stored presenter (when the records part is registered).
void MostrarDatosPresentador(const std::string& strIdioma);
bool booRecuperarDatosConexion(const std::string& strConexion, kelt_objects::colObjetos& colDatos,
                               kelt_sql::clsGestorConexSQL& objGestorConexSQL,
                               const kelt_objects::clsgestorObjetos& objGestorObjetos);
std::string varObtenerMensaje(const std::string& strObjeto, std::int32_t lngCodigo, const std::string& strIdioma);
// The person row of the NIF (NIF, NOMBRE, SIGLAS, VIA, NUMERO, LETRA, ESCALERA, PISO, MANO,
// PRO_DES, MUN_DES, COD_POS) into colFilas; True when it has a name and the user chooses Yes
// to message CLS 5.
bool booRecuperarDatosPersona(const std::string& strNIF, const std::string& strTitulo, const std::string& strIdioma,
                              kelt_objects::Filas& colFilas);
// Trimmed and upper case; with a valid NIF runs of blanks collapse, and for a natural person
// "," and "." become blanks first.
std::string strFormatearNombre(const std::string& strNombre, const std::string& strNIF);
// Completes the control's Text from the first description of the code list that begins with it.
bool booBuscarCampo(relva::forms::Control& txtCampo, const std::string& strLista, const std::string& strIdioma);
// The description of the code's row (code 0 looks nothing up).
bool booBuscarDescripcion(std::string& strDescripcion, const std::string& strLista, const std::string& strIdioma,
                          std::int32_t lngCodigo);

}  // namespace relva
