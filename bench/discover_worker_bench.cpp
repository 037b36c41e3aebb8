// The Discover word-population worker on quibloftly.db: its statements per difficulty (as the
// worker builds them, on its own read-only connection with the fast GLOB),
// the time from a game's first upkeep to its first hidden word, and a main-thread lookup on the
// board's connection while a worker searches without pause. Each reports median, 99th
// percentile and worst in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/timings.h"
#include "bench/word_statements.h"
#include "dictionary/search_connection.h"
#include "discover/word_population.h"
#include "engine/background_work.h"

namespace {

const char* const kDifficulties[] = {"easy", "medium", "hard"};

using Clock = std::chrono::steady_clock;

using bench_timing::micros_since;
using bench_words::set_rack;

void report(benchmark::State& state, std::vector<double> micros) {
  bench_timing::report_percentiles(state, std::move(micros), "us");
}

// `count` words of the database, as a long game would have hidden.
std::vector<std::string> some_words(int count) { return bench_words::game_words(count, 20000); }

// The statements the worker runs for 150 random racks: the supply is pre-filled with `excluded`
// words, and the worker's own connection and draws pick lengths and patterns.
std::vector<std::string> worker_statements(const char* difficulty, int excluded) {
  auto owned = std::make_shared<discover::WordSupply>();
  discover::WordSupply& supply = *owned;
  supply.worker_db = dictionary::open_search_connection(bench_words::database_path());
  std::vector<std::string> statements;
  supply.on_statement = [&](const std::string& sql) { statements.push_back(sql); };
  const std::vector<std::string> found = some_words(excluded);
  std::mt19937 rng(5);
  for (int rack = 0; rack < 150; ++rack) {
    discover::reset_for_new_game(supply);
    for (const std::string& w : found) {
      supply.hm_list_words_already_found[static_cast<size_t>(
          supply.int_hm_key_list_words_already_found++)] = w;
    }
    set_rack(supply, bench_words::random_rack(rng));
    supply.worker_rng.seed(rng());
    discover::set_word_population(supply, difficulty, 3);
  }
  return statements;
}

// One worker statement per iteration, round robin, on a connection as the worker opens it.
void BM_WorkerStatement(benchmark::State& state) {
  const char* difficulty = kDifficulties[state.range(0)];
  const auto statements = worker_statements(difficulty, static_cast<int>(state.range(1)));
  auto db = dictionary::open_search_connection(bench_words::database_path());
  if (bench_words::skipped_without(state, db.get())) return;
  state.SetLabel(std::string(difficulty) + ", " + std::to_string(state.range(1)) + " excluded");
  bench_words::run_statements(state, db.get(), statements);
}
BENCHMARK(BM_WorkerStatement)
    ->ArgsProduct({{0, 1, 2}, {0, 2000}})
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

// A game's first upkeep until the first hidden word is stored (the worker truly concurrent).
void BM_FirstHiddenWord(benchmark::State& state) {
  const char* difficulty = kDifficulties[state.range(0)];
  engine::BackgroundWork::instance().set_frame_synchronous(false);
  auto owned = std::make_shared<discover::WordSupply>();
  discover::WordSupply& supply = *owned;
  discover::attach_word_database(supply, bench_words::database_path());
  if (bench_words::skipped_without(state, supply.worker_db.get())) return;
  state.SetLabel(difficulty);
  std::mt19937 rng(9);
  std::vector<double> micros;
  int never = 0;
  for (auto _ : state) {
    state.PauseTiming();
    discover::reset_for_new_game(supply);
    set_rack(supply, bench_words::random_rack(rng));
    state.ResumeTiming();
    const auto start = Clock::now();
    discover::maintain_sustainable_word_population(owned, difficulty);
    while (supply.int_word_population.load(std::memory_order_acquire) < 1 &&
           !supply.bool_dc_population_search_finished.load(std::memory_order_acquire)) {
    }
    if (supply.int_word_population.load() >= 1)
      micros.push_back(micros_since(start));
    else
      ++never;  // five failures: the board deals a new rack
    state.PauseTiming();
    discover::join_population_worker(supply);
    state.ResumeTiming();
  }
  report(state, micros);
  state.counters["racks_without_word"] = never;
}
BENCHMARK(BM_FirstHiddenWord)->DenseRange(0, 2)->Iterations(400)->Unit(benchmark::kMicrosecond);

// A main-thread word lookup on the board's connection; with range(0) = 1 a worker searches on
// its own connection all the while; with 2 a thread only spins (no database), the control for
// what a second busy thread alone costs on this machine.
void BM_LookupWhileWorkerSearches(benchmark::State& state) {
  auto main_db = dictionary::open_search_connection(bench_words::database_path());
  if (bench_words::skipped_without(state, main_db.get())) return;
  const bool with_worker = state.range(0) == 1;
  const bool with_spinner = state.range(0) == 2;
  state.SetLabel(with_worker ? "worker searching" : with_spinner ? "busy thread" : "no worker");
  std::atomic<bool> stop{false};
  std::atomic<long> searches{0};
  std::thread worker;
  auto owned = std::make_shared<discover::WordSupply>();
  discover::WordSupply& supply = *owned;
  if (with_worker) {
    supply.worker_db = dictionary::open_search_connection(bench_words::database_path());
    worker = std::thread([&] {
      std::mt19937 rng(13);
      while (!stop.load(std::memory_order_relaxed)) {
        discover::reset_for_new_rack(supply);
        set_rack(supply, bench_words::random_rack(rng));
        supply.worker_rng.seed(rng());
        discover::set_word_population(supply, kDifficulties[rng() % 3], 3);
        searches.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  if (with_spinner) {
    worker = std::thread([&] {
      uint64_t x = 1;
      while (!stop.load(std::memory_order_relaxed)) x = x * 6364136223846793005ull + 1;
      benchmark::DoNotOptimize(x);
    });
  }
  const char* const words[] = {"stone", "tones", "notes", "onset",
                               "qzvx",  "seton", "steno", "tonse"};
  std::vector<double> micros;
  size_t next = 0;
  int rows = 0;
  for (auto _ : state) {
    const std::string sql =
        std::string("SELECT word FROM words WHERE word = '") + words[next++ % 8] + "' LIMIT 1;";
    const auto start = Clock::now();
    dictionary::run_statement_with(main_db.get(), sql, bench_words::count_row, &rows);
    micros.push_back(micros_since(start));
  }
  stop = true;
  if (worker.joinable()) worker.join();
  report(state, micros);
  if (with_worker) state.counters["worker_runs"] = static_cast<double>(searches.load());
}
BENCHMARK(BM_LookupWhileWorkerSearches)
    ->DenseRange(0, 2)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
