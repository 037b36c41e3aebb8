#pragma once
// The rules of one Discover game, apart from any screen: the specials the player holds, the score
// and words the awards count, the words already accepted, and what a submission, +Time, Hint or
// Pass does. Every operation returns what the board must show, play and store, in the order it
// happens. The scene owns one model per game; the board turns touches into its calls.
// No engine header: the model is tested as a plain table.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/daily_random.h"
#include "common/game_kinds.h"
#include "common/popup_kind.h"
#include "common/review_entry.h"
#include "common/round_stats.h"
#include "discover/discover_rules.h"
#include "common/word_lookup.h"

namespace discover {

using common::WordLookup;

// Capacity of the list of accepted submissions.
inline constexpr int kWordsPlayedCapacity = 2000;

enum class Special { Time, Hint, Pass };

// One thing the board does for the model, in order.
struct Effect {
  enum class Kind {
    // The overlay's score, word count and clock.
    AddScore,
    AddWords,
    AddSeconds,
    // +Time: the overlay's special_time.
    SpecialTime,
    // A popup alert.
    Popup,
    // A special's count changed: show it on its label and store it.
    StoreSpecial,
  };
  Kind kind = Kind::Popup;
  int amount = 0;
  float seconds = 0;
  std::string text;
  common::PopupKind popup = common::PopupKind::Default;
  Special special = Special::Time;
  // StoreSpecial: the settings key the count is stored under (the difficulty's; none for a game
  // of no difficulty), written at once.
  const char* key = nullptr;
};

// A placed tile in a slot where the hidden word has another letter: the board flashes it.
struct Flash {
  int slot = 0;
  char letter = 0;
  // The submission was a real word all the same: a warning, not an error.
  bool warning = false;
};

// What a submission was.
enum class Verdict {
  // Nothing judged (the game is over).
  Ignored,
  Hidden,
  Other,
  AlreadyPlayed,
  Incomplete,
  NotAWord,
};

struct Outcome {
  Verdict verdict = Verdict::Ignored;
  // True when the operation went through (a special spent or free in an untimed game).
  bool accepted = false;
  std::vector<Effect> effects;
  // A submission that was not the hidden word: the tiles in the wrong slots, and the seconds the
  // clock loses for them (a word rejected outright in a timed game).
  std::vector<Flash> flashes;
  int penalty_seconds = 0;
};

class DiscoverGame {
 public:
  // `round` is the scene's figures: the score and words the awards count, and whether the round
  // is over. A model made without one keeps figures of its own that nothing adds to.
  explicit DiscoverGame(std::shared_ptr<const common::RoundStats> round = nullptr);

  // The generator of the random specials and bonus seconds: the game's own draws, which the
  // board keeps (an ordinary game's are seeded from the process's generator, so seeded runs
  // repeat across games; a daily puzzle's from its day).
  void set_random(common::DailyRandom* rng) { rng_ = rng; }

  // A new game of `difficulty`: the counts, awards and accepted words start afresh; the specials
  // keep what set_special_counts last gave.
  void start(const std::string& difficulty);
  void set_special_counts(int time, int hint, int pass);
  int special_count(Special special) const;

  // Judges `text` (one lowercase letter per slot, '0' for a blank slot still empty) against the
  // hidden `word`.
  Outcome submit(const std::string& text, const std::string& word, const WordLookup& lookup);
  // Seconds the clock loses for `wrong_letters` misplaced tiles of a rejected submission.
  static int penalty_seconds(int wrong_letters) {
    return wrong_letters * rules::kPenaltySecondsPerWrongLetter;
  }
  // +Time.
  Outcome use_time();
  // Hint, with `blanks` slots still blank; accepted: the board reveals one.
  Outcome use_hint(int blanks);
  // Pass on `word`; `can_pass` when the board has the next word (or a soft restart) to go on to.
  Outcome use_pass(bool can_pass, const std::string& word);

  // The awards a submission may bring, also on their own: a random special, a given one, and
  // the time bonus when the round's word count has made it due.
  Outcome award_random_special(int amount);
  Outcome award_special(Special special, int amount);
  Outcome award_time_bonus();

  bool word_already_played(const std::string& word) const;
  // Once the round is over every operation above is refused: nothing to show, spend or store.
  bool game_over() const { return round_->game_over; }
  bool timed() const { return !bool_dc_timer_is_disabled; }

  // --- the game's figures ---
  std::string hangman_game_difficulty = "unset";
  bool bool_dc_timer_is_disabled = false;
  int int_hm_special_amount_time = 0;
  int int_hm_special_amount_hint = 0;
  int int_hm_special_amount_pass = 0;
  int int_dc_wrong_word_count = 0;
  // The index of the next award of each kind.
  int int_dc_score_award = 1;
  int int_dc_time_award = 1;
  int int_dc_award_special_every_x_points = rules::kAwardSpecialEveryXPoints;
  int int_dc_award_time_every_x_words = rules::kAwardTimeEveryXWords;
  int int_dc_award_special_every_x_wrong_words = rules::kAwardSpecialEveryXOtherWords;

  // --- accepted submissions ---
  std::array<std::string, kWordsPlayedCapacity> hm_list_words_played;
  // Stops at the list's capacity; later accepted words are kept in `words_played_beyond_list`,
  // so the repeat check stays right in a game of any length.
  int int_hm_key_list_words_played = 0;
  std::unordered_set<std::string> words_played_beyond_list;

  // --- for the review of the round's words, in the order they came ---
  // The hidden words found or passed.
  std::vector<common::HiddenWord> hidden_words;
  // The other real words submitted, with their points.
  std::vector<common::ScoredWord> other_words;
  // Specials that went through (spent, or free in an untimed game), for the history.
  int specials_used = 0;

 private:
  int uniform(int low, int high);
  void record_played_word(const std::string& word);
  void award_points_special(Outcome& out, int points);
  void award_time_bonus(Outcome& out, int words);
  void award_bonus(Outcome& out, int amount);
  void grant(Outcome& out, Special special, int amount);
  void spend(Outcome& out, Special special);
  // The count of a special shown and stored under the difficulty's key.
  Effect store_effect(Special special, int count) const;
  // The tiles of `text` in slots where `word` has another letter, and the penalty for them.
  void flag_misplaced(Outcome& out, const std::string& text, const std::string& word);
  int& count_of(Special special);

  std::shared_ptr<const common::RoundStats> round_;
  common::DailyRandom* rng_ = nullptr;
  common::DailyRandom own_rng_;
};

}  // namespace discover
