// The print module's main road: a presentation of D declarants with R recipients each, run as
// an Internet presentation and on paper, each beside a baseline measured in the same run.
// - Internet runs: beside reading the data file, and writing as many XML bytes as the run's
//   document, hashing them with the keyed mark and zipping them.
// - The paper run of 100 recipients a declarant: its pages a second beside the printer layer
//   drawing the same pages (each background, a value of its field's width at every field, the
//   return's barcode blocks) into as many documents.
// - By hand, the print module's peak resident size on the Internet and the paper run of
//   D x R, run as a process.
//   bench_mirkan [declarants [recipients]]      (100 and 1000 by hand; 3 and 20 at the small size)
// Also runs a tenth of the declarants to show the time grows in proportion, and, by hand, 100
// recipients a declarant, few enough for the barcode pages of the paper run. Each time is the
// best of three runs (one at the small size).
#include <QApplication>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_smoke.h"
#include "kestro_external/cls_compresor_zip.h"
#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_external/cls_pdf.h"
#include "kestro_external/cls_qrm_md5.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "mirkan/cls_main.h"
#include "mirkan_prueba.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/textfile.h"

extern char** environ;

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

// The Internet baseline: the data file read line by line, then the bytes of the run's XML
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

// The pages of a document, as pdfinfo counts them.
int Paginas(const std::string& pdf) {
  std::string salida;
  Shell("pdfinfo " + Comillas(pdf) + " 2>/dev/null | sed -n 's/^Pages: *//p'", &salida);
  return std::atoi(salida.c_str());
}

// The paper baseline: the same pages drawn straight on the printer layer, in the same documents:
// the authority's copy (presenter's page, then each return's page and barcode page), the labels,
// the interested party's copy. A field gets a text of its width; a picture field, a block of
// the return's barcode (made off the clock from the payload the run left).
double DibujarMismasPaginas(const Instalacion& in, int declarantes, int etiquetas) {
  kestro_layout::ClsProcesadorImpresion motor;
  if (!motor.booCargar(Prn("DEF_IMP.TXT"))) return -1;
  std::vector<std::string> bloques;
  {
    kestro_external::clsPDF pdf;
    pdf.booBorrarBMPsCreados(false);
    pdf.intNum_Maximo_Bloques(8);
    pdf.intFormato(58);
    pdf.strNF_Origen(in.modimp + "/QRMPDF.txt");
    bool rc = true;
    if (!pdf.booGenerar(rc)) return -1;
    for (std::int16_t b = 1; b <= pdf.intNum_Bloques(); ++b) bloques.push_back(*pdf.strNF_Bloque(b));
  }
  std::map<std::string, relva::print::Picture> fondos;
  for (const char* codigo : {"18001", "18011", "18002", "18004"})
    fondos[codigo] = relva::print::LoadPicture(Instalado("MODIMP/_WMF/") + motor.Pagina(codigo)->strFichero);
  relva::print::PrinterObject& pr = relva::print::Printer();
  auto pagina = [&](const std::string& codigo) {
    const kestro_layout::clsPagina& p = *motor.Pagina(codigo);
    pr.PaintPicture(fondos[codigo], 0, 0);
    pr.setFontName("Courier New");
    pr.setFontSize(8);
    std::size_t b = 0;
    for (const auto& c : p.Campos) {
      pr.setCurrentX(c->lngPx);
      pr.setCurrentY(c->lngPy - 10);
      if (c->strTipo == "BMP") {
        if (b < bloques.size()) pr.PaintPicture(relva::print::LoadPicture(bloques[b++]), c->lngPx, c->lngPy - 10);
      } else {
        std::string v(static_cast<std::size_t>(std::max(1, c->lngLongitud)), ' ');
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<char>('A' + (i + c->lngPx / 100) % 26);
        pr.Print(v);
      }
    }
    pr.NewPage();
  };
  auto t = Reloj::now();
  pagina("18001");
  for (int d = 0; d < declarantes; ++d) {
    pagina("18011");
    pagina("18002");
  }
  pr.EndDoc();
  for (int e = 0; e < etiquetas; ++e) pagina("18004");
  pr.EndDoc();
  pagina("18001");
  for (int d = 0; d < declarantes; ++d) pagina("18011");
  pr.EndDoc();
  const double s = Segundos(t);
  for (const std::string& b : bloques) std::filesystem::remove(b);
  return s;
}

