// The Classic rules without a scene: a game on a dealt rack, a set of words for the word list and
// a queue of draws for the awards, bonus seconds and hint lengths.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classic/classic_game.h"
#include "common/settings_keys.h"

using namespace classic;
using common::PopupKind;

namespace {

// A word list held in a set and matched exactly, so its words are written in lowercase, the form
// the game's word() gives, although the rack's letters are uppercase.
class Words : public WordLookup {
 public:
  explicit Words(std::set<std::string> words) : words_(std::move(words)) {}
  bool is_word(std::string_view word) const override {
    asked.emplace_back(word);
    return words_.count(std::string(word)) > 0;
  }
  // Each word looked up, in order. It is mutable because is_word() is const; an empty list after a
  // submit proves that the game decided without the word list.
  mutable std::vector<std::string> asked;

 private:
  std::set<std::string> words_;
};

// Answers each length with the words given for it, first the ones not yet excluded.
class Hints : public HintSource {
 public:
  // Does no matching against letter_class, only records it, so a test can feed a word the rack
  // cannot spell and see the game turn it down.
  std::string first_hint(const ClassicGame& game, const std::string& letter_class,
                         int length) override {
    classes.push_back(letter_class);
    // A length with no entry gets an empty list from operator[], so the loop is skipped and the
    // empty string below reports that nothing is left.
    for (const std::string& w : by_length[length]) {
      // The current hint, the rejected and bad hints and the words already played are all passed
      // over, so repeated calls move down the list only as the game records what it has tried.
      bool excluded = w == game.str_hint;
      for (int i = 0; i < game.rejected_hints_index; ++i) excluded |= game.str_rejected_hints[i] == w;
      for (int i = 0; i < game.bad_hints_index; ++i) excluded |= game.str_bad_hints[i] == w;
      for (int i = 0; i < game.int_key_list_words_played; ++i)
        excluded |= game.list_words_played[i] == w;
      if (!excluded) return w;
    }
    return {};
  }
  std::map<int, std::vector<std::string>> by_length;
  std::vector<std::string> classes;
};

// A game with its round and its scripted draws. The draw function captures this object's address,
// so a Game must stay where it was built; round, draws and ranges are declared before the game
// because members are initialised in that order.
struct Game {
  std::shared_ptr<common::RoundStats> round = std::make_shared<common::RoundStats>();
  std::deque<int> draws;
  // The bounds of each draw the game asked for, oldest first, so a test can check the range as
  // well as the effect of the number.
  std::vector<std::pair<int, int>> ranges;
  ClassicGame game{round, [this](int low, int high) {
                     ranges.emplace_back(low, high);
                     // With the queue empty a draw gives its lower bound, which is always in
                     // range, so tests that don't care about a draw need not script it.
                     if (draws.empty()) return low;
                     const int d = draws.front();
                     draws.pop_front();
                     return d;
                   }};

