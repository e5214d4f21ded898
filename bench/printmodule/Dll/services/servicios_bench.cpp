// The print run's file work: the diskette copy of a large submission file (split into pieces at
// line ends) beside a plain copy of the same bytes into as many files, and the error file written
// as the run writes it beside the same lines written through one open stream; each at two sizes,
// to show it stays linear.
//   bench_kestro_servicios [lines] [items]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The same bytes copied plainly into files of the given sizes, one after another: what the
// diskette copy writes, without looking at its lines.
void CopiaPlana(const std::string& fuente, const fs::path& destino, const std::vector<std::uintmax_t>& tamanos) {
  fs::remove_all(destino);
  fs::create_directories(destino);
  std::vector<char> buf(1 << 20);
  const int in = ::open(fuente.c_str(), O_RDONLY);
  int k = 0;
  for (std::uintmax_t t : tamanos) {
    const int out = ::open((destino / ("PIEZA." + std::to_string(++k))).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    while (t > 0) {
      const ssize_t n = ::read(in, buf.data(), std::min<std::uintmax_t>(t, buf.size()));
      if (n <= 0) break;
      if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n) break;
      t -= static_cast<std::uintmax_t>(n);
    }
    ::close(out);
  }
  ::close(in);
}

// The diskette copy, best of three, beside its baseline; false when the pieces do not hold the
// whole file.
bool Disco(const fs::path& dir, std::size_t lineas) {
  const std::string fuente = (dir / "QRD0001.tmp").string(), copia = (dir / "COPIA").string();
  const fs::path destino = dir / "DESTINO", plano = dir / "PLANO";
  Fuente(copia, lineas);
  const std::uintmax_t bytes = fs::file_size(copia);
  const int vueltas = relva::bench::Smoke() ? 1 : 3;
  double nuestro = 1e9, base = 1e9;
  bool ok = true;
  std::vector<std::uintmax_t> tamanos;
  for (int v = 0; v < vueltas; ++v) {
    fs::remove_all(destino);
    fs::create_directories(destino);
    fs::copy_file(copia, fuente, fs::copy_options::overwrite_existing);
    kestro_output::clsFicherosSalida s;
    s.strFicheroDisco = fuente;
    s.strFicheroSalida = "RTPA2005";
    s.strIdioma = "C";
    std::int16_t discos = 0;
    auto t1 = std::chrono::steady_clock::now();
    ok = s.booMostrar(discos, destino.string()) && s.booPublicar() && ok;
    nuestro = std::min(nuestro, Segundos(t1));
    std::vector<fs::path> piezas;
    for (const auto& e : fs::directory_iterator(destino)) piezas.push_back(e.path());
    std::sort(piezas.begin(), piezas.end());
    tamanos.clear();
    std::uintmax_t total = 0;
    for (const fs::path& p : piezas) total += tamanos.emplace_back(fs::file_size(p));
    ok = ok && total == bytes && static_cast<int>(piezas.size()) == discos;
    auto t0 = std::chrono::steady_clock::now();
    CopiaPlana(copia, plano, tamanos);
    base = std::min(base, Segundos(t0));
  }
  std::printf("diskette copy: %zu lines, %.1f MB, %zu pieces: %.3f s (%.0f MB/s); plain copy into as many files %.3f s;"
              " ratio %.2f (goal 2)\n",
              lineas, bytes / 1e6, tamanos.size(), nuestro, bytes / 1e6 / nuestro, base, nuestro / base);
  relva::bench::Figure("diskette copy " + std::to_string(static_cast<long>(bytes / 1e6 + 0.5)) + " MB / plain copy",
                       nuestro / base, 2);
  return ok;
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
  // The run writes its list whole at its end; best of three.
  const int vueltas = relva::bench::Smoke() ? 1 : 3;
  double nuestro = 1e9, base = 1e9;
  std::string todo;
  for (int v = 0; v < vueltas; ++v) {
    fs::remove(fichero);
    auto t0 = std::chrono::steady_clock::now();
    if (!g.booGrabarListaErrores(lista)) return false;
    nuestro = std::min(nuestro, Segundos(t0));

    // The baseline: the same bytes appended line by line through one open stream.
    std::ifstream in(fichero, std::ios::binary);
    todo.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t1 = std::chrono::steady_clock::now();
    {
      std::ofstream out((dir / "BASE.TXT").string(), std::ios::binary | std::ios::trunc);
      for (std::size_t p = 0; p < todo.size();) {
        std::size_t e = todo.find("\r\n", p) + 2;
        out.write(todo.data() + p, static_cast<std::streamsize>(e - p));
        p = e;
      }
    }
    base = std::min(base, Segundos(t1));
  }
  std::printf("error file: %zu items, %zu bytes: %.3f s (%.0f items/s); one-stream appends %.4f s; ratio %.2f (goal 3)\n",
              items, todo.size(), nuestro, items / nuestro, base, nuestro / base);
  relva::bench::Figure("error file " + std::to_string(items) + " items / one-stream appends", nuestro / base, 3);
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
