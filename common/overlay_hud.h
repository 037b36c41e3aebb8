#pragma once
// The overlay's heads-up display: the clock (or the infinity picture with the timer disabled), the
// score, the pause symbol, and the background that fades them out behind the menus. The overlay
// owns one, made with it; the display draws on the overlay and reads its layout.
#include <cstdint>

#include "common/round_stats.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace common {

struct OverlayState;

class OverlayHud {
 public:
  // `fader_covers_clock`: the menu background also fades the clock or the infinity picture.
  OverlayHud(engine::Layer& overlay, const OverlayState& v, RoundStats& round,
             bool fader_covers_clock)
      : overlay_(overlay), v_(v), round_(round), fader_covers_clock_(fader_covers_clock) {}

  void create_background_fader();
  // The clock showing `hundredths`, or the infinity picture with the timer disabled.
  void create_clock(int hundredths, uint8_t opacity);
  void create_score_label(uint8_t opacity);
  void create_pause_glyph(uint8_t opacity);
  // The menu background in (the display fades out) or out (it fades back).
  void show_background_fader(bool on);
  // From the screen's left and top edges to twice the symbol's size beyond its top-left anchor.
  bool pause_symbol_hit(engine::Vec2 p) const;

  engine::Label* clock_label = nullptr;
  engine::Label* score_label = nullptr;
  engine::Label* pause_glyph = nullptr;
  engine::Sprite* infinity_sprite = nullptr;
  engine::Sprite* background_fader = nullptr;

 private:
  engine::Layer& overlay_;
  const OverlayState& v_;
  RoundStats& round_;
  bool fader_covers_clock_;
  // The infinity picture's running fade, stopped by the next one so its turning goes on.
  engine::ActionPtr infinity_fade_;
};

}  // namespace common
