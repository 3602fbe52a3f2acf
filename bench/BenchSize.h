// How big a benchmark's return, table or run is. Timed by hand it is the size
// the benchmark's name gives; the tests that run each benchmark once to see it
// reach its end set OSTREL_BENCH_SMALL, and then it is the small size, so the
// sanitizer tree gets through all of them in moments.
#pragma once

#include <algorithm>
#include <cstdlib>

inline int BenchSize(int timed, int tested) {
  static const bool small = std::getenv("OSTREL_BENCH_SMALL") != nullptr;
  return small ? std::min(timed, tested) : timed;
}
