// Main-thread time of a Discover submission (each outcome) and of each special button, while the
// word-population worker searches the packaged database on another thread. The board's own
// hidden words are pinned (bead, B locked) so every outcome can be set up again and again; the
// searching is the real worker body on a supply of its own, with its own connection, looping for
// the whole run. Reports the median, 99th percentile and worst single call in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/save_mode.h"
#include "common/settings_keys.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "shell/runtime.h"

namespace {

constexpr const char* kRack = "EADNRTSOLIMCUPGH";  // no B: bead shows its B locked

// One headless game for every benchmark here; never destroyed (see classic_bench.cpp).
shell::Runtime* play_runtime() {
  static shell::Runtime* runtime = nullptr;
  if (!runtime) {
    shell::RuntimeOptions options;
    options.headless = true;
    options.seed = 11;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = shell::make_temp_dir("quib-bench-discover-play");
    runtime = new shell::Runtime(options);
    if (!runtime->launch()) return nullptr;
    bench_saves::apply_save_mode();
  }
  return runtime;
}

// The state of the running scene's Discover board.
discover::DiscoverState& st() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  return dynamic_cast<discover::Discover&>(*scene->get_child_by_tag(discover::tags::kBoard)).state();
}

// The round of the running Discover scene's overlay.
common::RoundStats& hud_round() {
  static common::RoundStats spare;
  engine::Scene* scene = engine::Director::instance().running_scene();
  auto* overlay = scene ? dynamic_cast<discover::DiscoverOverlay*>(
                              scene->get_child_by_tag(discover::DiscoverOverlay::kTag))
                        : nullptr;
  return overlay ? overlay->round() : spare;
}

void advance(shell::Runtime* runtime, double seconds) {
  for (double t = 0; t < seconds; t += 0.01) engine::Director::instance().step(0.01f);
  (void)runtime;
}

void supply(const std::string& word) {
  discover::WordSupply& s = st().supply;
  const int n = s.int_word_population;
  s.str_word_population[static_cast<size_t>(n % s.population_capacity())] = word;
  s.int_word_population = n + 1;
}

// Keeps the next hidden word ready (bead again).
void keep_words_ahead() {
  while (st().supply.int_population_position + 2 >= st().supply.int_word_population) supply("bead");
}

// A Discover game on easy with the pinned rack and words, the first word dropped in.
discover::Discover* start_pinned_game(shell::Runtime* runtime) {
  auto& director = engine::Director::instance();
  auto scene = discover::Discover::create_scene();
  auto* board = dynamic_cast<discover::Discover*>(scene->get_child_by_tag(discover::tags::kBoard));
  board->state().supply.start_thread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  director.replace_scene(scene, 0);
  runtime->frame();
  board->begin_start_hangman_game("easy");
  for (int i = 0; i < 16; ++i) {
    st().tile_letter_hm[i] = std::string(1, kRack[i]);
    board->tile_sprite(i)->set_sprite_frame(st().tile_letter_hm[i] + ".png");
  }
  keep_words_ahead();
  advance(runtime, 0.25 + 0.05 * 16 + 0.05 * 4 + 0.5);
  return board;
}

// Puts tiles with these letters into the blank slots, leftmost first.
void place(discover::Discover* board, const std::string& letters) {
  auto& s = st();
  for (char letter : letters) {
    int k = 0;
    while (k < 16 && (s.tile_played_hm[k] || s.tile_letter_hm[k][0] != letter)) ++k;
    if (k == 16) return;
    for (int i = 0; i < 4; ++i) {
      if (s.bool_hm_word_letter_revealed[i] || s.tile_position_play_area[i] != 0) continue;
      s.tile_position_play_area[i] = 100 + k;
      s.tile_played_hm[k] = true;
      ++s.int_played_tiles_hm;
      board->tile_sprite(k)->set_position(s.tile_away_coordinates_hangman[i]);
      break;
    }
  }
}

void take_all_back(discover::Discover* board) {
  board->tiles().drop_all_tiles(false);
  board->tiles().drop_all_tiles(false);
}

// The real worker body, searching for hidden words on a supply of its own, until stopped.
class SearchLoad {
 public:
  SearchLoad() {
    supply_.str_playable_letters_unique = "acdeilmnorstu";
    supply_.str_missing_letters = "bfghjkpqvwxyz";
    discover::attach_word_database(supply_, st().str_hm_db_path);
    thread_ = std::thread([this] {
      uint32_t seed = 1;
      while (!stop_) {
        supply_.worker_rng.seed(seed++);
        discover::set_word_population(supply_, seed % 3 == 0 ? "hard" : "easy", 3);
        ++searches_;
        supply_.length_not_found_pos = 0;
        supply_.int_length_not_found = {};
        supply_.bool_dc_max_population_for_current_letters = false;
      }
    });
  }
  ~SearchLoad() {
    stop_ = true;
    thread_.join();
  }
  int searches() const { return searches_; }

