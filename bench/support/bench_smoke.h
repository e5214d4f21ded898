#pragma once

// The small-size switch of every benchmark. CTest runs each benchmark once with
// RELVA_BENCH_SMOKE=1 (label "bench"), so that a broken one fails the build's tests; the full
// runs are made by hand without it. At the small size a benchmark checks its results as usual but
// does not fail on a missed time target: the figures mean nothing there.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace relva::bench {

inline bool Smoke() {
  const char* s = std::getenv("RELVA_BENCH_SMOKE");
  return s && *s && std::string_view(s) != "0";
}

// `full` for a run by hand, `small` for the smoke run.
template <class T>
T Size(T full, T small) {
  return Smoke() ? small : full;
}

// One row of the table that bench/tabla draws over several full runs: a figure and the goal it
// must not exceed. The line is for the script; the benchmark prints its own words beside it.
inline void Figure(std::string_view name, double value, double goal) {
  std::printf("@figure\t%.*s\t%.6g\t%.6g\n", static_cast<int>(name.size()), name.data(), value, goal);
  std::fflush(stdout);
}

// A row of the same table shown for information only: it has no goal and is never missed.
inline void Info(std::string_view name, double value) {
  std::printf("@figure\t%.*s\t%.6g\t-\n", static_cast<int>(name.size()), name.data(), value);
  std::fflush(stdout);
}

}  // namespace relva::bench
