#pragma once

// The declarant side of a return: its type-1 and type-8 records, the object records
// "DECLARANTE" and "DEC_180" made from them, the statistics mark and the load-time rules.

#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "kestro_printparams/cls_gestor_errores.h"

namespace mirkan {

class clsDeclaracion;
using kestro_printparams::colErrores;

class clsDeclarante {
 public:
  clsDeclaracion* objDeclaracion = nullptr;
  kelt_objects::colObjetos colValores;
  // The type-1 line, then the type-8 line, as loaded.
  std::vector<std::string> colRegistros;
  bool booAdicionalCargado = false;

  bool booCargarRegistro(const std::string& p_strRegistro, colErrores& p_colErrores, const std::string& p_strTipo,
                         bool& p_booDatosObligatoriosOk);
  // The return-level rules, once the type-8 record is in.
  bool booValidar(colErrores& p_colErrores);

 private:
  bool booValidarObligatorios(colErrores& p_colErrores, const std::string& p_strTipo);
  void Error(const std::string& p_strCodigo, colErrores& p_colErrores);
};

}  // namespace mirkan
