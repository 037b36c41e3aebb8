// The daily puzzle's side of the Classic overlay: the start card says which day it is, the first
// try of a day is the one counted, and its result is kept for the day.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "common/daily_puzzle.h"
#include "common/game_kinds.h"
#include "common/daily_share.h"
#include "common/game_colours.h"
#include "engine/offered_text.h"
#include "engine/settings_store.h"
#include "engine/touch.h"

namespace classic {

namespace {
constexpr const common::DailyKeys& kDailyKeys = common::game_kind("classic").daily;

int32_t daily_number(const std::string& date) {
  const auto parsed = common::DailyDate::parse(date);
  return parsed ? parsed->number() : 0;
}
}  // namespace

// A day's try counts once: a later date than the last counted one starts a new count.
bool classic_daily_already_tried(const std::string& date) {
  return daily_number(date) <=
         engine::SettingsStore::instance().get_int(kDailyKeys.day, 0);
}

std::string classic_daily_line(const std::string& date) {
  if (classic_daily_already_tried(date)) return "Daily " + date + " again: just for practice";
  return "Daily puzzle of " + date;
}

void ClassicOverlay::round_ending(bool) {
  if (!daily_counted_) return;
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(kDailyKeys.score, round_->current_score);
  settings.set_int(kDailyKeys.words, round_->word_count);
  // The records' save at the game-over menu follows; a give-up saves here.
  settings.flush();
}

void ClassicOverlay::game_over_menu_shown() {
  if (daily_.empty() || share_label_) return;
  const common::RoundSummary summary = summary_source_ ? summary_source_() : common::RoundSummary{};
  share_text_ = common::daily_share_text(daily_, "Classic", round_->current_score, summary.words);
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  share_label_ = menus_.add_menu_label("Share: press C or tap here", v_.font_small,
                                       common::game_colours::record_highlight,
                                       o.y + 0.25f * v.height, o.x + 0.7f * v.width);
  share_keys_ = engine::KeyListener::create();
  share_keys_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::C && share_label_ && share_label_->is_visible()) share_result();
  };
  engine::EventDispatcher::instance().add_listener(share_keys_, this);
}

bool ClassicOverlay::share_result() {
  if (share_text_.empty()) return false;
  const bool offered = engine::offer_text(share_text_);
  popup_alert(offered ? "Result ready to paste!" : "Nowhere to copy the result to", "special",
              v_.origin.y + 0.85f * v_.visible_size.height);
  return offered;
}

void ClassicOverlay::count_daily_try() {
  if (daily_.empty() || classic_daily_already_tried(daily_)) return;
  daily_counted_ = true;
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(kDailyKeys.day, daily_number(daily_));
  settings.set_int(kDailyKeys.score, 0);
  settings.set_int(kDailyKeys.words, 0);
  settings.flush();
}

}  // namespace classic
