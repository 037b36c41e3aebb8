// The two-step game start: the difficulty chosen deals the rack and starts the search; the game
// begins once the first hidden word exists.
#include <memory>
#include <string>

#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/scene_factory.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "dictionary/word_database.h"
#include "discover/word_population.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr float kStartPollSeconds = 0.2f;
constexpr float kDropInterval = 0.05f;
constexpr Vec2 kParking{-1000, -1000};

}  // namespace

bool Discover::words_usable() const {
  const DiscoverState& s = state();
  return s.pdb_hm && s.int_hm_db_open_result == 0;
}

bool Discover::begin_start_hangman_game(const std::string& difficulty) {
  // No game without words: the menu stays and says why.
  if (!words_usable()) {
    popup("No words found!", "error");
    return false;
  }
  DiscoverState& s = state();
  DiscoverGame& g = game();
  auto& settings = engine::SettingsStore::instance();
  if (g.timed()) {
    if (const SpecialKeys* keys = special_keys_for(difficulty))
      g.set_special_counts(settings.get_int(keys->time, 0), settings.get_int(keys->hint, 0),
                           settings.get_int(keys->pass, 0));
  }
  g.start(difficulty);
  // Empties the supply (population and position 0) and the exclusion list, clears the failure
  // record and the flags (the search counts as finished, the rack as not exhausted); no worker
  // runs afterwards.
  reset_for_new_game(s.supply);
  // The game's own draws: the day's for a daily puzzle, else seeded from the process's generator
  // (so a seeded run repeats). The worker's generator is set while no worker runs.
  draws_ = daily_ ? std::make_shared<common::DailyPuzzle>(*daily_, difficulty)
                  : std::make_shared<common::DailyPuzzle>(discover_rng().next64());
  g.set_random(&draws_->draws());
  s.supply.worker_rng = draws_->search_random();

  specials().show_counts();
  s.int_dc_barren_racks = 0;

  difficulty_menu().hide_difficulty_menu();
  const Vec2 o = s.discover_origin;
  loading_sprite->set_position(o.x + s.discover_visible_size.width / 2,
                               o.y + s.discover_visible_size.height / 2);

  get_new_playable_tiles();
  // The search starts at once rather than at the first upkeep step, so the first word is there
  // as soon as the worker finds it.
  maintain_sustainable_word_population(0);
  schedule(steps::kUpkeep,
           [this](float dt) { maintain_sustainable_word_population(dt); },
           kStartPollSeconds);
  schedule(steps::kFinishStart, [this](float dt) { finish_start_hangman_game(dt); },
           kStartPollSeconds);
  return true;
}

void Discover::maintain_sustainable_word_population(float) {
  DiscoverState& s = state();
  if (!discover::maintain_sustainable_word_population(s.shared_supply, game().hangman_game_difficulty))
    unschedule(steps::kUpkeep);
}

void Discover::finish_start_hangman_game(float) {
  DiscoverState& s = state();
  if (s.supply.int_word_population < 1) {
    if (s.supply.bool_dc_max_population_for_current_letters &&
        s.supply.bool_dc_population_search_finished)
      deal_again_after_barren_rack();
    return;
  }
  unschedule(steps::kFinishStart);
  s.int_dc_barren_racks = 0;
  loading_sprite->set_position(s.discover_origin + kParking);
  slots().set_away_coordinates_for_placeholders(s.vec_hangman_away_area_center,
                                        static_cast<int>(current_hidden_word(s).size()));
  schedule(steps::kTileDrop, [this](float dt) { run_drop_animation(dt); },
           kDropInterval);
  set_touch_enabled();
  if (DiscoverOverlay* o = overlay()) {
    // A daily puzzle's clock waits for the first move: everyone starts from the same board.
    if (daily_) o->pause_timer();
    o->start_game(game().hangman_game_difficulty);
  }
  show_game_elements();
  if (daily_) show_daily_line();
}

void Discover::deal_again_after_barren_rack() {
  DiscoverState& s = state();
  join_population_worker(s.supply);
  if (++s.int_dc_barren_racks >= rules::kMaxBarrenRacks) {
    engine::logf("Discover: no hidden word on %d racks in a row; the word database is unusable",
                 rules::kMaxBarrenRacks);
    leave_to_difficulty_menu();
    return;
  }
  // The tiles are still invisible and take no touches: a new rack replaces them silently.
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i)
    remove_child_by_tag(kTileTagBase + i, true);
  reset_for_new_rack(s.supply);
  get_new_playable_tiles();
  maintain_sustainable_word_population(0);
  schedule(steps::kUpkeep,
           [this](float dt) { maintain_sustainable_word_population(dt); },
           kStartPollSeconds);
}

void Discover::leave_to_difficulty_menu() {
  DiscoverState& s = state();
  unschedule(steps::kFinishStart);
  unschedule(steps::kUpkeep);
  join_population_worker(s.supply);
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i)
    remove_child_by_tag(kTileTagBase + i, true);
  loading_sprite->set_position(s.discover_origin + kParking);
  game().hangman_game_difficulty = "unset";
  s.int_dc_barren_racks = 0;
  difficulty_menu().show_difficulty_menu();
  popup("No words found!", "error");
}

void Discover::show_game_elements() {
  for (engine::Sprite* sprite :
       {play_area_sprite, commands().button_clear, commands().button_submit})
    sprite->set_opacity(255);
  specials().show();
}

void Discover::set_touch_enabled() {
  DiscoverState& s = state();
  if (s.bool_hm_listeners_created) return;
  s.bool_hm_listeners_created = true;

  tiles().create_listeners_for_tiles();
  commands().add_command_listeners();
  specials().add_special_listeners();
}

}  // namespace discover
