// Judging and scoring the word in the play area.
#include <cctype>
#include <string>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"

namespace classic {

namespace {

constexpr const char* kInvalidSound = "sounds/invalid_word.ogg";
constexpr int kPointsPerSpecial = 3000;
constexpr int kShortWordsScore = 5000;
constexpr int kWordsPerTimeBonus = 10;

// A row arriving marks the word as found. The flag is not set back to false here when there is no
// row, so play_word has to clear it after each word it finds.
int classic_lookup_row(void*, int columns, char**, char**) {
  if (columns >= 1) classic_state().bool_word_found = true;
  return 0;
}

// The word in the play area, in word order and lowercase, and its number of letters.
std::string played_word(const ClassicState& s, int& letters) {
  std::string word;
  // This counts tiles, and play_word judges the minimum length and the score by it.
  letters = 0;
  for (int tag : s.played_tags) {
    const int index = tag - kTileTagBase;
    if (tag == 0 || index < 0 || index >= kClassicMaxTiles) continue;
    word += s.tile_letter[index];
    ++letters;
  }
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// Looks the word up on the Classic connection. A word that is not plain letters never reaches the
// statement: it cannot be a word of the table anyway.
void look_up(ClassicState& s, const std::string& word) {
  if (!dictionary::is_plain_word(word)) return;
  const std::string sql =
      "select word, spelling, difficulty from words where word = '" + word + "' limit 1";
  dictionary::run_statement(s.pdb.get(), sql, classic_lookup_row);
}

std::string announcement(const std::string& word, int score) {
  if (word.size() == 8 && word == "pretzels") return "These pretzels are...";
  if (word.size() == 5 && word == "horde") return "For the Horde!";
  if (word.size() == 5 && word == "hodor") return "Hodor!";
  std::string text = word;
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // The word house with a score of 250 reads "House +250"; the three special texts above leave the
  // score out.
  return text + " +" + std::to_string(score);
}

}  // namespace

bool Classic::custom_word_list(const std::string& word) { return word == "hodor"; }

bool Classic::play_word() {
  ClassicState& s = classic_state();
  int letters = 0;
  const std::string word = played_word(s, letters);

  if (letters < s.int_min_length) {
    play_sound(kInvalidSound);
    popup("Minimum length is " + std::to_string(s.int_min_length) + "!", "error");
    return true;
  }

  if (custom_word_list(word)) {
    s.bool_word_found = true;
  } else {
    look_up(s, word);
  }
  if (!s.bool_word_found) {
    play_sound(kInvalidSound);
    popup("Not a word!", "error");
    return true;
  }

  if (word_already_played(s, word)) {
    play_sound(kInvalidSound);
    popup("Word already played!", "error");
    // Without this the next word would pass as found whatever its look-up gave.
    s.bool_word_found = false;
    return true;
  }
  record_played_word(s, word);

  const int length = letters;
  // Four letters give 10 * 4 * 4 = 160 and six give 360, while a hinted word of six gives 25 * 6 =
  // 150.
  int score = 10 * length * length;
  if (word == s.str_hint) {
    reset_highlighted_tiles();
    score = 25 * length;
  }

  ClassicOverlay* hud = overlay();
  if (hud) {
    hud->add_score(score);
    hud->add_to_word_count(1);
    // Six letters add 4.5 seconds.
    hud->add_seconds(static_cast<float>(length * 0.75));
  }
  popup(announcement(word, score), "default");

  s.board_score += score;
  if (!s.bool_cl_timer_is_disabled &&
      s.board_score / (s.next_special_step * kPointsPerSpecial) >= 1) {
    ++s.next_special_step;
    award_bonus(kClassicSpecialAwardKind);
  }

  // The flag makes this happen once per board, and the lower minimum applies from the next word
  // on.
  if (s.board_score >= kShortWordsScore && !s.short_words_unlocked) {
    s.short_words_unlocked = true;
    s.int_min_length = 3;
    popup("Minimum length is 3!", "bonus");
  }

  ++s.board_word_count;
  // The same threshold scheme counted in words: with the timer running, the bonus comes at 10, 20,
  // 30 and so on.
  if (!s.bool_cl_timer_is_disabled &&
      s.board_word_count / (s.next_time_bonus_step * kWordsPerTimeBonus) >= 1) {
    ++s.next_time_bonus_step;
    const int seconds = classic_uniform(4, 6);
    if (hud) hud->add_seconds(static_cast<float>(seconds));
    popup(std::to_string(seconds) + ".0 second bonus!", "bonus");
  }

  // An accepted word is cleared as in drop_all_tiles: the same letters go back to their reserved
  // slots and can be used again. Rejected words returned earlier, so their tiles stay in the play
  // area.
  for (int i = 0; i < s.int_current_playable_tiles; ++i) s.tile_played[i] = false;
  s.played_tags.fill(0);
  s.int_played_tiles = 0;
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  s.bool_word_found = false;
  return true;
}

}  // namespace classic
