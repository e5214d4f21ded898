// Data-file records against the shipped record formats (F_ENT.TXT): any line is identified,
// split, verified and corrected without failing badly; a record that splits builds back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/system/textfile.h"

namespace {
kelt_records::clsProcesadorFicheros* g_formats = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  relva::fuzz::SilenceBoxes();
  // As the build ships it: Windows-1252 with CR LF, from its UTF-8 source.
  std::string source;
  if (!relva::sys::ReadBytes(RELVA_DATA_SOURCE_DIR "/formats/F_ENT.TXT", source)) std::abort();
  std::string crlf;
  for (char c : source) {
    if (c == '\n') crlf += '\r';
    if (c != '\r') crlf += c;
  }
  const relva::sys::Conversion shipped = relva::sys::Encode(crlf, relva::sys::CodePage::Windows1252);
  if (!shipped.ok) std::abort();
  g_formats = new kelt_records::clsProcesadorFicheros;
  if (!g_formats->booFormatos_Cargar(relva::fuzz::WriteScratchFile("F_ENT.TXT", shipped.text))) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kelt_records::clsProcesadorFicheros& p = *g_formats;
  // A line as a data file gives it: Windows-1252, up to its line end.
  std::string line = relva::sys::Decode(std::string_view(reinterpret_cast<const char*>(data), size),
                                        relva::sys::CodePage::Windows1252)
                         .text;
  line = line.substr(0, line.find_first_of("\r\n"));
  const std::string format = p.strFormato(line);
  kelt_records::colTextos errors;
  p.booVerificarRegistro(line, errors);
  kelt_records::clsProcesadorFicheros::Textos mac;
  std::string found;
  if (p.booFTO_MAC(line, mac, found)) p.strMAC_FTO(found, mac);
  if (!format.empty()) {
    kelt_records::colDatos changes;
    p.strCorregirErroresFormato(line, format, changes);
  }
  return 0;
}
