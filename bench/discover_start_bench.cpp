// From the tap on a Discover difficulty to the first hidden word stored, on the packaged
// database, with the worker truly concurrent (as in the window). Reports the median, 99th
// percentile and worst single start in milliseconds, per difficulty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "discover/discover.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/background_work.h"
#include "engine/director.h"
#include "shell/runtime.h"

namespace {

// One headless game for every benchmark here; never destroyed (see classic_bench.cpp).
shell::Runtime* discover_runtime() {
  static shell::Runtime* runtime = nullptr;
  if (!runtime) {
    shell::RuntimeOptions options;
    options.headless = true;
    options.seed = 9;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = shell::make_temp_dir("quib-bench-discover");
    runtime = new shell::Runtime(options);
    if (!runtime->launch()) return nullptr;
  }
  return runtime;
}

void BM_DiscoverTapToFirstWord(benchmark::State& state) {
  static const char* const kDifficulties[] = {"easy", "medium", "hard"};
  const int tag = discover::tags::kEasy + static_cast<int>(state.range(0));
  state.SetLabel(kDifficulties[state.range(0)]);
  shell::Runtime* runtime = discover_runtime();
  if (!runtime) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& director = engine::Director::instance();
  auto& work = engine::BackgroundWork::instance();
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    work.set_frame_synchronous(true);
    auto scene = discover::Discover::create_scene();
    auto* board =
        dynamic_cast<discover::Discover*>(scene->get_child_by_tag(discover::tags::kBoard));
    director.replace_scene(scene, 0);
    runtime->frame();
    discover::DiscoverState& s = board->state();
    // The worker runs at once, as with a window.
    work.set_frame_synchronous(false);
    const engine::Vec2 at = board->get_child_by_tag(tag)->position();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    director.queue_touch_began(at);
    director.queue_touch_ended(at);
    director.step(0);
    while (s.supply.int_word_population.load() < 1 &&
           !s.supply.bool_dc_max_population_for_current_letters.load())
      std::this_thread::yield();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    state.PauseTiming();
    discover::join_population_worker(s.supply);
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_DiscoverTapToFirstWord)
    ->DenseRange(0, 2)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
