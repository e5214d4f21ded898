#pragma once

#include "relva/system/collection.h"

namespace kelt_filing {

// Empties a keyed collection.
template <class T>
void VaciarColeccion(relva::sys::Collection<T>& coleccion) {
  coleccion.Clear();
}

}  // namespace kelt_filing
