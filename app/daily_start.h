#pragma once
// Opening a daily puzzle straight from the command line (--daily DATE) or the page's address
// (?daily=DATE), so that the desktop and the browser can be compared on the same date.
#include <string>

#include "engine/layer.h"

namespace app {

// Empty when `text` is a date the daily puzzle has ("2027-01-05", 2000 to 2999), else why not.
std::string daily_date_problem(const std::string& text);
// Empty when `text` names a game kind with a daily puzzle ("classic", "easy", ...), else why not.
std::string daily_kind_problem(const std::string& text);

// The first scene of a run opened on a daily puzzle: the puzzle of `date` for `kind` (Classic
// when empty), its board dealt and its clock not started; nullptr when `date` is no date.
engine::ScenePtr daily_start_scene(const std::string& date, const std::string& kind);
// Today's daily puzzle of `kind`, for the DAILY page.
engine::ScenePtr todays_daily_scene(const std::string& kind);

}  // namespace app
