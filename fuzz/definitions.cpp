// Record-format definition files (F_ENT.TXT and its kind): any file loads or is refused with a
// box, and every format that loads builds its default record, which splits and verifies.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_records/cls_procesador_ficheros.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  relva::fuzz::SilenceBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file =
      relva::fuzz::WriteScratchFile("F_FUZZ.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  kelt_records::clsProcesadorFicheros p;
  if (!p.booFormatos_Cargar(file)) return 0;
  for (std::int32_t i = 1; i <= p.lngNumFormatos() && i <= 50; ++i) {
    const std::string name = p.strNombreFormato(static_cast<std::int16_t>(i));
    const std::string record = p.strGenerarRegistroValDefecto(name);
    if (record.empty()) continue;
    kelt_records::clsProcesadorFicheros::Textos mac;
    std::string format;
    p.booFTO_MAC(record, mac, format);
    kelt_records::colTextos errors;
    p.booVerificarRegistro(record, errors);
  }
  return 0;
}
