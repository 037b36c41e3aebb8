// The daily puzzle's side of the Classic overlay: the start card says which day it is, the first
// try of a day is the one counted, and its result is kept for the day.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "common/daily_share.h"
#include "common/daily_try.h"
#include "common/game_kinds.h"

namespace classic {

namespace {
constexpr const common::DailyKeys& kDailyKeys = common::game_kind("classic").daily;
}  // namespace

bool classic_daily_already_tried(const std::string& date) {
  return common::daily_already_tried(kDailyKeys, date);
}

std::string classic_daily_line(const std::string& date) {
  if (classic_daily_already_tried(date)) return "Daily " + date + " again: just for practice";
  return "Daily puzzle of " + date;
}

void ClassicOverlay::round_ending(bool) {
  if (daily_counted_)
    common::keep_daily_result(kDailyKeys, round_->current_score, round_->word_count);
}

void ClassicOverlay::game_over_menu_shown() {
  if (daily_.empty() || share_label()) return;
  const common::RoundSummary summary = summary_source_ ? summary_source_() : common::RoundSummary{};
  show_share_line(
      common::daily_share_text(daily_, "Classic", round_->current_score, summary.words));
}

void ClassicOverlay::count_daily_try() {
  if (!daily_.empty() && !daily_counted_)
    daily_counted_ = common::count_daily_try(kDailyKeys, daily_);
}

}  // namespace classic
