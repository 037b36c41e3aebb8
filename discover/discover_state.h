#pragma once
// What a Discover board keeps between its handlers beside its game's rules (discover_game.h): the
// layout, the rack, the slots of the hidden word, the soft restart and the word database. Each
// board has its own, made with it; a game start resets it. The lists have fixed capacities and
// are indexed by their counters. The word supply, which the worker shares, lives in `supply`.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_colours.h"
#include "dictionary/word_database.h"
#include "discover/word_supply.h"
#include "common/screen_shape.h"
#include "engine/geometry.h"

namespace discover {

inline constexpr int kMaxTiles = 16;
// Tile sprites carry the tag 100 + tile index; 9999 passed as a tag names no tile.
inline constexpr int kTileTagBase = 100;
inline constexpr int kNoTileTag = 9999;
// The placeholder of slot i carries the tag 12787 + i.
inline constexpr int kPlaceholderTagBase = 12787;

struct DiscoverState {
  // --- layout, recomputed by every board creation ---
  engine::Size discover_visible_size;
  engine::Vec2 discover_origin;
  // The screen shape's scales (playable_tile_scale_hangman, playable_area_scale_hangman,
  // special_y_modifier_hangman, int_hm_special_scale_normal and int_hm_special_scale_pressed).
  common::ShapeScales scales;
  float float_tile_padding_hangman = 0;
  float float_tile_size_hangman = 0;
  engine::Vec2 vec_hangman_home_area_center;
  engine::Vec2 vec_hangman_away_area_center;
  engine::Vec2 vec_hangman_hidden_area_y1;
  engine::Vec2 vec_hangman_hidden_area_y2;
  std::array<engine::Vec2, kMaxTiles> tile_home_coordinates_hangman{};
  std::array<engine::Rect, kMaxTiles> tile_hm_home_rects{};
  float flt_hm_play_area_border = 0;
  float flt_hm_popup_position = 0;
  // Corners of the difficulty menu's panel (top-left, top-right, bottom-right, bottom-left), set
  // when the menu shows.
  std::array<engine::Vec2, 4> difficulty_block_hangman{};
  float flt_hm_count_opacity = common::game_colours::special_count_opacity;

  // --- rack sizes and tags ---
  int int_hm_max_playable_tiles = kMaxTiles;
  int int_hm_start_playable_tiles = kMaxTiles;
  int int_hm_player_tiles_rows = 2;
  int int_hm_current_playable_tiles = kMaxTiles;
  int int_hm_default_placeholder_tag = kPlaceholderTagBase;
  int int_playable_tiles_tag_hangman = kTileTagBase;

  // --- game ---
  // A soft restart (or the wait for a word the worker has not found yet) runs: the command and
  // special buttons take no touches.
  bool bool_dc_touch_disabled = false;
  bool bool_dc_soft_restart = false;
  bool bool_hm_listeners_created = false;

  // --- word supply, shared with the worker (which holds it too while it runs), so the data both
  // threads touch lives as long as either side needs it ---
  std::shared_ptr<WordSupply> shared_supply = std::make_shared<WordSupply>();
  WordSupply& supply = *shared_supply;

  // --- per-tile lists (index k is the tile with tag 100 + k) ---
  std::array<std::string, kMaxTiles> tile_letter_hm;
  // The distinct rack letters in alphabetical order; as long as there are such letters.
  std::vector<std::string> tile_letter_unique_hm;
  std::array<int, kMaxTiles> tile_tag_hm{};
  // Rack position 1..16 of each tile; always a permutation of 1..16.
  std::array<int, kMaxTiles> tile_position_hm{};
  std::array<int, kMaxTiles> tile_position_copy_hm{};
  std::array<bool, kMaxTiles> tile_played_hm{};
  // The tile shows its warning or error face.
  std::array<bool, kMaxTiles> tile_highlighted_hm{};
  std::array<bool, kMaxTiles> tile_is_moving_hm{};
  // By slot: the tag of the tile placed there, 0 when empty.
  std::array<int, kMaxTiles> tile_position_play_area{};
  std::array<int, kMaxTiles> tile_position_play_area_copy{};
  int int_played_tiles_hm = 0;
  int int_hm_count_tiles = 0;

  // --- slots of the hidden word ---
  std::array<engine::Vec2, kMaxTiles> tile_away_coordinates_hangman{};
  std::array<engine::Rect, kMaxTiles> tile_hm_away_rects{};
  std::array<bool, kMaxTiles> bool_hm_word_letter_revealed{};
  int int_hm_available_spaces = 0;
  int int_hm_count_placeholders = 0;
  int int_hm_count_placeholders_cleared = 0;
  bool placeholders_being_cleared = false;

  // --- soft restart ---
  int int_dc_tiles_removed = 0;
  // Index in the supply of the new rack's first hidden word (the population when it was dealt).
  int int_dc_soft_restart_first_word = 0;

  // --- the board's own connection, for main-thread lookups (the worker has its own) ---
  std::string str_hm_db_path;
  dictionary::WordDatabase pdb_hm;
  int int_hm_db_open_result = 0;

  // --- what the board adds for the cases the rules leave open ---
  // The player got ahead of the worker: the board waits, clock held, for the next word.
  bool bool_dc_waiting_for_word = false;
  // Racks in a row dealt at game start on which the worker found no word at all.
  int int_dc_barren_racks = 0;
};

// The hidden word being played (entry `int_population_position` of the supply), "" while the
// supply holds no such entry.
std::string current_hidden_word(const DiscoverState& state);
// True when the worker has stored the word after the current one.
bool next_hidden_word_ready(const DiscoverState& state);
// The sixteen rack letters in tile order, lowercase.
std::string rack_letters(const DiscoverState& state);
// The capital a letter's tile and placeholder pictures are named by ("A" for 'a').
std::string picture_letter(char letter);
// The settings keys of the three specials for a difficulty; null for a name no Discover row of the
// game kinds has.
struct SpecialKeys {
  const char* time = nullptr;
  const char* hint = nullptr;
  const char* pass = nullptr;
};
const SpecialKeys* special_keys_for(const std::string& difficulty);

}  // namespace discover
