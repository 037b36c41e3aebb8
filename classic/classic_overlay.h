#pragma once
// The Classic game's overlay: clock, score, pause symbol, the start, pause and game-over menus,
// the records and the popup alerts.
#include <string>

#include "engine/layer.h"

class ClassicOverlay : public engine::Layer {
 public:
  std::string kind() const override { return "ClassicOverlay"; }
  bool init() override;

  // What the board calls.
  void add_score(int points);
  void add_to_word_count(int n);
  void add_seconds(float seconds);
  void time_freeze(float seconds);
  int get_time_left() const;
  void popup_alert(const std::string& text, const std::string& kind, float y);
};
