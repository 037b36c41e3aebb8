// The daily puzzle's side of the Discover board and overlay: the board deals at once and its clock
// waits for the player's first move; the overlay counts the first try of a day (per difficulty),
// keeps its result, and offers the share line at game over.
#include "common/daily_share.h"
#include "common/daily_try.h"
#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "engine/touch.h"

namespace discover {

namespace {

constexpr int kDailyLineZ = 50;
constexpr engine::Color4B kDailyLineColour = common::game_colours::hud;

const common::GameKind* discover_kind(const std::string& name) {
  const common::GameKind* kind = common::find_game_kind(name);
  return kind && kind->mode == common::GameMode::Discover ? kind : nullptr;
}

}  // namespace

// --- the board ---------------------------------------------------------------------------------

void Discover::show_daily_line() {
  if (daily_line_ || !daily_) return;
  const DiscoverState& s = state();
  const common::GameKind* kind = discover_kind(game().hangman_game_difficulty);
  const std::string what = kind ? common::daily_kind_label(*kind) : std::string("Discover");
  const DiscoverOverlay* o = overlay();
  const bool counted = o && o->daily_try_counted();
  // Without the clock (the option) there is nothing to wait for but the day's name.
  const std::string line = (counted ? "Daily " + what + " of " + daily_->text()
                                    : "Daily " + daily_->text() + " again, for practice") +
                           (game().timed() ? ": the clock starts at your first move" : "");
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  auto label = engine::Label::create_with_ttf(line, "OpenSans-Semibold.ttf",
                                              h / w >= 0.75f ? 24.0f : 18.0f, 0.9f * w,
                                              engine::TextHAlign::Center);
  if (!label) return;
  label->set_text_color(kDailyLineColour);
  label->set_anchor_point({0.5f, 0.5f});
  // Just above the play area, under the clock.
  label->set_anchor_point({0.5f, 0.0f});
  label->set_position(s.vec_hangman_away_area_center.x, s.flt_hm_popup_position + 0.015f * h);
  add_child(label, kDailyLineZ);
  daily_line_ = label.get();

  // Above the board's own listeners, claiming nothing: the move itself goes on to its tile or
  // button. The overlay's menus and pause symbol lie above and keep theirs.
  first_touch_ = engine::TouchListener::create();
  first_touch_->on_began = [this](const engine::Touch&, engine::Node*) {
    first_move();
    return false;
  };
  engine::EventDispatcher::instance().add_listener(first_touch_, daily_line_);
  first_key_ = engine::KeyListener::create();
  first_key_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key != engine::KeyCode::Back) first_move();
  };
  engine::EventDispatcher::instance().add_listener(first_key_, daily_line_);
}

void Discover::first_move() {
  if (!daily_line_) return;
  daily_line_->remove_from_parent(true);
  daily_line_ = nullptr;
  if (goes_on()) {
    if (DiscoverOverlay* o = overlay()) o->resume_timer(0);
  }
}

// --- the overlay -------------------------------------------------------------------------------

void DiscoverOverlay::count_daily_try() {
  const common::GameKind* kind = discover_kind(daily_level_);
  if (daily_.empty() || !kind) return;
  daily_counted_ = common::count_daily_try(kind->daily, daily_);
}

void DiscoverOverlay::round_ending(bool) {
  const common::GameKind* kind = discover_kind(daily_level_);
  if (!daily_counted_ || !kind) return;
  common::keep_daily_result(kind->daily, round_->current_score, round_->word_count);
}

void DiscoverOverlay::game_over_menu_shown() {
  const common::GameKind* kind = discover_kind(daily_level_);
  if (daily_.empty() || !kind || share_label()) return;
  const common::RoundSummary summary = summary_source_ ? summary_source_() : common::RoundSummary{};
  show_share_line(common::daily_discover_share_text(daily_, common::daily_kind_label(*kind),
                                                    round_->current_score, summary.hidden_words,
                                                    summary.other_words));
}

void DiscoverOverlay::on_touch_ended(const engine::Touch& touch) {
  tap_share_line(convert_to_node_space(touch.location));
}

}  // namespace discover
