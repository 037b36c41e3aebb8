// The Discover model on its own: no scene, no database, no clock. The numbers are written out
// here on purpose, so changing a rule in discover_rules.h makes one of these tables fail.
#include "discover/discover_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using discover::DiscoverGame;
using discover::Effect;
using discover::Outcome;
using discover::Special;
using discover::Verdict;
using Kind = common::PopupKind;

// A dictionary of exactly the words a test names, so a verdict depends on nothing outside the
// test. An empty one, `Words({})`, still lets the hidden word through, since that is accepted
// without being looked up.
class Words : public discover::WordLookup {
 public:
  explicit Words(std::set<std::string> words) : words_(std::move(words)) {}
  bool is_word(std::string_view word) const override {
    // The set compares plain strings and has no lookup by string_view, so the view is copied into
    // a string first.
    return words_.count(std::string(word)) > 0;
  }

 private:
  std::set<std::string> words_;
};

// The text and kind of one popup. The defaulted comparison lets whole lists be compared in one
// EXPECT_EQ, order included.
struct Shown {
  std::string text;
  Kind kind;
  bool operator==(const Shown&) const = default;
};

// Keeps the popups in the order of their effects. Tests rely on it: the word's own popup is
// shown[0] and an award's is shown[1].
std::vector<Shown> popups(const Outcome& out) {
  std::vector<Shown> shown;
  for (const Effect& e : out.effects)
    if (e.kind == Effect::Kind::Popup) shown.push_back({e.text, e.popup});
  return shown;
}

// Adds up the amounts of one kind of effect. With no such effect the sum is 0, so a table row with
// 0 also proves that a refused submission gives nothing.
int total(const Outcome& out, Effect::Kind kind) {
  int sum = 0;
  for (const Effect& e : out.effects)
    if (e.kind == kind) sum += e.amount;
  return sum;
}

float seconds(const Outcome& out, Effect::Kind kind) {
  float sum = 0;
  for (const Effect& e : out.effects)
    if (e.kind == kind) sum += e.seconds;
  return sum;
}

// A model with the round's figures it reads, which `submit` here adds to as the overlay does.
struct Game {
  // The order of these members matters: `round` must exist before `game` is built from it, and
  // `rng`, which the game is given by address, is destroyed after the game. The fixed seed makes
  // each run draw the same awards.
  common::DailyRandom rng{7};
  std::shared_ptr<common::RoundStats> round = std::make_shared<common::RoundStats>();
  DiscoverGame game{round};
  // The counts are set before start(), which keeps them: a game begun with 2 of a special has 1
  // left after spending it.
  explicit Game(bool timed = true, int specials = 2) {
    game.set_random(&rng);
    game.bool_dc_timer_is_disabled = !timed;
    game.set_special_counts(specials, specials, specials);
    game.start("medium");
  }
  Outcome submit(const std::string& text, const std::string& word,
                 const discover::WordLookup& lookup) {
    // The model only reports its effects. The points reach the round after the call, so the model
    // judges each submission with the score as it stood before it, and the next call sees the new
    // total.
    Outcome out = game.submit(text, word, lookup);
    round->current_score += total(out, Effect::Kind::AddScore);
    round->word_count += total(out, Effect::Kind::AddWords);
    return out;
  }
};

