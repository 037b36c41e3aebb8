/*
 * Judges submissions and the use of specials, and answers with an Outcome whose effects the caller
 * carries out in order. A submission is matched with the hidden word, then checked for blanks,
 * repeats and the dictionary; an accepted one adds score, a word and seconds, and in a timed game
 * may bring awards. The round's score and word count are shared and read-only here, so they lag
 * behind the submission being judged, and the award checks add its points and word themselves.
 * Specials held, award indices and played words are the model's own state, which start resets
 * apart from the specials. Once the round is over, operations return an empty Outcome.
 */
#include "discover/discover_game.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "common/saturating.h"

namespace discover {

namespace {

using common::PopupKind;
using common::saturating_add;

// True when `count` has reached the `step` x `index` threshold; in 64 bits, so a count held at
// the int limit cannot overflow the product.
bool award_due(int count, int step, int index) {
  // With step 50 and index 3 the threshold is 150: a count of 149 is not due, 150 is. A step or
  // index of zero gives a threshold of 0, which is never due and also keeps the division from
  // dividing by zero.
  const int64_t threshold = int64_t{step} * int64_t{index};
  return threshold > 0 && int64_t{count} / threshold >= 1;
}

std::string capitalised(std::string word) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

Effect effect(Effect::Kind kind) {
  Effect e;
  e.kind = kind;
  return e;
}

Effect popup(std::string text, PopupKind kind) {
  Effect e = effect(Effect::Kind::Popup);
  e.text = std::move(text);
  e.popup = kind;
  return e;
}

Effect figure(Effect::Kind kind, int amount) {
  Effect e = effect(kind);
  e.amount = amount;
  return e;
}

Effect seconds(Effect::Kind kind, float value) {
  Effect e = effect(kind);
  e.seconds = value;
  return e;
}

// The score, one word and the word's seconds, as the overlay counts an accepted submission.
void count_accepted(Outcome& out, int score, int length) {
  // Used for the hidden word and for other real words alike. These are requests to the caller, so
  // round_ does not show the new score or word yet when the awards are checked next.
  out.effects.push_back(figure(Effect::Kind::AddScore, score));
  out.effects.push_back(figure(Effect::Kind::AddWords, 1));
  out.effects.push_back(
      seconds(Effect::Kind::AddSeconds, static_cast<float>(length * rules::kSecondsPerLetter)));
}

}  // namespace

// A null round is replaced by a fresh one, so round_ can be read without a null check everywhere
// else.
DiscoverGame::DiscoverGame(std::shared_ptr<const common::RoundStats> round)
    : round_(round ? std::move(round) : std::make_shared<common::RoundStats>()) {}

void DiscoverGame::start(const std::string& difficulty) {
  // Setting the count to zero is what empties the played list. The overflow set can keep its old
  // words for now, because it is read only when the list is full and is cleared when the game's
  // first word is recorded.
  int_hm_key_list_words_played = 0;
  for (std::string& word : hm_list_words_played) word.clear();
  int_dc_score_award = 1;
  int_dc_time_award = 1;
  int_dc_award_special_every_x_points = rules::kAwardSpecialEveryXPoints;
  int_dc_award_time_every_x_words = rules::kAwardTimeEveryXWords;
  int_dc_award_special_every_x_wrong_words = rules::kAwardSpecialEveryXOtherWords;
  int_dc_wrong_word_count = 0;
  hidden_words.clear();
  other_words.clear();
  hangman_game_difficulty = difficulty;
}

void DiscoverGame::set_special_counts(int time, int hint, int pass) {
  int_hm_special_amount_time = time;
  int_hm_special_amount_hint = hint;
  int_hm_special_amount_pass = pass;
}

// Returns a reference so that grant and spend change the stored count directly. Pass leaves the
// switch and shares the final return, which gives every path a value.
int& DiscoverGame::count_of(Special special) {
  switch (special) {
    case Special::Time:
      return int_hm_special_amount_time;
    case Special::Hint:
      return int_hm_special_amount_hint;
    case Special::Pass:
      break;
  }
  return int_hm_special_amount_pass;
}

int DiscoverGame::special_count(Special special) const {
  // The cast lets a const method reuse count_of; the count is only read and copied out.
  return const_cast<DiscoverGame*>(this)->count_of(special);
}

int DiscoverGame::uniform(int low, int high) {
  // The generator given to set_random is not owned and must outlive its use here. With a seeded
  // one, results repeat only if the draws come in the same order, so moving an award before
  // another changes what the player gets.
  return (rng_ ? *rng_ : own_rng_).uniform(low, high);
}

bool DiscoverGame::word_already_played(const std::string& word) const {
  for (int i = 0; i < int_hm_key_list_words_played && i < kWordsPlayedCapacity; ++i) {
    if (hm_list_words_played[static_cast<size_t>(i)] == word) return true;
  }
  // The overflow set counts only once the list is full; before that it may still hold words of an
  // earlier game.
  return int_hm_key_list_words_played >= kWordsPlayedCapacity &&
         words_played_beyond_list.count(word) > 0;
}

// The list is filled up to its capacity and never past it; later words go to the overflow set,
// which belongs to the game whose list is full (the first word of a game clears it).
void DiscoverGame::record_played_word(const std::string& word) {
  if (int_hm_key_list_words_played < kWordsPlayedCapacity) {
    if (int_hm_key_list_words_played <= 0) {
      int_hm_key_list_words_played = 0;
      words_played_beyond_list.clear();
    }
    hm_list_words_played[static_cast<size_t>(int_hm_key_list_words_played++)] = word;
  } else {
    words_played_beyond_list.insert(word);
  }
}

// The order of the checks decides the answer. The hidden word comes first, so it is accepted even
// if it was played before or is missing from the dictionary. Blanks come next, then repeats, so
// the lookup sees only complete, new words.
Outcome DiscoverGame::submit(const std::string& text, const std::string& word,
                             const WordLookup& lookup) {
  Outcome out;
  if (game_over()) return out;
  const int length = static_cast<int>(text.size());
  const int score = rules::word_score(length);

  if (text == word) {
    out.verdict = Verdict::Hidden;
    out.accepted = true;
    count_accepted(out, score, length);
    out.effects.push_back(popup(capitalised(text) + " x" + std::to_string(score), PopupKind::Default));
    // The special is drawn before the bonus seconds, and one submission can bring both.
    if (timed()) award_points_special(out, score);
    if (timed()) award_time_bonus(out, 1);
    record_played_word(word);
    hidden_words.push_back({word, common::HiddenWord::Outcome::Found});
    return out;
  }

  // A blank slot still empty makes the word incomplete.
  if (text.find('0') != std::string::npos) {
    out.verdict = Verdict::Incomplete;
    out.effects.push_back(popup("Word incomplete!", PopupKind::Error));
    flag_misplaced(out, text, word);
    return out;
  }
  if (word_already_played(text)) {
    out.verdict = Verdict::AlreadyPlayed;
    out.effects.push_back(popup("Word already played!", PopupKind::Error));
    flag_misplaced(out, text, word);
    return out;
  }
  if (!lookup.is_word(text)) {
    out.verdict = Verdict::NotAWord;
    out.effects.push_back(popup("Not a word!", PopupKind::Error));
    flag_misplaced(out, text, word);
    return out;
  }

  out.verdict = Verdict::Other;
  // The verdict has to be set before this call: it decides whether the flashes are warnings and
  // whether time is lost.
  flag_misplaced(out, text, word);
  out.accepted = true;
  count_accepted(out, score, length);
  out.effects.push_back(popup("Wrong word! x" + std::to_string(score), PopupKind::Bonus));
  record_played_word(text);
  other_words.push_back({text, score});
  // Other words are counted in untimed games too, but bring a special only in timed ones. On
  // reaching the step the count returns to 0, so the next special needs a full step of further
  // words.
  int_dc_wrong_word_count = saturating_add(int_dc_wrong_word_count, 1);
  if (timed() && int_dc_wrong_word_count == int_dc_award_special_every_x_wrong_words) {
    int_dc_wrong_word_count = 0;
    award_bonus(out, rules::kAwardedSpecials);
  }
  if (timed()) award_points_special(out, score);
  if (timed()) award_time_bonus(out, 1);
  return out;
}

void DiscoverGame::flag_misplaced(Outcome& out, const std::string& text, const std::string& word) {
  // Stops at the shorter of the two words. For "cabe" against "cake", slot 2 is flashed with 'b';
  // for "bu0e", slots 0 and 1 are flashed and the blank is passed over.
  for (size_t i = 0; i < text.size() && i < word.size(); ++i) {
    // Locked letters and right tiles match the word; '0' is a blank slot.
    if (text[i] == word[i] || text[i] == '0') continue;
    out.flashes.push_back({static_cast<int>(i), text[i], out.verdict == Verdict::Other});
  }
  // A word rejected outright costs time for its misplaced tiles; one already played does not.
  const bool penalised = out.verdict == Verdict::Incomplete || out.verdict == Verdict::NotAWord;
  // A word with blanks but no misplaced letter costs nothing: "ca0e" against "cake" has no
  // flashes, so the penalty stays 0.
  if (penalised && !out.flashes.empty() && timed())
    out.penalty_seconds = penalty_seconds(static_cast<int>(out.flashes.size()));
}

// `points` and `words` are this submission's, which the round's figures do not count yet.
void DiscoverGame::award_points_special(Outcome& out, int points) {
  // With a step of 100 and index 1, a round score of 90 plus 15 points makes 105, so a special is
  // granted and the next is due at 200. Each call grants at most one: a score that jumps past two
  // thresholds gets the second at the next accepted submission.
  if (!award_due(saturating_add(round_->current_score, points),
                 int_dc_award_special_every_x_points, int_dc_score_award))
    return;
  int_dc_score_award = saturating_add(int_dc_score_award, 1);
  award_bonus(out, rules::kAwardedSpecials);
}

// Works like the points award, but on the word count. The index moves on before the draw, so the
// same threshold is not paid twice.
void DiscoverGame::award_time_bonus(Outcome& out, int words) {
  if (!award_due(saturating_add(round_->word_count, words), int_dc_award_time_every_x_words,
                 int_dc_time_award))
    return;
  int_dc_time_award = saturating_add(int_dc_time_award, 1);
  const int bonus = uniform(rules::kBonusSecondsLow, rules::kBonusSecondsHigh);
  out.effects.push_back(seconds(Effect::Kind::AddSeconds, static_cast<float>(bonus)));
  out.effects.push_back(popup(rules::bonus_seconds_text(bonus), PopupKind::Bonus));
}

// A random special.
Effect DiscoverGame::store_effect(Special special, int count) const {
  Effect store = effect(Effect::Kind::StoreSpecial);
  store.special = special;
  store.amount = count;
  // The difficulty's keys, in the order of the specials' buttons: time, hint, pass.
  const common::GameKind* kind = common::find_game_kind(hangman_game_difficulty);
  if (kind && kind->mode == common::GameMode::Discover)
    store.key = kind->special_keys[special == Special::Time   ? 0
                                   : special == Special::Hint ? 1
                                                              : 2];
  return store;
}

void DiscoverGame::award_bonus(Outcome& out, int amount) {
  // One draw picks the special: 1 is Time, 2 is Hint, 3 is Pass.
  const int draw = uniform(1, 3);
  grant(out, draw == 1 ? Special::Time : draw == 2 ? Special::Hint : Special::Pass, amount);
}

void DiscoverGame::grant(Outcome& out, Special special, int amount) {
  // The effect carries the new total, not the amount added: holding 2 and gaining 1 stores 3,
  // while the popup speaks of the 1. The sum saturates, so a huge count cannot overflow.
  int& count = count_of(special);
  count = saturating_add(count, amount);
  out.effects.push_back(store_effect(special, count));
  const char* name = special == Special::Time   ? "Add Time!"
                     : special == Special::Hint ? "Hint!"
                                                : "Pass!";
  out.effects.push_back(popup(rules::bonus_special_text(amount, name), PopupKind::Special));
}

// Like the other direct awards, it leaves the verdict at Ignored and accepted false; the result is
// in the effects alone.
Outcome DiscoverGame::award_random_special(int amount) {
  Outcome out;
  if (game_over()) return out;
  award_bonus(out, amount);
  return out;
}

Outcome DiscoverGame::award_special(Special special, int amount) {
  Outcome out;
  if (game_over()) return out;
  grant(out, special, amount);
  return out;
}

Outcome DiscoverGame::award_time_bonus() {
  Outcome out;
  if (game_over()) return out;
  // No submission is being judged, so 0 words are added and the round's own count decides whether
  // the bonus is due.
  award_time_bonus(out, 0);
  return out;
}

// Callers check that at least one is held first; this method does not stop the count from going
// below zero.
void DiscoverGame::spend(Outcome& out, Special special) {
  int& count = count_of(special);
  count = saturating_add(count, -1);
  out.effects.push_back(store_effect(special, count));
}

Outcome DiscoverGame::use_time() {
  Outcome out;
  if (game_over()) return out;
  // The untimed case is tested first, so the player is told that time is unlimited whatever the
  // count, and no special is spent.
  if (!timed()) {
    out.effects.push_back(popup("Time is unlimited!", PopupKind::Error));
  } else if (int_hm_special_amount_time < 1) {
    out.effects.push_back(popup("Not available!", PopupKind::Error));
  } else {
    out.accepted = true;
    ++specials_used;
    spend(out, Special::Time);
    out.effects.push_back(popup(rules::added_seconds_text(), PopupKind::Special));
    out.effects.push_back(
        seconds(Effect::Kind::SpecialTime, static_cast<float>(rules::kAddedSeconds)));
  }
  return out;
}

Outcome DiscoverGame::use_hint(int blanks) {
  Outcome out;
  if (game_over()) return out;
  // An empty stock is reported before the number of blanks is looked at. In an untimed game hints
  // are free but still need enough blanks, and they count in specials_used without a StoreSpecial
  // effect.
  if (timed() && int_hm_special_amount_hint < 1) {
    out.effects.push_back(popup("Nothing there!", PopupKind::Error));
  } else if (blanks < rules::kFewestBlanksForHint) {
    out.effects.push_back(popup("Take a guess!", PopupKind::Default));
  } else {
    out.accepted = true;
    ++specials_used;
    if (timed()) spend(out, Special::Hint);
  }
  return out;
}

Outcome DiscoverGame::use_pass(bool can_pass, const std::string& word) {
  Outcome out;
  if (game_over()) return out;
  if (timed() && int_hm_special_amount_pass < 1) {
    out.effects.push_back(popup("Not available!", PopupKind::Error));
    return out;
  }
  // Refused silently and before anything is spent: with no word to go on to, the player keeps the
  // special and sees no popup.
  if (!can_pass) return out;
  out.accepted = true;
  ++specials_used;
  if (timed()) spend(out, Special::Pass);
  // The passed word goes into the review list but not into the played words, so the repeat check
  // does not know it.
  hidden_words.push_back({word, common::HiddenWord::Outcome::Passed});
  out.effects.push_back(popup("Passed on " + word + "!", PopupKind::Special));
  return out;
}

}  // namespace discover
