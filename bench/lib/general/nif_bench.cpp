// Validates generated NIFs of every kind (persons, foreigners, entities; correct and not) and
// reports the rate. Run by hand on a Release or RelWithDebInfo build.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kestro_general/valnif.h"

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : relva::bench::Size<std::size_t>(1000000, 20000);
  const char* kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
  const char* kPrimeras = "XKLMTWABCDEFGHNPQSW";
  std::mt19937 rng(2005);
  std::vector<std::string> nifs;
  nifs.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char buf[16];
    unsigned numero = rng() % 100000000;
    switch (i % 4) {
      case 0:
      case 1:  // an ordinary NIF, right or wrong letter
        std::snprintf(buf, sizeof buf, "%08u%c", numero, kLetras[(numero + (i % 8 == 1)) % 23]);
        break;
      case 2:  // a letter, 7 digits and a letter or digit
        std::snprintf(buf, sizeof buf, "%c%07u%c", kPrimeras[rng() % 19], numero % 10000000,
                      (i % 8 == 2) ? kLetras[(numero % 10000000) % 23] : static_cast<char>('0' + rng() % 10));
        break;
      default:  // short, padded by the validator
        std::snprintf(buf, sizeof buf, " %uz ", numero % 100000);
        break;
    }
    nifs.emplace_back(buf);
  }

  std::size_t correctos = 0, personas = 0;
  auto inicio = std::chrono::steady_clock::now();
  for (const std::string& t : nifs) {
    kestro_general::clsValNIF v;
    v.booAutoFormato(true);
    v.strValor(t);
    correctos += v.booVal_Correcto();
    personas += v.booPF();
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("%zu NIFs in %.3f s: %.0f per second (%zu correct, %zu persons)\n", n, s, n / s,
              correctos, personas);
  return 0;
}