  // Deals letter i of the rack to tile i, so the string must have at least kClassicMaxTiles
  // letters.
  explicit Game(const std::string& rack = "STRAINEDCHLOPUMB") {
    for (int i = 0; i < kClassicMaxTiles; ++i) game.deal_tile(i, std::string(1, rack[i]));
  }
  // Places the rack's tiles spelling `word` (uppercase letters of the rack).
  void spell(const std::string& word) {
    for (char c : word) {
      // Looks for a tile not yet in the word, so a repeated letter needs a second tile: HODOR
      // takes two different O tiles. An ASSERT that fails here leaves only this helper, and the
      // calling test runs on.
      const int index = game.free_tile_showing(c);
      ASSERT_GE(index, 0) << c;
      ASSERT_TRUE(game.place(index));
    }
  }
  // Adds to whatever already lies in the play area. A second word can follow an accepted one,
  // whose tiles have gone back, but after a refused one it would be appended to the letters still
  // there.
  SubmitOutcome submit(const std::string& word, Words& words) {
    spell(word);
    return game.submit(words);
  }
};

TEST(ClassicGame, ASubmittedWordIsJudgedScoredAndTimed) {
  struct Case {
    const char* name;
    const char* word;
    int min_length;
    const char* hint;
    bool accepted;
    int score;
    float seconds;
    std::vector<Popup> popups;
  };
  // Without a hint the expected score is ten times the length squared: RAIN 4 x 4 x 10 = 160,
  // STRAINED 8 x 8 x 10 = 640, RAN 90. As the shown hint RAIN gives 100. The time is 0.75 seconds
  // a letter, so 3 letters give 2.25 and 8 give 6, hint or not.
  const Case cases[] = {
      {"a four-letter word", "RAIN", 4, "", true, 160, 3.0f, {{"Rain +160", PopupKind::Default}}},
      {"a long word", "STRAINED", 4, "", true, 640, 6.0f, {{"Strained +640", PopupKind::Default}}},
      {"the hint scores by letter", "RAIN", 4, "rain", true, 100, 3.0f,
       {{"Rain +100", PopupKind::Default}}},
      {"too short", "RAN", 4, "", false, 0, 0, {{"Minimum length is 4!", PopupKind::Error}}},
      {"three letters once unlocked", "RAN", 3, "", true, 90, 2.25f,
       {{"Ran +90", PopupKind::Default}}},
      {"not a word", "NIAR", 4, "", false, 0, 0, {{"Not a word!", PopupKind::Error}}},
      {"the game's own word", "HODOR", 4, "", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HODOR needs two O tiles and the usual rack has one, so this case gets a rack of its own.
    Game g(c.word == std::string("HODOR") ? "HODORSTRAINEDCLU" : "STRAINEDCHLOPUMB");
    g.game.int_min_length = c.min_length;
    g.game.str_hint = c.hint;
    // Neither "niar" nor "hodor" is listed: the first must be refused for that reason, the second
    // accepted in spite of it.
    Words words({"rain", "strained", "ran"});
    const SubmitOutcome out = g.submit(c.word, words);
    if (c.word == std::string("HODOR")) {
      // Accepted without asking the word list.
      EXPECT_TRUE(out.accepted);
      EXPECT_TRUE(words.asked.empty());
      EXPECT_EQ(out.popups, (std::vector<Popup>{{"Hodor!", PopupKind::Default}}));
      continue;
    }
    EXPECT_EQ(out.accepted, c.accepted);
    EXPECT_EQ(out.refused, !c.accepted);
    EXPECT_EQ(out.score, c.score);
    EXPECT_FLOAT_EQ(out.letter_seconds, c.seconds);
    EXPECT_EQ(out.popups, c.popups);
    EXPECT_EQ(out.was_hint, c.hint[0] != 0);
    // An accepted word leaves the play area; a refused one stays for another try.
    EXPECT_EQ(g.game.int_played_tiles, c.accepted ? 0 : static_cast<int>(std::string(c.word).size()));
  }
}

TEST(ClassicGame, AWordCountsOnceAndTheListOverflowStillRemembers) {
  Game g;
  Words words({"rain"});
  ASSERT_TRUE(g.submit("RAIN", words).accepted);
  const SubmitOutcome again = g.submit("RAIN", words);
  EXPECT_FALSE(again.accepted);
  EXPECT_EQ(again.popups, (std::vector<Popup>{{"Word already played!", PopupKind::Error}}));
  // Moves the counter to the capacity to make the list look full without playing that many words.
  // The next word recorded has no room in the list and must still be remembered, and "rain",
  // stored before, must still be found.
  g.game.int_key_list_words_played = kClassicWordListCapacity;
  g.game.record_played_word("late");
  EXPECT_TRUE(g.game.word_already_played("late"));
  EXPECT_TRUE(g.game.word_already_played("rain"));
}

// Each case sets the board just short of a threshold and plays RAIN: 2900 + 160 = 3060 passes
// 3000, 4900 + 160 = 5060 passes 5000, and nine words become ten. The draws 20, 21, 70 and 71 sit
// on both sides of the borders between the three specials.
TEST(ClassicGame, PointsAwardASpecialAndWordsATimeBonus) {
  struct Case {
    const char* name;
    int score_before;
    int words_before;
    bool timer_disabled;
    std::deque<int> draws;
    std::optional<Special> award;
    int award_count;
    int bonus_seconds;
    std::vector<Popup> popups_after_word;
  };
  // RAIN scores 160.
  const Case cases[] = {
      {"below 3000", 2000, 0, false, {}, std::nullopt, 0, 0, {}},
      {"passing 3000, draw 20: add time", 2900, 0, false, {20}, Special::AddTime, 3, 0,
       {{"Bonus 1x Add Time!", PopupKind::Special}}},
      {"draw 21: a hint", 2900, 0, false, {21}, Special::Hint, 3, 0,
       {{"Bonus 1x Hint!", PopupKind::Special}}},
      {"draw 70: a hint", 2900, 0, false, {70}, Special::Hint, 3, 0,
       {{"Bonus 1x Hint!", PopupKind::Special}}},
      {"draw 71: a trash", 2900, 0, false, {71}, Special::Trash, 3, 0,
       {{"Bonus 1x Trash!", PopupKind::Special}}},
      {"the tenth word: 5 seconds", 0, 9, false, {5}, std::nullopt, 0, 5,
       {{"5.0 second bonus!", PopupKind::Bonus}}},
      {"5000 points: three letters will do", 4900, 0, false, {}, std::nullopt, 0, 0,
       {{"Minimum length is 3!", PopupKind::Bonus}}},
      {"untimed: no award, no bonus", 2900, 9, true, {}, std::nullopt, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    // Two of each special, so the count of 3 expected with an award is the total after adding one.
    g.game.set_specials(2, 2, 2);
    g.game.board_score = c.score_before;
    // The step has to agree with the score set by hand. 2900 / 3000 + 1 = 1 makes 3000 the next
    // award; 4900 / 3000 + 1 = 2 makes it 6000, so the 5000-point case brings no special.
    g.game.next_special_step = c.score_before / 3000 + 1;
    g.game.board_word_count = c.words_before;
    g.game.bool_cl_timer_is_disabled = c.timer_disabled;
    g.draws = c.draws;
    Words words({"rain"});
    const SubmitOutcome out = g.submit("RAIN", words);
    ASSERT_TRUE(out.accepted);
    // Must be an ASSERT, since the lines below read through both optionals once the case expects
    // an award.
    ASSERT_EQ(out.award.has_value(), c.award.has_value());
    if (c.award) {
      EXPECT_EQ(out.award->special, *c.award);
      EXPECT_EQ(out.award->count, c.award_count);
      EXPECT_EQ(g.ranges.front(), std::make_pair(1, 100));
    }
    EXPECT_EQ(out.bonus_seconds, c.bonus_seconds);
    if (c.bonus_seconds) {
      // The bonus seconds are drawn from 4 to 6, so the scripted 5 shows up unchanged as the
      // bonus.
      EXPECT_EQ(g.ranges.back(), std::make_pair(4, 6));
    }
    // The order counts: the word's own popup comes first, then those for the award, the bonus or
    // the new minimum length.
    std::vector<Popup> expected = {{"Rain +160", PopupKind::Default}};
    expected.insert(expected.end(), c.popups_after_word.begin(), c.popups_after_word.end());
    EXPECT_EQ(out.popups, expected);
  }
}

// A timed game pays for each special from its count. Untimed, a trash or a hint works even at 0
// and spends nothing, while add time is refused because there is no clock to extend.
TEST(ClassicGame, SpecialsSpendTheirCountOrSayWhyNot) {
  struct Case {
    const char* name;
    Special special;
    int count;
    bool timer_disabled;
    bool trash_running;
    bool spent;
    int added_seconds;
    bool start_trash;
    std::vector<Popup> popups;
  };
  const Case cases[] = {
      {"add time", Special::AddTime, 2, false, false, true, 10, false,
       {{"Added 10 seconds!", PopupKind::Special}}},
      {"add time, none left", Special::AddTime, 0, false, false, false, 0, false,
       {{"Nothing there!", PopupKind::Error}}},
      {"add time, untimed", Special::AddTime, 2, true, false, false, 0, false,
       {{"Time is unlimited!", PopupKind::Error}}},
      {"trash", Special::Trash, 1, false, false, true, 0, true,
       {{"New tiles!", PopupKind::Special}}},
      {"trash while one runs", Special::Trash, 1, false, true, false, 0, false, {}},
      {"trash, none left", Special::Trash, 0, false, false, false, 0, false,
       {{"Nothing there!", PopupKind::Error}}},
      {"trash, untimed, free", Special::Trash, 0, true, false, false, 0, true,
       {{"New tiles!", PopupKind::Special}}},
      {"hint", Special::Hint, 1, false, false, true, 0, false,
       {{"Hint highlighted!", PopupKind::Special}}},
      {"hint, none left", Special::Hint, 0, false, false, false, 0, false,
       {{"Nothing there!", PopupKind::Error}}},
      {"hint, untimed, free", Special::Hint, 0, true, false, false, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.game.set_specials(c.count, c.count, c.count);
    g.game.bool_cl_timer_is_disabled = c.timer_disabled;
    Hints hints;
    hints.by_length = {{4, {"rain"}}, {5, {"stain"}}, {6, {"strain"}}};
    // Four tiles are put in play first, so that a trash, which empties the play area, can be told
    // from the other outcomes, which leave the word alone.
    g.spell("CHOP");
    const SpecialOutcome out = c.special == Special::AddTime ? g.game.use_add_time()
                               : c.special == Special::Hint  ? g.game.use_hint(hints)
                                                             : g.game.use_trash(c.trash_running);
    EXPECT_EQ(out.spent.has_value(), c.spent);
    if (out.spent) {
      EXPECT_EQ(out.spent->special, c.special);
      // The outcome carries the count left after spending, not the amount spent: 2 add times
      // become 1.
      EXPECT_EQ(out.spent->count, c.count - 1);
      const char* key = c.special == Special::AddTime ? common::keys::classic_special_freeze_count
                        : c.special == Special::Hint  ? common::keys::classic_special_hint_count
                                                      : common::keys::classic_special_trash_count;
      // Compares the text of the settings key, not the pointer, so each special must name its own
      // stored count.
      EXPECT_STREQ(out.spent->key, key);
    }
    EXPECT_EQ(out.added_seconds, c.added_seconds);
    EXPECT_EQ(out.start_trash, c.start_trash);
    EXPECT_EQ(out.popups, c.popups);
    // A trash takes the word back to the rack with the rest.
    EXPECT_EQ(g.game.int_played_tiles, c.start_trash ? 0 : 4);
  }
}

TEST(ClassicGame, AHintIsAWordTheRackSpellsOfFourToSixLetters) {
  Game g;
  Hints hints;
  // "zzzz" cannot be spelled: it is kept as bad and the next word of its length tried.
  hints.by_length = {{4, {"zzzz", "rain"}}, {5, {}}, {6, {}}};
  // Length 5 comes first, has no word and is marked unavailable; length 4 then offers "zzzz",
  // which is turned down, and after it "rain".
  g.draws = {5, 4};
  // No popup returned means the search succeeded; the hint itself is left in str_hint.
  EXPECT_EQ(g.game.search_hint(hints), std::nullopt);
  EXPECT_EQ(g.game.str_hint, "rain");
  EXPECT_TRUE(g.game.hint_5_unavailable);
  EXPECT_EQ(g.game.bad_hints_index, 1);
  EXPECT_EQ(g.ranges.front(), std::make_pair(4, 6));
  // The class is the rack's letters in lowercase and alphabetical order; this rack has 16
  // different ones, so all 16 appear.
  EXPECT_EQ(hints.classes.front(), "[abcdehilmnoprstu]");
  // The next request sets the shown hint aside; with nothing left every length gives up.
  hints.by_length[4] = {"rain"};
  // Takes in all three lengths: 4 has only "rain", now rejected and so skipped by the source, and
  // 6 and 5 have no words.
  g.draws = {4, 6, 5};
  EXPECT_EQ(g.game.search_hint(hints), (Popup{"Hint unavailable!", PopupKind::Error}));
  EXPECT_EQ(g.game.str_hint, "");
  EXPECT_EQ(g.game.str_rejected_hints[0], "rain");
}

TEST(ClassicGame, TheRackKeepsItsSlotsAPermutation) {
  // The letters are dealt out of order, so that sorting has work to do. A is tile 3 and B is tile
  // 2, the indexes used below.
  Game g("DCBAHGFEPONMLKJI");
  g.spell("AB");
  EXPECT_EQ(g.game.word(), "ab");
  // Moves the letter at place 1 to place 0; places in the word count from 0, while slots on the
  // rack count from 1.
  g.game.move_in_word(1, 0);
  EXPECT_EQ(g.game.word(), "ba");
  EXPECT_EQ(g.game.take_back(g.game.free_tile_showing('C')), -1) << "C is not in the word";
  // take_back() takes a tile index and returns the place the tile had in the word, or -1 if it was
  // not there. After the move A stood at place 1.
  EXPECT_EQ(g.game.take_back(3), 1) << "A was second";
  EXPECT_EQ(g.game.word(), "b");
  g.game.clear_word();
  g.game.sort();
  std::string by_slot;
  for (int slot = 1; slot <= 16; ++slot) by_slot += g.game.tile_letter[g.game.tile_in_slot(slot)];
  EXPECT_EQ(by_slot, "ABCDEFGHIJKLMNOP");
  g.game.shuffle();
  // Sixteen different whole numbers with 1 as the smallest and 16 as the largest can only be 1 to
  // 16 once each, so no slot is shared or empty. The order the shuffle gives is not checked.
  std::set<int> slots(g.game.tile_position.begin(), g.game.tile_position.end());
  EXPECT_EQ(slots.size(), 16u);
  EXPECT_EQ(*slots.begin(), 1);
  EXPECT_EQ(*slots.rbegin(), 16);
}

TEST(ClassicGame, AfterTheEndEveryOperationIsRefused) {
  Game g;
  g.game.set_specials(2, 2, 2);
  // The word, the specials and the hint list are all set up as for a live game, so a refusal below
  // can come only from the end of the round.
  g.spell("RAIN");
  // The round is shared with the game through the pointer given at construction, so setting the
  // flag here ends the game without any call to it.
  g.round->game_over = true;
  Words words({"rain"});
  Hints hints;
  hints.by_length = {{4, {"stain"}}};
  const SubmitOutcome submitted = g.game.submit(words);
  EXPECT_FALSE(submitted.accepted);
  EXPECT_FALSE(submitted.refused) << "no invalid sound either";
  EXPECT_TRUE(submitted.popups.empty());
  EXPECT_TRUE(words.asked.empty());
  // All three specials are used while the list is built, before the first check runs, so none of
  // them may leave an effect for the next.
  for (const SpecialOutcome& out :
       {g.game.use_add_time(), g.game.use_hint(hints), g.game.use_trash(false)}) {
    EXPECT_FALSE(out.spent);
    EXPECT_FALSE(out.start_trash);
    EXPECT_FALSE(out.highlight);
    EXPECT_EQ(out.added_seconds, 0);
    EXPECT_TRUE(out.popups.empty());
  }
  EXPECT_FALSE(g.game.place(g.game.free_tile_showing('S')));
  EXPECT_EQ(g.game.take_back(g.game.tile_in_slot(2)), -1);
  // A copy of the slots taken before sort() and shuffle(), which return nothing to check, so their
  // refusal has to be seen in the unchanged positions.
  const auto slots = g.game.tile_position;
  g.game.sort();
  g.game.shuffle();
  EXPECT_EQ(g.game.tile_position, slots);
  // The word spelled before the end is still in play: neither the refused submit nor the refused
  // trash has sent its tiles back.
  EXPECT_EQ(g.game.word(), "rain");
  EXPECT_EQ(g.game.int_key_list_words_played, 0);
  EXPECT_EQ(g.game.special_amount_hint, 2);
}

TEST(ClassicGame, TheRulesTextsCarryTheirNumbers) {
  EXPECT_EQ(rules::added_seconds_text(), "Added 10 seconds!");
  EXPECT_EQ(rules::starting_seconds_text(), "The timer starts at 15 seconds");
  // The clock counts in hundredths of a second, so 1500 is the 15 seconds named in the text above;
  // the two must change together.
  EXPECT_EQ(rules::kStartingHundredths, 1500);
  EXPECT_EQ(rules::minimum_length_text(4), "Minimum length is 4!");
  // The whole number of seconds is shown with one decimal, as in the 5.0 of the tenth-word bonus.
  EXPECT_EQ(rules::bonus_seconds_text(6), "6.0 second bonus!");
}

}  // namespace
