#pragma once
// How the benchmarks time single calls and report them: the median, 99th percentile and worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench_timing {

// Sets the counters median_<unit>, p99_<unit> and worst_<unit>; none without values.
inline void report_percentiles(benchmark::State& state, std::vector<double> values,
                               const std::string& unit) {
  if (values.empty()) return;
  std::sort(values.begin(), values.end());
  state.counters["median_" + unit] = values[values.size() / 2];
  state.counters["p99_" + unit] = values[values.size() * 99 / 100];
  state.counters["worst_" + unit] = values.back();
}

inline double micros_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

// Single calls timed in milliseconds.
class Timings {
 public:
  template <class F>
  void time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    ms_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  void report(benchmark::State& state) { report_percentiles(state, ms_, "ms"); }

 private:
  std::vector<double> ms_;
};

}  // namespace bench_timing
