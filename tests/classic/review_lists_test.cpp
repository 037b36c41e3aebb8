// The review's lists built from what a round kept: order, marks, meanings, missed words.
#include "classic/classic_review_list.h"
#include "discover/discover_review_list.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

namespace {

using common::ReviewEntry;

// The connection is handed over with sqlite3_close as its closing function, so a test never closes
// it itself.
dictionary::WordDatabase open_asset_database() {
  sqlite3* raw = nullptr;
  // Read-only without the create flag: a test cannot alter the asset, and a wrong path does not
  // leave a new empty database behind.
  sqlite3_open_v2((std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").c_str(), &raw,
                  SQLITE_OPEN_READONLY, nullptr);
  return dictionary::WordDatabase(raw, sqlite3_close);
}

// "heading:Text" or "word mark" for each entry.
std::vector<std::string> lines(const std::vector<ReviewEntry>& entries) {
  std::vector<std::string> out;
  for (const ReviewEntry& e : entries) {
    // A heading's mark is ignored. A word with an empty mark keeps the separating space, so a
    // missed word reads as "word " here.
    out.push_back(e.kind == ReviewEntry::Kind::Heading ? "heading:" + e.word
                                                       : e.word + " " + e.mark);
  }
  return out;
}

TEST(ReviewLists, ClassicListsThePlayedWordsInOrderThenTheBestMissedOnes) {
  const auto db = open_asset_database();
  const auto pool = dictionary::HintCandidates::load(db, 3, 16);
  // "filmed" is an inflected form, to test the base lookup; "qzxv" has no meaning, to show that a
  // played word is listed all the same.
  const std::vector<common::ScoredWord> played = {{"stone", 250}, {"filmed", 360}, {"qzxv", 160}};
  // Holds the letters of both "stone" and "filmed", so they would qualify as missed words if
  // played ones were not left out.
  const std::string rack = "STONEFILMEDRAXYZ";
  const auto entries = classic::classic_review(db, pool, played, rack, 4, 6);
  const auto text = lines(entries);
  // Stops the test before the iterators and indexes below could run past the end.
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 5),
            (std::vector<std::string>{"heading:Words you played", "stone +250", "filmed +360",
                                      "qzxv +160", "heading:Words you missed"}));
  // Index 0 is the heading, so the played words sit at 1 to 3, the second heading at 4 and the
  // missed words from 5 on.
  EXPECT_EQ(entries[2].base, "film");
  EXPECT_EQ(entries[2].part, "verb");
  EXPECT_TRUE(entries[3].meaning.empty());  // no meaning: the word alone
  // At most the limit, longest first, real, spelled from the rack, none played.
  EXPECT_EQ(entries.size(), 5u + 6u);
  // The rack has 16 letters, so no word spelled from it can exceed this starting bound.
  std::size_t previous = 16;
  for (std::size_t i = 5; i < entries.size(); ++i) {
    const std::string& w = entries[i].word;
    SCOPED_TRACE(w);
    EXPECT_LE(w.size(), previous);
    previous = w.size();
    EXPECT_TRUE(entries[i].mark.empty());
    std::array<int, 26> left{};
    for (char c : rack) ++left[c - 'A'];
    // Each letter uses up one tile of the upper-case rack's tally. With two E's, a third E would
    // take the count to -1 and fail.
    for (char c : w) EXPECT_GE(--left[c - 'a'], 0);
    for (const auto& p : played) EXPECT_NE(w, p.word);
  }
  // A rack that makes nothing leaves the missed heading out.
  const auto none = classic::classic_review(db, pool, played, "QQQQZZZZXXXXJJJJ", 4, 6);
  EXPECT_EQ(lines(none).back(), "qzxv +160");
  // Nothing played: no empty heading.
  EXPECT_EQ(lines(classic::classic_review(db, pool, {}, "QQQQZZZZXXXXJJJJ", 4, 6)),
            std::vector<std::string>{"heading:No words played"});
  // With a limit of 2, the four lines are two headings and two missed words.
  const auto only_missed = lines(classic::classic_review(db, pool, {}, rack, 4, 2));
  EXPECT_EQ(only_missed.size(), 4u);
  EXPECT_EQ(only_missed[0], "heading:No words played");
  EXPECT_EQ(only_missed[1], "heading:Words you missed");
}

TEST(ReviewLists, DiscoverMarksEachHiddenWordAndShowsTheOneOnTheBoardOnlyAtTheEnd) {
  const auto db = open_asset_database();
  using Outcome = common::HiddenWord::Outcome;
  const std::vector<common::HiddenWord> hidden = {
      {"annals", Outcome::Passed}, {"stone", Outcome::Found}, {"geese", Outcome::OnBoard}};
  const std::vector<common::ScoredWord> others = {{"tones", 250}};
  // The false flag means the game goes on: "geese" is still on the board, so listing it would give
  // the answer away.
  const auto paused = discover::discover_review(db, hidden, false, others);
  EXPECT_EQ(lines(paused),
            (std::vector<std::string>{"heading:Hidden words", "annals passed", "stone found",
                                      "heading:Other words you found", "tones +250"}));
  EXPECT_FALSE(paused[1].meaning.empty());
  const auto over = discover::discover_review(db, hidden, true, {});
  EXPECT_EQ(lines(over), (std::vector<std::string>{"heading:Hidden words", "annals passed",
                                                   "stone found", "geese missed"}));
  // Index 3 is "geese", whose meaning is looked up under its singular.
  EXPECT_EQ(over[3].base, "goose");
  // Paused before any hidden word was found or passed: no empty heading.
  const std::vector<common::HiddenWord> first = {{"geese", Outcome::OnBoard}};
  EXPECT_EQ(lines(discover::discover_review(db, first, false, others)),
            (std::vector<std::string>{"heading:No hidden words found yet",
                                      "heading:Other words you found", "tones +250"}));
}

}  // namespace
