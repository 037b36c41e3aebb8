#pragma once
// The kinds of game a player can start: Classic and each Discover difficulty, one row each. The
// difficulty menu, the high scores, the settings seeding, the game-over records, the specials'
// stock, the word search, the asset list, the monkey and the art tool all walk this table, so a
// new difficulty is a new row (and its pictures in the art tool). Plain data: the models and the
// art tool read it too.
#include <array>
#include <cstddef>
#include <string_view>

namespace common {

enum class GameMode { Classic, Discover };

// One word length a Discover search may pick and its share of the draws, in percent.
struct LengthShare {
  int length = 0;
  int percent = 0;
};
inline constexpr std::size_t kMaxLengthShares = 5;

// How a Discover search picks the word length from the shares, walked in order.
enum class LengthDraw {
  // Classic: no search.
  None,
  // From a percentage drawn like rand(); a length that failed for this rack may come again.
  Percent,
  // From a full 32-bit draw; the lengths that failed for this rack are left out and the others
  // keep their proportions.
  LeavingOutFailed,
};

// The settings keys of one set of records; a null key is neither read (it counts as 0) nor
// written.
struct RecordKeys {
  const char* high_score = nullptr;
  const char* best_time = nullptr;
  const char* most_words = nullptr;
};

// The settings keys of the stock of the three specials, in the order of the mode's buttons:
// Classic add-time, hint, trash; Discover time, hint, pass.
using SpecialKeySet = std::array<const char*, 3>;

// The settings keys of a kind's daily puzzle: the date of the day's counted try (as 20270105) and
// that try's score and words. Null for a kind with no daily puzzle.
struct DailyKeys {
  const char* day = nullptr;
  const char* score = nullptr;
  const char* words = nullptr;
};

struct GameKind {
  GameMode mode = GameMode::Classic;
  // In settings keys and picture names: "classic", "easy", "medium", "hard".
  const char* name = "";
  // As the art spells it: "CLASSIC", "EASY".
  const char* label = "";
  int start_seconds = 0;
  // Discover's search: the lengths in the order the draw walks them, and the word database's
  // difficulty range (both ends included; a low end of 0 is left out of the statement).
  LengthDraw draw = LengthDraw::None;
  std::array<LengthShare, kMaxLengthShares> lengths{};
  int rank_low = 0;
  int rank_high = 0;
  // Pictures: the difficulty menu's button (Discover only), the game's title card and the
  // high scores' category while it shows these records.
  const char* difficulty_button = nullptr;
  const char* title_card = nullptr;
  const char* records_category = nullptr;
  SpecialKeySet special_keys{};
  // The stock of each special on a first launch.
  int seeded_specials = 0;
  RecordKeys records;
  DailyKeys daily{};
};

inline constexpr std::array<GameKind, 4> kGameKinds = {{
    {GameMode::Classic,
     "classic",
     "CLASSIC",
     15,
     LengthDraw::None,
     {},
     0,
     0,
     nullptr,
     "quibloftly_title_card_classic.png",
     "hs_category_classic_on.png",
     {"quibloftly_classic_special_freeze_count", "quibloftly_classic_special_hint_count",
      "quibloftly_classic_special_trash_count"},
     2,
     {"quiboftly_classic_high_score", "quiboftly_classic_best_time",
      "quiboftly_classic_most_words"},
     {"quiboftly_daily_classic_day", "quiboftly_daily_classic_score",
      "quiboftly_daily_classic_words"}},
    {GameMode::Discover,
     "easy",
     "EASY",
     80,
     LengthDraw::Percent,
     {{{4, 40}, {5, 40}, {3, 5}, {6, 10}, {7, 5}}},
     0,
     20,
     "difficulty_easy.png",
     "quibloftly_title_card_discover_easy.png",
     "hs_category_discover_easy_on.png",
     {"quibloftly_discover_special_time_count_easy", "quibloftly_discover_special_hint_count_easy",
      "quibloftly_discover_special_pass_count_easy"},
     2,
     {"quiboftly_discover_high_score_easy", "quiboftly_discover_best_time_easy",
      "quiboftly_discover_most_words_easy"},
     {"quiboftly_daily_discover_easy_day", "quiboftly_daily_discover_easy_score",
      "quiboftly_daily_discover_easy_words"}},
    {GameMode::Discover,
     "medium",
     "MEDIUM",
     70,
     LengthDraw::Percent,
     {{{5, 38}, {6, 38}, {4, 10}, {7, 9}, {8, 5}}},
     20,
     35,
     "difficulty_medium.png",
     "quibloftly_title_card_discover_medium.png",
     "hs_category_discover_medium_on.png",
     {"quibloftly_discover_special_time_count_medium",
      "quibloftly_discover_special_hint_count_medium",
      "quibloftly_discover_special_pass_count_medium"},
     2,
     {"quiboftly_discover_high_score_medium", "quiboftly_discover_best_time_medium",
      "quiboftly_discover_most_words_medium"},
     {"quiboftly_daily_discover_medium_day", "quiboftly_daily_discover_medium_score",
      "quiboftly_daily_discover_medium_words"}},
    {GameMode::Discover,
     "hard",
     "HARD",
     60,
     LengthDraw::LeavingOutFailed,
     {{{6, 40}, {7, 40}, {5, 5}, {8, 10}, {9, 5}}},
     35,
     55,
     "difficulty_hard.png",
     "quibloftly_title_card_discover_hard.png",
     "hs_category_discover_hard_on.png",
     {"quibloftly_discover_special_time_count_hard", "quibloftly_discover_special_hint_count_hard",
      "quibloftly_discover_special_pass_count_hard"},
     2,
     {"quiboftly_discover_high_score_hard", "quiboftly_discover_best_time_hard",
      "quiboftly_discover_most_words_hard"},
     {"quiboftly_daily_discover_hard_day", "quiboftly_daily_discover_hard_score",
      "quiboftly_daily_discover_hard_words"}},
}};

// The index of the row called `name`, or the table's size when no row has it. An index, not a
// pointer: GCC's undefined-behaviour checks make a row's address compared with null no constant.
inline constexpr std::size_t game_kind_index(std::string_view name) {
  for (std::size_t i = 0; i < kGameKinds.size(); ++i)
    if (name == kGameKinds[i].name) return i;
  return kGameKinds.size();
}

// The row called `name`, or null.
inline constexpr const GameKind* find_game_kind(std::string_view name) {
  const std::size_t i = game_kind_index(name);
  return i < kGameKinds.size() ? &kGameKinds[i] : nullptr;
}

// The row called `name`, for names written in the code: one no row has does not compile.
consteval const GameKind& game_kind(std::string_view name) {
  const std::size_t i = game_kind_index(name);
  if (i == kGameKinds.size()) throw "no game kind of that name";
  return kGameKinds[i];
}

// How many rows a mode has (Discover: its difficulties).
inline constexpr std::size_t count_of(GameMode mode) {
  std::size_t n = 0;
  for (const GameKind& kind : kGameKinds) n += kind.mode == mode ? 1 : 0;
  return n;
}

// The n-th row of a mode (0-based), or null past its last.
inline constexpr const GameKind* nth_of(GameMode mode, std::size_t n) {
  for (const GameKind& kind : kGameKinds) {
    if (kind.mode != mode) continue;
    if (n == 0) return &kind;
    --n;
  }
  return nullptr;
}

// Every key the table names: the specials' stock and the records, three a row, in row order.
inline constexpr std::size_t kSpecialKeyCount = kGameKinds.size() * 3;
inline constexpr std::size_t kRecordKeyCount = kGameKinds.size() * 3;

inline constexpr std::array<const char*, kSpecialKeyCount> all_special_keys() {
  std::array<const char*, kSpecialKeyCount> keys{};
  std::size_t i = 0;
  for (const GameKind& kind : kGameKinds)
    for (const char* key : kind.special_keys) keys[i++] = key;
  return keys;
}

inline constexpr std::array<const char*, kRecordKeyCount> all_record_keys() {
  std::array<const char*, kRecordKeyCount> keys{};
  std::size_t i = 0;
  for (const GameKind& kind : kGameKinds) {
    keys[i++] = kind.records.high_score;
    keys[i++] = kind.records.best_time;
    keys[i++] = kind.records.most_words;
  }
  return keys;
}

}  // namespace common
