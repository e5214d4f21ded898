// The backup file reader: any file is read or refused, and restoring its members writes nothing
// outside the restore folder (the write guard stops the run otherwise), the members' temporary
// files and safety copies included.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_backup/cls_gestor_copia_seguridad.h"

namespace kelt_backup {
// The manager's reader and splitter, which the restore runs after its file window.
struct AccesoPrueba {
  static bool Leer(clsGestorCopiaSeguridad& g, const std::string& f) { return g.booRecuperarCabeceras(f); }
  static bool Restaurar(clsGestorCopiaSeguridad& g, const std::string& f, const std::string& carpeta) {
    bool cancelado = false;
    std::string extraido;
    return g.booRecomponerFicheros(f, clsGestorCopiaSeguridad::Modo::Restaurar, cancelado, carpeta, extraido);
  }
};
}  // namespace kelt_backup

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  relva::fuzz::SilenceBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string in = relva::fuzz::ScratchFolder() + "/in", out = relva::fuzz::ScratchFolder() + "/out";
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(out);
  const std::string file =
      relva::fuzz::WriteScratchFile("in/COPIA.QRM", std::string_view(reinterpret_cast<const char*>(data), size));
  kelt_backup::clsGestorCopiaSeguridad g;
  g.strClave = "XTNB_180_2005";
  {
    relva::fuzz::WriteGuard guard(out);
    if (kelt_backup::AccesoPrueba::Leer(g, file)) kelt_backup::AccesoPrueba::Restaurar(g, file, out);
  }
  relva::fuzz::EmptyFolder(out);
  return 0;
}
