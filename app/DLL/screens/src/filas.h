#pragma once

// Reading the values of definition rows inside the screen library.

#include <string>

#include "kelt_objects/tipos.h"

namespace kelt_screens::filas {

// The value at a 1-based position of a row, or "" when the row is shorter.
inline const std::string& Valor(const kelt_objects::Fila& fila, int posicion) {
  static const std::string vacio;
  const std::string* v = fila.Item(posicion);
  return v ? *v : vacio;
}

// The value under a key of a row, or "" when the row lacks it.
inline const std::string& Valor(const kelt_objects::Fila& fila, const std::string& clave) {
  static const std::string vacio;
  const std::string* v = fila.Item(clave);
  return v ? *v : vacio;
}

}  // namespace kelt_screens::filas
