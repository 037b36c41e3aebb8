// What the checks of a sound install cost: the word database check each board creation runs
// (installed copy and package, both opened and probed), and the asset check at start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/install_check.h"
#include "dictionary/word_database.h"
#include "engine/file_utils.h"
#include "shell/runtime.h"

namespace {

void BM_WordDatabaseInstalledCheck(benchmark::State& state) {
  auto& files = engine::FileUtils::instance();
  files.set_asset_root(QUIB_TEST_ASSET_DIR);
  files.set_search_paths({"1920x1080"});
  const std::string dir = shell::make_temp_dir("quib-bench-install");
  const std::string installed = dir + dictionary::kDatabaseFileName;
  dictionary::install_word_database(installed);
  for (auto _ : state) benchmark::DoNotOptimize(dictionary::install_word_database(installed));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WordDatabaseInstalledCheck)->Unit(benchmark::kMicrosecond);

void BM_AssetCheckAtStart(benchmark::State& state) {
  auto& files = engine::FileUtils::instance();
  files.set_asset_root(QUIB_TEST_ASSET_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(app::check_install("1920x1080"));
}
BENCHMARK(BM_AssetCheckAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace
