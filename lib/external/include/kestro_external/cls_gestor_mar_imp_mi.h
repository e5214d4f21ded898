#pragma once

// The print module's side of the import marks: which declarants came in through an import.

#include <set>
#include <string>

#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsGestorMarImpMI {
 public:
  // Loads the marks file named by [QRM] FicheroMarcasImportacion of the parameter INI. True with
  // no marks when the INI names none; false after a box when the named file cannot be read.
  bool booCargarFicheroMarcas(const std::string& p_strFicheroParametros);
  bool booMarcado(const std::string& p_strID) const;
  void AgregarIdentificador(const std::string& p_strID);

 private:
  std::set<std::string> m_marcas;
};

}  // namespace kestro_external
