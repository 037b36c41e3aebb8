// Submit and Clear: the word in the play area goes to the model, and what came of it is shown;
// Clear sends the word's tiles home.
#include "classic/classic_command_buttons.h"

#include <string>
#include <string_view>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "common/word_lookup.h"
#include "dictionary/word_check.h"
#include "dictionary/word_database.h"

namespace classic {

namespace {

constexpr const char* kInvalidSound = "sounds/invalid_word.ogg";
constexpr float kPressFeedback = 0.1f;

}  // namespace

// The word is read from the model, not passed in. On a finished round submit() returns an outcome
// with no flag set and no popups, so every branch below is skipped. The result is true in each
// case, a refusal included, so it does not tell whether the word counted.
bool ClassicCommandButtons::play_word() {
  const dictionary::WordDatabase& db = board_.state().pdb;
  const common::LookupBy lookup([&db](std::string_view word) {
    return dictionary::is_listed_word(db.get(), word);
  });
  const SubmitOutcome out = board_.game().submit(lookup);
  if (out.refused) board_.play_sound(kInvalidSound);
  if (out.accepted) {
    if (out.was_hint) board_.tiles().reset_highlighted_tiles();
    // Without an overlay only the counters are skipped; the award is still stored and the popups
    // are still shown.
    if (ClassicOverlay* hud = board_.overlay()) {
      hud->counters().add_score(out.score);
      hud->counters().add_to_word_count(1);
      hud->counters().add_seconds(out.letter_seconds);
      if (out.bonus_seconds) hud->counters().add_seconds(static_cast<float>(out.bonus_seconds));
    }
    if (out.award) board_.specials().store_special(*out.award);
  }
  for (const Popup& p : out.popups) board_.popup(p);
  // submit() has already emptied the word in the model, so the tiles that spelled it are no longer
  // marked as played when this runs. After a refusal the call is skipped and the word stays for
  // the player to change.
  if (out.accepted) board_.tiles().move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

void ClassicCommandButtons::add_command_listeners() {
  const ClassicState& s = board_.state();
  const engine::ButtonLook look{s.scales.special_normal, s.scales.special_pressed, kPressFeedback,
                                ""};
  auto add = [&](int tag, std::function<void()> click) {
    engine::Node* node = board_.get_child_by_tag(tag);
    // A tag without a node gets no button.
    if (!node) return;
    auto button = std::make_unique<engine::Button>(node, look);
    // After the end the word stays as it lay, like every tile.
    button->on_click = [this, click = std::move(click)] {
      if (!board_.game().over()) click();
    };
    buttons_.push_back(std::move(button));
  };
  add(classic_tags::kSubmit, [this] { play_word(); });
  add(classic_tags::kClear, [this] {
    // While the rack is busy a click on Clear is dropped, not kept for later.
    if (!board_.rack_busy()) board_.tiles().drop_all_tiles();
  });
}

}  // namespace classic
