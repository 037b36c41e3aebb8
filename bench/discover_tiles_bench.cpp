// Main-thread time of the Discover tile touches and rack commands: one touch event delivered
// through the dispatcher (tap in and out, a drag step over a filled slot, a drag step over the
// rack), and Clear, Sort and Shuffle. The game is pinned (abqde, Q locked), untimed, and no
// worker runs.
// Reports the median, 99th percentile and worst single call in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/timings.h"
#include "common/settings_keys.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "shell/runtime.h"

namespace {

constexpr const char* kRack = "ABDEFGHIJKLMNOPR";

// The state of the running scene's Discover board.
discover::DiscoverState& st() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  return dynamic_cast<discover::Discover&>(*scene->get_child_by_tag(discover::tags::kBoard)).state();
}

using bench_timing::Timings;

void advance(double seconds) {
  for (double t = 0; t < seconds; t += 0.01) engine::Director::instance().step(0.01f);
}

// One headless game with the pinned Discover word on stage, for every benchmark here; never
// destroyed (see classic_bench.cpp).
discover::Discover* tiles_board() {
  static shell::Runtime* runtime = nullptr;
  static discover::Discover* board = nullptr;
  if (runtime) return board;
  shell::RuntimeOptions options;
  options.headless = true;
  options.seed = 13;
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  options.data_dir = shell::make_temp_dir("quib-bench-discover-tiles");
  runtime = new shell::Runtime(options);
  if (!runtime->launch()) return nullptr;
  // Untimed, so the clock never ends the game however long the run.
  engine::SettingsStore::instance().set_bool(common::keys::options_disable_timer, true);
  auto scene = discover::Discover::create_scene();
  board = dynamic_cast<discover::Discover*>(scene->get_child_by_tag(discover::tags::kBoard));
  board->state().supply.start_thread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  engine::Director::instance().replace_scene(scene, 0);
  runtime->frame();
  board->begin_start_hangman_game("easy");
  for (int i = 0; i < 16; ++i) {
    st().tile_letter_hm[i] = std::string(1, kRack[i]);
    board->tile_sprite(i)->set_sprite_frame(st().tile_letter_hm[i] + ".png");
  }
  discover::WordSupply& supply = st().supply;
  supply.str_word_population[0] = "abqde";
  supply.int_word_population = 1;
  advance(0.25 + 0.05 * 16 + 0.05 * 5 + 0.5);
  return board;
}

engine::Vec2 tile_at(discover::Discover* board, int k) { return board->tile_sprite(k)->position(); }

void settle() { advance(0.6); }

void BM_DiscoverTileTap(benchmark::State& state) {
  discover::Discover* board = tiles_board();
  if (!board) return state.SkipWithError("no game");
  auto& events = engine::EventDispatcher::instance();
  Timings t;
  int k = 0;
  for (auto _ : state) {
    // In, then out again: each release is one handler call.
    const engine::Vec2 at = tile_at(board, k);
    events.dispatch_touch_began(at);
    t.time([&] { events.dispatch_touch_ended(at); });
    if (!st().tile_played_hm[k]) return state.SkipWithError("the tap placed nothing");
    const engine::Vec2 placed = tile_at(board, k);
    events.dispatch_touch_began(placed);
    t.time([&] { events.dispatch_touch_ended(placed); });
    state.PauseTiming();
    settle();
    k = (k + 1) % 16;
    state.ResumeTiming();
  }
  t.report(state);
}
BENCHMARK(BM_DiscoverTileTap)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Arg 0: a placed tile's drag step over a filled slot (the insertion walk); arg 1: its next step,
// over a rack position of the other row (it leaves its slot, the two tiles swap).
void BM_DiscoverTileDragStep(benchmark::State& state) {
  discover::Discover* board = tiles_board();
  if (!board) return state.SkipWithError("no game");
  auto& events = engine::EventDispatcher::instance();
  const bool over_rack = state.range(0) == 1;
  Timings t;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k : {0, 1, 2, 3}) board->tiles().tap_tile(100 + k);
    settle();
    state.ResumeTiming();
    const int k = st().tile_position_play_area[0] - 100;
    const engine::Vec2 over_slot = st().tile_away_coordinates_hangman[3];
    const engine::Vec2 over_position = st().tile_home_coordinates_hangman[11];
    events.dispatch_touch_began(tile_at(board, k));
    if (over_rack) {
      events.dispatch_touch_moved(over_slot);
      t.time([&] { events.dispatch_touch_moved(over_position); });
    } else {
      t.time([&] { events.dispatch_touch_moved(over_slot); });
      events.dispatch_touch_moved(over_position);
    }
    events.dispatch_touch_ended(over_position);
    if (st().tile_position_hm[k] != 12) return state.SkipWithError("the drag missed the rack");
    state.PauseTiming();
    board->tiles().drop_all_tiles(false);
    board->tiles().drop_all_tiles(false);
    settle();
    state.ResumeTiming();
  }
  t.report(state);
  state.SetLabel(over_rack ? "over the rack" : "over a filled slot");
}
BENCHMARK(BM_DiscoverTileDragStep)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_DiscoverRackCommands(benchmark::State& state) {
  discover::Discover* board = tiles_board();
  if (!board) return state.SkipWithError("no game");
  const int command = static_cast<int>(state.range(0));
  Timings t;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k : {4, 5, 6}) board->tiles().tap_tile(100 + k);
    settle();
    state.ResumeTiming();
    t.time([&] {
      if (command == 0) board->tiles().drop_all_tiles(false);
      if (command == 1) board->tiles().sort_tiles_alphabetically();
      if (command == 2) board->tiles().shuffle_unplayed_tiles();
    });
    state.PauseTiming();
    board->tiles().drop_all_tiles(false);
    settle();
    state.ResumeTiming();
  }
  t.report(state);
  state.SetLabel(command == 0 ? "clear" : command == 1 ? "sort" : "shuffle");
}
BENCHMARK(BM_DiscoverRackCommands)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
