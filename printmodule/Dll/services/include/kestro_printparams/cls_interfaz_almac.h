#pragma once

// The print module's storage of the object definitions: the object dictionary asks it for the
// objects (one field: OBJ_OBJ.TXT) and for their properties (more fields: OBJ_PRO.TXT), and gets
// one row per line of the file, in file order, each the line's "|" fields (at least as many as
// it asked for).

#include <string>

#include "kelt_objects/tipos.h"
#include "relva_export.h"

namespace kestro_printparams {

class RELVA_EXPORT clsInterfazAlmac : public kelt_objects::IAlmacenamiento {
 public:
  void strFicheroObjetos(const std::string& p_strFichero) { strFicheroObjetos_ = p_strFichero; }
  void strFicheroPropiedades(const std::string& p_strFichero) { strFicheroPropiedades_ = p_strFichero; }

  // Appends the rows of the file to x_colValores (nothing is sorted, filtered or de-duplicated);
  // only the number of requested fields is read of the first four arguments. False, after a box,
  // when the file cannot be read; the rows appended until then stay.
  bool booRecuperarDatos(kelt_objects::ListaTextos& p_colCamposRecuperar, kelt_objects::ListaTextos& p_colOrigen_Campos,
                         kelt_objects::Filas& p_colOpciones, kelt_objects::ListaTextos& p_colOrden_Campos,
                         kelt_objects::Filas& x_colValores) override;

 private:
  std::string strFicheroObjetos_;
  std::string strFicheroPropiedades_;
};

}  // namespace kestro_printparams
