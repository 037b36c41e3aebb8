#pragma once
// The Discover game's overlay: clock (or the infinity picture), score, pause symbol, the pause and
// game-over menus, the per-difficulty records and the popup alerts. The board reaches it as the
// running scene's child with kTag and calls only the operations below.
#include <string>

#include "engine/layer.h"

namespace discover {

class DiscoverOverlay : public engine::Layer {
 public:
  static constexpr int kTag = 10000;
  static constexpr int kZOrder = 2;

  DiscoverOverlay();
  std::string kind() const override { return "DiscoverOverlay"; }
  bool init() override;

  // What the board calls.
  void start_game(const std::string& difficulty);
  void pause_timer();
  void resume_timer(float ignored);
  void add_seconds(float seconds);
  void special_time(float seconds);
  void remove_seconds(float seconds);
  void reset_timer_color(float ignored);
  void add_score(int points);
  void add_to_word_count(int n);
  void popup_alert(const std::string& text, const std::string& kind, float y);
};

}  // namespace discover
