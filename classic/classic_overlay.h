#pragma once
// The Classic game's overlay: clock, score, pause symbol, the start, pause and game-over menus,
// the records and the popup alerts. What it shares with the Discover overlay is in
// common/game_overlay.h; this class adds the start menu, the Classic touch rules and its scenes.
#include <array>
#include <memory>
#include <string>

#include "common/game_overlay.h"

namespace classic {

// Whether the daily puzzle of `date` ("2027-01-05") has had its counted try already.
bool classic_daily_already_tried(const std::string& date);
// The start card's line for the daily puzzle of `date`.
std::string classic_daily_line(const std::string& date);

class ClassicOverlay : public common::GameOverlay {
 public:
  // `round` is the scene's; without one the overlay keeps figures of its own.
  // `daily`: the date of the daily puzzle the board deals ("2027-01-05"), empty for an ordinary
  // game.
  explicit ClassicOverlay(std::shared_ptr<common::RoundStats> round = nullptr,
                          std::string daily = {});
  const std::string& daily() const { return daily_; }
  // This game is the day's counted try of its daily puzzle.
  bool daily_try_counted() const { return daily_counted_; }
  std::string kind() const override { return "ClassicOverlay"; }
  bool init() override;

  // What the board calls, besides the shared counters and popups.
  void time_freeze(float seconds);
  int get_time_left() const;
  void resume_timer(float ignored);

  // The start menu and the title card.
  void show_start_menu();
  void hide_start_menu();
  void start_game();
  void scaleAndMoveLogo(const std::string& where);

 protected:
  engine::ScenePtr create_main_menu_scene() override;
  engine::ScenePtr create_same_mode_scene() override;
  common::RecordKeys record_keys() const override;
  std::string history_kind() const override { return common::game_kind("classic").name; }
  void round_ending(bool gave_up) override;
  // The start card's way to How to Play: H, or a tap on its line.
  void add_help_line();
  void open_help();
  // At the start of a daily puzzle: the day's first try is the one counted.
  void count_daily_try();
  // A daily puzzle's game-over menu offers its share line: C or a tap on the line.
  void game_over_menu_shown() override;
  // The lines a tap away: the start card's help line, a daily puzzle's share line.
  void on_touch_ended(const engine::Touch& touch) override;
  void play_tapped() override;
  void menu_tapped() override;

 private:
  void create_title_card();

  // The three lines of the start card, then the line that opens How to Play.
  std::array<engine::Label*, 4> start_menu_lines{};
  engine::KeyListenerPtr help_keys_;
  std::string daily_;
  bool daily_counted_ = false;
};

}  // namespace classic
