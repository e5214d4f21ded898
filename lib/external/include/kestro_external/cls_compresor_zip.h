#pragma once

// Packs files into a zip archive and unpacks an archive into a folder.

#include <cstdint>
#include <string>
#include <vector>

#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsCompresorZip {
 public:
  // Password for the next operation; "" = none. Unencrypted entries ignore it.
  std::string strPassword;
  // A count offered to callers; the class neither sets nor reads it.
  std::int32_t lngFiles = 0;
  // Before packing: the files to pack, in order. After unpacking: the entry names unpacked.
  std::vector<std::string> colFiles;

  void AddFile(const std::string& p_strFile);
  // Packs the queued files (each under its bare name) into `p_strFile`, replacing any earlier
  // archive there; the queue is emptied whatever the outcome.
  bool booComprimir(const std::string& p_strFile);
  // Unpacks every entry into the folder; entries that would land outside it are refused.
  bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
  // Full path of unpacked entry number `p_lngNumArchivo` (1-based); "" outside 1..colFiles.size().
  std::string strArchivo(std::int32_t p_lngNumArchivo) const;

 private:
  std::string m_destino;
};

}  // namespace kestro_external
