// The viewer's load of the largest submission files: an Internet file of 5,000,000 bytes (its
// archive, the most an Internet file may hold) and a diskette file of 1,400,000 bytes (the most
// a diskette piece holds), each loaded by the viewer window as a user's choice loads it (unpacking,
// reading, identifying and checking every record, the tree with its nodes, the progress window),
// beside a baseline measured in the same run: the same file unpacked, read line by line and each
// record split into its fields by their widths. The Internet file's load must stay within 5 times
// its baseline, the diskette file's within 6.
//   bench_visor [Internet bytes [diskette bytes]]      (5,000,000 and 1,400,000 by hand)
// Each time is the best of three runs (one at the small size), in processor time: the machine is
// shared.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/f_pantalla_visor.h"
#include "kelt_viewer/lectura.h"
#include "mirkan_prueba.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/textfile.h"
#include "relva/zip/zip.h"

using namespace prueba_mirkan;
namespace fs = std::filesystem;

namespace {

double Cpu() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Records of a presentation with names, numbers and amounts that differ from one recipient to
// the next, as real ones do (they compress as real files do): the presenter, then declarants of
// 1,000 recipients each, until `bytes` of records.
std::vector<std::string> Registros(std::size_t bytes, std::size_t porDeclarante) {
  static const char* kApellidos[] = {"GARCIA", "LOPEZ", "MARTINEZ", "ETXEBERRIA", "AGIRRE", "FERNANDEZ", "GOIKOETXEA",
                                     "RUIZ", "ZUBIZARRETA", "SANCHEZ", "URIARTE", "PEREZ", "ARRIETA", "GOMEZ"};
  static const char* kNombres[] = {"JUAN", "ANA", "MIKEL", "MAITE", "JOSU", "LAURA", "IKER", "NEREA", "PEDRO", "AMAIA"};
  std::mt19937 azar(2005);
  std::vector<std::string> out;
  Datos d = Ejemplo(2, 1);
  out.push_back(d.r0->Linea());
  std::size_t total = 252;
  for (int dec = 1; total < bytes; ++dec) {
    Declaracion decl = Declarante(dec, 0);
    out.push_back(decl.r1.Linea());
    total += 252;
    const std::string nif = decl.r1.Valor("NIF");
    for (std::size_t i = 0; i < porDeclarante && total < bytes; ++i) {
      Registro r = Perceptor(nif, 1, 10000 + static_cast<std::int64_t>(azar() % 9000000));
      r.Pon("NIF_PERCEPTOR", NifPersona(10000000u + azar() % 80000000u))
          .Pon("NOMBRE", std::string(kApellidos[azar() % 14]) + " " + kApellidos[azar() % 14] + " " + kNombres[azar() % 10])
          .Pon("COD_PROVINCIA", 1 + static_cast<int>(azar() % 52))
          .Pon("PORCENTAJE", static_cast<int>(azar() % 4500));
      out.push_back(r.Linea());
      total += 252;
    }
  }
  return out;
}

// The document of an Internet file with these records, as the print module writes it.
std::string Documento(const std::vector<std::string>& registros) {
  std::string s = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<ENVIO>\r\n<DATOS>\r\n<REG NAME='1'>\r\n";
  std::size_t j = 0;
  for (const std::string& r : registros) {
    if (r[0] == '1') {
      s += "</REG>\r\n<REG NAME='" + std::to_string(++j + 1) + "'>\r\n";
    }
    s += "<SUBREG ORDEN='1'>" + r + "</SUBREG>\r\n";
  }
  s += "</REG>\r\n</DATOS>\r\n</ENVIO>";
  return s;
}

// An Internet file of about `bytes` bytes: the records grown until their archive holds that many.
std::string ArchivoInternet(const Carpeta& dir, std::size_t bytes, std::size_t& registros) {
  std::size_t estimado = bytes * 6;
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    std::vector<std::string> r = Registros(estimado, 1000);
    relva::sys::WriteTextFile(dir / "ENVIO.XML", Documento(r));
    std::string error;
    if (!relva::zip::Pack(dir / "ENVIO.180", {dir / "ENVIO.XML"}, "", error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    const std::size_t tam = fs::file_size(dir / "ENVIO.180");
    registros = r.size();
    if (tam >= bytes * 98 / 100 && tam <= bytes) break;
    estimado = static_cast<std::size_t>(static_cast<double>(estimado) * static_cast<double>(bytes) * 0.99 /
                                        static_cast<double>(tam));
  }
  fs::remove(dir / "ENVIO.XML");
  return dir / "ENVIO.180";
}

// The baseline: the file (the document of an Internet file, unpacked) read line by line by the
// platform's text reader, each record taken from its line and split into its fields by their
// widths.
double Base(const std::string& fichero, bool internet, const Carpeta& dir,
            const std::map<char, std::vector<int>>& anchos, long& registros) {
  const double t = Cpu();
  std::string leer = fichero;
  if (internet) {
    fs::create_directories(dir / "base");
    std::string error;
    relva::zip::ExtractFirst(fichero, dir / "base", "", kelt_viewer::kMaximoDescomprimido, leer, error);
  }
  relva::sys::TextReader l;
  l.Open(leer);
  std::string linea, registro;
  std::vector<std::string> campos;
  registros = 0;
  while (l.ReadLine(linea)) {
    if (internet) {
      if (linea.rfind("<SUBREG", 0) != 0) continue;
      const std::size_t a = linea.find('>'), b = linea.find('<', a);
      if (a == std::string::npos || b == std::string::npos) continue;
      registro.assign(linea, a + 1, b - a - 1);
    } else {
      registro = linea;
    }
    if (registro.empty()) continue;
    auto w = anchos.find(registro[0]);
    if (w == anchos.end()) continue;
    campos.clear();
    std::size_t p = 0;
    for (int ancho : w->second) {
      campos.push_back(registro.substr(p, static_cast<std::size_t>(ancho)));
      p += static_cast<std::size_t>(ancho);
    }
    ++registros;
  }
  l.Close();
  if (internet) fs::remove(leer);
  return Cpu() - t;
}

struct Medida {
  double carga = 0, base = 0, lectura = 0;
  long nodos = 0, registros = 0;
};

// The nodes counted, not kept: what the reading costs without the tree.
struct Contar : kelt_viewer::DestinoArbol {
  long n = 0;
  bool Agregar(const kelt_viewer::NodoVisor&) override {
    ++n;
    return true;
  }
};

Medida Medir(kelt_viewer::clsVisor& visor, const std::string& fichero, bool internet, const Carpeta& dir) {
  std::map<char, std::vector<int>> anchos;
  for (const auto& [tipo, formato] : FormatosEntrada())
    for (const Campo& c : formato) anchos[tipo[0]].push_back(c.ancho);
  const int vueltas = relva::bench::Smoke() ? 1 : 3;
  Medida m;
  m.carga = m.base = 1e30;
  for (int v = 0; v < vueltas; ++v) {
    // A window that remembers no file: the load is the user's first choice, made once the
    // window is on screen (shown, activated and painted), as a user sees it before choosing.
    fs::remove(visor.strFicheroConfiguracion);
    kelt_viewer::F_PANTALLA_VISOR ventana;
    ventana.objVisor = &visor;
    ventana.Show();
    QApplication::processEvents();
    const double t = Cpu();
    ventana.CargarArbol(fichero);
    m.carga = std::min(m.carga, Cpu() - t);
    m.nodos = ventana.Formulario()->FindAs<relva::forms::TreeView>("Arbol")->Nodes.Count();
    ventana.Formulario()->Unload();
    m.base = std::min(m.base, Base(fichero, internet, dir, anchos, m.registros));
    std::string leer = fichero, error;
    if (internet) {
      fs::create_directories(dir / "lectura");
      relva::zip::ExtractFirst(fichero, dir / "lectura", "", kelt_viewer::kMaximoDescomprimido, leer, error);
    }
    Contar c;
    const double t2 = Cpu();
    kelt_viewer::CargarRegistros(visor, leer, internet, c, nullptr);
    m.lectura = v == 0 ? Cpu() - t2 : std::min(m.lectura, Cpu() - t2);
    if (internet) fs::remove(leer);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int qargc = 1;
  char nombre[] = "bench_visor";
  char* qargv[] = {nombre, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(qargc, qargv);
  const std::size_t internet = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : relva::bench::Size(5000000ul, 60000ul);
  const std::size_t disquete = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : relva::bench::Size(1400000ul, 50000ul);
  Carpeta dir;
  ::setenv("TMPDIR", dir.ruta.c_str(), 1);
  ::setenv("WINDIR", (dir / "windows").c_str(), 1);
  relva::forms::ScriptedResponder cajas;

  kelt_viewer::clsVisor visor;
  visor.strFicheroConfiguracion = dir / "VISOR.INI";
  visor.strBDL = Instalado("VISOR.MDB");
  visor.strFicFormatoEntrada = Instalado("MODIMP/_PRN/F_ENT.TXT");
  visor.strMascaraFicDisquete = "*.*";
  visor.strMascaraFicInternet = "*.180";
  if (!visor.booInicializar()) {
    std::fprintf(stderr, "viewer not set up\n");
    return 1;
  }

  std::size_t registrosInternet = 0;
  const std::string archivo = ArchivoInternet(dir, internet, registrosInternet);
  std::vector<std::string> r = Registros(disquete - disquete % 252, 100);
  {
    std::vector<std::string> lineas;
    for (const std::string& x : r) lineas.push_back(x);
    relva::sys::WriteLines(dir / "RTPA2005", lineas);
  }
  const Medida mi = Medir(visor, archivo, true, dir);
  const Medida md = Medir(visor, dir / "RTPA2005", false, dir);
  bool ok = true;
  auto informe = [&](const char* que, const std::string& f, const Medida& m, std::size_t esperados, double meta) {
    std::printf("%-9s %9ju bytes, %7ld records: load %7.3f s (reading without the tree %7.3f s), baseline %7.3f s, "
                "load / baseline %.2f\n",
                que, static_cast<std::uintmax_t>(fs::file_size(f)), m.registros, m.carga, m.lectura, m.base,
                m.carga / m.base);
    relva::bench::Figure(std::string(que) + " file load / baseline", m.carga / m.base, meta);
    if (static_cast<std::size_t>(m.nodos) != esperados || static_cast<std::size_t>(m.registros) != esperados) {
      std::fprintf(stderr, "%s: %ld nodes, %ld records in the baseline, %zu written\n", que, m.nodos, m.registros,
                   esperados);
      ok = false;
    }
    if (!relva::bench::Smoke() && m.carga > meta * m.base) {
      std::printf("%s load above %g times its baseline\n", que, meta);
      ok = false;
    }
  };
  informe("Internet", archivo, mi, registrosInternet, 5);
  informe("diskette", dir / "RTPA2005", md, r.size(), 6);
  if (!cajas.calls().empty()) {
    std::fprintf(stderr, "box: %s\n", cajas.calls()[0].prompt.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
