// The multi-file container (backups): any container opens or is refused, and extracting every
// entry writes nothing outside the target folder (the write guard stops the run otherwise).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_records/cls_fichero_multiple.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  relva::fuzz::SilenceBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string in = relva::fuzz::ScratchFolder() + "/in", out = relva::fuzz::ScratchFolder() + "/out";
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(out);
  const std::string file = relva::fuzz::WriteScratchFile("in/COPIA.QRM", std::string_view(reinterpret_cast<const char*>(data), size));
  kelt_records::clsFicheroMultiple c;
  if (c.booAbrir(file)) {
    for (std::int32_t i = 1; i <= c.lngItemNumero(); ++i) {
      c.strItemNombre(i);
      c.lngItemTamano(i);
      c.strItemDescripcion(i);
    }
    std::int32_t every = 0;
    std::string folder = out;
    relva::fuzz::WriteGuard guard(out);
    c.booExtraerFichero(every, folder);
    c.Cerrar();
  }
  relva::fuzz::EmptyFolder(out);
  return 0;
}
