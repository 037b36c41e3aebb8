#pragma once
// A day's counted try of a daily puzzle, kept in the settings under the kind's DailyKeys: the
// first try of a day counts, every later one that day is practice.
#include <cstdint>
#include <string>

#include "common/game_kinds.h"

namespace common {

// The settings number of a date written "2027-01-05" (20270105); 0 when it is no date.
int32_t daily_number(const std::string& date);
// Whether `date` has had its counted try: a later date than the last counted one starts anew, so
// any date can be opened without reopening a day already played.
bool daily_already_tried(const DailyKeys& keys, const std::string& date);
// Marks the try of `date` as the counted one (its result 0 until kept), and saves at once.
// False (nothing written) when the day was tried already or the keys are none.
bool count_daily_try(const DailyKeys& keys, const std::string& date);
// The counted try's result, saved at once.
void keep_daily_result(const DailyKeys& keys, int score, int words);

// The kind's words for a share line and the daily page: "Classic", "Discover Easy".
std::string daily_kind_label(const GameKind& kind);

}  // namespace common
