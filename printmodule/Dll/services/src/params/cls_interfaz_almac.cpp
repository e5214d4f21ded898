#include "kestro_printparams/cls_interfaz_almac.h"

#include <exception>
#include <limits>

#include "kestro_printparams/func_modulo_impresion.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

bool clsInterfazAlmac::booRecuperarDatos(kelt_objects::ListaTextos& campos, kelt_objects::ListaTextos&,
                                         kelt_objects::Filas&, kelt_objects::ListaTextos&,
                                         kelt_objects::Filas& valores) {
  const char* titulo = "Recuperar Datos";
  try {
    std::size_t n = campos.Count();
    std::string fichero = n == 0 ? std::string() : n == 1 ? strFicheroObjetos_ : strFicheroPropiedades_;
    sys::TextReader r;
    sys::Result abierto = fichero.empty() ? sys::Result::Error(sys::err::kBadFileName) : r.Open(fichero);
    if (!abierto) {
      rf::MsgBox(abierto.description, rf::vbInformation, titulo);
      return false;
    }
    std::int16_t minimo = static_cast<std::int16_t>(std::min<std::size_t>(n, std::numeric_limits<std::int16_t>::max()));
    std::string linea;
    while (r.ReadLine(linea)) {
      kelt_objects::Fila fila;
      if (!booDescomponerLinea(linea, fila, "|", minimo)) return false;
      valores.Add(std::move(fila));
    }
    if (!r.Error()) {
      rf::MsgBox(r.Error().description, rf::vbInformation, titulo);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

}  // namespace kestro_printparams
