// A Discover game played through a headless script, then its review of words: every hidden word
// in order, marked found or passed, the one on the board only once the game is over, each with its
// meaning; the way back to the same menu; the records untouched.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/game_overlay.h"
#include "common/settings_keys.h"
#include "common/word_review.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "shell/script_runner.h"
#include "support/game_fixture.h"
#include "support/discover_running.h"
#include "support/running_overlay.h"

namespace {

using common::GameOverlay;
using common::ReviewEntry;

class DiscoverReview : public GameFixture {
 protected:
  void run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, errors;
    ASSERT_EQ(shell::run_script(in, *runtime, out, errors), 0) << errors.str();
  }
  discover::Discover* board() const {
    return dynamic_cast<discover::Discover*>(scene()->get_child_by_tag(discover::tags::kBoard));
  }
  common::WordReview* review() const {
    auto* overlay = running_overlay();
    return overlay ? dynamic_cast<common::WordReview*>(
                         overlay->get_child_by_tag(common::OverlayReview::kWordReviewTag))
                   : nullptr;
  }
  static std::string tap_at(const engine::Node* node) {
    const engine::Vec2 p = node->position();
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  std::string tap_overlay(int tag) const {
    return tap_at(running_overlay()->get_child_by_tag(tag));
  }
  static std::string current() { return discover::current_hidden_word(running_discover_state()); }
  // Types the hidden word's blank letters and submits it.
  static std::string solve() {
    const std::string word = current();
    const auto& s = running_discover_state();
    std::string lines;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (!s.bool_hm_word_letter_revealed[i]) lines += std::string("key ") + word[i] + "\n";
    return lines + "key Return\nwait 2.5\n";
  }
  static std::vector<std::string> lines(const std::vector<ReviewEntry>& entries) {
    std::vector<std::string> out;
    for (const ReviewEntry& e : entries)
      out.push_back(e.kind == ReviewEntry::Kind::Heading ? "heading:" + e.word
                                                         : e.word + " " + e.mark);
    return out;
  }
  struct Record {
    int high_score, best_time, most_words;
    bool operator==(const Record&) const = default;
  };
  static Record records() {
    auto& store = engine::SettingsStore::instance();
    return {store.get_int(common::keys::discover_high_score_medium, 0),
            store.get_int(common::keys::discover_best_time_medium, 0),
            store.get_int(common::keys::discover_most_words_medium, 0)};
  }
};

TEST_F(DiscoverReview, ListsTheHiddenWordsFoundAndPassedAndLeavesTheMenuAndRecordsAsTheyWere) {
  start({1280, 720}, 2);
  engine::SettingsStore::instance().set_int(common::keys::discover_special_pass_count_medium, 2);
  // New Game, Discover, Medium; the first hidden word is on the board.
  run("wait 3\ntap 85 371\nwait 2\ntap 85 306\nwait 1.5\ntap 480 270\nwait 2.5\n");
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(running_round().game_has_started);

  const std::string found = current();
  ASSERT_FALSE(found.empty());
  run(solve());
  const std::string passed = current();
  ASSERT_NE(passed, found);
  run(tap_at(board()->get_child_by_tag(discover::tags::kPass)) + "wait 2.5\n");
  const std::string on_board = current();
  ASSERT_NE(on_board, passed);
  ASSERT_FALSE(on_board.empty());

  // In the pause menu the word still to play stays hidden.
  run("back\nwait 0.5\nkey W\nwait 0.2\n");
  ASSERT_NE(review(), nullptr);
  EXPECT_EQ(lines(review()->entries()),
            (std::vector<std::string>{"heading:Hidden words", found + " found", passed + " passed"}));
  for (const ReviewEntry& e : review()->entries()) {
    if (e.kind == ReviewEntry::Kind::Word) {
      EXPECT_FALSE(e.meaning.empty()) << e.word;
    }
  }
  run("back\nwait 0.2\n");
  EXPECT_EQ(review(), nullptr);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  run(tap_overlay(common::OverlayButtons::kButtonResumeTag) + "wait 0.5\n");
  EXPECT_FALSE(running_overlay_state().menu_is_showing);

  // The clock runs out on the third word.
  running_round().time_remaining = 50;
  run("wait 1.5\n");
  ASSERT_TRUE(running_round().game_over);
  const Record written = records();
  EXPECT_EQ(written.most_words, 1);

  run(tap_overlay(common::OverlayButtons::kButtonWordsTag) + "wait 0.2\n");
  ASSERT_NE(review(), nullptr);
  EXPECT_EQ(lines(review()->entries()),
            (std::vector<std::string>{"heading:Hidden words", found + " found", passed + " passed",
                                      on_board + " missed"}));
  run("key Down\nwait 0.1\nback\nwait 0.2\n");
  EXPECT_EQ(review(), nullptr);
  EXPECT_FALSE(running_overlay_state().return_to_menu_requested);
  EXPECT_EQ(records(), written);

  // The game-over menu's buttons still work: play again leads to a new Discover board.
  run(tap_overlay(common::OverlayButtons::kButtonPlayAgainTag) + "wait 1\n");
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(running_round().game_over);
  EXPECT_EQ(records(), written);
}

}  // namespace
