/*
 * Defines the key strings as compile-time constants and gathers the special counts into one array
 * for code that handles them together. The strings identify values already saved, so changing one
 * leaves the old value unread under its former key. A new key has to take the prefix of its own
 * group, since the two differ by a single letter and a mix-up still compiles.
 */
#pragma once
// Every persisted key. Two prefixes exist and are distinct keys: "quibloftly_" (special counts,
// games counter) and "quiboftly_" (options, records).
#include <array>

namespace common {

namespace keys {

// Special counts, in seeding order.
inline constexpr const char* classic_special_freeze_count =
    "quibloftly_classic_special_freeze_count";
// Separate from the hint counts of Discover, which has one for each difficulty.
inline constexpr const char* classic_special_hint_count = "quibloftly_classic_special_hint_count";
inline constexpr const char* classic_special_trash_count = "quibloftly_classic_special_trash_count";
// Discover keys end in their difficulty, and each difficulty lists time, hint and pass in that
// order.
inline constexpr const char* discover_special_time_count_easy =
    "quibloftly_discover_special_time_count_easy";
inline constexpr const char* discover_special_hint_count_easy =
    "quibloftly_discover_special_hint_count_easy";
inline constexpr const char* discover_special_pass_count_easy =
    "quibloftly_discover_special_pass_count_easy";
inline constexpr const char* discover_special_time_count_medium =
    "quibloftly_discover_special_time_count_medium";
inline constexpr const char* discover_special_hint_count_medium =
    "quibloftly_discover_special_hint_count_medium";
inline constexpr const char* discover_special_pass_count_medium =
    "quibloftly_discover_special_pass_count_medium";
inline constexpr const char* discover_special_time_count_hard =
    "quibloftly_discover_special_time_count_hard";
inline constexpr const char* discover_special_hint_count_hard =
    "quibloftly_discover_special_hint_count_hard";
inline constexpr const char* discover_special_pass_count_hard =
    "quibloftly_discover_special_pass_count_hard";

// Classic fills indices 0 to 2, then easy, medium and hard take three each, so the medium hint
// count sits at 3 + 3 * 1 + 1 = 7. Keep the size in step with the list: a longer list does not
// compile, while a shorter one compiles and leaves null pointers at the end.
inline constexpr std::array<const char*, 12> special_counts = {
    classic_special_freeze_count,       classic_special_hint_count,
    classic_special_trash_count,        discover_special_time_count_easy,
    discover_special_hint_count_easy,   discover_special_pass_count_easy,
    discover_special_time_count_medium, discover_special_hint_count_medium,
    discover_special_pass_count_medium, discover_special_time_count_hard,
    discover_special_hint_count_hard,   discover_special_pass_count_hard};

// Options.
inline constexpr const char* options_sound_effects = "quiboftly_options_sound_effects";
inline constexpr const char* options_disable_timer = "quiboftly_options_disable_timer";

// Records.
inline constexpr const char* classic_high_score = "quiboftly_classic_high_score";
inline constexpr const char* classic_best_time = "quiboftly_classic_best_time";
inline constexpr const char* classic_most_words = "quiboftly_classic_most_words";
// Discover keeps its own three records for each difficulty. Unlike the special counts, the records
// are not gathered in an array, so code that covers them all has to name each key.
inline constexpr const char* discover_high_score_easy = "quiboftly_discover_high_score_easy";
inline constexpr const char* discover_best_time_easy = "quiboftly_discover_best_time_easy";
inline constexpr const char* discover_most_words_easy = "quiboftly_discover_most_words_easy";
inline constexpr const char* discover_high_score_medium = "quiboftly_discover_high_score_medium";
inline constexpr const char* discover_best_time_medium = "quiboftly_discover_best_time_medium";
inline constexpr const char* discover_most_words_medium = "quiboftly_discover_most_words_medium";
inline constexpr const char* discover_high_score_hard = "quiboftly_discover_high_score_hard";
inline constexpr const char* discover_best_time_hard = "quiboftly_discover_best_time_hard";
inline constexpr const char* discover_most_words_hard = "quiboftly_discover_most_words_hard";

// Counter.
inline constexpr const char* games_counter = "quibloftly_games_counter";

}  // namespace keys

}  // namespace common
