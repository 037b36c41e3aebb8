#pragma once
// The Classic board: rack, play area, specials and commands.
#include <memory>
#include <string>
#include <utility>

#include "classic/classic_command_buttons.h"
#include "classic/classic_game.h"
#include "classic/classic_specials.h"
#include "classic/classic_tiles.h"
#include "classic/classic_state.h"
#include "common/daily_puzzle.h"
#include "common/game_overlay.h"
#include "common/round_stats.h"
#include "common/round_summary.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace classic {

class ClassicOverlay;

// Tags of the board's buttons.
namespace classic_tags {
inline constexpr int kScene = 1001;
inline constexpr int kOverlay = 1000;
inline constexpr int kSubmit = 2000;
inline constexpr int kClear = 2001;
inline constexpr int kHint = 2002;
inline constexpr int kAddTime = 2003;
inline constexpr int kTrash = 2004;
inline constexpr int kShuffle = 2005;
inline constexpr int kSort = 2006;
}  // namespace classic_tags

// The kind `play_word` passes to `award_bonus` for the special earned every 3000 points; the only
// kind `award_bonus` acts on.
inline constexpr const char* kClassicSpecialAwardKind = "quiboftly_bonus_classic_special";

class Classic : public engine::Layer {
 public:
  // A scene with the board (z 0, tag 1001) and its overlay (z 2, tag 1000), sharing the round.
  static engine::ScenePtr create_scene();
  // The daily puzzle of `date`: every player gets the same racks and draws.
  static engine::ScenePtr create_daily_scene(const common::DailyDate& date);
  // `round` is the scene's; without one the board keeps figures of its own.
  explicit Classic(std::shared_ptr<common::RoundStats> round = nullptr,
                   std::shared_ptr<common::DailyPuzzle> daily = nullptr);
  // The daily puzzle this board deals from; null for an ordinary game.
  const common::DailyPuzzle* daily() const { return daily_.get(); }
  std::string kind() const override { return "Classic"; }
  bool init() override;

  // --- layout and dealing (classic_board.cpp) ---
  void set_home_positions(engine::Vec2 center);
  void set_away_coordinates(engine::Vec2 center);
  void get_new_playable_tiles();
  void run_drop_animation(float dt);
  // The last tile of a new rack has faded in: the rack takes touches again.
  void rack_settled();
  void remove_all_tiles();
  void callback_for_remove_tiles(engine::Node* tile);
  void play_sound(const std::string& name) const;

  // --- the rack's tiles: touches, slides, the hint's highlight, Clear, Shuffle and Sort
  // (classic_tiles.cpp) ---
  ClassicTiles& tiles() const { return *tiles_; }

  // Every listener of the board, once its first rack is in.
  void set_touch_enabled();

  // --- Submit and Clear, and the word's submission (classic_command_buttons.cpp) ---
  ClassicCommandButtons& commands() const { return *commands_; }
  static bool custom_word_list(const std::string& word) { return classic::custom_word_list(word); }

  // --- hints (classic_hints.cpp) ---
  void lets_get_that_hint();

  // --- specials (classic_specials.cpp) ---
  ClassicSpecials& specials() const { return *specials_; }
  // While a trash slides the tiles out, and while a new rack drops in (after a trash and at the
  // start of a game), touching a tile or rearranging the rack would stop those animations half-way
  // (a tile never removed, a tile left faded), so the rack takes no such touches until every new
  // tile has fully faded in.
  bool rack_busy() const;

  // --- keyboard play (classic_keyboard.cpp) ---
  void set_keyboard_enabled();
  void on_key_pressed(engine::KeyCode key);
  // The refusal sound and a short shake of the word area.
  void show_letter_unavailable();
  engine::Sprite* play_area() const { return play_area_; }

  // The overlay of this board's scene, nullptr when there is none.
  ClassicOverlay* overlay() const;
  // Shows a popup on the overlay at `popup_position` (nothing without an overlay).
  void popup(const std::string& text, const std::string& kind) const;
  void popup(const Popup& p) const;

  // The rules of this board's game, and the round it shares with the overlay.
  ClassicGame& game() { return *game_; }
  // The board's layout, animations and word database.
  ClassicState& state() const { return *state_; }
  engine::Sprite* tile_sprite(int index) const;
  // False once a newer board has replaced this one (play again): it then plays no further.
  bool in_play() const { return !replaced_; }
  const ClassicGame& game() const { return *game_; }
  const std::shared_ptr<common::RoundStats>& round_stats() const { return round_; }
  // The review of this game's words: those played in order with their points, then the best
  // words the rack could have made that were not played.
  std::vector<common::ReviewEntry> review_entries(const common::ReviewRequest& request) const;
  // The round's words and specials for the history.
  common::RoundSummary round_summary() const;

  // --- board members ---
  bool sound_effects_enabled = false;

 private:
  // Called by the board that replaces this one, while this one's scene still runs its fade: the
  // drop-in steps end, and the tile call-backs still pending finish their own animations but deal
  // no rack.
  void give_way();

  void set_screen_shape_scales();
  void add_background_and_play_area();
  void add_specials_and_commands();

  std::shared_ptr<common::RoundStats> round_;
  std::shared_ptr<common::DailyPuzzle> daily_;
  std::unique_ptr<ClassicGame> game_;
  std::unique_ptr<ClassicState> state_;
  std::unique_ptr<ClassicSpecials> specials_;
  std::unique_ptr<ClassicTiles> tiles_;
  std::unique_ptr<ClassicCommandButtons> commands_;
  // The word area's picture (the play area), which the keyboard's refusal shakes.
  engine::Sprite* play_area_ = nullptr;
  bool replaced_ = false;
};

// True when a touch point lies inside the node's own rectangle (0, 0, content width, height).
bool touch_inside(const engine::Touch& touch, const engine::Node* node);

}  // namespace classic
