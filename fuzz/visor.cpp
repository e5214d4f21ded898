// The viewer's reading of a submission file: any bytes are read as a diskette file, as the
// document of an Internet file and, when they are an archive, unpacked as the viewer unpacks an
// Internet file (only inside its folder) and read. Every node of the tree hangs from a node
// placed before it, no key comes twice, and each node's line starts where the node says; the
// printout's lines are made from the same file without failing badly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/impresion.h"
#include "kelt_viewer/lectura.h"
#include "relva/zip/zip.h"

namespace {

kelt_viewer::clsVisor* g_visor = nullptr;
constexpr std::uint64_t kLimite = 8u << 20;

class Arbol : public kelt_viewer::DestinoArbol {
 public:
  explicit Arbol(std::string_view bytes) : bytes_(bytes) {}
  bool Agregar(const kelt_viewer::NodoVisor& n) override {
    if (n.clave.empty() || !claves_.insert(n.clave).second) std::abort();
    if (!n.clavePadre.empty() && !claves_.count(n.clavePadre)) std::abort();
    // The node's line starts at the file's first byte or right after a line end.
    const std::int64_t p = n.posicion;
    if (p < 1 || p > static_cast<std::int64_t>(bytes_.size())) std::abort();
    if (p > 1 && bytes_[static_cast<std::size_t>(p - 2)] != '\n' && bytes_[static_cast<std::size_t>(p - 2)] != '\r')
      std::abort();
    return true;
  }

 private:
  std::string_view bytes_;
  std::set<std::string> claves_;
};

void Leer(const std::string& fichero, std::string_view bytes, bool internet) {
  Arbol arbol(bytes);
  kelt_viewer::CargarRegistros(*g_visor, fichero, internet, arbol, nullptr);
  kelt_viewer::booRecorrerImpresion(*g_visor, fichero, internet, [](const kelt_viewer::LineaImpresa&) { return true; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  relva::fuzz::SilenceBoxes();
  g_visor = new kelt_viewer::clsVisor;
  g_visor->strFicheroConfiguracion = relva::fuzz::ScratchFolder() + "/VISOR.INI";
  g_visor->strBDL = RELVA_INSTALL_DIR "/VISOR.MDB";
  g_visor->strFicFormatoEntrada = RELVA_INSTALL_DIR "/MODIMP/_PRN/F_ENT.TXT";
  g_visor->strMascaraFicDisquete = "*.*";
  g_visor->strMascaraFicInternet = "*.180";
  if (!g_visor->booInicializar()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string out = relva::fuzz::ScratchFolder() + "/out";
  std::filesystem::create_directories(out);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string fichero = relva::fuzz::WriteScratchFile("RTPA2005", bytes);
  Leer(fichero, bytes, false);
  Leer(fichero, bytes, true);
  if (size >= 4 && bytes.substr(0, 2) == "PK") {
    const std::string archivo = relva::fuzz::WriteScratchFile("ENVIO.180", bytes);
    std::string ruta, error;
    bool ok;
    {
      relva::fuzz::WriteGuard guard(out);
      // No password, as fuzz_unzip (fuzz/README.md): libzip leaks on a wrong one. A limit well
      // below the viewer's keeps each input quick; the reading is what is tried here.
      ok = relva::zip::ExtractFirst(archivo, out, "", kLimite, ruta, error);
    }
    if (ok) {
      if (std::filesystem::path(ruta).parent_path() != std::filesystem::path(out)) std::abort();
      std::string documento;
      if (FILE* f = std::fopen(ruta.c_str(), "rb")) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) documento.append(buf, n);
        std::fclose(f);
      }
      if (documento.size() > kLimite) std::abort();
      Leer(ruta, documento, true);
    }
    relva::fuzz::EmptyFolder(out);
  }
  return 0;
}
