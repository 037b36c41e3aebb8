#pragma once
// What the Classic and Discover overlays have in common: the popups, the touches, the back key,
// the pause and the end of a game and the ways out of it. The overlay owns its heads-up display
// (overlay_hud.h), its counters with the tick and the score's roll-up (overlay_counters.h), its
// buttons (overlay_buttons.h) and its menus with their records, focus and review of the words
// (overlay_menus.h).
//
// The round's figures (clock, score, words, start and end) live in a RoundStats that the scene
// owns and shares with its board; the overlay's other variables are its own. What the modes do
// differently (creation order, the start, the touch rules, the scenes they lead to, the record
// keys) stays in the overlays themselves.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_focus.h"
#include "common/overlay_buttons.h"
#include "common/overlay_counters.h"
#include "common/overlay_hud.h"
#include "common/overlay_menus.h"
#include "common/overlay_review.h"
#include "common/popup_alert.h"
#include "common/review_entry.h"
#include "common/round_stats.h"
#include "common/round_summary.h"
#include "engine/action.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace common {

// The overlay's own variables, set by its creation.
struct OverlayState {
  engine::Size visible_size{};
  engine::Vec2 origin{};
  float size_modifier = 1.0f;
  float font_large = 60;
  float font_normal = 40;
  float font_small = 25;
  float panel_margin = 0.1f;
  // (L, T), (R, T), (R, B), (L, B) of the information panel.
  std::array<engine::Vec2, 4> panel_block{};
  bool disable_timer = false;
  int games_count = 0;
  bool menu_is_showing = false;
  bool return_to_menu_requested = false;
  bool restart_requested = false;
  // The game beat a record; and whether the save that keeps it worked.
  bool new_records = false;
  bool records_saved = false;
  // The window lost the focus before the game started and the player has not touched or typed
  // since: the game starts paused.
  bool focus_lost_before_start = false;
  // The panel of the menu on screen; weak so a finished scene leaves nothing dangling.
  std::weak_ptr<engine::PolygonNode> information_panel_node;
};

// Where the two modes part in otherwise shared behaviour.
struct OverlayFlavour {
  // Classic writes a few fixed trace lines to the log (shown with --verbose); Discover none.
  bool writes_log;
  // The Discover menu background also fades the clock or the infinity picture.
  bool fader_covers_clock;
  // Discover ends the game when the time left is 0 or less; Classic when it is exactly 0.
  bool ends_at_or_below_zero;
  // Played when the give-up button is pressed; nullptr for none.
  const char* give_up_press_sound;
  // The pause symbol's tap plays the pause sound.
  bool pause_tap_sound;
};

class GameOverlay : public engine::Layer {
 public:
  // Text-size factor for the screen shape (h / w of the visible size).
  static float size_modifier_for(engine::Size visible);
  // Font size of the clock.
  static float clock_font_size(engine::Size visible, engine::Vec2 origin, float modifier);

  void popup_alert(const std::string& text, const std::string& kind, float y);
  void popup_alert_close(int index);

  void play_sound(const std::string& file);

  // Menus and the ways out of a game.
  void pause_game();
  void resume_game();
  void game_over();
  void return_to_menu();
  void begin_return_to_menu();
  void begin_restart_game();
  void restart_game();

  // The tick, the score's roll-up and the counters the board feeds (points, words, seconds).
  OverlayCounters& counters() { return counters_; }
  // Clock, score, pause symbol and the menu background.
  OverlayHud& hud() { return hud_; }
  const OverlayHud& hud() const { return hud_; }
  // The buttons, the start, pause and game-over menus, their focus and the review of the round's
  // words: the WORDS button, the review key, and Escape or the back key to leave it.
  OverlayMenus& menus() { return menus_; }
  const OverlayMenus& menus() const { return menus_; }
  const engine::TouchListener* touch_listener() const { return touch_listener_.get(); }

  // Told once, when the game ends, so that the board stands down at once (no word laid, no search
  // started); given by the scene that made the board.
  void set_game_over_handler(std::function<void()> handler) { on_game_over_ = std::move(handler); }

  // The figures of this overlay's round, shared with its board.
  RoundStats& round() { return *round_; }
  const RoundStats& round() const { return *round_; }
  const std::shared_ptr<RoundStats>& round_stats() const { return round_; }
  // The overlay's own variables; mutable for the tests that set up a moment of a game.
  OverlayState& overlay_state() { return v_; }
  const OverlayState& overlay_state() const { return v_; }
  const PopupStack& popup_stack() const { return popup_stack_; }

  // What the history keeps of the round besides its figures, read from the board's game when the
  // round ends (none: the words are not known).
  void set_summary_source(std::function<RoundSummary()> source) {
    summary_source_ = std::move(source);
  }

