#pragma once

// The presenter's two records of a collective presentation: type "0" (identity and totals) and
// type "6" (further data). The type-0 line is kept with its medium, origin and stamp filled in.

#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "kestro_printparams/cls_gestor_errores.h"

namespace mirkan {

class clsPresentacion;
using kestro_printparams::colErrores;

class clsPresentador {
 public:
  clsPresentacion* objPresentacion = nullptr;
  // The object record "PRESENTADOR", where both records' fields accumulate.
  kelt_objects::colObjetos colValores;
  // The lines accepted: the stamped type-0 line, then the type-6 line.
  std::vector<std::string> colRegistros;

  // Loads one record. False when it is refused (out of order: "805"; unreadable; exercise or
  // presenter rules failed); p_booDatosObligatoriosOk is cleared when required data are missing.
  bool booCargarRegistro(const std::string& p_strRegistro, colErrores& p_colErrores, const std::string& p_strTipo,
                         bool& p_booDatosObligatoriosOk);
  // "847" when the presenter declares one return or none; sets p_booError then.
  bool booValidar(colErrores& p_colErrores, bool& p_booError);
  // Fills the type-0 line's medium, origin and stamp and keeps the line. False when a field could
  // not be set (the line is still kept).
  bool booGuardarRegistro(std::string& p_strRegistro, const std::string& p_strTipo);

 private:
  void Error(const std::string& p_strCodigo, colErrores& p_colErrores);
};

}  // namespace mirkan
