// The viewer's load of a submission file, through the viewer window's own load (offscreen), as a
// user's choice with its first button loads it: any bytes are loaded as a diskette file, and as
// an Internet file: themselves when they begin as an archive does, else packed as the document of
// one (unpacked as the viewer unpacks one, with the viewer's password setting). Every node of the tree hangs from a node placed before it, no
// key comes twice, each node's line starts where the node says, and a tree holds lines marked as
// no record only when it holds a record too (a file without records shows nothing). The
// printout's lines are made from the same file without failing badly. While a file loads, the
// write guard stops the process at any change outside the scratch folder (the viewer's INI and
// its unpacking folder lie inside it).
#include <stdlib.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/f_pantalla_visor.h"
#include "kelt_viewer/impresion.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/zip/zip.h"

namespace {

kelt_viewer::clsVisor* g_visor = nullptr;
kelt_viewer::F_PANTALLA_VISOR* g_ventana = nullptr;
std::string g_raiz;

void Falla(const char* que) {
  std::fprintf(stderr, "visor: %s\n", que);
  std::abort();
}

// The tree the window shows for the file whose document (what it read) is `bytes`.
void Comprobar(std::string_view bytes) {
  relva::forms::TreeView& arbol = *g_ventana->Formulario()->FindAs<relva::forms::TreeView>("Arbol");
  std::set<std::string> claves;
  bool registro = false;
  for (int i = 1; i <= arbol.Nodes.Count(); ++i) {
    relva::forms::Node* n = arbol.Nodes.Item(i);
    if (n->Key().empty() || !claves.insert(n->Key()).second) Falla("a node without its own key");
    if (n->Parent() && n->Parent()->Index() >= n->Index()) Falla("a node hangs from one placed after it");
    registro = registro || n->Key().rfind("K_", 0) == 0;
    // The node's line starts at the file's first byte or right after a line end.
    const long long p = std::atoll(n->Tag().c_str());
    if (p < 1 || p > static_cast<long long>(bytes.size())) Falla("a node's line lies outside the file");
    if (p > 1 && bytes[static_cast<std::size_t>(p - 2)] != '\n' && bytes[static_cast<std::size_t>(p - 2)] != '\r')
      Falla("a node's line does not start a line");
  }
  if (!registro && arbol.Nodes.Count() > 0) Falla("a file without records shows lines");
}

// Loads the file through the window; the document it read, to check the tree against.
void Cargar(const std::string& fichero) {
  {
    relva::fuzz::WriteGuard guarda(g_raiz);
    g_ventana->CargarArbol(fichero);
  }
  const std::string leido = g_ventana->booFicheroInternet() ? g_ventana->strFicheroExtraido() : fichero;
  std::string documento;
  if (FILE* f = std::fopen(leido.c_str(), "rb")) {
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) documento.append(buf, n);
    std::fclose(f);
  }
  Comprobar(documento);
  if (g_ventana->booFicheroInternet() &&
      std::filesystem::path(leido).parent_path() != std::filesystem::path(g_ventana->strCarpetaTemporal()))
    Falla("an Internet file was read from outside the window's folder");
  kelt_viewer::booRecorrerImpresion(*g_visor, leido, g_ventana->booFicheroInternet(),
                                    [](const kelt_viewer::LineaImpresa&) { return true; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_raiz = relva::fuzz::ScratchFolder();
  // The viewer's unpacking folder and the settings it reads lie in the scratch folder.
  std::filesystem::create_directories(g_raiz + "/tmp");
  std::filesystem::create_directories(g_raiz + "/windows");
  ::setenv("TMPDIR", (g_raiz + "/tmp").c_str(), 1);
  ::setenv("WINDIR", (g_raiz + "/windows").c_str(), 1);
  // Kept until the process ends, with the window: destroying them in the exit handlers would
  // meet Qt's own statics already gone.
  new QApplication(*argc, *argv);
  relva::fuzz::SilenceBoxes();
  g_visor = new kelt_viewer::clsVisor;
  g_visor->strFicheroConfiguracion = g_raiz + "/VISOR.INI";
  g_visor->strBDL = RELVA_INSTALL_DIR "/VISOR.MDB";
  g_visor->strFicFormatoEntrada = RELVA_INSTALL_DIR "/MODIMP/_PRN/F_ENT.TXT";
  g_visor->strMascaraFicDisquete = "*.*";
  g_visor->strMascaraFicInternet = "*.180";
  if (!g_visor->booInicializar()) Falla("the viewer did not start");
  g_ventana = new kelt_viewer::F_PANTALLA_VISOR;
  g_ventana->objVisor = g_visor;
  g_ventana->Show();
  if (!g_ventana->Formulario()) Falla("the window did not open");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Cargar(relva::fuzz::WriteScratchFile("RTPA2005", bytes));
  if (size >= 4 && bytes.substr(0, 2) == "PK") {
    Cargar(relva::fuzz::WriteScratchFile("ENVIO.180", bytes));
  } else {
    // The bytes as the document of an Internet file, packed as the print module packs one.
    const std::string documento = relva::fuzz::WriteScratchFile("ENVIO.xml", bytes);
    const std::string archivo = g_raiz + "/DOCUMENTO.180";
    std::string error;
    if (!relva::zip::Pack(archivo, {documento}, "", error)) Falla("the document could not be packed");
    Cargar(archivo);
  }
  return 0;
}
