#pragma once

// The database converter of a restore: puts the data of a database taken from a backup (the
// origin) into the program's current database (the destination). Databases of the same design
// version replace each other whole; between versions the destination keeps its design and the
// declared data tables are emptied and filled with the origin's rows, on a copy of the
// destination that replaces it only when every step succeeded.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace kelt_backup {

class RELVA_EXPORT ClsConversionBD {
 public:
  ClsConversionBD();
  ~ClsConversionBD();

  // True: the destination's tables are not checked against the declared ones. Every
  // booAgregarTabla sets it back to False.
  bool booTransferirTodas = false;

  // Declares one table of the destination's design, with or without its rows; False (after its
  // boxes) for a name already declared, compared trimmed and without regard to case.
  bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);
  // The greatest NUMERO of the database's T_VERSION; 0, after a box, when it cannot be read.
  std::int32_t lngVersionBD(const std::string& p_strBD);
  // True when the destination now holds the origin's data. Both databases must be closed by
  // everybody else.
  bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino);
  // Whether a database can be read as the transfer reads it: it opens, its version reads and
  // its pages are whole. False with the reason, without a box.
  bool booBDLegible(const std::string& p_strBD, std::string& p_strMotivo);
  // The checks an origin passes before it may replace a destination whole (its version and its
  // pages), each failure shown in its box.
  bool booComprobarOrigen(const std::string& p_strBD);

  // Brings the origin, a file of the restore's own, to the program's design before anything
  // is compared or moved; false (after its box) stops the transfer. Unset: nothing is done.
  std::function<bool(const std::string& p_strBD)> PrepararOrigen;

  struct Tabla {
    std::string TABLA;  // trimmed, upper case
    bool DATOS = false;
  };
  const std::vector<Tabla>& colTablas() const { return colTablas_; }

 private:
  bool booLeerVersion(const std::string& p_strBD, std::int32_t& p_lngVersion, bool p_booInformar);
  bool booComprobarIntegridad(const std::string& p_strBD);
  bool booComprobarTablas(const std::string& p_strBD);
  bool booCopiarRegistros(const std::string& p_strOrigen, const std::string& p_strDestino);

  std::vector<Tabla> colTablas_;
};

}  // namespace kelt_backup
