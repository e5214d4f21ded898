#pragma once

// The recipients of one return: each type-2 record is split, checked, counted and added to the
// return's sums of signed bases and withholdings.

#include <cstdint>
#include <string>
#include <string_view>

#include "kelt_objects/tipos.h"
#include "kestro_printparams/cls_gestor_errores.h"
#include "mirkan/func_especiales_objetos.h"

namespace mirkan {

class clsDeclaracion;
using kestro_printparams::colErrores;

// A sum of currency amounts in ten-thousandths, wide enough that no number of records overflows.
struct SumaImportes {
  __int128 ticks = 0;
  void Sumar(kelt_objects::Currency c) { ticks += c.Ticks(); }
  bool operator==(kelt_objects::Currency c) const { return ticks == static_cast<__int128>(c.Ticks()); }
};

class clsGrupoPerceptor {
 public:
  clsDeclaracion* objDeclaracion = nullptr;
  // Records handed to the group, those that failed their checks included.
  std::int32_t lng_TotalPerceptores = 0;
  // Sums, in units, of the recipients' signed bases and of their withholdings.
  SumaImportes curBaseRIC;
  SumaImportes curRETIC;

  bool booValidar(const std::string& p_strRegistro, colErrores& p_colErrores);
  // A field's text as the last check split it, when that check split this very record; else
  // nullptr, and the caller reads the record itself.
  const std::string* strTextoLeido(const std::string& p_strRegistro, std::string_view p_strObjeto,
                                   std::string_view p_strPropiedad) const;

 private:
  bool booValidarRegistroPerceptor(const std::string& p_strRegistro, colErrores& p_colErrores);
  bool booValidarIdentificacionPerceptor(kelt_objects::colObjetos& p_colDatos, colErrores& p_colErrores,
                                         const std::string& p_strTipoReg);
  bool booValidarDatosEconomicos(kelt_objects::colObjetos& p_colDatos, colErrores& p_colErrores);
  bool booAcumularDatosPerceptor(const kelt_objects::colObjetos& p_colDatos);
  void Error(const std::string& p_strCodigo, const std::string& p_strNif, colErrores& p_colErrores);

  kelt_objects::Currency curBasePerceptor;
  // The record "PERCEPTOR" the rules read, made once and filled again by every record of the
  // format: each such record carries the same properties, and so overwrites all it had.
  kelt_objects::colObjetos m_colPerceptor;
  std::size_t m_lngCamposPerceptor = 0;
  // The split of the last record, which the engine fills again in place for the next.
  MAO m_colMAO;
  PlanMAO m_PlanPerceptor;
  // The record m_colMAO holds the split of (empty when the last split failed).
  std::string m_strRegistroMAO;
  // The record's amounts as read, before the amount rules scale them.
  // The return's reference and declarant's NIF: its type-1 and type-8 records come before any
  // recipient, so they are read once, at the first.
  bool m_booDeclaracionLeida = false;
  std::string m_strReferencia, m_strNIFDeclarante;
  kelt_objects::Currency m_curBaseLeida, m_curRetencionLeida;
  std::string m_strSignoLeido;
};

}  // namespace mirkan
