// Main-thread time of opening the end-of-round review with 2,000 words played: the missed-words
// search over the hint pool for a rack, the meanings of every listed word read in one statement,
// and the list widget with its rows on screen. Reports the median, 99th percentile and worst
// single opening in milliseconds; BM_ReviewMeaningsOneByOne times the meanings read with one
// statement per word, as a first version did.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "classic/classic_review_list.h"
#include "common/word_review.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "shell/runtime.h"

namespace {

// A headless game for the labels' fonts, never destroyed (see classic_bench.cpp).
bool launched() {
  static shell::Runtime* runtime = nullptr;
  if (!runtime) {
    shell::RuntimeOptions options;
    options.headless = true;
    options.seed = 5;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = shell::make_temp_dir("quib-bench");
    runtime = new shell::Runtime(options);
    if (!runtime->launch()) return false;
  }
  return true;
}

// Read-only, and mapped as the boards' connections are.
dictionary::WordDatabase open_packaged() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2((std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").c_str(), &raw,
                  SQLITE_OPEN_READONLY, nullptr);
  if (!getenv("QUIB_BENCH_NO_MMAP"))
    sqlite3_exec(raw, "PRAGMA mmap_size = 67108864", nullptr, nullptr, nullptr);
  return dictionary::WordDatabase(raw, sqlite3_close);
}

// 2,000 played words: real words of the pool, so the search must pass over many of its finds.
std::vector<common::ScoredWord> played_words(const dictionary::HintCandidates& pool) {
  std::vector<common::ScoredWord> played;
  for (int length = 4; length <= 8 && played.size() < 2000; ++length) {
    const auto words = pool.words_of_length(length);
    for (std::size_t at = 0; at + length <= words.size() && played.size() < 2000; at += length * 7)
      played.push_back({std::string(words.substr(at, length)), 10 * length * length});
  }
  return played;
}

std::string random_rack(std::mt19937& rng) {
  const std::string letters = "eeeeaaaiioonrtlsudgbcmpfhvwykjxqz";
  std::string rack;
  for (int i = 0; i < 16; ++i) rack += letters[rng() % letters.size()];
  return rack;
}

void BM_ReviewOpening(benchmark::State& state) {
  if (!launched()) {
    state.SkipWithError("the game did not launch");
    return;
  }
  const auto db = open_packaged();
  const auto pool = dictionary::HintCandidates::load(db, 3, 16);
  const auto played = played_words(pool);
  const engine::Rect area(100, 130, 760, 250);
  const common::ReviewStyle style;
  std::mt19937 rng(7);
  bench_timing::Timings timings;
  for (auto _ : state) {
    const std::string rack = random_rack(rng);
    auto scene = engine::Scene::create();
    timings.time([&] {
      auto entries = classic::classic_review(
          db, pool, played, rack, 4,
          static_cast<std::size_t>(common::WordReview::rows_that_fit(area.size.height, style)));
      scene->add_child(common::WordReview::create(std::move(entries), area, style));
    });
  }
  timings.report(state);
  state.counters["played"] = static_cast<double>(played.size());
}
BENCHMARK(BM_ReviewOpening)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_ReviewMeaningsOneByOne(benchmark::State& state) {
  const auto db = open_packaged();
  const auto pool = dictionary::HintCandidates::load(db, 3, 16);
  const auto played = played_words(pool);
  sqlite3_stmt* statement = nullptr;
  bench_timing::Timings timings;
  for (auto _ : state) {
    timings.time([&] {
      for (const auto& w : played) {
        sqlite3_prepare_v2(db.get(), "SELECT base, part, meaning FROM definitions WHERE word = ?1",
                           -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, w.word.c_str(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(statement));
        sqlite3_finalize(statement);
      }
    });
  }
  timings.report(state);
}
BENCHMARK(BM_ReviewMeaningsOneByOne)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
