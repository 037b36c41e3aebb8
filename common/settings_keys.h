#pragma once
// Every persisted key. Two prefixes exist and are distinct keys: "quibloftly_" (special counts,
// games counter) and "quiboftly_" (options, records). The keys of the specials' stock and of the
// records belong to the game kinds (game_kinds.h); the names below only spell single ones.
#include <array>

#include "common/game_kinds.h"

namespace common {

namespace keys {

// Special counts, in seeding order: every game kind's, row after row.
inline constexpr std::array<const char*, kSpecialKeyCount> special_counts = all_special_keys();

// Options.
inline constexpr const char* options_sound_effects = "quiboftly_options_sound_effects";
inline constexpr const char* options_disable_timer = "quiboftly_options_disable_timer";
// Absent: off. In the browser the page's own preference stands in until the player sets it.
inline constexpr const char* options_reduce_motion = "quiboftly_options_reduce_motion";

// Counter.
inline constexpr const char* games_counter = "quibloftly_games_counter";

// Single keys of the game kinds, by name.
inline constexpr const char* classic_special_freeze_count =
    game_kind("classic").special_keys[0];
inline constexpr const char* classic_special_hint_count = game_kind("classic").special_keys[1];
inline constexpr const char* classic_special_trash_count = game_kind("classic").special_keys[2];
inline constexpr const char* discover_special_time_count_easy = game_kind("easy").special_keys[0];
inline constexpr const char* discover_special_hint_count_easy = game_kind("easy").special_keys[1];
inline constexpr const char* discover_special_pass_count_easy = game_kind("easy").special_keys[2];
inline constexpr const char* discover_special_time_count_medium =
    game_kind("medium").special_keys[0];
inline constexpr const char* discover_special_hint_count_medium =
    game_kind("medium").special_keys[1];
inline constexpr const char* discover_special_pass_count_medium =
    game_kind("medium").special_keys[2];
inline constexpr const char* discover_special_time_count_hard = game_kind("hard").special_keys[0];
inline constexpr const char* discover_special_hint_count_hard = game_kind("hard").special_keys[1];
inline constexpr const char* discover_special_pass_count_hard = game_kind("hard").special_keys[2];

inline constexpr const char* classic_high_score = game_kind("classic").records.high_score;
inline constexpr const char* classic_best_time = game_kind("classic").records.best_time;
inline constexpr const char* classic_most_words = game_kind("classic").records.most_words;
inline constexpr const char* discover_high_score_easy = game_kind("easy").records.high_score;
inline constexpr const char* discover_best_time_easy = game_kind("easy").records.best_time;
inline constexpr const char* discover_most_words_easy = game_kind("easy").records.most_words;
inline constexpr const char* discover_high_score_medium = game_kind("medium").records.high_score;
inline constexpr const char* discover_best_time_medium = game_kind("medium").records.best_time;
inline constexpr const char* discover_most_words_medium = game_kind("medium").records.most_words;
inline constexpr const char* discover_high_score_hard = game_kind("hard").records.high_score;
inline constexpr const char* discover_best_time_hard = game_kind("hard").records.best_time;
inline constexpr const char* discover_most_words_hard = game_kind("hard").records.most_words;

}  // namespace keys

}  // namespace common
