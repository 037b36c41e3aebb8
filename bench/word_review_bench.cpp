// Main-thread time of opening the end-of-round review's data: the missed-words search over the
// hint pool for a rack, and the meanings of every listed word read with one prepared statement,
// with 2,000 words played. Reports the median, 99th percentile and worst single opening in ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "dictionary/definitions.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/missed_words.h"
#include "dictionary/word_database.h"

namespace {

dictionary::WordDatabase open_packaged() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2((std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").c_str(), &raw,
                  SQLITE_OPEN_READONLY, nullptr);
  return dictionary::WordDatabase(raw, sqlite3_close);
}

// The review's list: the missed words of `rack` and the meanings of every played and missed word.
std::size_t open_review_data(const dictionary::WordDatabase& db,
                             const dictionary::HintCandidates& pool, const std::string& rack,
                             const std::vector<std::string>& played) {
  std::vector<std::string> listed = played;
  const auto missed = dictionary::missed_words(pool, rack, played, 4, 40);
  listed.insert(listed.end(), missed.begin(), missed.end());
  return dictionary::read_meanings(db, listed).size();
}

void BM_ReviewOpening(benchmark::State& state) {
  const auto db = open_packaged();
  const auto pool = dictionary::HintCandidates::load(db, 3, 16);
  // 2,000 played words: real words of the pool, so the search must skip many of its finds.
  std::vector<std::string> played;
  for (int length = 4; length <= 8 && played.size() < 2000; ++length) {
    const auto words = pool.words_of_length(length);
    for (std::size_t at = 0; at + length <= words.size() && played.size() < 2000; at += length * 7)
      played.emplace_back(words.substr(at, length));
  }
  const std::string letters = "eeeeaaaiioonrtlsudgbcmpfhvwykjxqz";
  std::mt19937 rng(7);
  bench_timing::Timings timings;
  for (auto _ : state) {
    std::string rack;
    for (int i = 0; i < 16; ++i) rack += letters[rng() % letters.size()];
    timings.time([&] { benchmark::DoNotOptimize(open_review_data(db, pool, rack, played)); });
  }
  timings.report(state);
  state.counters["played"] = static_cast<double>(played.size());
}
BENCHMARK(BM_ReviewOpening)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
