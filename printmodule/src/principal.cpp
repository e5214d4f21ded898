/*
 * Helpers that the rest of the module shares: message boxes, the title, paths and padding,
 * appending and copying files, and the run's list of errors. The file helpers keep the first
 * failure they meet and return a plain bool, so a caller needs no exception handling of its own.
 * Error entries are built from a message text looked up in the run's language and are later
 * searched for a grave one.
 */
#include "mirkan/principal.h"

#include <exception>

#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

#ifndef MIRKAN_VERSION_MAYOR
// The defaults apply together, and only the major number is tested: a build that defines it must
// define the minor and the revision too.
#define MIRKAN_VERSION_MAYOR 1
#define MIRKAN_VERSION_MENOR 0
#define MIRKAN_VERSION_REVISION 0
#endif

namespace mirkan {

namespace rf = relva::forms;
namespace sys = relva::sys;

VersionPrograma Version() { return {MIRKAN_VERSION_MAYOR, MIRKAN_VERSION_MENOR, MIRKAN_VERSION_REVISION}; }

void MostrarFallo(const std::string& descripcion, const std::string& titulo) {
  rf::MsgBox(descripcion, rf::vbInformation, titulo);
}

// Version 1.2.0 ends the title in "V.1.2", and 1.2.3 in "V.1.2.3".
std::string strTituloVersion(const VersionPrograma& v) {
  // The form's name in the run's language.
  std::string t = std::string(kNombreAutoridad) + sys::Localized(" - Modelo 180-", " - 180 eredua-") + std::to_string(kEjercicio) + " V." +
                  std::to_string(v.mayor) + "." + std::to_string(v.menor);
  if (v.revision > 0) t += "." + std::to_string(v.revision);
  return t;
}

// Joins with a single slash: "/a" or "/a/" with "/b.txt" gives "/a/b.txt". With a blank folder the
// name comes back trimmed but otherwise as given, its leading slash included.
std::string strComponerRuta(const std::string& carpeta, const std::string& nombre) {
  std::string c = sys::Trim(carpeta);
  std::string n = sys::Trim(nombre);
  if (c.empty()) return n;
  if (c.back() != '/') c += '/';
  if (!n.empty() && n.front() == '/') n = sys::Trim(n.substr(1));
  return c + n;
}

// Makes the text exactly longitud long: in 4, "AB" gains two blanks and "ABCDE" is cut to "ABCD".
// A negative length leaves the text alone.
std::string strRellenar(const std::string& texto, std::int16_t longitud) {
  if (longitud < 0) return texto;
  std::size_t n = static_cast<std::size_t>(longitud);
  std::size_t len = sys::Len(texto);
  if (len >= n) return sys::Left(texto, n);
  return texto + std::string(n - len, ' ');
}

bool booAgregarRegistro(const std::string& fichero, const std::string& linea) {
  try {
    sys::TextWriter f;
    sys::Result r = f.Open(fichero, true);
    if (r) r = f.WriteLine(linea);
    // Close runs even after a failed write, and its own failure counts only if nothing failed
    // before, so the message names the first cause.
    sys::Result c = f.Close();
    if (r && !c) r = c;
    if (!r) {
      MostrarFallo(r.description, "Agregar Registro ");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Agregar Registro ");
    return false;
  }
}

// Appends origen line by line to the end of destino. Lines written before a failure stay there.
bool booAgregarFichero(const std::string& origen, const std::string& destino) {
  try {
    sys::TextReader in;
    sys::Result r = in.Open(origen);
    if (!r) {
      MostrarFallo(r.description, "Agregar Fichero");
      return false;
    }
    // The target stays open for the whole copy: one append per line would reopen it each time.
    sys::TextWriter out;
    r = out.Open(destino, true);
    if (!r) {
      MostrarFallo(r.description, "Agregar Registro ");
      return false;
    }
    std::string linea;
    while (in.ReadLine(linea)) {
      r = out.WriteLine(linea);
      if (!r) break;
    }
    // ReadLine returns false at the end of the file and on a read error alike, so the reader is
    // asked here which it was.
    if (r && !in.Error()) r = in.Error();
    sys::Result c = out.Close();
    if (r && !c) r = c;
    if (!r) {
      MostrarFallo(r.description, "Agregar Fichero");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Agregar Fichero");
    return false;
  }
}

// Fails without a message; the caller decides whether to tell the user.
bool booCopiarArchivo(const std::string& origen, const std::string& destino) {
  try {
    // The earlier copy goes just before the new one takes its name, not replaced by a rename:
    // that would have ext4 write the whole copy, of a data file of many megabytes, out to the
    // disk before the run goes on.
    return static_cast<bool>(sys::FileCopy(origen, destino, true));
  } catch (...) {
    return false;
  }
}

bool booRealizarCopia(const std::string& origen, const std::string& destino) {
  try {
    // The same name on both sides needs no copy and counts as done.
    if (origen == destino) return true;
    booCopiarArchivo(origen, destino);
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), sys::Localized("Realizar Copia", "Kopia egin"));
    return false;
  }
}

// Never returns an empty text: when the message is missing or cannot be read, the code and type
// stand in for it, as in "105/GRV" for " 105 " and "grv".
std::string strTextoMensaje(kestro_printparams::clsGestorMensajes& mensajes, const std::string& codigo,
                            const std::string& tipo, const std::string& idioma) {
  std::string texto;
  try {
    texto = sys::Trim(mensajes.strMensaje(codigo, tipo, idioma));
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Coleccionar Error");
  }
  if (texto.empty()) texto = sys::Trim(codigo) + "/" + sys::UCase(sys::Trim(tipo));
  return texto;
}

// The detail, if there is one, follows the message after a colon. An exception is shown and goes
// no further, so the entry may be absent from the list afterwards.
void ColeccionarError(kestro_printparams::clsGestorMensajes& mensajes, kestro_printparams::clsGestorParametros& parametros,
                      kestro_printparams::ClsGestorErrores& errores, const std::string& codigo,
                      const std::string& tipo, std::int16_t numero, const std::string& referencia,
                      colErrores& lista, const std::string& detalle) {
  try {
    std::string texto = strTextoMensaje(mensajes, codigo, tipo, parametros.strParametro("IDIOMA"));
    if (!detalle.empty()) texto += ": " + detalle;
    errores.booActualizarColeccionErrores(numero, codigo, tipo, texto, referencia, lista);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Coleccionar Error");
  }
}

// An entry whose TIPO is absent or not a text does not count as grave; blanks and case around the
// type are ignored. An empty list gives false.
bool booHayGrave(const colErrores& lista) {
  for (const DatosError& e : lista) {
    const sys::Variant* t = e.Item("TIPO");
    if (t && t->Get<std::string>() && sys::UCase(sys::Trim(*t->Get<std::string>())) == kestro_printparams::kTipoGrave)
      return true;
  }
  return false;
}

}  // namespace mirkan