  // A daily puzzle's result: offers its share line (the clipboard, the page's share sheet); false
  // when there is none or nowhere to put it.
  bool share_result();
  const std::string& share_text() const { return share_text_; }
  engine::Label* share_label() const { return share_label_; }

 protected:
  // A null `round` gets figures of its own (an overlay shown without a board).
  // `popup_width` is the mode's plate width, kept for the life of the process.
  GameOverlay(std::shared_ptr<RoundStats> round, float& popup_width, OverlayFlavour flavour);

  // The scenes a game leads to.
  virtual engine::ScenePtr create_main_menu_scene() = 0;
  virtual engine::ScenePtr create_same_mode_scene() = 0;
  // The keys the game-over menu compares with and writes.
  virtual RecordKeys record_keys() const = 0;
  // The game kind's name the history files the round under ("classic", "easy", ...); empty
  // before a Discover difficulty is chosen.
  virtual std::string history_kind() const = 0;
  // A touch no button took ended: each mode has its own rules.
  virtual void on_touch_ended(const engine::Touch&) {}
  // The Play and Menu buttons, which the modes show in menus of their own.
  virtual void play_tapped() {}
  virtual void menu_tapped();
  // True while something other than the menus holds the clock (the Discover board while it
  // loads); leaving the pause menu then does not start the tick.
  virtual bool clock_held() const { return false; }

  // The creation both overlays begin with: the engine layer, the visible area, the back key, the
  // two options and the sounds, the games counter, the size modifier, the fonts, a round not yet
  // started, the menus' panel, the buttons and the fader. False when the engine layer fails.
  bool begin_creation();
  // Creation steps, called by each overlay in its own order.
  void record_visible_area();
  void listen_for_back_key();
  void read_timer_option();
  void compute_size_modifier();
  // Reads, increments (held at INT_MAX) and stores the games counter, then flushes.
  void count_game();
  void read_sound_option_and_preload();
  void fill_panel_block();
  void reset_popups();
  // The overlay's own listener (it swallows the board's touches while a menu shows), then the
  // buttons and the pause symbol, told what they do.
  void create_touch_listener(bool swallow);
  void listen_to_buttons();

  // Input pieces.
  bool on_touch_began(const engine::Touch& touch);
  void on_key_released(engine::KeyCode key);
  // The window lost the focus: a game under way pauses, as at the back key; a menu stays. Lost
  // before the start, the game pauses as it starts (pause_if_away).
  void on_focus_lost();
  // Called by the start of a game: pauses it when the window lost the focus before.
  void pause_if_away();
  // Sets the flags, swallows touches, stops the tick and shows the pause menu.
  void enter_pause(bool with_sound);
  // The answer to "Give up this game?": the game ends there, kept in the history as given up and
  // with no record compared, and its menu shows the round's words.
  void give_up_game();
  // The way out to the title screen (the Menu button after the end).
  void give_up();
  void play_again();
  // Replaces the running scene through a fade; nullptr (no scene could be made) leaves it.
  void leave_for(engine::ScenePtr scene, float fade_seconds);

  // The round is ending (the clock ran out, or the player gave up), before its records and
  // history are kept: a mode keeps what else it counts (the daily puzzle's try).
  virtual void round_ending(bool gave_up) {}
  // The game-over menu is up: a mode adds what it shows there of its own.
  virtual void game_over_menu_shown() {}
  // The round starts: the moment the history gives it.
  void note_game_started();
  // Hands the finished round to the history, once (a round never started is not kept).
  void keep_in_history(bool gave_up);

  // A daily puzzle's game-over menu shows its share line: C or a tap on the line offers `text`.
  void show_share_line(std::string text);
  // After the end, a tap at `at` (the overlay's space) on the share line offers it; true when it
  // was on the line.
  bool tap_share_line(engine::Vec2 at);

  // A diagnostic line, only for the modes that write them.
  void note(const char* line) const;

  std::shared_ptr<RoundStats> round_;
  OverlayState v_;
  OverlayFlavour flavour_;
  OverlayHud hud_;
  OverlayCounters counters_;
  OverlayButtons buttons_;
  OverlayMenus menus_;
  // Declared before the alerts, which are bound to it.
  PopupStack popup_stack_;
  PopupAlerts popups_;

  bool sound_effects_enabled = false;
  std::function<RoundSummary()> summary_source_;
  int64_t started_at_ = 0;
  bool kept_in_history_ = false;
  engine::TouchListenerPtr touch_listener_;
  std::unique_ptr<engine::Button> pause_button_;
  engine::KeyListenerPtr key_listener_;
  std::function<void()> on_game_over_;
  // The menus shown when the touch in flight began.
  int touch_menus_shown_ = 0;
  std::string share_text_;
  engine::Label* share_label_ = nullptr;
  engine::KeyListenerPtr share_keys_;
};

}  // namespace common
