#pragma once

// The run's own folder for its working files (the returns' records, barcode payloads and
// images, the documents being built): made private (mode 0700) in the temporary folder, held by
// a lock while the run lives and removed at its end. A run that was killed leaves its folder
// behind; the next run removes every such folder whose lock nobody holds.

#include <string>

#include "relva/system/files.h"

namespace mirkan {

class clsCarpetaTrabajo {
 public:
  clsCarpetaTrabajo() = default;
  ~clsCarpetaTrabajo();  // removes the folder
  clsCarpetaTrabajo(const clsCarpetaTrabajo&) = delete;
  clsCarpetaTrabajo& operator=(const clsCarpetaTrabajo&) = delete;

  // Removes the folders of runs no longer alive under p_strBase, then makes this run's own
  // there. False when it cannot be made.
  bool booCrear(const std::string& p_strBase);
  // The folder, with "/"; empty until made.
  const std::string& strRuta() const { return m_strRuta; }

  // The prefix of the runs' folders' names.
  static constexpr const char* kPrefijo = "relva-mirkan-";
  // Removes the folders under p_strBase of runs that no longer hold their lock.
  static void EliminarAbandonadas(const std::string& p_strBase);

 private:
  std::string m_strRuta;
  relva::sys::FileLock m_Vivo;
};

}  // namespace mirkan
