// Shows and reads back generated field values of every memory type, as a screen does for each
// record (amounts, integers, codes, dates, times), and reports the rate. Run by hand on a
// Release or RelWithDebInfo build.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_screens/func_conversion.h"

namespace ks = kelt_screens;
using relva::sys::Currency;
using relva::sys::Variant;

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : relva::bench::Size<std::size_t>(1000000, 20000);
  // A fixed seed, so repeated runs of one build work on the same values and their rates can be
  // compared.
  std::mt19937_64 rng(2005);
  std::vector<Variant> valores;
  valores.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The kind of value follows from i % 5, and the three tables below are indexed the same way. A
    // new case needs an entry in each of them and a new divisor in both loops.
    switch (i % 5) {
      case 0:
        valores.emplace_back(Currency::FromTicks(static_cast<std::int64_t>(rng() % 100000000000ull) - 50000000000ll));
        break;
      case 1:
        // The cast comes before the subtraction; in the generator's unsigned type, values below a
        // million would wrap around. The result lies between -1,000,000 and 999,999.
        valores.emplace_back(static_cast<std::int32_t>(rng() % 2000000) - 1000000);
        break;
      case 2:
        valores.emplace_back(std::to_string(rng() % 100000));
        break;
      case 3: {
        char b[16];
        // Days stop at 28 so that the date exists in every month. The years run from 1990 to 2019.
        std::snprintf(b, sizeof b, "%02d-%02d-%04d", static_cast<int>(rng() % 28 + 1), static_cast<int>(rng() % 12 + 1),
                      static_cast<int>(1990 + rng() % 30));
        valores.emplace_back(std::string(b));
        break;
      }
      default:
        valores.emplace_back(rng() % 2 == 0);
    }
  }
  const char* tipos[] = {"CUR", "LNG", "STR", "STR", "BOO"};
  const char* genericos[] = {"IMPORTE", "NUMERO", "CODIGO", "FECHA", ""};
  const int longitudes[] = {21, 10, 5, 10, 1};

  std::size_t iguales = 0, bytes = 0;
  auto inicio = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = i % 5;
    // The flags depend on the kind: one is set only for codes (k = 2), another for amounts and
    // integers (k below 2).
    std::string texto = ks::strMEM_PAN(valores[i], longitudes[k], 2, false, k == 2, k < 2, genericos[k], true, false);
    bytes += texto.size();
    Variant leido = ks::varPAN_MEM(texto, tipos[k], longitudes[k], 2, genericos[k], true, true);
    // Compares the texts, not the values: what was read back must show exactly as it did the first
    // time. Each value therefore costs two showings and one reading within the measured time.
    iguales += ks::strMEM_PAN(leido, longitudes[k], 2, false, k == 2, k < 2, genericos[k], true, false) == texto;
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("%zu values shown and read back in %.3f s: %.0f per second (%zu stable, %zu bytes shown)\n", n, s,
              n / s, iguales, bytes);
  // One value whose text changes on the way back is enough for a non-zero exit code, whatever the
  // rate.
  return iguales == n ? 0 : 1;
}
