#pragma once
// The Discover board: the difficulty menu, the rack, the placeholders of the hidden word, the
// specials and commands. The overlay (clock, score, menus, popups) is a sibling layer reached
// through the board's scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/daily_puzzle.h"
#include "common/game_overlay.h"
#include "common/round_summary.h"
#include "discover/discover_command_buttons.h"
#include "discover/discover_difficulty_menu.h"
#include "discover/discover_game.h"
#include "discover/discover_slots.h"
#include "discover/discover_soft_restart.h"
#include "discover/discover_specials.h"
#include "discover/discover_tiles.h"
#include "discover/discover_state.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class DiscoverOverlay;

// Tags of the board and of its children.
namespace tags {
inline constexpr int kBoard = 10001;
inline constexpr int kOverlay = 10000;
inline constexpr int kMainMenu = 1000;
// The difficulty menu's button of the n-th Discover row of the game kinds (0-based) carries
// kFirstDifficulty + n; 1999 is the last such tag.
inline constexpr int kFirstDifficulty = 1001;
inline constexpr int kEasy = kFirstDifficulty;
inline constexpr int kMedium = kFirstDifficulty + 1;
inline constexpr int kHard = kFirstDifficulty + 2;
inline constexpr int kSubmit = 2000;
inline constexpr int kClear = 2001;
inline constexpr int kHint = 2002;
inline constexpr int kTime = 2003;
inline constexpr int kPass = 2004;
inline constexpr int kShuffle = 2005;
inline constexpr int kSort = 2006;
inline constexpr int kLoading = 3000;
}  // namespace tags

// Keys of the board's scheduled steps.
namespace steps {
inline constexpr const char* kUpkeep = "maintain_sustainable_word_population";
inline constexpr const char* kFinishStart = "finish_start_hangman_game";
inline constexpr const char* kTileDrop = "run_drop_animation";
inline constexpr const char* kPlaceholderDrop = "run_placeholders_drop_animation";
inline constexpr const char* kEndLoading = "end_loading_for_soft_restart";
inline constexpr const char* kWaitForWord = "wait_for_next_hidden_word";
}  // namespace steps

class Discover : public engine::Layer {
 public:
  // A scene with the board (z 0, tag 10001) and its overlay (z 2, tag 10000), board first.
  // `level`: the difficulty the menu's focus starts on (Play Again keeps the one just played); the
  // first one when empty.
  static engine::ScenePtr create_scene(const std::string& level = {});
  // The daily puzzle of `date` at the difficulty `level`: every player gets the same racks, hidden
  // words and reveals. The board deals at once (no difficulty menu) and the clock waits for the
  // player's first move.
  static engine::ScenePtr create_daily_scene(const common::DailyDate& date, const std::string& level);
  // The game is the scene's; a board made on its own gets a game of its own. `daily`: the day of
  // the daily puzzle this board deals (`level` is then its difficulty).
  explicit Discover(std::shared_ptr<DiscoverGame> game = nullptr, std::string level = {},
                    std::optional<common::DailyDate> daily = std::nullopt);
  // The day of the daily puzzle this board deals; none for an ordinary game.
  const std::optional<common::DailyDate>& daily_date() const { return daily_; }
  // The draws of the game under way (racks, searches, reveals, awards, hints, shuffles); made by
  // the game start, from the day for a daily puzzle, else from the process's generator.
  common::DailyPuzzle& draws() const { return *draws_; }
  // A daily puzzle's clock waits for the player's first move (a tile, a button, a key).
  bool waiting_for_first_move() const { return daily_line_ != nullptr; }
  void first_move();
  // The difficulty the menu's focus starts on; empty for the first.
  const std::string& first_level() const { return first_level_; }
  ~Discover() override;
  std::string kind() const override { return "Discover"; }
  // Leaving the stage stops the upkeep and joins the worker.
  void on_exit() override;
  bool init() override;

  // --- creation and layout (discover_board.cpp) ---
  void set_home_positions(engine::Vec2 center);

  // --- the difficulty menu (discover_difficulty_menu.cpp) ---
  DiscoverDifficultyMenu& difficulty_menu() const { return *difficulty_menu_; }

  // --- game start (discover_game_start.cpp) ---
  // Refused, with "No words found!", while the word database is not usable.
  bool begin_start_hangman_game(const std::string& difficulty);
  // True when the board's connection to the word database opened.
  bool words_usable() const;
  void finish_start_hangman_game(float dt);
  void show_game_elements();
  void set_touch_enabled();
  // The upkeep step: keeps the word supply filled; unschedules itself when the rack is spent.
  void maintain_sustainable_word_population(float dt);

  // --- the hidden word's slots and placeholders (discover_slots.cpp) ---
  DiscoverSlots& slots() const { return *slots_; }

