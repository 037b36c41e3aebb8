/*
 * Keeps one counted try per kind in the settings store. count_daily_try claims the date with a
 * zero result, and keep_daily_result later overwrites that result without checking the date, so it
 * must be called only for the counted try.
 */
#include "common/daily_try.h"

#include <cctype>

#include "common/daily_puzzle.h"
#include "engine/settings_store.h"

namespace common {

int32_t daily_number(const std::string& date) {
  const auto parsed = DailyDate::parse(date);
  return parsed ? parsed->number() : 0;
}

bool daily_already_tried(const DailyKeys& keys, const std::string& date) {
  if (!keys.day) return true;
  // Year-first numbers compare in date order: once 20270105 is stored, 2027-01-04 counts as tried
  // too. Text that is no date gives 0 and also counts as tried.
  return daily_number(date) <= engine::SettingsStore::instance().get_int(keys.day, 0);
}

bool count_daily_try(const DailyKeys& keys, const std::string& date) {
  if (!keys.day || daily_number(date) == 0 || daily_already_tried(keys, date)) return false;
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(keys.day, daily_number(date));
  settings.set_int(keys.score, 0);
  settings.set_int(keys.words, 0);
  settings.flush();
  return true;
}

void keep_daily_result(const DailyKeys& keys, int score, int words) {
  if (!keys.score || !keys.words) return;
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(keys.score, score);
  settings.set_int(keys.words, words);
  settings.flush();
}

std::string daily_kind_label(const GameKind& kind) {
  std::string label = kind.label;
  // Starts at 1 to keep the first capital: "EASY" becomes "Easy".
  for (size_t i = 1; i < label.size(); ++i)
    label[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
  return kind.mode == GameMode::Discover ? "Discover " + label : label;
}

}  // namespace common
