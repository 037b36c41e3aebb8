#pragma once
// Opening a daily puzzle straight from the command line (--daily DATE) or the page's address
// (?daily=DATE), so that the desktop and the browser can be compared on the same date.
#include <string>

namespace app {

// Empty when `text` is a date the daily puzzle has ("2027-01-05", 2000 to 2999), else why not.
std::string daily_date_problem(const std::string& text);

}  // namespace app