struct Medida {
  double internet = 0, papel = 0, base = 0;
  bool ok = true;
};

std::string g_tmp;

void Carpetas(const Instalacion& in) {
  ::setenv("TMPDIR", (in / "tmp").c_str(), 1);
  ::setenv("RELVA_PRINT_DIR", (in / "print").c_str(), 1);
  ::setenv("WINDIR", (in / "windows").c_str(), 1);
  ::setenv("HOME", (in / "home").c_str(), 1);
  ::unsetenv("XDG_STATE_HOME");
}

Medida Medir(int declarantes, int perceptores, double meta) {
  ::setenv("TMPDIR", g_tmp.c_str(), 1);
  Instalacion in(false);
  Carpetas(in);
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
  std::printf("%4d declarants x %5d recipients: Internet %7.3f s (%s), baseline %7.3f s, Internet / baseline %.2f",
              declarantes, perceptores, m.internet, i.cierre.c_str(), m.base, m.internet / m.base);
  if (meta > 0) std::printf(" (goal %.1f)", meta);
  std::printf("\n");
  const std::string tamano = std::to_string(declarantes) + " x " + std::to_string(perceptores);
  if (meta > 0) relva::bench::Figure("Internet run, " + tamano + " / baseline", m.internet / m.base, meta);

  if (!std::getenv("MIRKAN_BENCH_SIN_PAPEL")) {
    p.internet.clear();
    p.unidad = in / "unidad";
    // Timed as the printer layer is, the best of a few runs, each into an empty print folder.
    auto correrPapel = [&] {
      for (const char* carpeta : {"print", "unidad"}) {
        std::filesystem::remove_all(in / carpeta);
        std::filesystem::create_directories(in / carpeta);
      }
      return Correr(in, p);
    };
    Corrida papel = correrPapel();
    for (int v = 1; v < vueltas; ++v) {
      Corrida otra = correrPapel();
      if (otra.segundos < papel.segundos) papel = otra;
    }
    m.papel = papel.segundos;
    int documentos = 0, paginas = 0;
    for (const auto& f : std::filesystem::directory_iterator(in / "print")) {
      ++documentos;
      paginas += Paginas(f.path().string());
    }
    // Up to 100 recipients a return the barcode blocks are made; 1,000 need more than 8 blocks,
    // which the run finds before its first output.
    const bool papelOk = perceptores <= 100 ? papel.resultado == mirkan::ResultadoEjecucion::kSalidas
                                            : perceptores < 1000 || papel.cierre == "103";
    if (!papelOk) {
      std::fprintf(stderr, "paper run ended with %s\n", papel.cierre.c_str());
      m.ok = false;
    }
    std::printf("  paper run: %.3f s, codes %s; %d printed documents, %d pages", papel.segundos, papel.codigos.c_str(),
                documentos, paginas);
    if (papel.resultado == mirkan::ResultadoEjecucion::kSalidas && paginas > 0) {
      int discos = 0;
      for (const auto& f : std::filesystem::directory_iterator(in / "unidad")) discos += f.is_regular_file();
      std::filesystem::remove_all(in / "print");
      std::filesystem::create_directories(in / "print");
      double capa = DibujarMismasPaginas(in, declarantes, discos);
      for (int v = 1; v < vueltas; ++v) capa = std::min(capa, DibujarMismasPaginas(in, declarantes, discos));
      std::printf(", %.1f pages/s; the printer layer drawing them %.3f s, %.1f pages/s; ratio %.2f (goal 1.5)",
                  paginas / papel.segundos, capa, paginas / capa, papel.segundos / capa);
      std::printf("\n");
      if (meta > 0) relva::bench::Figure("paper run, " + tamano + " / printer layer", papel.segundos / capa, 1.5);
    } else {
      std::printf("\n");
    }
  }
  return m;
}

