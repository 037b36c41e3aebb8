/*
 * Turns a date and a kind name given as text into a daily puzzle's scene, or into a phrase saying
 * why the text is refused. A given date and today's local date both end in daily_scene, which
 * picks Classic or Discover from the kind's row. A date that does not parse or a kind without a
 * daily puzzle gives nullptr, so callers need a fallback.
 */
#include "app/daily_start.h"

#include "app/words_wait.h"
#include "classic/classic.h"
#include "common/daily_puzzle.h"
#include "common/game_kinds.h"
#include "discover/discover.h"
#include "engine/wall_clock.h"

namespace app {

namespace {

// The kinds with a daily puzzle, as the option and the page's address name them.
std::string daily_kind_names() {
  std::string names;
  for (const common::GameKind& kind : common::kGameKinds) {
    // The same test as in daily_kind_problem, so the message offers exactly the names it accepts.
    if (!kind.daily.day) continue;
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

engine::ScenePtr daily_scene(const common::DailyDate& date, const std::string& kind_name) {
  const common::GameKind* kind = common::find_game_kind(kind_name.empty() ? "classic" : kind_name);
  if (!kind || !kind->daily.day) return nullptr;
  if (kind->mode == common::GameMode::Classic) return classic::Classic::create_daily_scene(date);
  return discover::Discover::create_daily_scene(date, kind->name);
}

}  // namespace

std::string daily_date_problem(const std::string& text) {
  if (common::DailyDate::parse(text)) return {};
  return "wants a day written YYYY-MM-DD, from 2000-01-01 to 2999-12-31";
}

std::string daily_kind_problem(const std::string& text) {
  const common::GameKind* kind = common::find_game_kind(text);
  if (kind && kind->daily.day) return {};
  return "wants one of " + daily_kind_names();
}

engine::ScenePtr daily_start_scene(const std::string& date, const std::string& kind) {
  const auto day = common::DailyDate::parse(date);
  return day ? daily_scene(*day, kind) : nullptr;
}

engine::ScenePtr todays_daily_scene(const std::string& kind) {
  // The day is fixed here and captured by value: a wait for the words that runs past midnight
  // still opens the day asked for.
  const auto today = common::DailyDate::local(engine::WallClock::instance().now());
  // A board never opens without its words (the browser may still be fetching them).
  auto make = [today, kind] { return daily_scene(today, kind); };
  if (words_pending()) return words_wait_scene(make);
  return make();
}

}  // namespace app
