// Times the keyed collection (add, lookup by key and position, removal) at growing sizes, so
// that a cost that grows faster than the size shows, and the text-file road (write lines as
// Windows-1252, read them back line by line and whole). Run by hand on a RelWithDebInfo build.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "relva/system/collection.h"
#include "relva/system/folders.h"
#include "relva/system/textfile.h"

using namespace relva::sys;
using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

int main(int argc, char** argv) {
  const std::size_t top = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : relva::bench::Size<std::size_t>(1000000, 10000);
  std::printf("%10s %10s %10s %10s %10s %12s\n", "items", "add ms", "key ms", "index ms",
              "remove ms", "ns/op (all)");
  for (std::size_t n = top / 100; n <= top; n *= 10) {
    Collection<std::string> c;
    std::vector<std::string> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back("K_" + std::to_string(i));
    auto t0 = Clock::now();
    for (std::size_t i = 0; i < n; ++i) c.Add(keys[i], keys[i]);
    double add = Ms(t0);
    t0 = Clock::now();
    std::size_t hits = 0;
    for (std::size_t i = 0; i < n; ++i) hits += c.Item(keys[(i * 7919) % n]) != nullptr;
    double key = Ms(t0);
    t0 = Clock::now();
    for (std::size_t i = 1; i <= n; ++i) hits += c.Item(i) != nullptr;
    double index = Ms(t0);
    t0 = Clock::now();
    // Every other item by key, then the rest from the front by position.
    for (std::size_t i = 0; i < n; i += 2) c.Remove(keys[i]);
    while (c.Count() > 0) c.Remove(1);
    double remove = Ms(t0);
    double all = add + key + index + remove;
    std::printf("%10zu %10.1f %10.1f %10.1f %10.1f %12.1f %s\n", n, add, key, index, remove,
                all * 1e6 / (4.0 * n), hits == 2 * n ? "" : "(lookup failed)");
  }

  const std::size_t lines = top / 10;
  std::string path = TempFolder() + "relva-system-bench.txt";
  std::vector<std::string> text;
  text.reserve(lines);
  for (std::size_t i = 0; i < lines; ++i)
    text.push_back("2" + std::to_string(i) + " PEÑA IBÁÑEZ, MARÍA  " + std::string(70, ' ') + "€");
  auto t0 = Clock::now();
  Result w = WriteLines(path, text);
  double write = Ms(t0);
  t0 = Clock::now();
  TextReader r;
  std::size_t read = 0;
  std::string line;
  if (r.Open(path))
    while (r.ReadLine(line)) ++read;
  double byLine = Ms(t0);
  t0 = Clock::now();
  std::vector<std::string> back;
  Result whole = ReadLines(path, back);
  double all = Ms(t0);
  std::printf("\n%zu lines of %zu bytes: write %.1f ms, read by line %.1f ms, read whole %.1f ms%s\n",
              lines, text.empty() ? 0 : text[0].size(), write, byLine, all,
              w && whole && read == lines && back == text ? "" : " (round trip failed)");
  std::filesystem::remove(path);
  return 0;
}
