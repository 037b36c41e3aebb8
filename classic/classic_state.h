#pragma once
// What a Classic board keeps between its handlers beside its game's rules (classic_game.h): the
// layout, the animations under way, the touch in progress and the word database. Each board has
// its own, made with it.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "classic/classic_game.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "common/screen_shape.h"
#include "engine/geometry.h"

namespace classic {

struct ClassicState {
  // The value `rand` was seeded with for this board's letters (the history keeps it).
  uint32_t letters_seed = 0;

  // --- rack sizes ---
  int int_max_playable_tiles = kClassicMaxTiles;
  int int_start_playable_tiles = kClassicMaxTiles;
  int int_player_tiles_rows = 2;

  // The tiles sliding to a new place, by tile index.
  std::array<bool, kClassicMaxTiles> tile_is_moving{};
  int int_playable_tiles_tag = kTileTagBase;
  int int_count_tiles = 0;
  bool bool_cl_trash_active = false;
  // A new rack is dropping in: from the deal until the last tile's fade has ended.
  bool bool_cl_rack_dropping_in = false;
  // Tag of the tile under the finger, `kNoTileTag` when none.
  int int_touched_tag = kNoTileTag;
  // Absolute distances the current tile touch has moved in x and in y.
  float drag_distance_x = 0;
  float drag_distance_y = 0;

  // --- layout, recomputed by every board creation ---
  engine::Size classic_visible_size;
  engine::Vec2 classic_origin;
  // The screen shape's scales (playable_tile_scale, playable_area_scale, special_y_modifier and
  // the specials' normal and pressed scales).
  common::ShapeScales scales;
  float float_tile_padding = 0;
  float float_tile_size = 0;
  engine::Vec2 vec_home_area_center;
  engine::Vec2 vec_away_area_center;
  std::array<engine::Vec2, kClassicMaxTiles> tile_home_coordinates{};
  std::array<engine::Rect, kClassicMaxTiles> tile_home_rects{};
  std::array<engine::Vec2, kClassicMaxTiles> tile_away_coordinates{};
  std::array<engine::Rect, kClassicMaxTiles> tile_away_rects{};
  engine::Vec2 vec_hidden_area_y1;
  engine::Vec2 vec_hidden_area_y2;
  float popup_position = 0;
  float play_area_border = 0;
  int int_tiles_removed = 0;

  // --- word database ---
  std::string path;
  dictionary::WordDatabase pdb;
  int int_db_open_result = 0;

  // --- hints ---
  // The words the hint statement can find on `pdb`, loaded with each connection, so that a search
  // that cannot return a row is not run.
  dictionary::HintCandidates hint_candidates;

  // --- options ---
  bool bool_listeners_created = false;
};

// What outlives a Classic board, one copy for the process: the seeded generator (so a seeded run
// repeats across boards) and the hint index switch (a benchmark's).
struct ClassicProcess {
  // Awards, bonus seconds and hint lengths; seeded once, never again.
  std::mt19937 rng;
  bool rng_seeded = false;
  // Off runs every hint statement, as without the index.
  bool bool_hint_prefilter = true;
};
ClassicProcess& classic_process();

// The generator behind every uniform draw of the Classic board, seeded from the random device on
// first use (after the shell has fixed any seed) and never reseeded.
std::mt19937& classic_rng();
// A uniform integer from `low` to `high`, both included, drawn from `classic_rng`.
int classic_uniform(int low, int high);

// Loads the hint candidates of the connection just opened in `pdb`.
void load_hint_candidates(ClassicState& state);
// The lengths the candidate index holds: the hints' four to six letters, and every length the
// review's missed words can have.
inline constexpr int kShortestCandidate = rules::kShortWordsMinimumLength;
inline constexpr int kLongestCandidate = kClassicMaxTiles;

}  // namespace classic
