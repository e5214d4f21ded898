#pragma once

// A list of descriptions read from a text file of separated fields, one entry a non-blank line,
// looked up by position: code n is the n-th entry loaded (the province list).

#include <cstdint>
#include <string>

#include "relva/system/collection.h"

namespace mirkan {

class clsLstDescrip {
 public:
  std::string strSeparador;
  std::int16_t intNumeroCampos = 0;
  std::int16_t intPosicionClave = 0;
  std::int16_t intPosicionDescripcion = 0;

  // Empties the list and loads the file (Windows-1252); keys are unique ignoring case. False after
  // a box "Cargar Configuración" at the first line that cannot be loaded; the entries before stay.
  bool booCargar_FicDescripciones(const std::string& p_strFichero);
  // The description of the entry at the 1-based position; False, silently, when there is none.
  bool booObtenerDescripcion(std::int32_t p_lngClave, std::string& p_strDescripcion) const;
  std::size_t Count() const { return m_colDescripciones.Count(); }

 private:
  bool booDescomponerLinea(const std::string& p_strLinea, relva::sys::Collection<std::string>& p_colCampos) const;
  relva::sys::Collection<std::string> m_colDescripciones;
};

}  // namespace mirkan
