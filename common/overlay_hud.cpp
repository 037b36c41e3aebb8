// The heads-up display: where the clock, the score and the pause symbol stand, and how the menu
// background fades them.
#include "common/overlay_hud.h"

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/reduced_motion.h"
#include "common/time_text.h"

namespace common {

namespace {

constexpr float kFaderSeconds = 0.075f;
constexpr int kFaderZ = 1;
constexpr int kClockZ = 10;
constexpr int kHudZ = 1;
// The pause symbol of the icon font, U+F28B, in UTF-8.
constexpr const char* kPauseSymbol = "\xEF\x8A\x8B";

uint8_t fade_target(bool on, bool shown_in_menus) { return on == shown_in_menus ? 255 : 0; }

void fade_node(engine::Node* node, uint8_t opacity) {
  if (!node) return;
  node->stop_all_actions();
  node->run_action(engine::act::fade_to(kFaderSeconds, opacity));
}

}  // namespace

void OverlayHud::create_background_fader() {
  auto fader = engine::Sprite::create("background_ingame.png");
  background_fader = fader.get();
  fader->set_position(v_.origin.x + v_.visible_size.width / 2,
                      v_.origin.y + v_.visible_size.height / 2);
  fader->set_opacity(0);
  overlay_.add_child(fader, kFaderZ);
}

void OverlayHud::create_clock(int hundredths, uint8_t opacity) {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  // Centred on the middle, a sixth of its own height below 80 % of the screen.
  auto clock_position = [&](float content_height) {
    return engine::Vec2{o.x + v.width / 2, o.y + 0.8f * v.height - content_height / 6};
  };
  // Also kept with the timer disabled, so the board's calls meet the value of this game.
  round_.time_remaining = hundredths;
  if (!v_.disable_timer) {
    auto label =
        engine::Label::create_with_ttf(format_time_text(hundredths), "Inconsolata-Regular.ttf",
                                       GameOverlay::clock_font_size(v, o, v_.size_modifier));
    clock_label = label.get();
    // Its hundredths may reach the screen a few frames late where every picture is costly.
    label->set_low_rate_content(true);
    label->set_text_color(game_colours::hud);
    label->set_position(clock_position(label->content_size().height));
    label->set_opacity(opacity);
    overlay_.add_child(label, kClockZ);
    return;
  }
  auto infinity = engine::Sprite::create("infinity.png");
  infinity_sprite = infinity.get();
  infinity->set_position(clock_position(infinity->content_size().height));
  infinity->set_opacity(opacity);
  // Now and then it turns over; with reduced motion it keeps still.
  if (!reduced_motion())
    infinity->run_action(engine::act::repeat_forever(
        engine::act::sequence({engine::act::delay(20.0f), engine::act::rotate_by(1.0f, 180.0f)})));
  overlay_.add_child(infinity, kClockZ);
}

void OverlayHud::create_score_label(uint8_t opacity) {
  round_.current_score = 0;
  round_.score_display = 0;
  auto label = engine::Label::create_with_ttf("00000", "Inconsolata-Bold.ttf", 40);
  score_label = label.get();
  label->set_text_color(game_colours::hud);
  label->set_anchor_point({0, 1});
  // Flush with the top edge, its right edge 10 units from the right edge.
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  label->set_position(o.x + v.width - label->content_size().width - 10, o.y + v.height);
  label->set_opacity(opacity);
  overlay_.add_child(label, kHudZ);
}

void OverlayHud::create_pause_glyph(uint8_t opacity) {
  auto glyph = engine::Label::create_with_ttf(kPauseSymbol, "fontawesome-webfont.ttf", 33);
  pause_glyph = glyph.get();
  glyph->set_text_color(game_colours::hud);
  glyph->set_anchor_point({0, 1});
  glyph->set_position(v_.origin.x + 9, v_.origin.y + v_.visible_size.height - 7);
  glyph->set_opacity(opacity);
  overlay_.add_child(glyph, kHudZ);
}

void OverlayHud::show_background_fader(bool on) {
  fade_node(background_fader, fade_target(on, true));
  fade_node(pause_glyph, fade_target(on, false));
  fade_node(score_label, fade_target(on, false));
  if (!fader_covers_clock_) return;
  fade_node(clock_label, fade_target(on, false));
  if (infinity_sprite) {
    // Only the previous fade stops: the picture keeps turning behind the menus.
    if (infinity_fade_) infinity_sprite->stop_action(infinity_fade_.get());
    infinity_fade_ = engine::act::fade_to(kFaderSeconds, fade_target(on, false));
    infinity_sprite->run_action(infinity_fade_);
  }
}

bool OverlayHud::pause_symbol_hit(engine::Vec2 p) const {
  if (!pause_glyph) return false;
  const engine::Vec2 at = pause_glyph->position();
  const engine::Size size = pause_glyph->content_size();
  return p.x < at.x + 2 * size.width && p.y > at.y - 2 * size.height;
}

}  // namespace common
