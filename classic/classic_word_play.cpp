// The submit button: the word in the play area goes to the model, and what came of it is shown.
#include <string>
#include <string_view>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "dictionary/search_connection.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"

namespace classic {

namespace {

constexpr const char* kInvalidSound = "sounds/invalid_word.ogg";

int found_row(void* found, int columns, char**, char**) {
  if (columns >= 1) *static_cast<bool*>(found) = true;
  return 0;
}

// The words table of the Classic connection. A word that is not plain letters never reaches the
// statement: it cannot be a word of the table anyway.
class DatabaseLookup : public WordLookup {
 public:
  explicit DatabaseLookup(const dictionary::WordDatabase& db) : db_(db) {}
  bool is_word(std::string_view word) override {
    if (!dictionary::is_plain_word(word)) return false;
    const std::string sql = "select word, spelling, difficulty from words where word = '" +
                            std::string(word) + "' limit 1";
    bool found = false;
    dictionary::run_statement_with(db_.get(), sql, found_row, &found);
    return found;
  }

 private:
  const dictionary::WordDatabase& db_;
};

}  // namespace

bool Classic::play_word() {
  DatabaseLookup lookup(state().pdb);
  const SubmitOutcome out = game_->submit(lookup);
  if (out.refused) play_sound(kInvalidSound);
  if (out.accepted) {
    if (out.was_hint) tiles().reset_highlighted_tiles();
    if (ClassicOverlay* hud = overlay()) {
      hud->counters().add_score(out.score);
      hud->counters().add_to_word_count(1);
      hud->counters().add_seconds(out.letter_seconds);
      if (out.bonus_seconds) hud->counters().add_seconds(static_cast<float>(out.bonus_seconds));
    }
    if (out.award) specials().store_special(*out.award);
  }
  for (const Popup& p : out.popups) popup(p);
  if (out.accepted) tiles().move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

}  // namespace classic
