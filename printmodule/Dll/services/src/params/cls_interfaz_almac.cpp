/*
 * Fills valores with the rows of a definition file, where the number of requested fields chooses
 * the file and each line, split at "|", becomes one row. Rows added before a failing line stay in
 * valores.
 */
#include "kestro_printparams/cls_interfaz_almac.h"

#include <exception>
#include <limits>

#include "kestro_printparams/func_modulo_impresion.h"
#include "lectura.h"
#include "relva/forms/msgbox.h"

namespace kestro_printparams {

namespace rf = relva::forms;

bool clsInterfazAlmac::booRecuperarDatos(kelt_objects::ListaTextos& campos, kelt_objects::ListaTextos&,
                                         kelt_objects::Filas&, kelt_objects::ListaTextos&,
                                         kelt_objects::Filas& valores) {
  const char* titulo = "Recuperar Datos";
  try {
    std::size_t n = campos.Count();
    // With no fields the name stays empty, which booRecorrerLineas reports as a bad file name
    // before failing.
    std::string fichero = n == 0 ? std::string() : n == 1 ? strFicheroObjetos_ : strFicheroPropiedades_;
    // Clamped before the cast, as a larger count could turn negative and switch off the padding of
    // short rows.
    std::int16_t minimo = static_cast<std::int16_t>(std::min<std::size_t>(n, std::numeric_limits<std::int16_t>::max()));
    return detail::booRecorrerLineas(fichero, titulo, [&](const std::string& linea) {
      kelt_objects::Fila fila;
      if (!booDescomponerLinea(linea, fila, "|", minimo)) return false;
      valores.Add(std::move(fila));
      return true;
    });
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

}  // namespace kestro_printparams
