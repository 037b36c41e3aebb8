#pragma once
// The Classic game's overlay: clock, score, pause symbol, the start, pause and game-over menus,
// the records and the popup alerts.
#include <array>
#include <string>

#include "common/popup_alert.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace classic {

class ClassicOverlay : public engine::Layer {
 public:
  ClassicOverlay();
  std::string kind() const override { return "ClassicOverlay"; }
  bool init() override;

  // What the board calls.
  void add_score(int points);
  void add_to_word_count(int n);
  void add_seconds(float seconds);
  void time_freeze(float seconds);
  int get_time_left() const;
  void popup_alert(const std::string& text, const std::string& kind, float y);
  void popup_alert_close(int index);

  // Clock and score.
  void resume_timer(float ignored);
  void run_game_timer(float ignored);
  void animate_score(float ignored);
  void show_background_fader(bool on);
  void play_sound(const std::string& file);

  // Menus and the ways out of a game.
  void show_start_menu();
  void hide_start_menu();
  void start_game();
  void scaleAndMoveLogo(const std::string& where);
  void pause_game();
  void show_pause_menu();
  void hide_pause_menu();
  void resume_game();
  void game_over();
  void show_game_over_menu();
  void hide_game_over_menu() {}
  void return_to_menu();
  void begin_return_to_menu();
  void begin_restart_game();
  void restart_game();

  // Text-size factor for the screen shape (h / w of the visible size).
  static float size_modifier_for(engine::Size visible);
  // Font size of the clock.
  static float clock_font_size(engine::Size visible, engine::Vec2 origin, float modifier);

  // Tags of the overlay's children that tests and the board look for.
  static constexpr int kTitleCardTag = 99;
  static constexpr int kButtonPlayTag = 100;
  static constexpr int kButtonGiveUpTag = 101;
  static constexpr int kButtonResumeTag = 102;
  static constexpr int kButtonMenuTag = 103;
  static constexpr int kButtonPlayAgainTag = 104;

  engine::Label* clock_label() const { return clock_label_; }
  engine::Label* score_label() const { return score_label_; }
  engine::Label* pause_glyph() const { return pause_glyph_; }
  engine::Sprite* infinity_sprite() const { return infinity_sprite_; }
  const engine::TouchListener* touch_listener() const { return touch_listener_.get(); }

 private:
  // Creation, in its order.
  void create_buttons();
  void create_background_fader();
  void create_clock();
  void create_score_label();
  void create_pause_glyph();
  void create_touch_listener();

  // Pieces the menus share.
  void draw_information_panel(engine::Color4F fill);
  void remove_information_panel();
  engine::Label* add_menu_label(const std::string& text, float size, engine::Color4B colour,
                                float y, float max_line_width);
  void place_bottom_left(engine::Sprite* button);
  void place_bottom_right(engine::Sprite* button);
  void park(engine::Sprite* button);
  void create_title_card();
  // Sets the flags, swallows touches, stops the tick and shows the pause menu.
  void enter_pause(bool with_sound);
  void give_up();
  void play_again();
  void start_tick();
  void stop_tick();
  // Colours of the game-over lines: the record highlight where a record was broken.
  struct RecordLines {
    engine::Color4B score, time, words;
  };
  // Writes every record the game beat (strictly) and sets the new-records flag.
  RecordLines update_records();
  // Writes one record; true when the game's value beat the stored one.
  bool update_record(const char* key, int value);
  template <size_t N>
  void remove_labels(std::array<engine::Label*, N>& labels);
  // Takes a menu down: background out, panel and labels gone, its two buttons parked, card to its
  // game place.
  template <size_t N>
  void close_menu(std::array<engine::Label*, N>& labels, engine::Sprite* left,
                  engine::Sprite* right);

  // Input.
  bool on_touch_began(const engine::Touch& touch);
  void on_touch_ended(const engine::Touch& touch);
  void on_key_released(engine::KeyCode key);
  bool pause_symbol_hit(engine::Vec2 p) const;

  bool sound_effects_enabled = false;
  engine::Label* clock_label_ = nullptr;
  engine::Label* score_label_ = nullptr;
  engine::Label* pause_glyph_ = nullptr;
  engine::Sprite* infinity_sprite_ = nullptr;
  engine::Sprite* background_fader = nullptr;
  engine::Sprite* button_play = nullptr;
  engine::Sprite* button_give_up = nullptr;
  engine::Sprite* button_resume = nullptr;
  engine::Sprite* button_menu = nullptr;
  engine::Sprite* button_play_again = nullptr;
  engine::TouchListenerPtr touch_listener_;
  engine::KeyListenerPtr key_listener_;

  engine::Vec2 title_menu_position{};
  engine::Vec2 title_game_position{};
  std::array<engine::Label*, 3> start_menu_lines{};
  std::array<engine::Label*, 4> pause_menu_labels{};
  std::array<engine::Label*, 5> game_over_labels{};

  common::PopupAlerts popups_;
};

}  // namespace classic
