// How long the Discover board's exit hook (and a new board's creation) waits for a worker that is
// searching on quibloftly.db: the worker is caught as it starts a statement, the longest case,
// and the main thread then stops it (it ends after that statement) or, for comparison, joins it
// as it runs all its searches. Median, 99th percentile and worst in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "bench/word_statements.h"
#include "discover/word_population.h"
#include "engine/background_work.h"

namespace {

const char* const kDifficulties[] = {"easy", "medium", "hard"};

using Clock = std::chrono::steady_clock;

// `count` words of the database, as a long game would have hidden.
std::vector<std::string> hidden_words(int count) { return bench_words::game_words(count, 10000); }

// range(0): difficulty; range(1): words excluded; range(2): 1 stops the worker (the exit hook),
// 0 only joins it.
void BM_ExitHookWaitForSearchingWorker(benchmark::State& state) {
  const char* difficulty = kDifficulties[state.range(0)];
  const bool stop = state.range(2) == 1;
  engine::BackgroundWork::instance().set_frame_synchronous(false);
  auto owned = std::make_shared<discover::WordSupply>();
  discover::WordSupply& supply = *owned;
  discover::attach_word_database(supply, bench_words::database_path());
  if (bench_words::skipped_without(state, supply.worker_db.get())) return;
  state.SetLabel(std::string(difficulty) + ", " + std::to_string(state.range(1)) + " excluded, " +
                 (stop ? "stop" : "join only"));
  const std::vector<std::string> excluded = hidden_words(static_cast<int>(state.range(1)));
  std::atomic<bool> searching{false};
  supply.on_statement = [&](const std::string&) { searching.store(true); };
  std::mt19937 rng(17);
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    discover::reset_for_new_game(supply);
    for (const std::string& w : excluded)
      supply.hm_list_words_already_found[static_cast<size_t>(
          supply.int_hm_key_list_words_already_found++)] = w;
    const std::string rack = bench_words::random_rack(rng);
    bench_words::set_rack(supply, rack);
    searching.store(false);
    discover::maintain_sustainable_word_population(owned, difficulty);
    while (!searching.load()) {
    }
    state.ResumeTiming();
    const auto start = Clock::now();
    if (stop) {
      discover::stop_population_worker(supply);
    } else {
      discover::join_population_worker(supply);
    }
    micros.push_back(bench_timing::micros_since(start));
  }
  bench_timing::report_percentiles(state, std::move(micros), "us");
}
BENCHMARK(BM_ExitHookWaitForSearchingWorker)
    ->ArgsProduct({{0, 1, 2}, {0, 2000}, {1, 0}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