 private:
  discover::WordSupply supply_;
  std::atomic<bool> stop_{false};
  std::atomic<int> searches_{0};
  std::thread thread_;
};

void report(benchmark::State& state, std::vector<double>& ms, int searches) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["worst_ms"] = ms.back();
  state.counters["searches"] = searches;
}

template <typename F>
double timed(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

enum Outcome { kCorrect, kIncomplete, kAlreadyPlayed, kValidOther, kNotAWord };

void BM_DiscoverPlayWord(benchmark::State& state) {
  static const char* const kNames[] = {"correct", "incomplete", "already played", "valid other",
                                       "not a word"};
  const auto outcome = static_cast<Outcome>(state.range(0));
  const bool timer = state.range(1) != 0;
  state.SetLabel(std::string(kNames[outcome]) + (timer ? "" : ", no timer"));
  shell::Runtime* runtime = play_runtime();
  if (!runtime) {
    state.SkipWithError("the game did not start");
    return;
  }
  discover::Discover* board = start_pinned_game(runtime);
  // Without the timer nothing is awarded, so no settings save happens inside the submission.
  board->game().bool_dc_timer_is_disabled = !timer;
  SearchLoad load;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    hud_round().time_remaining = 6000000;
    keep_words_ahead();
    const char* letters = outcome == kCorrect      ? "EAD"
                          : outcome == kIncomplete ? "EN"
                          : outcome == kNotAWord   ? "EDA"
                                                   : "EAN";
    // bean is in the list for "already played", and not for "valid other".
    board->game().int_hm_key_list_words_played = outcome == kAlreadyPlayed ? 1 : 0;
    board->game().hm_list_words_played[0] = "bean";
    place(board, letters);
    state.ResumeTiming();
    ms.push_back(timed([&] { board->commands().play_word(); }));
    state.PauseTiming();
    if (outcome == kCorrect) {
      advance(runtime, 0.5);  // the clear and the next word's drop-in
    } else {
      take_all_back(board);
      advance(runtime, 0.05);
    }
    state.ResumeTiming();
  }
  report(state, ms, load.searches());
}
BENCHMARK(BM_DiscoverPlayWord)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

enum Special { kTime, kHint, kPass, kShuffle, kSort };

void BM_DiscoverSpecial(benchmark::State& state) {
  static const char* const kNames[] = {"time", "hint", "pass", "shuffle", "sort"};
  static const int kTags[] = {discover::tags::kTime, discover::tags::kHint, discover::tags::kPass,
                              discover::tags::kShuffle, discover::tags::kSort};
  const auto special = static_cast<Special>(state.range(0));
  const bool timer = state.range(1) != 0;
  state.SetLabel(std::string(kNames[special]) + (timer ? "" : ", no timer"));
  shell::Runtime* runtime = play_runtime();
  if (!runtime) {
    state.SkipWithError("the game did not start");
    return;
  }
  discover::Discover* board = start_pinned_game(runtime);
  engine::Node* button = board->get_child_by_tag(kTags[special]);
  // Without the timer hint and pass are free (no settings save) and time is refused.
  board->game().bool_dc_timer_is_disabled = !timer;
  SearchLoad load;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    auto& s = st();
    hud_round().time_remaining = 600000;
    board->game().set_special_counts(1000, 1000, 1000);
    keep_words_ahead();
    const auto revealed = s.bool_hm_word_letter_revealed;
    const int spaces = s.int_hm_available_spaces;
    state.ResumeTiming();
    ms.push_back(timed([&] {
      board->specials().act(button->tag());
    }));
    state.PauseTiming();
    if (special == kPass) {
      advance(runtime, 0.5);
    } else {
      if (special == kHint) {
        s.bool_hm_word_letter_revealed = revealed;
        s.int_hm_available_spaces = spaces;
      }
      advance(runtime, 0.12);
    }
    state.ResumeTiming();
  }
  report(state, ms, load.searches());
}
BENCHMARK(BM_DiscoverSpecial)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What a durable settings save (the store written and synced, as every spend and award does)
// costs on its own, for comparison with the handlers above.
void BM_DiscoverSettingsFlush(benchmark::State& state) {
  shell::Runtime* runtime = play_runtime();
  if (!runtime) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& store = engine::SettingsStore::instance();
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    store.set_int(common::keys::discover_special_time_count_easy, ++n);
    ms.push_back(timed([&] { store.flush(); }));
  }
  report(state, ms, 0);
}
BENCHMARK(BM_DiscoverSettingsFlush)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