// Runs the installation's Mirkan as a process; its peak resident size in MB (0 on failure).
double PicoResidente(const Instalacion& in, const std::string& ini) {
  const std::string programa = in.modimp + "/Mirkan";
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + (in / "tmp"), "HOME=" + (in / "home"),
                                  "WINDIR=" + (in / "windows"), "XDG_CONFIG_HOME=" + (in / "config"),
                                  "XDG_RUNTIME_DIR=" + (in / "run"), "RELVA_PRINT_DIR=" + (in / "print"),
                                  "RELVA_MSGBOX_LOG=" + (in / "cajas.txt"), "LD_LIBRARY_PATH=" + Instalado("")};
  std::vector<char*> envp, argv = {const_cast<char*>(programa.c_str()), const_cast<char*>(ini.c_str()), nullptr};
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
  // The high-water mark of the program's own memory, read while it runs (the process's resource
  // count would include this process's memory from before the program started).
  long kb = 0;
  const std::string estado = "/proc/" + std::to_string(pid) + "/status";
  for (;;) {
    std::ifstream f(estado);
    for (std::string l; std::getline(f, l);)
      if (l.rfind("VmHWM:", 0) == 0) kb = std::max(kb, std::atol(l.c_str() + 6));
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) break;
    ::usleep(5000);
  }
  return static_cast<double>(kb) / 1024.0;
}

void Memoria(int declarantes, int perceptores) {
  ::setenv("TMPDIR", g_tmp.c_str(), 1);
  Instalacion in(true);
  Datos d = Ejemplo(declarantes, perceptores);
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.internet = in / "ENVIO.180";
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "INTERNET.INI", p);
  p.internet.clear();
  p.unidad = in / "unidad";
  EscribirIni(in / "PAPEL.INI", p);
  const double internet = PicoResidente(in, in / "INTERNET.INI");
  const std::string cierreInternet = LeerErrores(p.errores).empty() ? "" : LeerErrores(p.errores).back().codigo;
  const double papel = PicoResidente(in, in / "PAPEL.INI");
  const std::string cierrePapel = LeerErrores(p.errores).empty() ? "" : LeerErrores(p.errores).back().codigo;
  std::printf("peak resident size, %d x %d (a data file of %.1f MB): Internet run %.1f MB (%s), paper run %.1f MB (%s)\n",
              declarantes, perceptores, std::filesystem::file_size(p.datos) / 1e6, internet, cierreInternet.c_str(),
              papel, cierrePapel.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int argcQt = 1;
  QApplication app(argcQt, argv);
  g_tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "box [%s] %s\n", c.title.c_str(), c.prompt.c_str());
    return relva::forms::BackOutButton(c.buttons);
  });
  const int declarantes = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(100, 3);
  const int perceptores = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(1000, 20);
  Medida pequena = Medir(std::max(1, declarantes / 10), perceptores, 0);
  // The goals: 1.8 times the baseline for runs of 1,000 recipients a declarant, 2.3 for the
  // smaller returns, where the run's fixed share weighs more; each with room for a loaded
  // machine's noise.
  constexpr double kMetaGrandes = 1.8, kMetaPequenas = 2.3;
  Medida grande = Medir(declarantes, perceptores, perceptores <= 100 ? kMetaPequenas : kMetaGrandes);
  bool ok = pequena.ok && grande.ok;
  // A return's barcode blocks hold a few hundred recipients: the paper run above cannot make
  // them and ends without its outputs; this one makes every output.
  if (!relva::bench::Smoke() && perceptores > 100) ok = Medir(declarantes, 100, kMetaPequenas).ok && ok;
  if (!relva::bench::Smoke()) {
    const double proporcion = grande.internet / pequena.internet;
    std::printf("Internet %d / %d declarants: %.2f times the time for %.0f times the work\n", declarantes,
                std::max(1, declarantes / 10), proporcion, double(declarantes) / std::max(1, declarantes / 10));
    if (!std::getenv("MIRKAN_BENCH_SIN_MEMORIA")) Memoria(declarantes, perceptores);
    if (grande.internet > 3 * grande.base) {
      std::printf("Internet run above 3 times its baseline\n");
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
