#pragma once

// The correction report of one record: its notes and the record with the corrections applied.

#include <string>
#include <string_view>
#include <vector>

#include "comun.h"
#include "kelt_records/cls_informe_nota.h"

namespace kelt_records {

class ClsCampo;
class ClsFormato;

class clsInformeErrores {
 public:
  void Inicializar(const std::string& formato, const std::string& registro);
  void AgregarNota(const ClsCampo& campo, std::int32_t fila, std::string_view valor, std::int32_t error,
                   const std::string& desCas, const std::string& desEus);
  std::int32_t lngCorregidos() const;
  void InformeModificaciones(colDatos& avisos) const;

  std::string strRegistro;
  std::string strRegistroCorregido;
  std::vector<clsInformeNota> colNotas;
  std::string strFormato;
  // The format of the record, which completes a short record before a field past its end is
  // corrected.
  const ClsFormato* formato = nullptr;
};

}  // namespace kelt_records
