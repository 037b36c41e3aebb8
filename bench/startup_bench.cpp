// Headless start of the shell to its first frame: backend, GameApp launch (design resolution,
// settings seeding and flush, main menu creation with its sheets and fonts) and one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "shell/runtime.h"

namespace {

shell::RuntimeOptions startup_options(const std::string& data_dir) {
  shell::RuntimeOptions options;
  options.headless = true;
  options.seed = 1;
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  options.data_dir = data_dir;
  return options;
}

void start_to_first_frame(const std::string& data_dir) {
  shell::Runtime runtime(startup_options(data_dir));
  if (!runtime.launch()) return;
  runtime.frame();
  benchmark::DoNotOptimize(runtime.scene());
}

// A first launch: no player data yet.
void BM_StartupFirstLaunch(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = shell::make_temp_dir("quib-bench");
    state.ResumeTiming();
    start_to_first_frame(dir);
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupFirstLaunch)->Unit(benchmark::kMillisecond);

// A later launch: the settings exist already.
void BM_StartupLaterLaunch(benchmark::State& state) {
  const std::string dir = shell::make_temp_dir("quib-bench");
  start_to_first_frame(dir);
  for (auto _ : state) start_to_first_frame(dir);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupLaterLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
