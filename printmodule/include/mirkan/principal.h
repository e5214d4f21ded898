#pragma once

// Module Principal of the print module: the run's small file and text helpers, the program's
// version, and the adding of one error item to the run's error list.

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "kestro_printparams/cls_gestor_errores.h"

namespace kestro_printparams {
class clsGestorMensajes;
class clsGestorParametros;
}  // namespace kestro_printparams

namespace mirkan {

using kestro_printparams::colErrores;
using kestro_printparams::DatosError;

// The program's version as the build carries it.
struct VersionPrograma {
  int mayor = 1;
  int menor = 0;
  int revision = 0;
};
VersionPrograma Version();

// The exercise of the form, a constant of the print module.
inline constexpr std::int32_t kEjercicio = 2005;
// The authority's name: the progress window's caption and the start of the version title.
inline constexpr const char* kNombreAutoridad = "Oldaneko Deze Zavezuza";

// "Oldaneko Deze Zavezuza - Modelo 180-2005 V.1.0" (".revision" when the revision is above 0).
std::string strTituloVersion(const VersionPrograma& v = Version());

// Folder and name joined: both trimmed; an empty folder gives the name; otherwise one "/" joins
// them (none added when the folder ends with one) and one leading "/" of the name is dropped.
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre);
// The text cut or padded with blanks on the right to the length (characters).
std::string strRellenar(const std::string& p_strTexto, std::int16_t p_intLongitud);
// Appends the line and CR LF to the file (created when missing); False after a box.
bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea);
// Appends every line of the source to the target, each with CR LF; False after a box.
bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
// Copies the source over the target; False on any failure, without a box.
bool booCopiarArchivo(const std::string& p_strOrigen, const std::string& p_strDestino);
// booCopiarArchivo unless both name the same text; a failed copy stays silent.
bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino);

// Adds one item to the run's error list: the message of the code and type in the run's language
// ("IDIOMA"), followed by ": " and the detail when there is one. A message the table lacks never
// leaves an item without a text: the description is then "<code>/<type>" and the detail.
void ColeccionarError(kestro_printparams::clsGestorMensajes& p_Mensajes,
                      kestro_printparams::clsGestorParametros& p_Parametros,
                      kestro_printparams::ClsGestorErrores& p_Errores, const std::string& p_strCodigo,
                      const std::string& p_strTipo, std::int16_t p_intNumeroDeclaracion,
                      const std::string& p_strReferencia, colErrores& p_colErrores, const std::string& p_strDetalle);

// The text of a message, or "<code>/<type>" when the table has none (after its warning box).
std::string strTextoMensaje(kestro_printparams::clsGestorMensajes& p_Mensajes, const std::string& p_strCodigo,
                            const std::string& p_strTipo, const std::string& p_strIdioma);

// True when the list holds an item of type "GRV".
bool booHayGrave(const colErrores& p_colErrores);

// Shows a run-time failure as the print module does: its description in an information box
// under the operation's title.
void MostrarFallo(const std::string& p_strDescripcion, const std::string& p_strTitulo);

// One step of a procedure that goes on after a failed step: a failure is shown under the
// procedure's title and, when given, clears its result; so does a step that answers False.
template <class F>
void Paso(const std::string& p_strTitulo, F&& p_Hacer, bool* p_booOk = nullptr) {
  try {
    if constexpr (std::is_same_v<decltype(p_Hacer()), bool>) {
      if (!p_Hacer() && p_booOk) *p_booOk = false;
    } else {
      p_Hacer();
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), p_strTitulo);
    if (p_booOk) *p_booOk = false;
  }
}

}  // namespace mirkan
