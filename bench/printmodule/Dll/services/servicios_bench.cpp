// The print run's file work: the diskette copy of a large submission file (split into pieces at
// line ends) beside a plain whole-file copy of it, and the error file written item by item beside
// the same lines written through one open stream; each at two sizes, to show it stays linear.
//   bench_kestro_servicios [lines] [items]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_smoke.h"
#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_errores.h"

namespace fs = std::filesystem;

namespace {

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void Fuente(const std::string& ruta, std::size_t lineas) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  std::string l(250, 'R');
  for (std::size_t i = 0; i < lineas; ++i) {
    std::string n = std::to_string(i);
    l.replace(0, n.size(), n);
    f << l << "\r\n";
  }
}

// One diskette copy and its baseline; false when the pieces do not hold the whole file.
bool Disco(const fs::path& dir, std::size_t lineas) {
  std::string fuente = (dir / "QRD0001.tmp").string();
  fs::path destino = dir / "DESTINO";
  fs::remove_all(destino);
  fs::create_directories(destino);
  Fuente(fuente, lineas);
  std::uintmax_t bytes = fs::file_size(fuente);

  auto t0 = std::chrono::steady_clock::now();
  fs::copy_file(fuente, dir / "COPIA", fs::copy_options::overwrite_existing);
  double base = Segundos(t0);

  kestro_output::clsFicherosSalida s;
  s.strFicheroDisco = fuente;
  s.strFicheroSalida = "RTPA2005";
  s.strIdioma = "C";
  std::int16_t discos = 0;
  auto t1 = std::chrono::steady_clock::now();
  bool ok = s.booMostrar(discos, destino.string());
  double nuestro = Segundos(t1);

  std::uintmax_t total = 0;
  int piezas = 0;
  for (const auto& e : fs::directory_iterator(destino)) total += fs::file_size(e.path()), ++piezas;
  std::printf("diskette copy: %zu lines, %.1f MB, %d pieces: %.3f s (%.0f MB/s); whole-file copy %.3f s; ratio %.2f\n",
              lineas, bytes / 1e6, piezas, nuestro, bytes / 1e6 / nuestro, base, nuestro / base);
  return ok && total == bytes && piezas == discos;
}

bool Errores(const fs::path& dir, std::size_t items) {
  kestro_printparams::ClsGestorErrores g;
  if (!g.booInicializar(std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_LOG.TXT")) return false;
  std::string fichero = (dir / "ERRORES.TXT").string();
  fs::remove(fichero);
  g.strFicheroErrores(fichero);
  kestro_printparams::colErrores lista;
  for (std::size_t i = 0; i < items; ++i)
    g.booActualizarColeccionErrores(static_cast<std::int16_t>(i % 30000), "801", i % 5 ? "MEN" : "GRV",
                                    "El perceptor " + std::to_string(i) +
                                        " tiene un porcentaje de retención que no corresponde a su clave de percepción",
                                    "R" + std::to_string(i), lista);
  auto t0 = std::chrono::steady_clock::now();
  for (const auto& e : lista)
    if (!g.booGrabarError(e)) return false;
  double nuestro = Segundos(t0);

  // The baseline: the same bytes appended through one open stream.
  std::ifstream in(fichero, std::ios::binary);
  std::string todo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto t1 = std::chrono::steady_clock::now();
  {
    std::ofstream out((dir / "BASE.TXT").string(), std::ios::binary | std::ios::trunc);
    for (std::size_t p = 0; p < todo.size();) {
      std::size_t e = todo.find("\r\n", p) + 2;
      out.write(todo.data() + p, static_cast<std::streamsize>(e - p));
      p = e;
    }
  }
  double base = Segundos(t1);
  std::printf("error file: %zu items, %zu bytes: %.3f s (%.0f items/s); one-stream appends %.4f s; ratio %.1f\n", items,
              todo.size(), nuestro, items / nuestro, base, nuestro / base);
  return todo.size() == items * 2 * 112;  // every description takes two records of 110 + CR LF
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t lineas = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : relva::bench::Size<std::size_t>(200000, 12000);
  std::size_t items = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : relva::bench::Size<std::size_t>(20000, 500);
  std::string tmpl = (fs::temp_directory_path() / "bench_kestro_XXXXXX").string();
  fs::path dir = ::mkdtemp(tmpl.data());
  bool ok = Disco(dir, lineas) && Disco(dir, 2 * lineas) && Errores(dir, items) && Errores(dir, 2 * items);
  fs::remove_all(dir);
  if (!ok) std::fprintf(stderr, "bench_kestro_servicios: wrong result\n");
  return ok ? 0 : 1;
}
