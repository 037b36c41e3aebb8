#pragma once
// The Discover game's overlay: clock (or the infinity picture), score, pause symbol, the pause and
// game-over menus, the per-difficulty records and the popup alerts. The board reaches it as the
// running scene's child with kTag and calls only the operations below.
//
// What it shares with the Classic overlay is in common/game_overlay.h. Unlike Classic it has no
// start menu: while the board shows its difficulty menu the overlay shows only the title card in
// its band and lets every touch through; the board's start_game starts the clock.
#include <memory>
#include <string>

#include "common/game_overlay.h"

namespace discover {

class DiscoverOverlay : public common::GameOverlay {
 public:
  static constexpr int kTag = 10000;
  static constexpr int kZOrder = 2;

  // `round` is the scene's; without one the overlay keeps figures of its own. `daily`: the date
  // of the daily puzzle the board deals ("2027-01-05") and `daily_level` its difficulty; empty
  // for an ordinary game.
  explicit DiscoverOverlay(std::shared_ptr<common::RoundStats> round = nullptr,
                           std::string daily = {}, std::string daily_level = {});
  const std::string& daily() const { return daily_; }
  // This game is the day's counted try of its daily puzzle (per difficulty).
  bool daily_try_counted() const { return daily_counted_; }
  std::string kind() const override { return "DiscoverOverlay"; }
  bool init() override;

  // What the board calls, besides add_seconds, add_score, add_to_word_count and popup_alert.
  void start_game(const std::string& difficulty);
  void pause_timer();
  void resume_timer(float ignored);
  void special_time(float seconds);
  void remove_seconds(float seconds);
  void reset_timer_color(float ignored);

  // The title card: scale 1.0 at its menu place for "menu", 0.7 at its game place otherwise.
  void scaleAndMoveLogoHangman(const std::string& where);

  engine::Vec2 title_band() const { return title_band_position; }
  // The difficulty start_game was given, "" before; it picks the record keys.
  const std::string& difficulty() const { return str_dc_difficulty; }
  // The board holds the clock (pause_timer) until its resume_timer; the pause menu's resume then
  // leaves the clock stopped.
  bool timer_held_by_board() const { return bool_dc_timer_held_by_board; }

 protected:
  engine::ScenePtr create_main_menu_scene() override;
  engine::ScenePtr create_same_mode_scene() override;
  common::RecordKeys record_keys() const override;
  // The difficulty's row of the game kinds; none for a name no row has.
  std::string history_kind() const override;
  bool clock_held() const override;
  // The daily puzzle (discover_daily.cpp): the first try of a day is counted as the game starts,
  // its result kept as it ends, and the game-over menu offers the share line (C or a tap).
  void round_ending(bool gave_up) override;
  void game_over_menu_shown() override;
  void on_touch_ended(const engine::Touch& touch) override;
  void count_daily_try();

 private:
  void create_title_card();
  // Shows the difficulty's own card in place of the generic one.
  void show_difficulty_title_card(const std::string& difficulty);

  engine::Vec2 title_band_position{};
  std::string str_dc_difficulty;
  bool bool_dc_timer_held_by_board = false;
  std::string daily_;
  std::string daily_level_;
  bool daily_counted_ = false;
};

}  // namespace discover
