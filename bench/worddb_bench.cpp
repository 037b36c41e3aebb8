// Times the four statement forms the game runs on quibloftly.db, built as text and run through
// sqlite3_exec exactly as the boards do. Each benchmark reports the median, 99th percentile and
// worst single statement in microseconds besides Google Benchmark's mean.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "bench/word_statements.h"

namespace {

sqlite3* word_database() {
  static sqlite3* const db = bench_words::open_database();
  return db;
}

// Times every statement once per iteration, round robin, and reports the spread of single runs
// and the rows each found.
void run_statements(benchmark::State& state, const std::vector<std::string>& statements) {
  const int rows = bench_words::run_statements(state, word_database(), statements);
  if (word_database() != nullptr) {
    state.counters["rows_per_stmt"] =
        static_cast<double>(rows) / static_cast<double>(state.iterations());
  }
}

void BM_ClassicLookup(benchmark::State& state) {
  std::vector<std::string> statements;
  for (const char* word :
       {"colour", "color", "quibble", "zzyzx", "rain", "aardvark", "xqj", "strengths"}) {
    statements.push_back(
        std::string("select word, spelling, difficulty from words where word = '") + word +
        "' limit 1");
  }
  run_statements(state, statements);
}
BENCHMARK(BM_ClassicLookup);

void BM_DiscoverLookup(benchmark::State& state) {
  std::vector<std::string> statements;
  for (const char* word : {"stone", "tones", "notes", "onset", "qzvx", "seton", "steno", "tonse"}) {
    statements.push_back(std::string("select word from words where word = '") + word + "' limit 1");
  }
  run_statements(state, statements);
}
BENCHMARK(BM_DiscoverLookup);

// Random racks, lengths 4 to 6, with state.range(0) words excluded.
void BM_HintSearch(benchmark::State& state) {
  run_statements(state, bench_words::random_rack_hints(
                            bench_words::played_list(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_HintSearch)->Arg(0)->Arg(200);

// The worst case: a rack of sixteen consonants spells nothing, so every statement scans all
// hint candidates and returns no row.
void BM_HintSearchSpellsNothing(benchmark::State& state) {
  run_statements(state, bench_words::spells_nothing_hints(
                            bench_words::played_list(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_HintSearchSpellsNothing)->Arg(0)->Arg(200);

// A whole hint request on a rack that spells nothing, as the Classic board runs it: random
// lengths from 4 to 6 are queried (a given-up length again when drawn) until all three are given
// up.
void BM_HintRequestSpellsNothing(benchmark::State& state) {
  std::mt19937 rng(5);
  const std::vector<std::string> statements = bench_words::spells_nothing_hints("");
  sqlite3* db = word_database();
  if (bench_words::skipped_without(state, db)) {
    return;
  }
  int queries = 0;
  int requests = 0;
  for (auto _ : state) {
    bool given_up[3] = {false, false, false};
    while (!(given_up[0] && given_up[1] && given_up[2])) {
      const auto n = static_cast<size_t>(std::uniform_int_distribution<int>(0, 2)(rng));
      int rows = 0;
      sqlite3_exec(db, statements[n].c_str(), bench_words::count_row, &rows, nullptr);
      given_up[n] = given_up[n] || rows == 0;
      ++queries;
    }
    ++requests;
  }
  state.counters["queries_per_request"] = static_cast<double>(queries) / requests;
}
BENCHMARK(BM_HintRequestSpellsNothing)->Unit(benchmark::kMillisecond);

// range(0): 0 easy, 1 medium, 2 hard.
void BM_TargetSearch(benchmark::State& state) {
  run_statements(state, bench_words::target_statements(bench_words::target_level(state.range(0))));
}
BENCHMARK(BM_TargetSearch)->DenseRange(0, 2)->ArgName("level");

}  // namespace
