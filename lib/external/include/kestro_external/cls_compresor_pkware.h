#pragma once

// PKWARE Data Compression Library streams (dictionary 4096), file to file, and the temporary
// files of the outside-component wrappers ("QRM" + four hexadecimal digits + ".tmp").

#include <string>

#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsCompresorPkware {
 public:
  bool bPKWExtract(const std::string& sSource, const std::string& sDestiny);
  bool bPKWCompress(const std::string& sSource, const std::string& sDestiny);
};

class RELVA_EXPORT clsFicTemporal {
 public:
  // The temporary folder, with its trailing slash.
  std::string strGetTempPath();
  // A new empty file of the temporary folder whose name begins with "QRM"; "" when none can be made.
  std::string strCrear();
};

}  // namespace kestro_external
