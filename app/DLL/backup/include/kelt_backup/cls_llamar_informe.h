#pragma once

// The backup contents report: a window that shows the path and date of a backup file, the
// presenter and one row per declarant found in the backup's database, and asks the user to
// accept or cancel before the current data are replaced.

#include <string>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_backup {

class RELVA_EXPORT ClsLLamarInforme {
 public:
  std::string strIdioma;
  bool booAceptar = false;
  // The database whose stored queries give the presenter and declarant rows.
  std::string strBDE;
  // The definitions database that holds the column definitions COPIASEGURIDAD_CAMPOS.
  std::string strBDL;
  // The INI file in which the list keeps its column widths.
  std::string strConfiguracion;
  std::string strTituloListaElementos;
  std::string strTituloNumElementos;
  // The backup file.
  std::string strRutaCs;

  // Registers a stored query that the window may run; False (after a box) when already there.
  bool booAgregarConsultas(const std::string& p_strNombreConsultas);
  // Shows the window and returns when it is closed, running window events meanwhile.
  void MostrarFormularioInforme();

  const relva::sys::Collection<std::string>& colConsultas() const { return colConsultas_; }

 private:
  relva::sys::Collection<std::string> colConsultas_;
};

}  // namespace kelt_backup
