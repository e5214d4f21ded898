// Implode of 5 MB of each corpus, ours against StormLib's (binary literals, 4096-byte dictionary):
// record text like the data files, recipient records as the system writes them (250 characters
// with long blank tails, CR LF), text of mixed-length tokens (4 to 30 characters: words and fills
// of one character), and text of a few short tokens repeated at random. On every corpus ours must
// be no larger than StormLib's stream and be read back by StormLib, and take at most 1.2 times
// StormLib's time (the time only on a full run). The two coders take turns, round by round, so
// that a change in the machine's load falls on both.
// Usage: bench_platform_compression [megabytes] [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "record_text.h"
#include "relva/dcl/dcl.h"
#include "stormlib.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr double kTimeGoal = 1.2;

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Measures one corpus and prints its lines; false when it misses a limit.
bool Corpus(const char* name, const std::string& text, int rounds) {
  const Bytes data(text.begin(), text.end());
  Bytes ours, theirs, back;
  double oursTime = 1e30, theirsTime = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (relva::dcl::Implode(data, ours, 4096, 1) != relva::dcl::Result::Ok) std::abort();
    oursTime = std::min(oursTime, Seconds(start));
    start = std::chrono::steady_clock::now();
    if (storm::Implode(data, theirs, storm::kBinary, 4096) != storm::kNoError) std::abort();
    theirsTime = std::min(theirsTime, Seconds(start));
  }
  double oursExplode = 1e30, theirsExplode = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (relva::dcl::Explode(ours, back) != relva::dcl::Result::Ok || back != data) std::abort();
    oursExplode = std::min(oursExplode, Seconds(start));
    start = std::chrono::steady_clock::now();
    if (storm::Explode(theirs, back) != storm::kNoError) std::abort();
    theirsExplode = std::min(theirsExplode, Seconds(start));
  }
  const bool readBack = storm::Explode(ours, back) == storm::kNoError && back == data;

  const double mb = static_cast<double>(data.size()) / (1 << 20);
  const double timeRatio = oursTime / theirsTime;
  const double sizeRatio = static_cast<double>(ours.size()) / static_cast<double>(theirs.size());
  auto percent = [&](const Bytes& b) { return 100.0 * static_cast<double>(b.size()) / static_cast<double>(data.size()); };
  std::printf("%s: %zu bytes (best of %d rounds)\n", name, data.size(), rounds);
  std::printf("  implode  ours     %8.1f ms %7.1f MB/s  %9zu bytes (%.2f %%)\n", oursTime * 1e3, mb / oursTime,
              ours.size(), percent(ours));
  std::printf("  implode  StormLib %8.1f ms %7.1f MB/s  %9zu bytes (%.2f %%)\n", theirsTime * 1e3, mb / theirsTime,
              theirs.size(), percent(theirs));
  std::printf("  explode  ours     %8.1f ms    StormLib %8.1f ms\n", oursExplode * 1e3, theirsExplode * 1e3);
  std::printf("  time ours/StormLib %.2f (goal %.2f), size ours/StormLib %.4f (goal 1.0000)%s\n", timeRatio, kTimeGoal,
              sizeRatio, readBack ? "" : ", StormLib does not read our stream back");
  relva::bench::Figure(std::string(name) + ": implode time / StormLib", timeRatio, kTimeGoal);
  relva::bench::Figure(std::string(name) + ": implode size / StormLib", sizeRatio, 1.0);
  return readBack && sizeRatio <= 1.0 && (timeRatio <= kTimeGoal || relva::bench::Smoke());
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t bytes =
      argc > 1 ? std::strtoul(argv[1], nullptr, 10) << 20 : relva::bench::Size<std::size_t>(5 << 20, 256 << 10);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : relva::bench::Size(5, 1);
  namespace corpus = relva::dcl::testing;
  bool ok = Corpus("record text", corpus::RecordText(bytes), rounds);
  ok = Corpus("recipient records", corpus::RecipientRecords(bytes), rounds) && ok;
  ok = Corpus("mixed tokens", corpus::MixedTokenText(bytes), rounds) && ok;
  ok = Corpus("tokens", corpus::TokenText(bytes), rounds) && ok;
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
