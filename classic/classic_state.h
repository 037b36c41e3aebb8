#pragma once
// Everything the Classic board keeps between its handlers: one copy for the process, reset by
// each board's creation. The lists have fixed capacities and are indexed by their counters.
#include <array>
#include <random>
#include <string>
#include <unordered_set>

#include "common/board_generation.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "engine/geometry.h"

namespace classic {

inline constexpr int kClassicMaxTiles = 16;
// Capacity of the played-word list and of the two hint lists.
inline constexpr int kClassicWordListCapacity = 2000;
// Tile sprites carry the tag 100 + tile index; 9999 passed as a tag names no tile.
inline constexpr int kTileTagBase = 100;
inline constexpr int kNoTileTag = 9999;
// A hint has four to six letters.
inline constexpr int kShortestHint = 4;
inline constexpr int kLongestHint = 6;

struct ClassicState {
  // The newest board's generation; kept across boards.
  common::BoardGeneration board_generation;

  // --- rack sizes ---
  int int_max_playable_tiles = kClassicMaxTiles;
  int int_start_playable_tiles = kClassicMaxTiles;
  int int_current_playable_tiles = kClassicMaxTiles;
  int int_player_tiles_rows = 2;

  // --- per-tile lists (index i is the tile with tag 100 + i) ---
  std::array<std::string, kClassicMaxTiles> tile_letter;
  std::array<int, kClassicMaxTiles> tile_tag{};
  // Home slot 1..16 of each tile; always a permutation of 1..16.
  std::array<int, kClassicMaxTiles> tile_position{};
  std::array<int, kClassicMaxTiles> tile_position_copy{};
  std::array<bool, kClassicMaxTiles> tile_played{};
  std::array<bool, kClassicMaxTiles> tile_highlighted{};
  std::array<bool, kClassicMaxTiles> tile_is_moving{};
  // Tags of the tiles in the word, in word order; one spare entry so a 0 always ends the list.
  std::array<int, kClassicMaxTiles + 1> played_tags{};
  int int_played_tiles = 0;
  std::array<std::string, kClassicMaxTiles> tile_letter_unique;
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

  // --- random source for awards, bonus seconds and hint lengths; seeded once, never again ---
  std::mt19937 rng;
  bool rng_seeded = false;

  // --- layout, recomputed by every board creation ---
  engine::Size classic_visible_size;
  engine::Vec2 classic_origin;
  float playable_tile_scale = 0.8f;
  float playable_area_scale = 1.0f;
  float special_y_modifier = 1.3f;
  float special_scale_normal = 0.85f;
  float special_scale_pressed = 0.75f;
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

  // --- word submission and awards ---
  int board_score = 0;
  int board_word_count = 0;
  int next_special_step = 1;
  int next_time_bonus_step = 1;
  bool short_words_unlocked = false;
  int int_min_length = 4;
  std::array<std::string, kClassicWordListCapacity> list_words_played;
  int int_key_list_words_played = 0;
  // Words accepted after the list above filled up; the repeat check and the hint search consult
  // them too, so a very long game never accepts a word twice nor hints a played word.
  std::unordered_set<std::string> words_played_beyond_list;
  bool bool_word_found = false;

  // --- hints ---
  std::string str_hint;
  std::array<std::string, kClassicWordListCapacity> str_rejected_hints;
  int rejected_hints_index = 0;
  std::array<std::string, kClassicWordListCapacity> str_bad_hints;
  int bad_hints_index = 0;
  bool hint_4_unavailable = false;
  bool hint_5_unavailable = false;
  bool hint_6_unavailable = false;
  // The words the hint statement can find on `pdb`, loaded with each connection, so that a search
  // that cannot return a row is not run.
  dictionary::HintCandidates hint_candidates;
  // Off runs every hint statement, as without the index; kept across boards.
  bool bool_hint_prefilter = true;

  // --- specials and options ---
  int special_amount_freeze = 0;
  int special_amount_hint = 0;
  int special_amount_trash = 0;
  bool bool_cl_timer_is_disabled = false;
  bool bool_listeners_created = false;
};

ClassicState& classic_state();
// Gives the state a new board's values, keeping only what outlives a board: the generator and its
// seeded flag, the hint index switch and the board generation.
void reset_classic_state(ClassicState& state);

// The generator behind every uniform draw of the Classic board, seeded from the random device on
// first use (after the shell has fixed any seed) and never reseeded.
std::mt19937& classic_rng();
// A uniform integer from `low` to `high`, both included, drawn from `classic_rng`.
int classic_uniform(int low, int high);

// Tile index of the tile resting in (or reserving) home slot `slot` (1..16), -1 when none.
int tile_in_slot(const ClassicState& state, int slot);
// The rack's letters, all sixteen tiles in tile order, in lowercase.
std::string rack_letters(const ClassicState& state);
// True when `word` has been accepted in this game.
bool word_already_played(const ClassicState& state, const std::string& word);
// Records an accepted word (in the list while it has room, beyond it afterwards).
void record_played_word(ClassicState& state, const std::string& word);
// Stores a shown hint among the rejected ones; when the list is full the oldest gives way.
void record_rejected_hint(ClassicState& state, const std::string& word);
// Stores a word the rack cannot spell; false when the list is full and nothing was stored.
bool record_bad_hint(ClassicState& state, const std::string& word);
// Loads the hint candidates of the connection just opened in `pdb`.
void load_hint_candidates(ClassicState& state);

}  // namespace classic