TEST(DiscoverGame, ASubmissionIsJudgedScoredAndShown) {
  const Words words({"toupee", "taupes", "bead"});
  struct Case {
    const char* text;
    const char* word;
    std::vector<std::string> played_before;
    Verdict verdict;
    std::vector<Shown> shown;
    int score;
    float seconds;
  };
  // The word list lacks "tauter", so the first row shows that the hidden word needs no dictionary
  // entry. Both lengths fit ten points times the length squared and 0.9 seconds a letter: six
  // letters give 360 and 5.4, four give 160 and 3.6. In "ta0ter" the 0 is a blank slot.
  const Case cases[] = {
      {"tauter", "tauter", {}, Verdict::Hidden, {{"Tauter x360", Kind::Default}}, 360, 5.4f},
      {"bead", "bead", {}, Verdict::Hidden, {{"Bead x160", Kind::Default}}, 160, 3.6f},
      {"toupee", "tauter", {}, Verdict::Other, {{"Wrong word! x360", Kind::Bonus}}, 360, 5.4f},
      {"toupee", "tauter", {"toupee"}, Verdict::AlreadyPlayed,
       {{"Word already played!", Kind::Error}}, 0, 0},
      {"ta0ter", "tauter", {}, Verdict::Incomplete, {{"Word incomplete!", Kind::Error}}, 0, 0},
      {"thufbs", "tauter", {}, Verdict::NotAWord, {{"Not a word!", Kind::Error}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Game g;
    // Each earlier word is submitted as its own hidden word, which gets it accepted and
    // remembered. That also scores, so the score is read after this loop and only the difference
    // is checked.
    for (const std::string& w : c.played_before) g.submit(w, w, words);
    const int score_before = g.round->current_score;
    const Outcome out = g.submit(c.text, c.word, words);
    EXPECT_EQ(out.verdict, c.verdict);
    EXPECT_EQ(popups(out), c.shown);
    EXPECT_EQ(total(out, Effect::Kind::AddScore), c.score);
    EXPECT_EQ(total(out, Effect::Kind::AddWords), c.score > 0 ? 1 : 0);
    EXPECT_FLOAT_EQ(seconds(out, Effect::Kind::AddSeconds), c.seconds);
    EXPECT_EQ(g.round->current_score - score_before, c.score);
  }
  // A rejected word costs a second for each misplaced tile.
  EXPECT_EQ(DiscoverGame::penalty_seconds(3), 3);
}

// The outcome names the misplaced tiles the board flashes and the seconds a rejection costs.
TEST(DiscoverGame, TheOutcomeFlagsMisplacedTilesAndChargesOnlyOutrightRejections) {
  const Words words({"toupee"});
  struct Case {
    const char* text;
    std::vector<std::string> played_before;
    bool timed;
    // Slots count from 0. "toupee" against "tauter" differs at o/a, p/t and e/r, which are slots
    // 1, 3 and 5; "thufbs" matches only t and u, leaving 1, 3, 4 and 5 and a penalty of 4 seconds.
    std::vector<int> slots;
    bool warning;
    int penalty;
  };
  // The hidden word is "tauter"; "0" is a blank slot.
  const Case cases[] = {
      {"toupee", {}, true, {1, 3, 5}, true, 0},            // another word: warned, free
      {"toupee", {"toupee"}, true, {1, 3, 5}, false, 0},   // already played: free
      {"ta0tex", {}, true, {5}, false, 1},                 // incomplete: the blank is no tile
      {"thufbs", {}, true, {1, 3, 4, 5}, false, 4},        // not a word
      {"thufbs", {}, false, {1, 3, 4, 5}, false, 0},       // no clock, no penalty
      {"tauter", {}, true, {}, false, 0},                  // the hidden word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << (c.timed ? " timed" : " untimed"));
    Game g(c.timed);
    for (const std::string& w : c.played_before) g.submit(w, w, words);
    const Outcome out = g.submit(c.text, "tauter", words);
    std::vector<int> slots;
    for (const discover::Flash& f : out.flashes) {
      // Slots are gathered in the order the model lists them, so the comparison below also
      // requires them to rise from left to right.
      slots.push_back(f.slot);
      EXPECT_EQ(f.letter, c.text[f.slot]);
      EXPECT_EQ(f.warning, c.warning);
    }
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(out.penalty_seconds, c.penalty);
  }
}

// Every count the model changes is stored under the key of the difficulty being played.
TEST(DiscoverGame, StoredCountsNameTheirDifficultysKey) {
  for (const char* difficulty : {"easy", "medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    Game g;
    // Starting again replaces the "medium" of the constructor. The special counts survive it, or
    // use_time() would be refused for want of one.
    g.game.start(difficulty);
    const Outcome out = g.game.use_time();
    ASSERT_TRUE(out.accepted);
    // Without this flag the loop would pass when no count is stored at all.
    bool stored = false;
    for (const Effect& e : out.effects) {
      if (e.kind != Effect::Kind::StoreSpecial) continue;
      stored = true;
      // This has to stop the test on a null key, because building a std::string from a null
      // pointer is undefined.
      ASSERT_NE(e.key, nullptr);
      EXPECT_EQ(std::string(e.key), std::string("quibloftly_discover_special_time_count_") + difficulty);
    }
    EXPECT_TRUE(stored);
  }
  Game g;
  g.game.start("unset");
  // The loop reads a member of a temporary Outcome. Binding that member to the range keeps the
  // whole Outcome alive until the loop ends.
  for (const Effect& e : g.game.award_special(discover::Special::Hint, 1).effects) {
    if (e.kind == Effect::Kind::StoreSpecial) {
      EXPECT_EQ(e.key, nullptr) << "no difficulty, no key";
    }
  }
}

// A time bonus of 5 to 10 seconds at the 5th, 10th... accepted submission, and nowhere else.
TEST(DiscoverGame, EveryFifthAcceptedSubmissionBringsFiveToTenSeconds) {
  const Words none({});
  Game g;
  std::set<int> bonuses;
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    // Each word is new and is its own hidden word, so every submission is accepted and none counts
    // towards the special for other words.
    const std::string word = "w" + std::to_string(n);
    const std::vector<Shown> shown = popups(g.submit(word, word, none));
    const bool due = n == 5 || n == 10 || n == 15;
    // An ASSERT, since shown[1] is read below and must exist.
    ASSERT_EQ(shown.size(), due ? 2u : 1u);
    if (!due) continue;
    // The match holds iterators into shown[1].text, so it may only be used while `shown` is alive.
    // The pattern demands ".0", which means whole seconds.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(shown[1].text, m, std::regex(R"((\d+)\.0 second bonus!)")));
    EXPECT_EQ(shown[1].kind, Kind::Bonus);
    bonuses.insert(std::stoi(m[1]));
  }
  for (int b : bonuses) {
    EXPECT_GE(b, 5);
    EXPECT_LE(b, 10);
  }
  // Untimed, no award at all.
  Game untimed(false);
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(popups(untimed.submit("ab", "ab", none)).size(), 1u);
}

// A random special each time the score passes 2000, 4000...; one for every second other word.
TEST(DiscoverGame, PointsAndOtherWordsBringSpecials) {
  // The special is drawn at random, so any of the three names is accepted.
  const std::regex bonus(R"(Bonus 1x (Add Time|Hint|Pass)!)");
  struct Case {
    const char* what;
    int score_before;
    bool special;
  };
  // The word's own 360 points count at once: 1639 + 360 = 1999 falls one short, while 1640 + 360 =
  // 2000 is enough.
  for (const Case& c : {Case{"below 2000", 1639, false}, Case{"passing 2000", 1640, true},
                        Case{"well past", 3000, true}}) {
    SCOPED_TRACE(c.what);
    Game g;
    g.round->current_score = c.score_before;
    // A six-letter word: 360 points; its own number of words is too small for the time award.
    const Outcome out = g.submit("abcdef", "abcdef", Words({}));
    const std::vector<Shown> shown = popups(out);
    ASSERT_EQ(shown.size(), c.special ? 2u : 1u);
    if (c.special) {
      EXPECT_TRUE(std::regex_match(shown[1].text, bonus)) << shown[1].text;
      // The same value follows from 2000 and from 3360: one submission moves the award on by one
      // step.
      EXPECT_EQ(g.game.int_dc_score_award, 2);
    }
  }
  Game g;
  const Words words({"bean", "bear", "beat"});
  // "bean" is the first other word and brings nothing, "bear" is the second and brings a special,
  // and "beat" starts the next pair. Three words of 160 points stay far below 2000, so no special
  // comes from the score.
  EXPECT_EQ(popups(g.submit("bean", "bead", words)).size(), 1u);
  const std::vector<Shown> second = popups(g.submit("bear", "bead", words));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(std::regex_match(second[1].text, bonus)) << second[1].text;
  EXPECT_EQ(popups(g.submit("beat", "bead", words)).size(), 1u);
  // Three specials at 2 each make 6, and the single award makes 7, whichever special was drawn.
  EXPECT_EQ(g.game.special_count(Special::Time) + g.game.special_count(Special::Hint) +
                g.game.special_count(Special::Pass),
            7);
}

TEST(DiscoverGame, SpecialsAreSpentOrRefused) {
  struct Case {
    const char* what;
    bool timed;
    int count;
    int blanks;
    bool can_pass;
    Special special;
    bool accepted;
    std::vector<Shown> shown;
    int count_after;
  };
  // A refusal leaves the count as it was. Untimed, hints and passes work even at 0 and are not
  // counted down, while extra time is refused although 2 are held. A hint needs more than one
  // blank, and a pass with no word to go to is refused without a popup.
  const Case cases[] = {
      {"time", true, 2, 3, true, Special::Time, true, {{"Added 5 seconds!", Kind::Special}}, 1},
      {"no time left", true, 0, 3, true, Special::Time, false, {{"Not available!", Kind::Error}},
       0},
      {"time untimed", false, 2, 3, true, Special::Time, false,
       {{"Time is unlimited!", Kind::Error}}, 2},
      {"hint", true, 2, 3, true, Special::Hint, true, {}, 1},
      {"no hint left", true, 0, 3, true, Special::Hint, false, {{"Nothing there!", Kind::Error}},
       0},
      {"one blank", true, 2, 1, true, Special::Hint, false, {{"Take a guess!", Kind::Default}}, 2},
      {"hint untimed", false, 0, 3, true, Special::Hint, true, {}, 0},
      {"pass", true, 2, 3, true, Special::Pass, true, {{"Passed on bead!", Kind::Special}}, 1},
      {"no pass left", true, 0, 3, true, Special::Pass, false, {{"Not available!", Kind::Error}},
       0},
      {"nothing to pass to", true, 2, 3, false, Special::Pass, false, {}, 2},
      {"pass untimed", false, 0, 3, true, Special::Pass, true, {{"Passed on bead!", Kind::Special}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(c.timed, c.count);
    // `blanks` matters only to the Hint rows and `can_pass` only to the Pass rows.
    const Outcome out = c.special == Special::Time   ? g.game.use_time()
                        : c.special == Special::Hint ? g.game.use_hint(c.blanks)
                                                     : g.game.use_pass(c.can_pass, "bead");
    EXPECT_EQ(out.accepted, c.accepted);
    EXPECT_EQ(popups(out), c.shown);
    EXPECT_EQ(g.game.special_count(c.special), c.count_after);
    // Five seconds are expected only where Time was accepted; a refusal and the other specials
    // must add none.
    EXPECT_FLOAT_EQ(seconds(out, Effect::Kind::SpecialTime), c.shown.size() == 1 &&
                                                                     c.special == Special::Time &&
                                                                     c.accepted
                                                                 ? 5.0f
                                                                 : 0.0f);
  }
}

// The list of accepted words is bounded; words past it are still known as played.
TEST(DiscoverGame, AGameOfAnyLengthRemembersItsWords) {
  Game g;
  const Words none({});
  // The last word is numbered capacity + 4. So "w2004" being known and "w2005" unknown also pins
  // the capacity at 2000.
  for (int i = 0; i < discover::kWordsPlayedCapacity + 5; ++i) {
    const std::string w = "w" + std::to_string(i);
    g.submit(w, w, none);
  }
  EXPECT_EQ(g.game.int_hm_key_list_words_played, discover::kWordsPlayedCapacity);
  EXPECT_TRUE(g.game.word_already_played("w0"));
  EXPECT_TRUE(g.game.word_already_played("w2004"));
  EXPECT_FALSE(g.game.word_already_played("w2005"));
  // A new game forgets them.
  g.game.start("hard");
  EXPECT_FALSE(g.game.word_already_played("w0"));
}

TEST(DiscoverGame, TheClockStartsWithEightySeventyOrSixtySeconds) {
  struct Case {
    const char* difficulty;
    int seconds;
  };
  for (const Case& c : {Case{"easy", 80}, Case{"medium", 70}, Case{"hard", 60}}) {
    SCOPED_TRACE(c.difficulty);
    EXPECT_EQ(discover::rules::start_seconds(c.difficulty), c.seconds);
  }
}

// The model stays apart from the engine and the dictionary by construction.
TEST(DiscoverGame, TheModelIncludesNoEngineOrDictionaryHeader) {
  for (const char* file : {"discover/discover_game.h", "discover/discover_game.cpp",
                           "discover/discover_rules.h", "common/word_lookup.h"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(QUIB_SOURCE_DIR) + "/" + file);
    // A file that fails to open would give no lines and pass unnoticed.
    ASSERT_TRUE(in) << "cannot read";
    std::string line;
    while (std::getline(in, line)) {
      // rfind from position 0 can match only at the start of the line, so this is a prefix test.
      // Standard headers in angle brackets are skipped, and only direct includes are seen.
      if (line.rfind("#include \"", 0) != 0) continue;
      EXPECT_EQ(line.find("engine/"), std::string::npos) << line;
      EXPECT_EQ(line.find("dictionary/"), std::string::npos) << line;
    }
  }
}

}  // namespace
