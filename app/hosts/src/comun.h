#pragma once

// What the two hosts share: the managers they borrow from the shell, a step that shows its own
// unexpected failure, typed reads and writes of object records, and the messages of the hosts.

#include <cstdint>
#include <string>
#include <string_view>

#include "kelt_objects/tipos.h"
#include "relva/system/variant.h"

namespace dovanic_storage {
class clsInterfazAlmacDAO36;
}
namespace kelt_objects {
class clsgestorObjetos;
class Ranura;
}
namespace kelt_errors {
class clsGestorErrores;
}
namespace kelt_rules {
class clsGesVal180;
}

namespace relva::anfitriones {

using kelt_objects::colObjetos;
using kelt_objects::Filas;
using kelt_objects::ValoresObjeto;
using relva::sys::Currency;
using relva::sys::Variant;

inline constexpr const char* kTituloPrograma = "Oldaneko Deze Zavezuza";

// An unexpected failure inside a step (a missing manager, a missing key, a value of the wrong
// kind); the step's box shows its text.
[[noreturn]] void Lanzar(const std::string& descripcion);

// The text of an unexpected failure that a step let out (the current exception's).
std::string DescripcionFallo();
// The box of a step's unexpected failure.
void MostrarFallo(const std::string& descripcion, std::string_view titulo);

// Runs one step: an unexpected failure is shown in an information box with the title (an empty
// title too) and the answer is false; the caller decides what it means for the run, and a caller
// for which it means nothing more than the box says so where it discards the answer. The step is
// called as it is given, with no function object made around it (a run makes some for every
// recipient).
template <class F>
[[nodiscard]] bool Paso(std::string_view titulo, F&& paso) {
  std::string descripcion;
  try {
    paso();
    return true;
  } catch (...) {
    descripcion = DescripcionFallo();
  }
  MostrarFallo(descripcion, titulo);
  return false;
}

// The shell's managers; a missing one is an unexpected failure.
kelt_objects::clsgestorObjetos& Objetos();
dovanic_storage::clsInterfazAlmacDAO36& Escritura();
kelt_rules::clsGesVal180& Validaciones();
kelt_errors::clsGestorErrores& Errores();

// Typed reads and writes through the dictionary: a property that the object does not have or
// whose type differs is an unexpected failure (the dictionary has shown its own box).
std::string Texto(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r);
std::int32_t Entero(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r);
Currency Importe(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r);
void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r);
// The same moving the value in, with the caller's memory of where the property stood.
void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r, std::size_t& hueco);
// The same through the caller's memory of the property, for the calls made on every record.
std::string Texto(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r,
                  kelt_objects::Ranura& m);
std::int32_t Entero(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r,
                    kelt_objects::Ranura& m);
Currency Importe(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r, kelt_objects::Ranura& m);
void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r, kelt_objects::Ranura& m);
// A new record of the object with the defaults of its definition.
ValoresObjeto Crear(const std::string& objeto);
// The same made in r, over what it held (its room is used again).
void Nuevo(const std::string& objeto, ValoresObjeto& r);

// A message of the shell's message server ("PAN", "VAL", "GRP", "PRS") in the language.
std::string Mensaje(const std::string& grupo, std::int32_t numero, const std::string& idioma);

// The leading number of a text (blanks skipped; 0 when there is none), as a 32-bit number:
// halves round to even, as a conversion to a whole number does; beyond 32 bits an unexpected
// failure.
std::int32_t NumeroInicial(const std::string& texto);

}  // namespace relva::anfitriones
