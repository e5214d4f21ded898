// The print module's main road: a presentation of D declarants with R recipients each, run as
// an Internet presentation and on paper, beside a baseline measured in the same run: reading the
// data file, and writing as many XML bytes as the Internet run's document, hashing them with the
// keyed mark and zipping them.
//   bench_mirkan [declarants [recipients]]      (100 and 1000 by hand; 3 and 20 at the small size)
// Also runs 10 declarants to show the time grows in proportion, and, by hand, 100 recipients a
// declarant, few enough for the barcode pages of the paper run. Each time is the best of three
// runs (one at the small size).
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_smoke.h"
#include "kestro_external/cls_compresor_zip.h"
#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_external/cls_qrm_md5.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "mirkan/cls_main.h"
#include "mirkan_prueba.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"

using namespace prueba_mirkan;
using Reloj = std::chrono::steady_clock;

namespace {

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

struct Corrida {
  double segundos = 0;
  mirkan::ResultadoEjecucion resultado{};
  std::string cierre;
  std::string codigos;   // the distinct codes of the error file, in their first order
  std::string copiaXml;  // the plain copy of the Internet run's document
};

// One run of the print module in the process, in a folder of its own.
Corrida Correr(const Instalacion& in, const Parametros& p) {
  const std::string ini = in / "PAR.INI";
  EscribirIni(ini, p);
  Corrida c;
  auto t = Reloj::now();
  EnProceso r = CorrerEnProceso(in, ini);
  c.segundos = Segundos(t);
  c.resultado = r.resultado;
  c.copiaXml = r.copiaXml;
  auto errores = LeerErrores(p.errores);
  if (!errores.empty()) c.cierre = errores.back().codigo;
  for (const Error& e : errores)
    if (c.codigos.find(e.codigo) == std::string::npos) c.codigos += (c.codigos.empty() ? "" : " ") + e.codigo;
  return c;
}

// The baseline: the data file read line by line, then the bytes of the Internet run's XML
// document written as lines, keyed-hashed and zipped.
double Base(const Instalacion& in, const std::string& datos, const std::vector<std::string>& documento) {
  auto t = Reloj::now();
  std::int64_t leidos = 0;
  {
    relva::sys::TextReader r;
    r.Open(datos);
    std::string l;
    while (r.ReadLine(l)) leidos += static_cast<std::int64_t>(l.size());
  }
  const std::string xml = in / "base.xml";
  {
    relva::sys::TextWriter w;
    w.Open(xml);
    for (const std::string& linea : documento) w.WriteLine(linea);
    w.Close();
  }
  {
    kestro_external::clsQrmMD5 md5;
    md5.booCodificarFichero(xml);
    if (!md5.strFicheroCodificado().empty()) md5.DestruirFicheroTemporal();
  }
  {
    kestro_external::clsCompresorZip zip;
    zip.AddFile(xml);
    zip.booComprimir(in / "base.zip");
  }
  if (leidos <= 0) std::fprintf(stderr, "baseline read nothing\n");
  return Segundos(t);
}

struct Medida {
  double internet = 0, papel = 0, base = 0;
  bool ok = true;
};

std::string g_tmp;

Medida Medir(int declarantes, int perceptores) {
  ::setenv("TMPDIR", g_tmp.c_str(), 1);
  Instalacion in(false);
  ::setenv("TMPDIR", (in / "tmp").c_str(), 1);
  ::setenv("RELVA_PRINT_DIR", (in / "print").c_str(), 1);
  ::setenv("WINDIR", (in / "windows").c_str(), 1);
  ::setenv("HOME", (in / "home").c_str(), 1);
  ::unsetenv("XDG_STATE_HOME");
  Datos d = Ejemplo(declarantes, perceptores);
  const std::string datos = in / "DATOS.TXT";
  EscribirLineas(datos, d.Lineas());
  Medida m;

  Parametros p;
  p.datos = datos;
  p.errores = in / "ERRORES.TXT";
  p.internet = in / "ENVIO.180";
  // The best of a few runs of each, as the machine is shared.
  const int vueltas = relva::bench::Smoke() ? 1 : 3;
  Corrida i = Correr(in, p);
  for (int v = 1; v < vueltas; ++v) {
    Corrida otra = Correr(in, p);
    if (otra.segundos < i.segundos) i = otra;
  }
  m.internet = i.segundos;
  // 101 or more declarants exceed the Internet file's limit: that refusal is the run's outcome.
  const bool internetOk = declarantes <= 100 ? i.resultado == mirkan::ResultadoEjecucion::kSalidas : i.cierre == "103";
  if (!internetOk) {
    std::fprintf(stderr, "Internet run ended with %s\n", i.cierre.c_str());
    m.ok = false;
  }
  std::vector<std::string> documento;
  relva::sys::ReadLines(i.copiaXml, documento);
  if (documento.empty()) {
    std::fprintf(stderr, "no plain copy of the XML document at %s\n", i.copiaXml.c_str());
    m.ok = false;
  }
  m.base = Base(in, datos, documento);
  for (int v = 1; v < vueltas; ++v) m.base = std::min(m.base, Base(in, datos, documento));

  Corrida papel;
  if (!std::getenv("MIRKAN_BENCH_SIN_PAPEL")) {
    p.internet.clear();
    p.unidad = in / "unidad";
    papel = Correr(in, p);
    m.papel = papel.segundos;
    std::uintmax_t bytes = 0;
    int documentos = 0;
    for (const auto& f : std::filesystem::directory_iterator(in / "print")) {
      ++documentos;
      bytes += f.file_size();
    }
    std::printf("  paper run: codes %s; %d printed documents, %.1f MB\n", papel.codigos.c_str(), documentos,
                double(bytes) / 1e6);
    // Up to 100 recipients a return the barcode blocks are made; 1,000 need more than 8 blocks.
    const bool papelOk = perceptores <= 100 ? papel.resultado == mirkan::ResultadoEjecucion::kSalidas
                                            : perceptores < 1000 || papel.cierre == "103";
    if (!papelOk) {
      std::fprintf(stderr, "paper run ended with %s\n", papel.cierre.c_str());
      m.ok = false;
    }
  }
  std::printf("%4d declarants x %5d recipients: Internet %7.3f s (%s), paper %7.3f s (%s), baseline %7.3f s, "
              "Internet / baseline %.2f\n",
              declarantes, perceptores, m.internet, i.cierre.c_str(), m.papel, papel.cierre.c_str(), m.base,
              m.internet / m.base);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int argcQt = 1;
  QApplication app(argcQt, argv);
  g_tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "box [%s] %s\n", c.title.c_str(), c.prompt.c_str());
    return relva::forms::DefaultButton(c.buttons);
  });
  const int declarantes = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(100, 3);
  const int perceptores = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(1000, 20);
  Medida pequena = Medir(std::max(1, declarantes / 10), perceptores);
  Medida grande = Medir(declarantes, perceptores);
  bool ok = pequena.ok && grande.ok;
  // A return's barcode blocks hold a few hundred recipients: the paper run above cannot make
  // them and ends without its outputs; this one makes every output.
  if (!relva::bench::Smoke() && perceptores > 100) ok = Medir(declarantes, 100).ok && ok;
  if (!relva::bench::Smoke()) {
    const double proporcion = grande.internet / pequena.internet;
    std::printf("Internet %d / %d declarants: %.2f times the time for %.0f times the work\n", declarantes,
                std::max(1, declarantes / 10), proporcion, double(declarantes) / std::max(1, declarantes / 10));
    if (grande.internet > 3 * grande.base) {
      std::printf("Internet run above 3 times its baseline\n");
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
