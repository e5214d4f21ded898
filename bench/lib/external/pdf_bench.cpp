// Time to make the blocks of a full barcode run (8 blocks, the most a print-module run allows):
// control record, compression, encoding and the BMP files. Run by hand:
//   build/bench-bin/bench_lib_external [runs]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kestro_external/cls_pdf.h"

namespace fs = std::filesystem;

namespace {

// Print-module records with varied amounts: little repetition, so that 8 blocks fill.
std::string Data(std::size_t bytes, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s;
  while (s.size() < bytes) {
    char line[128];
    std::snprintf(line, sizeof line, "2180%04u%08uZ%-20s%013u%05u\r\n", 2005u, static_cast<unsigned>(gen() % 99999999),
                  "PERCEPTOR", static_cast<unsigned>(gen()), static_cast<unsigned>(gen() % 100000));
    s += line;
    s += static_cast<char>(gen());
  }
  s.resize(bytes);
  return s;
}

int Blocks(const std::string& path, double* ms) {
  kestro_external::clsPDF pdf;
  pdf.booBorrarBMPsCreados(true);
  pdf.intNum_Maximo_Bloques(8);
  pdf.intFormato(58);
  pdf.strNF_Origen(path);
  auto t0 = std::chrono::steady_clock::now();
  bool ok = pdf.booGenerar();
  auto t1 = std::chrono::steady_clock::now();
  if (ms) *ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  return ok ? pdf.intNum_Bloques() : -pdf.intError();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : relva::bench::Size(20, 1);
  fs::path dir = fs::temp_directory_path() / ("bench_pdf_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  setenv("TMPDIR", dir.c_str(), 1);
  setenv("WINDIR", dir.c_str(), 1);
  const std::string path = (dir / "datos.txt").string();

  // The largest data of this kind that still fits in 8 blocks. Whether a size fits (8 blocks or
  // fewer) is what grows with the data; the block count of a size that fits is checked below.
  std::size_t lo = 1000, hi = 60000;
  while (lo < hi) {
    std::size_t mid = (lo + hi + 1) / 2;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Data(mid, 7);
    if (Blocks(path, nullptr) > 0) lo = mid;
    else hi = mid - 1;
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << Data(lo, 7);

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double ms = 0;
    int blocks = Blocks(path, &ms);
    if (blocks != 8) {
      std::fprintf(stderr, "run %d: %d blocks\n", i, blocks);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  double median = times[times.size() / 2];
  std::printf("barcode run of 8 blocks (%zu bytes of data): median %.1f ms, best %.1f ms, worst %.1f ms over %d runs"
              " (target under 200 ms: %s)\n",
              lo, median, times.front(), times.back(), runs, median < 200 ? "met" : "MISSED");
  relva::bench::Figure("barcode run of 8 blocks (ms)", median, 200);
  fs::remove_all(dir);
  return median < 200 || relva::bench::Smoke() ? 0 : 2;
}