  // --- rack and word advance (discover_rack.cpp) ---
  void get_new_playable_tiles();
  void run_drop_animation(float dt);
  // The last placeholder of a found or passed word has gone: the next word, a wait for the worker
  // or, the rack spent, a soft restart.
  void next_word_after_clear();
  // Waits, the clock held, for a word the worker has not stored yet, then shows it.
  void wait_for_next_hidden_word(float dt);
  // Moves on to the next stored hidden word: any tile still placed goes home first.
  void show_next_hidden_word();

  // --- the rack's tiles: taps, drags, slides; what Clear, Shuffle and Sort do (discover_tiles.cpp)
  DiscoverTiles& tiles() const { return *tiles_; }

  // --- Submit and Clear: listener, handlers, word submission (discover_command_buttons.cpp) ---
  DiscoverCommandButtons& commands() const { return *commands_; }
  // Does what the model's outcome says, in its order: the overlay's figures, popups, and the
  // specials' labels and stored counts (discover_outcome.cpp).
  void apply(const Outcome& outcome);
  // The game of this board's scene.
  DiscoverGame& game() const { return *game_; }
  // The board's layout, rack, slots and word supply.
  DiscoverState& state() const { return *state_; }
  // The review of this game's words: every hidden word found or passed, the one on the board
  // when the game is over, then the other words submitted.
  std::vector<common::ReviewEntry> review_entries(const common::ReviewRequest& request) const;
  // The round's words and specials for the history.
  common::RoundSummary round_summary() const;

  // The time, hint and pass specials, Shuffle and Sort (discover_specials.cpp).
  DiscoverSpecials& specials() const { return *specials_; }

  // --- the soft restart to a new rack (discover_soft_restart.cpp) ---
  DiscoverSoftRestart& soft_restarter() const { return *soft_restart_; }

  // --- keyboard play (discover_keyboard.cpp) ---
  void set_keyboard_enabled();
  void on_key_pressed(engine::KeyCode key);

  // --- helpers every part uses (discover_board.cpp) ---
  // The overlay of this board's own scene (right also while a fade shows the next scene),
  // nullptr when there is none.
  DiscoverOverlay* overlay() const;
  // A popup on the overlay at `flt_hm_popup_position`.
  void popup(const std::string& text, const std::string& kind) const;
  // False once a newer board has replaced this one (play again): it then plays no further.
  bool in_play() const { return !replaced_; }
  // The game is over: every step ends and the worker stops; the call-backs still pending finish
  // their animations but lead nowhere.
  void stand_down();
  // Neither replaced nor over: late call-backs may go on to the next word or rack.
  bool goes_on() const { return in_play() && !game_->game_over(); }
  engine::Sprite* tile_sprite(int index) const;
  void play_sound(const std::string& name) const;

  // --- board members ---
  engine::Sprite* play_area_sprite = nullptr;
  engine::Sprite* loading_sprite = nullptr;
  bool board_sound_enabled = false;

 private:
  void set_screen_shape_scales();
  void reset_board_state();
  void add_play_area();
  void add_specials_and_commands();
  // A game start whose rack gave the worker no word at all: deal another, or give up on a
  // database that yields nothing.
  void deal_again_after_barren_rack();
  void leave_to_difficulty_menu();
  // Called by the board that replaces this one, while this one's scene still runs its fade: the
  // worker stops, the steps end, and the call-backs still pending finish their own animations
  // but lead nowhere.
  void give_way();
  // The daily puzzle's line over the play area until the first move, and what hears that move.
  void show_daily_line();
  std::shared_ptr<DiscoverGame> game_;
  std::string first_level_;
  std::optional<common::DailyDate> daily_;
  std::shared_ptr<common::DailyPuzzle> draws_;
  engine::Label* daily_line_ = nullptr;
  engine::TouchListenerPtr first_touch_;
  engine::KeyListenerPtr first_key_;
  std::unique_ptr<DiscoverState> state_;
  std::unique_ptr<DiscoverSpecials> specials_;
  std::unique_ptr<DiscoverTiles> tiles_;
  std::unique_ptr<DiscoverDifficultyMenu> difficulty_menu_;
  std::unique_ptr<DiscoverCommandButtons> commands_;
  std::unique_ptr<DiscoverSlots> slots_;
  std::unique_ptr<DiscoverSoftRestart> soft_restart_;
  bool replaced_ = false;
};

// The letters of `word` shown locked from the start, given the rack's letters (both lowercase):
// every letter the rack cannot supply (alphabetically, as often as it is short), then random
// letters of the word up to one, two or three reveals by length. Each is shown once, at its
// leftmost slot not yet revealed.
std::string revealed_letters(const std::string& word, const std::string& rack,
                             common::DailyRandom& rng);

// True when a touch point lies inside the node's own rectangle (0, 0, content width, height).
bool touch_inside(const engine::Touch& touch, const engine::Node* node);

}  // namespace discover
