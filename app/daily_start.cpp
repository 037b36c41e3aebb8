#include "app/daily_start.h"

#include "common/daily_puzzle.h"

namespace app {

std::string daily_date_problem(const std::string& text) {
  if (common::DailyDate::parse(text)) return {};
  return "wants a day written YYYY-MM-DD, from 2000-01-01 to 2999-12-31";
}

}  // namespace app
