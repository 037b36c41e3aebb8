// A Classic game played through a headless script, then its review of words: exactly the words
// played, in order, with their points and meanings; then words the rack could have made, real,
// spelled from the rack and not played; the way back to the same menu; the records untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/game_overlay.h"
#include "classic/classic_review_list.h"
#include "common/settings_keys.h"
#include "common/word_review.h"
#include "dictionary/missed_words.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "shell/script_runner.h"
#include "support/game_fixture.h"
#include "support/running_overlay.h"

namespace {

using common::GameOverlay;
using common::ReviewEntry;

class ClassicReview : public GameFixture {
 protected:
  void run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, errors;
    ASSERT_EQ(shell::run_script(in, *runtime, out, errors), 0) << errors.str();
  }
  classic::Classic* board() const {
    return dynamic_cast<classic::Classic*>(
        scene()->get_child_by_tag(classic::classic_tags::kScene));
  }
  common::WordReview* review() const {
    auto* overlay = running_overlay();
    return overlay ? dynamic_cast<common::WordReview*>(
                         overlay->get_child_by_tag(common::OverlayReview::kWordReviewTag))
                   : nullptr;
  }
  engine::Vec2 button(int tag) const { return running_overlay()->get_child_by_tag(tag)->position(); }
  std::string tap_line(int tag) const {
    const engine::Vec2 p = button(tag);
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  // The script lines that type `word` and submit it.
  static std::string typed(const std::string& word) {
    std::string lines;
    for (char c : word) lines += std::string("key ") + c + "\n";
    return lines + "key Return\nwait 1\n";
  }
  struct Record {
    int high_score, best_time, most_words;
    bool operator==(const Record&) const = default;
  };
  static Record records() {
    auto& store = engine::SettingsStore::instance();
    return {store.get_int(common::keys::classic_high_score, 0),
            store.get_int(common::keys::classic_best_time, 0),
            store.get_int(common::keys::classic_most_words, 0)};
  }
  // The word's row of the packaged table: vulgar and difficulty; empty when it is no word.
  static std::vector<std::string> table_row(const std::string& word) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").c_str(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> row;
    sqlite3_exec(
        db, ("SELECT vulgar, difficulty FROM words WHERE word = '" + word + "'").c_str(),
        [](void* out, int n, char** texts, char**) {
          for (int i = 0; i < n; ++i) static_cast<std::vector<std::string>*>(out)->push_back(texts[i]);
          return 0;
        },
        &row, nullptr);
    sqlite3_close(db);
    return row;
  }
};

TEST_F(ClassicReview, ListsWhatWasPlayedAndMissedAndLeavesTheMenuAndRecordsAsTheyWere) {
  start({1280, 720}, 3);
  // New Game, Classic, then the start menu's play button.
  run("wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\n");
  ASSERT_NE(board(), nullptr);
  run(tap_line(common::OverlayButtons::kButtonPlayTag) + "wait 1\n");
  ASSERT_TRUE(running_round().game_has_started);

  // Three words the rack spells, typed and submitted.
  const std::string rack = board()->game().rack_letters();
  const auto words =
      dictionary::missed_words(board()->state().hint_candidates, rack, {}, 4, 3);
  ASSERT_EQ(words.size(), 3u) << rack;
  std::string script;
  for (const std::string& w : words) script += typed(w);
  run(script);
  ASSERT_EQ(running_round().word_count, 3);

  const auto expect_played = [&](const std::vector<ReviewEntry>& entries) {
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, ReviewEntry::Kind::Heading);
    EXPECT_EQ(entries[0].word, "Words you played");
    int total = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(words[i]);
      const int n = static_cast<int>(words[i].size());
      EXPECT_EQ(entries[i + 1].word, words[i]);
      EXPECT_EQ(entries[i + 1].mark, "+" + std::to_string(10 * n * n));
      total += 10 * n * n;
    }
    EXPECT_EQ(running_round().current_score, total);
  };

  // Paused by the back key, the review by W: the words played so far, and no word of the rack
  // still in play (that would be a free hint).
  run("back\nwait 0.5\nkey W\nwait 0.2\n");
  ASSERT_NE(review(), nullptr);
  expect_played(review()->entries());
  EXPECT_EQ(review()->entries().size(), 4u);
  // Escape: the same pause menu, whose resume button plays on.
  run("back\nwait 0.2\n");
  EXPECT_EQ(review(), nullptr);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  run(tap_line(common::OverlayButtons::kButtonResumeTag) + "wait 0.5\n");
  EXPECT_FALSE(running_overlay_state().menu_is_showing);

  // The clock runs out.
  running_round().time_remaining = 50;
  run("wait 1.5\n");
  ASSERT_TRUE(running_round().game_over);
  const Record written = records();
  EXPECT_EQ(written.high_score, running_round().current_score);
  EXPECT_EQ(written.most_words, 3);

  run(tap_line(common::OverlayButtons::kButtonWordsTag) + "wait 0.2\n");
  ASSERT_NE(review(), nullptr);
  const std::vector<ReviewEntry> entries = review()->entries();
  expect_played(entries);
  // The words played have meanings from the table.
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(entries[i].meaning.empty()) << entries[i].word;
  ASSERT_GT(entries.size(), 5u);
  EXPECT_EQ(entries[4].word, "Words you missed");
  const std::string final_rack = board()->game().rack_letters();
  std::size_t previous = 16;
  for (std::size_t i = 5; i < entries.size(); ++i) {
    const std::string& w = entries[i].word;
    SCOPED_TRACE(w);
    // Real, clean, easy enough to be a hint.
    const auto row = table_row(w);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0], "false");
    EXPECT_LT(std::stoi(row[1]), 40);
    // Spelled from the rack, no letter more often than it holds it.
    std::array<int, 26> left{};
    for (char c : final_rack) ++left[c - 'a'];
    for (char c : w) EXPECT_GE(--left[c - 'a'], 0);
    // Not played, longest first.
    for (const std::string& p : words) EXPECT_NE(w, p);
    EXPECT_LE(w.size(), previous);
    previous = w.size();
  }
  // Scrolled and opened, then closed with the same button.
  run("key Down\nkey PageDown\nwait 0.2\n" + tap_line(common::OverlayButtons::kButtonWordsTag) +
      "wait 0.2\n");
  EXPECT_EQ(review(), nullptr);
  EXPECT_EQ(records(), written);

  // The game-over menu's buttons still work: play again starts a new Classic game.
  run(tap_line(common::OverlayButtons::kButtonPlayAgainTag) + "wait 1\n");
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(running_round().game_over);
  EXPECT_EQ(records(), written);
}

// Nothing played yet: the pause menu's review says so, and names no word of the live rack.
TEST_F(ClassicReview, APauseWithNothingPlayedSaysSo) {
  start({1280, 720}, 3);
  run("wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\n");
  ASSERT_NE(board(), nullptr);
  run(tap_line(common::OverlayButtons::kButtonPlayTag) + "wait 1\n");
  run("back\nwait 0.5\nkey W\nwait 0.2\n");
  ASSERT_NE(review(), nullptr);
  const std::vector<ReviewEntry> entries = review()->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, ReviewEntry::Kind::Heading);
  EXPECT_EQ(entries[0].word, "No words played");
}

}  // namespace
