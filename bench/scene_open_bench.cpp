// Opening a game screen from a settled title in a window (SDL's offscreen driver, a dummy sound
// device): the longest main-thread frame from the tap through the fade until the new screen
// stands (wall time, and the main thread's processor time), the first time in the process and
// later. Each mode runs in a process of its own
// (--benchmark_filter), so that "first" really is the first opening:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bin/quib_bench
//     --benchmark_filter=BM_OpenClassic
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "common/scene_factory.h"
#include "engine/director.h"
#include "shell/runtime.h"

namespace {

// Wall time and the main thread's own processor time: on a busy machine the wall time also
// counts the waits for a core, the processor time only the work.
struct Cost {
  double wall_ms = 0, cpu_ms = 0;
};

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class F>
Cost cost_of(F&& f) {
  const double cpu = thread_cpu_ms();
  const auto start = std::chrono::steady_clock::now();
  f();
  return {
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      thread_cpu_ms() - cpu};
}

// The title stands still and its idle work (what is done ahead for the game screens) is done.
void settle_title(shell::Runtime& runtime) {
  auto& director = engine::Director::instance();
  director.replace_scene(common::create_scene(common::SceneKind::MainMenu), 0);
  for (int i = 0; i < 180 || director.idle_jobs_waiting() > 0; ++i) runtime.frame();
}

// The longest frame from the opening (the tap's frame makes the scene) to 1.5 s after it (the
// 1 s fade and what follows). Never inlined, so that a profiler can count it alone:
//   valgrind --tool=callgrind --toggle-collect='(anonymous namespace)::open_and_time(*'
[[gnu::noinline]] Cost open_and_time(shell::Runtime& runtime, common::SceneKind kind) {
  auto& director = engine::Director::instance();
  Cost longest = cost_of([&] {
    director.replace_scene(common::create_scene(kind), 1.0f);
    runtime.frame();
  });
  for (int i = 0; i < 90; ++i) {
    const Cost c = cost_of([&] { runtime.frame(); });
    longest.wall_ms = std::max(longest.wall_ms, c.wall_ms);
    longest.cpu_ms = std::max(longest.cpu_ms, c.cpu_ms);
  }
  return longest;
}

void open_scene(benchmark::State& state, common::SceneKind kind) {
  shell::RuntimeOptions options;
  options.headless = false;
  options.fixed_step = true;
  options.seed = 5;
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  options.data_dir = shell::make_temp_dir("quib-bench-open");
  // Never destroyed: the process ends with the benchmark (see classic_bench.cpp).
  auto* runtime = new shell::Runtime(options);
  if (!runtime->launch()) {
    state.SkipWithError("no window can be made here");
    return;
  }
  std::vector<double> later_wall, later_cpu;
  Cost first;
  bool opened = false;
  for (auto _ : state) {
    settle_title(*runtime);
    const Cost c = open_and_time(*runtime, kind);
    if (!opened) {
      first = c;
      opened = true;
    } else {
      later_wall.push_back(c.wall_ms);
      later_cpu.push_back(c.cpu_ms);
    }
  }
  state.counters["first_ms"] = first.wall_ms;
  state.counters["first_cpu_ms"] = first.cpu_ms;
  if (!later_wall.empty()) {
    std::sort(later_wall.begin(), later_wall.end());
    std::sort(later_cpu.begin(), later_cpu.end());
    state.counters["later_median_ms"] = later_wall[later_wall.size() / 2];
    state.counters["later_median_cpu_ms"] = later_cpu[later_cpu.size() / 2];
    state.counters["later_worst_cpu_ms"] = later_cpu.back();
  }
}

void BM_OpenClassic(benchmark::State& state) { open_scene(state, common::SceneKind::Classic); }
void BM_OpenDiscover(benchmark::State& state) { open_scene(state, common::SceneKind::Discover); }
BENCHMARK(BM_OpenClassic)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDiscover)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
