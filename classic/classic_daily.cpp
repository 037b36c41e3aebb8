// The daily puzzle's side of the Classic overlay: the start card says which day it is, the first
// try of a day is the one counted, and its result is kept for the day.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "common/daily_puzzle.h"
#include "common/game_kinds.h"
#include "engine/settings_store.h"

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
