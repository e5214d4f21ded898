// The Internet submission file of a presentation: returns of 1,000 recipients each handed to the
// XML generator block by block, then the file generated (document, keyed hash, plain copy, zip).
// Beside it, the baseline: the same document's bytes written to a file, their keyed digest made
// and the file zipped, each alone. Recipients a second, at two sizes, to show it stays linear.
//   bench_kestro_xml [returns] [recipients a return]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>
#include <string>

#include "bench_smoke.h"
#include "kestro_external/cls_compresor_zip.h"
#include "kestro_external/cls_md5.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;

namespace {

const std::string kFormato = std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_XML.TXT";

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// A record of 250 characters, as the data file has them.
std::string Registro(char tipo, long n) {
  // The length is counted in bytes, and the Ñ takes two in UTF-8. Both replacements put in as many
  // bytes as they take out, so the record stays at 250. The amounts fill 27 bytes from offset 120:
  // for n = 3 they are 100000000111, 1500 and 10000000021.
  std::string r(250, ' ');
  const std::string cabeza = std::string(1, tipo) + "1802005B1234567" + std::to_string(n % 10) +
                             std::to_string(10000000 + n) + "PEÑA & HIJOS 'PERCEPTOR' " + std::to_string(n);
  r.replace(0, cabeza.size(), cabeza);
  const std::string importes = std::to_string(100000000000LL + n * 37) + std::to_string(1500) +
                               std::to_string(10000000000LL + n * 7);
  r.replace(120, importes.size(), importes);
  return r.substr(0, 250);
}

struct Figura {
  // Times are in seconds. The field bytes is the size of the plain XML document, archivo that of
  // the finished file.
  double generador = 0, base = 0;
  std::uintmax_t bytes = 0, archivo = 0;
};

// Measures one size once and fills fig. False means that the format did not load, a file was not
// made, the digest is not 32 hex digits, or a message box came up.
bool Medir(const fs::path& dir, int declaraciones, int perceptores, Figura& fig) {
  relva::forms::ScriptedResponder cajas;
  // Blocks prepared off the clock: each return's field image and records.
  std::vector<kestro_xml::MAC> imagenes(static_cast<std::size_t>(declaraciones));
  std::vector<kestro_xml::colRegistros> registros(static_cast<std::size_t>(declaraciones));
  // Runs on across the returns, so no two recipients share a number: with 1,000 a return, the
  // second return starts at 1001.
  long n = 0;
  for (int d = 0; d < declaraciones; ++d) {
    kestro_xml::MAC& m = imagenes[static_cast<std::size_t>(d)];
    // These values carry & and <, which XML text cannot hold as they are, so the escaping is part
    // of the measured work.
    for (int k : {130, 131, 148, 135, 307, 312, 313, 314, 315, 144, 33, 319, 145, 316, 317, 318, 320, 321, 322, 196,
                  195, 197, 300, 151, 155, 156, 140, 141, 142, 143})
      m.Add("VALOR " + std::to_string(k) + " & <" + std::to_string(d) + ">", "K_" + std::to_string(k));
    for (int k = 157; k <= 169; ++k) m.Add("1.234.567,89", "K_" + std::to_string(k));
    // The type 1 record goes in first, ahead of its type 2 recipients; 50 recipients make 51
    // records.
    registros[static_cast<std::size_t>(d)].Add(Registro('1', d));
    for (int p = 0; p < perceptores; ++p) registros[static_cast<std::size_t>(d)].Add(Registro('2', ++n));
  }
  kestro_xml::MAC cabecera;
  cabecera.Add("180", "K_22");
  cabecera.Add("2005", "K_23");
  const std::string archivo = (dir / "ENVIO.180").string();

  // The clock covers the generator's whole life: construction, loading the format, adding the
  // returns, generating, and destruction at the end of the block.
  auto t = std::chrono::steady_clock::now();
  {
    kestro_xml::clsGestor_XML g;
    // The default 100 returns stay within this limit; a first argument of 102 or more goes past
    // it.
    g.lngMaxDeclaraciones = 101;
    g.lngMaxTamaño = 2000000000;
    // The plain document is left at this path, and the baseline below reads it back.
    g.strQRMNET = (dir / "QRMNET.TXT").string();
    if (!g.booCargarFormato(kFormato)) return false;
    // The records are handed over as rvalues and not used again here, so each call to Medir builds
    // its own.
    for (int d = 0; d < declaraciones; ++d)
      g.AddDeclaracion(imagenes[static_cast<std::size_t>(d)], std::move(registros[static_cast<std::size_t>(d)]));
    if (!g.booGenerarFichero(archivo, cabecera)) return false;
  }
  fig.generador = Segundos(t);
  fig.archivo = fs::file_size(archivo);

  // The baseline on the same bytes.
  std::string documento;
  {
    // Read before the clock restarts, so the baseline does not pay for loading the document.
    std::ifstream in((dir / "QRMNET.TXT").string(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    documento = s.str();
  }
  fig.bytes = documento.size();
  const std::string plano = (dir / "PLANO.XML").string(), zip = (dir / "PLANO.ZIP").string();
  t = std::chrono::steady_clock::now();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // digest and the zip read it.
  std::ofstream(plano, std::ios::binary) << documento;
  kestro_external::clsMD5 digest;
  const std::string hash = digest.DigestFileToHexStr(plano, 0, std::string(64, ' '));
  kestro_external::clsCompresorZip z;
  z.AddFile(plano);
  const bool zipOk = z.booComprimir(zip);
  fig.base = Segundos(t);
  for (const auto& c : cajas.calls()) std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
  return zipOk && hash.size() == 32 && cajas.calls().empty();
}

}  // namespace

int main(int argc, char** argv) {
  const int declaraciones = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(100, 4);
  const int perceptores = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(1000, 50);
  const fs::path dir = fs::temp_directory_path() / ("bench_xml_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  bool ok = true;
  double ritmo = 0;
  // Half the returns, then all of them: 50 and 100 by default. With one return, both passes
  // measure 1.
  for (int d : {declaraciones / 2 > 0 ? declaraciones / 2 : 1, declaraciones}) {
    // The best of three of each, as the machine is shared.
    Figura f;
    for (int v = 0; v < (relva::bench::Smoke() ? 1 : 3) && ok; ++v) {
      Figura una;
      if (!Medir(dir, d, perceptores, una)) {
        std::fprintf(stderr, "generation failed at %d returns\n", d);
        ok = false;
      }
      // The first pass also supplies the two sizes. After that each time keeps its own minimum, so
      // the generator's best and the baseline's best may come from different passes.
      if (v == 0) f = una;
      f.generador = std::min(f.generador, una.generador);
      f.base = std::min(f.base, una.base);
    }
    if (!ok) break;
    const double recipients = static_cast<double>(d) * perceptores;
    // Overwritten at each size, so the check at the end judges the larger one.
    ritmo = recipients / f.generador;
    std::printf("%4d returns, %7.0f recipients, %6.1f MB of XML, archive of %.2f MB\n", d, recipients,
                f.bytes / 1e6, f.archivo / 1e6);
    std::printf("  XML generator:           %7.3f s  %9.0f recipients/s\n", f.generador, ritmo);
    std::printf("  write + digest + zip:    %7.3f s  %9.0f recipients/s  (baseline)\n", f.base, recipients / f.base);
    std::printf("  generator / baseline: %.2f (goal 1.1)\n", f.generador / f.base);
    // The ratio is reported but does not affect the exit code, which depends on the rate alone.
    relva::bench::Figure("XML file, " + std::to_string(static_cast<long>(recipients)) + " recipients / baseline",
                         f.generador / f.base, 1.1);
  }
  // Comes before the failure return, so the folder is removed on that way out too.
  fs::remove_all(dir);
  if (!ok) return 1;
  // A smoke run is not held to the rate. On a full default run, 100,000 recipients must take no
  // more than half a second.
  if (!relva::bench::Smoke() && ritmo < 200000) {
    std::printf("  below the 200,000 recipients a second asked\n");
    return 1;
  }
  return 0;
}
