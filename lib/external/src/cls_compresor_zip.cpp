#include "kestro_external/cls_compresor_zip.h"

#include "cp1252.h"
#include "kestro_external/xgl_fic.h"
#include "relva/zip/zip.h"

namespace kestro_external {

void clsCompresorZip::AddFile(const std::string& p_strFile) { colFiles.push_back(p_strFile); }

bool clsCompresorZip::booComprimir(const std::string& p_strFile) {
  std::vector<std::string> list;
  for (const std::string& f : colFiles) {
    std::string name = detail::Trim(f);
    if (!name.empty()) list.push_back(name);
  }
  colFiles.clear();
  // A failed packing or unpacking is told by the result alone, as the zip control's result
  // code was; the callers show their own box.
  std::string error;
  return relva::zip::Pack(p_strFile, list, strPassword, error);
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino) {
  colFiles.clear();
  m_destino.clear();
  std::vector<std::string> names;
  std::string error;
  if (!relva::zip::ExtractAll(p_strFileZip, p_strCarpetaDestino, strPassword, names, error)) return false;
  colFiles = std::move(names);
  m_destino = p_strCarpetaDestino;
  return true;
}

std::string clsCompresorZip::strArchivo(std::int32_t p_lngNumArchivo) const {
  if (p_lngNumArchivo < 1 || static_cast<std::size_t>(p_lngNumArchivo) > colFiles.size()) return {};
  return strComponerRuta(m_destino, colFiles[static_cast<std::size_t>(p_lngNumArchivo) - 1]);
}

}  // namespace kestro_external
