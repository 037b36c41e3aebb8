// The hint and target searches on quibloftly.db with SQLite's own GLOB (glob:0) and with the
// fast one (glob:1), run through sqlite3_exec as the boards run them. Each benchmark reports the
// median, 99th percentile and worst single statement in microseconds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/word_statements.h"
#include "dictionary/fast_glob.h"

namespace {

sqlite3* open_words(bool fast) {
  sqlite3* db = bench_words::open_database();
  if (db != nullptr && fast && !dictionary::register_fast_glob(db)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// One connection for each GLOB, kept for the whole run like a board's.
sqlite3* words_database(bool fast) {
  static sqlite3* const builtin = open_words(false);
  static sqlite3* const replaced = open_words(true);
  return fast ? replaced : builtin;
}

// range(0): the GLOB to run them with.
void run_statements(benchmark::State& state, const std::vector<std::string>& statements) {
  bench_words::run_statements(state, words_database(state.range(0) != 0), statements);
}

// range(1): words played before.
void BM_GlobHintSpellsNothing(benchmark::State& state) {
  run_statements(state, bench_words::spells_nothing_hints(
                            bench_words::played_list(static_cast<int>(state.range(1)))));
}
BENCHMARK(BM_GlobHintSpellsNothing)
    ->ArgsProduct({{0, 1}, {0, 200}})
    ->ArgNames({"glob", "played"})
    ->Iterations(600);

void BM_GlobHintRandomRacks(benchmark::State& state) {
  run_statements(state, bench_words::random_rack_hints(bench_words::played_list(30)));
}
BENCHMARK(BM_GlobHintRandomRacks)->DenseRange(0, 1)->ArgName("glob")->Iterations(900);

// range(1): 0 easy, 1 medium, 2 hard.
void BM_GlobTargetSearch(benchmark::State& state) {
  run_statements(state, bench_words::target_statements(bench_words::target_level(state.range(1))));
}
BENCHMARK(BM_GlobTargetSearch)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"glob", "level"})
    ->Iterations(600);

}  // namespace
