// Main-thread time of the Classic board's database work: one plain lookup, a word submission and
// a hint request, over many random racks (racks without any hint among them), and the load of the
// hint candidate index. Each benchmark reports the median, 99th percentile and worst single call
// in milliseconds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/save_mode.h"
#include "bench/timings.h"
#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/letter_pool.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "engine/director.h"
#include "shell/runtime.h"

using namespace classic;

namespace {

// One headless game with a Classic board on stage, shared by every benchmark. The runtime is
// never destroyed: at exit the engine's caches it would clear may already be gone.
Classic* classic_board() {
  static shell::Runtime* runtime = nullptr;
  static Classic* board = nullptr;
  if (!runtime) {
    shell::RuntimeOptions options;
    options.headless = true;
    options.seed = 5;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = shell::make_temp_dir("quib-bench");
    runtime = new shell::Runtime(options);
    if (!runtime->launch()) return nullptr;
    bench_saves::apply_save_mode();
    auto scene = Classic::create_scene();
    board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
    engine::Director::instance().replace_scene(scene, 0);
    runtime->wait(1.5);
  }
  return board;
}

using bench_timing::Timings;

// Deals letters onto the sixteen tiles: `word` first (uppercase), the rest drawn like a real rack.
void deal(const std::string& word) {
  ClassicGame& s = classic_board()->game();
  for (int i = 0; i < 16; ++i) {
    s.tile_letter[i] = i < static_cast<int>(word.size())
                           ? std::string(1, word[i])
                           : common::letter_pool::letters()[common::letter_pool::draw_letter()];
    s.tile_played[i] = false;
    s.tile_position[i] = i + 1;
  }
  s.played_tags.fill(0);
  s.int_played_tiles = 0;
}

void put_in_word(int tiles) {
  ClassicGame& s = classic_board()->game();
  for (int i = 0; i < tiles; ++i) {
    s.tile_played[i] = true;
    s.played_tags[i] = kTileTagBase + i;
  }
  s.int_played_tiles = tiles;
}

int ignore_row(void*, int, char**, char**) { return 0; }

// Real words of 4 to 8 letters, to spell accepted submissions.
std::vector<std::string> some_words(int count) {
  std::vector<std::string> words;
  auto collect = [](void* out, int, char** texts, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(texts[0]);
    return 0;
  };
  const std::string sql =
      "select word from words where length(word) between 4 and 8 order by random() limit " +
      std::to_string(count);
  sqlite3_exec(classic_board()->state().pdb.get(), sql.c_str(), collect, &words, nullptr);
  return words;
}

void BM_PlainLookup(benchmark::State& state) {
  if (!classic_board()) return state.SkipWithError("no game");
  std::mt19937 rng(1);
  auto words = some_words(500);
  Timings t;
  for (auto _ : state) {
    // Half real words, half random letters.
    std::string word = words[rng() % words.size()];
    if (rng() % 2) std::shuffle(word.begin(), word.end(), rng);
    const std::string sql =
        "select word, spelling, difficulty from words where word = '" + word + "' limit 1";
    t.time([&] { dictionary::run_statement(classic_board()->state().pdb.get(), sql, ignore_row); });
  }
  t.report(state);
}

// `with_awards` false plays as with the timer switched off: no special is awarded, so no settings
// flush happens inside the submission.
void play_words(benchmark::State& state, bool with_awards) {
  Classic* board = classic_board();
  if (!board) return state.SkipWithError("no game");
  board->game().bool_cl_timer_is_disabled = !with_awards;
  std::mt19937 rng(2);
  auto words = some_words(1000);
  Timings t;
  for (auto _ : state) {
    state.PauseTiming();
    std::string word = words[rng() % words.size()];
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    deal(word);
    // Every other submission is the letters in a shuffled order, mostly not a word.
    if (rng() % 2)
      std::shuffle(board->game().tile_letter.begin(),
                   board->game().tile_letter.begin() + word.size(), rng);
    put_in_word(static_cast<int>(word.size()));
    state.ResumeTiming();
    t.time([&] { board->commands().play_word(); });
  }
  t.report(state);
  board->game().bool_cl_timer_is_disabled = false;
}

void BM_PlayWord(benchmark::State& state) { play_words(state, true); }
void BM_PlayWordNoAwards(benchmark::State& state) { play_words(state, false); }

// Hint benchmarks take the prefilter switch as their argument: 0 runs every statement (as
// without the candidate index), 1 skips those the index rules out.
void use_prefilter(benchmark::State& state) {
  classic_process().bool_hint_prefilter = state.range(0) != 0;
}

void reset_hints(int filled_lists) {
  ClassicGame& s = classic_board()->game();
  s.str_hint.clear();
  s.hint_4_unavailable = s.hint_5_unavailable = s.hint_6_unavailable = false;
  s.int_key_list_words_played = s.bad_hints_index = s.rejected_hints_index = filled_lists;
  for (int i = 0; i < filled_lists; ++i) {
    s.list_words_played[i] = s.str_bad_hints[i] = s.str_rejected_hints[i] =
        "filler" + std::to_string(i % 26);
  }
}

// A hint request at the start of a game on a fresh rack; `no_hint` racks hold letters that spell
// nothing, so every length is given up.
void hint_request(benchmark::State& state, bool no_hint, int filled_lists) {
  Classic* board = classic_board();
  if (!board) return state.SkipWithError("no game");
  use_prefilter(state);
  std::mt19937 rng(3);
  Timings t;
  for (auto _ : state) {
    state.PauseTiming();
    deal("");
    if (no_hint) {
      const char* hard = "QXZJVKW";
      for (int i = 0; i < 16; ++i)
        board->game().tile_letter[i] = std::string(1, hard[rng() % 7]);
    }
    reset_hints(filled_lists);
    state.ResumeTiming();
    t.time([&] { board->lets_get_that_hint(); });
  }
  t.report(state);
  classic_process().bool_hint_prefilter = true;
}

void BM_HintRandomRack(benchmark::State& state) { hint_request(state, false, 0); }
void BM_HintNoHintRack(benchmark::State& state) { hint_request(state, true, 0); }
// A long game: the three exclusion lists full.
void BM_HintRandomRackFullLists(benchmark::State& state) {
  hint_request(state, false, kClassicWordListCapacity);
}
void BM_HintNoHintRackFullLists(benchmark::State& state) {
  hint_request(state, true, kClassicWordListCapacity);
}

// Hint after hint on racks of at most five distinct letters until every length is given up: the
// late requests search lengths whose few words have all been offered or marked bad. Each iteration
// is one request; `requests_per_rack` tells how many a rack took.
void BM_HintUntilExhausted(benchmark::State& state) {
  Classic* board = classic_board();
  if (!board) return state.SkipWithError("no game");
  use_prefilter(state);
  std::mt19937 rng(4);
  const std::string common = "ABCDEGHILMNOPRSTU";
  Timings t;
  int racks = 0;
  bool exhausted = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (exhausted) {
      std::string letters = common;
      std::shuffle(letters.begin(), letters.end(), rng);
      for (int i = 0; i < 16; ++i)
        board->game().tile_letter[i] = std::string(1, letters[rng() % 5]);
      reset_hints(0);
      ++racks;
    }
    state.ResumeTiming();
    t.time([&] { board->lets_get_that_hint(); });
    const ClassicGame& g = board->game();
    exhausted = g.hint_4_unavailable && g.hint_5_unavailable && g.hint_6_unavailable;
  }
  t.report(state);
  state.counters["requests_per_rack"] = static_cast<double>(state.iterations()) / racks;
  classic_process().bool_hint_prefilter = true;
}

// Loading the candidate index, which every board creation does once right after opening its own
// connection: each iteration opens a fresh one, so the page cache starts cold as it does there.
void BM_HintCandidatesLoad(benchmark::State& state) {
  if (!classic_board()) return state.SkipWithError("no game");
  Timings t;
  std::size_t words = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* raw = nullptr;
    sqlite3_open(classic_board()->state().path.c_str(), &raw);
    const dictionary::WordDatabase db(raw, sqlite3_close);
    state.ResumeTiming();
    t.time([&] {
      auto index = dictionary::HintCandidates::load(db, kShortestHint, kLongestHint);
      words = index.size();
      benchmark::DoNotOptimize(index);
    });
  }
  t.report(state);
  state.counters["words"] = static_cast<double>(words);
}

BENCHMARK(BM_PlainLookup)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayWord)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayWordNoAwards)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintRandomRack)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintNoHintRack)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintRandomRackFullLists)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintNoHintRackFullLists)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintUntilExhausted)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintCandidatesLoad)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
