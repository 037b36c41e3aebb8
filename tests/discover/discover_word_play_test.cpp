// Submitting words on the Discover board: the hidden word, other valid words and rejections with
// their popups, flashes and penalties; the points, time and valid-word awards; the list of words
// played past its capacity; what reaches the database.
#include <sqlite3.h>

#include <limits>
#include <regex>
#include <set>

#include "support/discover_play_fixture.h"

namespace {

namespace tags = discover::tags;
using Popup = DiscoverPlayFixture::Popup;

class DiscoverWordPlay : public DiscoverPlayFixture {
 protected:
  // What one submission did.
  struct Effect {
    std::vector<Popup> popups;
    int points, hundredths, words;
  };
  Effect submit_and_see() {
    engine::Label* mark = newest_popup_mark();
    const int score = hud_score(), time = time_left(), words = hud_words();
    submit();
    return {popups_since(mark), hud_score() - score, time_left() - time, hud_words() - words};
  }
  // The picture each slot's tile shows, "" for a slot without a tile (slots 0..3).
  std::vector<std::string> slot_faces() {
    std::vector<std::string> faces;
    for (int i = 0; i < 4; ++i) {
      const int tag = s().tile_position_play_area[i];
      faces.push_back(tag >= 100 ? tile(tag - 100)->image_name() : "");
    }
    return faces;
  }
  int flashed_tiles() {
    int n = 0;
    for (bool h : s().tile_highlighted_hm) n += h;
    return n;
  }
};

class DiscoverSubmissionOutcomes : public DiscoverWordPlay,
                                   public ::testing::WithParamInterface<bool> {};

// The hidden word is bead with its B locked; the blank slots are 1, 2 and 3.
TEST_P(DiscoverSubmissionOutcomes, EachOutcomeScoresFlashesAndChargesAsItShould) {
  const bool timer = GetParam();
  Game game;
  game.timer = timer;
  play(game);
  ASSERT_EQ(discover::current_hidden_word(s()), "bead");
  ASSERT_EQ(blank_slots(), (std::vector<int>{1, 2, 3}));
  const int penalty = timer ? -100 : 0;

  struct Case {
    const char* name;
    const char* letters;
    Popup popup;
    int points, hundredths, words;
    std::vector<std::string> faces;  // slots 0..3 afterwards
    int list_length;                 // accepted submissions recorded
  };
  const Case cases[] = {
      // A blank left empty: only the filled wrong letter flashes and costs a second.
      {"incomplete",
       "EN",
       {"Word incomplete!", "error"},
       0,
       1 * penalty,
       0,
       {"", "E.png", "N_error.png", ""},
       0},
      {"not a word",
       "EDA",
       {"Not a word!", "error"},
       0,
       2 * penalty,
       0,
       {"", "E.png", "D_error.png", "A_error.png"},
       0},
      // A valid other word scores like the hidden one, warns and costs nothing.
      {"valid other",
       "EAN",
       {"Wrong word! x160", "bonus"},
       160,
       360,
       1,
       {"", "E.png", "A.png", "N_warning.png"},
       1},
      // The same word again: error faces, no score, no charge.
      {"already played",
       "EAN",
       {"Word already played!", "error"},
       0,
       0,
       0,
       {"", "E.png", "A.png", "N_error.png"},
       1},
      {"correct", "EAD", {"Bead x160", "default"}, 160, 360, 1, {"", "", "", ""}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spell(c.letters);
    const Effect e = submit_and_see();
    EXPECT_EQ(e.popups, std::vector<Popup>{c.popup});
    EXPECT_EQ(e.points, c.points);
    EXPECT_EQ(e.hundredths, c.hundredths);
    EXPECT_EQ(e.words, c.words);
    EXPECT_EQ(slot_faces(), c.faces);
    EXPECT_EQ(g().int_hm_key_list_words_played, c.list_length);
    if (std::string(c.name) != "correct") {
      // The word stays open with the tiles in their slots.
      EXPECT_EQ(s().int_played_tiles_hm, static_cast<int>(std::string(c.letters).size()));
      EXPECT_FALSE(s().placeholders_being_cleared);
      EXPECT_EQ(flashed_tiles(), static_cast<int>(std::count_if(
                                     c.faces.begin(), c.faces.end(), [](const std::string& f) {
                                       return f.find('_') != std::string::npos;
                                     })));
      clear_all();
      EXPECT_EQ(flashed_tiles(), 0);  // faces back once the tiles are home
    }
  }
  EXPECT_EQ(s().int_played_tiles_hm, 0);
  EXPECT_TRUE(s().placeholders_being_cleared);
  EXPECT_EQ(running_round().current_score, 320);
  EXPECT_EQ(running_round().word_count, 2);
  EXPECT_EQ(g().int_dc_wrong_word_count, 1);

  // The next hidden word is bean, already accepted as another word: the hidden word is tested
  // first, so it is solved.
  wait(1.0);
  ASSERT_EQ(discover::current_hidden_word(s()), "bean");
  spell("EAN");
  const Effect bean = submit_and_see();
  EXPECT_EQ(bean.popups, (std::vector<Popup>{{"Bean x160", "default"}}));
  EXPECT_EQ(bean.points, 160);
  EXPECT_EQ(running_round().word_count, 3);
  // No award of any kind came with these submissions.
  EXPECT_EQ(held_specials(), 0);
  EXPECT_EQ(stored_specials("easy"), 0);
}

INSTANTIATE_TEST_SUITE_P(TimerOnAndOff, DiscoverSubmissionOutcomes, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Timer" : "NoTimer"; });

TEST_F(DiscoverWordPlay, LongerHiddenWordsScoreTheSquareAndNineTenthsOfASecondPerLetter) {
  Game game;
  // The nine-letter word's B and both E's are not on the rack: three locked letters, six blanks.
  game.rack = "ADNRTSOIMCUPGHKW";
  game.hidden = {"bracketed", "bead"};
  play(game);
  ASSERT_EQ(discover::current_hidden_word(s()), "bracketed");
  std::string letters;
  for (int slot : blank_slots())
    letters += static_cast<char>(std::toupper(std::string("bracketed")[slot]));
  ASSERT_EQ(letters.size(), 6u) << "unexpected reveals";
  spell(letters);
  const Effect e = submit_and_see();
  EXPECT_EQ(e.popups, (std::vector<Popup>{{"Bracketed x810", "default"}}));
  EXPECT_EQ(e.points, 810);
  EXPECT_EQ(e.hundredths, 810);
}

TEST_F(DiscoverWordPlay, ASubmissionDuringTheClearIsIgnored) {
  play({});
  spell("EAD");
  submit();
  ASSERT_TRUE(s().placeholders_being_cleared);
  const Effect again = submit_and_see();
  EXPECT_TRUE(again.popups.empty());
  EXPECT_EQ(again.points, 0);
  EXPECT_EQ(running_round().word_count, 1);
  wait(1.0);
  EXPECT_EQ(discover::current_hidden_word(s()), "bean");
  EXPECT_EQ(s().supply.int_population_position, 1);
  EXPECT_EQ(placeholder_pictures().size(), 4u);
}

TEST_F(DiscoverWordPlay, PointsAwardsComeOncePerSubmissionEveryTwoThousand) {
  Game game;
  game.hidden = {"bead", "bean", "bear", "beat", "beak"};
  game.dictionary = {};
  play(game);
  struct Case {
    const char* name;
    int total_before, award_before;
    bool award;
    int award_after;
  };
  const Case cases[] = {
      {"1999 is short", 1839, 1, false, 1},
      {"exactly 2000", 1840, 1, true, 2},
      // One submission past both 2000 and 4000 gives one award; the next submission, still
      // past 4000, gives the second.
      {"past two thresholds", 3900, 1, true, 2},
      {"next one catches up", 4060, 2, true, 3},
      {"short of 6000", 4220, 3, false, 3},
  };
  int flushes = store().flush_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    running_round().current_score = c.total_before;
    g().int_dc_score_award = c.award_before;
    running_round().word_count = 0;  // no time award in the way
    const std::string word = discover::current_hidden_word(s());
    std::string letters;
    for (int slot : blank_slots()) letters += static_cast<char>(std::toupper(word[slot]));
    spell(letters);
    const int held = held_specials();
    const Effect e = submit_and_see();
    EXPECT_EQ(running_round().current_score, c.total_before + 160);
    EXPECT_EQ(g().int_dc_score_award, c.award_after);
    EXPECT_EQ(held_specials(), held + (c.award ? 1 : 0));
    EXPECT_EQ(stored_specials("easy"), held_specials());
    ASSERT_EQ(e.popups.size(), c.award ? 2u : 1u);
    if (c.award) {
      EXPECT_EQ(e.popups[1].kind, "special");
      EXPECT_EQ(e.popups[1].text.rfind("Bonus 1x ", 0), 0u) << e.popups[1].text;
      EXPECT_GT(store().flush_count(), flushes);
    }
    flushes = store().flush_count();
    wait(1.0);
  }
}

// The special that came with an award, told by which amount grew; and its popup.
TEST_F(DiscoverWordPlay, AwardedSpecialsAreShownCountedAndStoredForTheDifficulty) {
  Game game;
  game.difficulty = "medium";
  game.time = 2;
  game.hint = 3;
  game.pass = 4;
  play(game);
  const int easy = stored_specials("easy"), hard = stored_specials("hard");
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    const int time = g().int_hm_special_amount_time, hint = g().int_hm_special_amount_hint,
              pass = g().int_hm_special_amount_pass;
    engine::Label* mark = newest_popup_mark();
    const int flushes = store().flush_count();
    board->apply(g().award_random_special(1));
    const std::vector<Popup> shown = popups_since(mark);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "special");
    std::string expected;
    if (g().int_hm_special_amount_time == time + 1) {
      expected = "Bonus 1x Add Time!";
      EXPECT_EQ(board->specials().label_time_count->string(), std::to_string(time + 1));
    } else if (g().int_hm_special_amount_hint == hint + 1) {
      expected = "Bonus 1x Hint!";
      EXPECT_EQ(board->specials().label_hint_count->string(), std::to_string(hint + 1));
    } else {
      EXPECT_EQ(g().int_hm_special_amount_pass, pass + 1);
      expected = "Bonus 1x Pass!";
      EXPECT_EQ(board->specials().label_pass_count->string(), std::to_string(pass + 1));
    }
    EXPECT_EQ(shown[0].text, expected);
    seen.insert(expected);
    EXPECT_EQ(held_specials(), time + hint + pass + 1);
    EXPECT_GT(store().flush_count(), flushes);
  }
  EXPECT_EQ(seen.size(), 3u);  // all three kinds come up
  const discover::SpecialKeys* medium = discover::special_keys_for("medium");
  EXPECT_EQ(store().get_int(medium->time), g().int_hm_special_amount_time);
  EXPECT_EQ(store().get_int(medium->hint), g().int_hm_special_amount_hint);
  EXPECT_EQ(store().get_int(medium->pass), g().int_hm_special_amount_pass);
  EXPECT_EQ(stored_specials("easy"), easy);
  EXPECT_EQ(stored_specials("hard"), hard);
  // A named special with a larger amount, and a count held at the int limit.
  g().int_hm_special_amount_hint = std::numeric_limits<int>::max();
  board->apply(g().award_special(discover::Special::Hint, 3));
  EXPECT_EQ(g().int_hm_special_amount_hint, std::numeric_limits<int>::max());
  EXPECT_EQ(shown_popups().back().popup.text, "Bonus 3x Hint!");
}

TEST_F(DiscoverWordPlay, TheFifthAndTenthAcceptedSubmissionsBringFiveToTenSeconds) {
  Game game;
  game.hidden = {"bead", "bean", "bear", "beat", "beak", "bred"};
  game.dictionary = {};
  play(game);
  // Five hidden words solved: the fifth brings the bonus.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const std::string word = discover::current_hidden_word(s());
    std::string letters;
    for (int slot : blank_slots()) letters += static_cast<char>(std::toupper(word[slot]));
    spell(letters);
    const Effect e = submit_and_see();
    if (n < 5) {
      EXPECT_EQ(e.popups.size(), 1u);
      EXPECT_EQ(e.hundredths, 360);
    } else {
      ASSERT_EQ(e.popups.size(), 2u);
      EXPECT_EQ(e.popups[1].kind, "bonus");
      const std::smatch m = [&] {
        std::smatch r;
        std::regex_match(e.popups[1].text, r, std::regex(R"((\d+)\.0 second bonus!)"));
        return r;
      }();
      ASSERT_EQ(m.size(), 2u) << e.popups[1].text;
      const int seconds = std::stoi(m[1]);
      EXPECT_GE(seconds, 5);
      EXPECT_LE(seconds, 10);
      EXPECT_EQ(e.hundredths, 360 + 100 * seconds);
      EXPECT_EQ(g().int_dc_time_award, 2);
    }
    wait(1.0);
  }
  // Further on, counted by the total after the submission and the index of the next award.
  struct Case {
    int words, index;
    bool bonus;
  };
  for (const Case& c : {Case{6, 2, false}, Case{9, 2, false}, Case{10, 2, true}, Case{14, 3, false},
                        Case{15, 3, true}}) {
    SCOPED_TRACE(c.words);
    running_round().word_count = c.words;
    g().int_dc_time_award = c.index;
    engine::Label* mark = newest_popup_mark();
    board->apply(g().award_time_bonus());
    EXPECT_EQ(popups_since(mark).size(), c.bonus ? 1u : 0u);
    EXPECT_EQ(g().int_dc_time_award, c.index + (c.bonus ? 1 : 0));
  }
  // Every bonus from 5 to 10 seconds comes up, and nothing else.
  std::set<int> seconds;
  for (int i = 0; i < 80; ++i) {
    running_round().word_count = 5 * g().int_dc_time_award;
    const int before = time_left();
    board->apply(g().award_time_bonus());
    seconds.insert((time_left() - before) / 100);
  }
  EXPECT_EQ(seconds, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(DiscoverWordPlay, EverySecondValidOtherWordAwardsOneSpecial) {
  Game game;
  game.dictionary = {"bean", "bear", "beat", "bend"};
  game.hidden = {"bead", "bred"};
  play(game);
  struct Case {
    const char* letters;
    bool award;
    int count_after;
  };
  const Case cases[] = {{"EAN", false, 1}, {"EAR", true, 0}, {"EAT", false, 1}, {"END", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    spell(c.letters);
    const int held = held_specials();
    const Effect e = submit_and_see();
    EXPECT_EQ(e.popups.front(), (Popup{"Wrong word! x160", "bonus"}));
    EXPECT_EQ(e.popups.size(), c.award ? 2u : 1u);
    EXPECT_EQ(held_specials(), held + (c.award ? 1 : 0));
    EXPECT_EQ(g().int_dc_wrong_word_count, c.count_after);
    clear_all();
  }
  EXPECT_EQ(stored_specials("easy"), 2);
}

TEST_F(DiscoverWordPlay, WithoutTheTimerNothingIsAwardedButEverySubmissionCounts) {
  Game game;
  game.timer = false;
  game.dictionary = {"bean", "bear", "beat", "beak"};
  play(game);
  // Right at every threshold.
  running_round().current_score = 1990;
  running_round().word_count = 4;
  for (const char* letters : {"EAN", "EAR", "EAT"}) {
    SCOPED_TRACE(letters);
    spell(letters);
    const Effect e = submit_and_see();
    EXPECT_EQ(e.popups, (std::vector<Popup>{{"Wrong word! x160", "bonus"}}));
    clear_all();
  }
  spell("EAD");
  const Effect e = submit_and_see();
  EXPECT_EQ(e.popups, (std::vector<Popup>{{"Bead x160", "default"}}));
  EXPECT_EQ(running_round().word_count, 8);
  EXPECT_EQ(running_round().current_score, 1990 + 4 * 160);
  EXPECT_EQ(g().int_dc_wrong_word_count, 3);
  EXPECT_EQ(g().int_dc_score_award, 1);
  EXPECT_EQ(g().int_dc_time_award, 1);
  EXPECT_EQ(held_specials(), 0);
  EXPECT_EQ(stored_specials("easy"), 0);
}

TEST_F(DiscoverWordPlay, TheListOfWordsPlayedStopsAtItsCapacityAndRepeatsAreStillCaught) {
  Game game;
  game.timer = false;  // no award popups in between
  game.dictionary = {"bean", "bear"};
  play(game);
  for (int i = 0; i < discover::kWordsPlayedCapacity; ++i)
    g().hm_list_words_played[static_cast<size_t>(i)] = "word" + std::to_string(i);
  g().int_hm_key_list_words_played = discover::kWordsPlayedCapacity;
  const std::string last = g().hm_list_words_played.back();

  spell("EAN");
  EXPECT_EQ(submit_and_see().popups, (std::vector<Popup>{{"Wrong word! x160", "bonus"}}));
  clear_all();
  spell("EAN");
  EXPECT_EQ(submit_and_see().popups, (std::vector<Popup>{{"Word already played!", "error"}}));
  clear_all();
  EXPECT_EQ(g().int_hm_key_list_words_played, discover::kWordsPlayedCapacity);
  EXPECT_EQ(g().hm_list_words_played.back(), last);

  // A new game starts its list from nothing: words of the full list's overflow are forgotten.
  g().int_hm_key_list_words_played = 0;
  for (std::string& w : g().hm_list_words_played) w.clear();
  spell("EAR");
  EXPECT_EQ(submit_and_see().popups, (std::vector<Popup>{{"Wrong word! x160", "bonus"}}));
  clear_all();
  spell("EAN");
  EXPECT_EQ(submit_and_see().popups, (std::vector<Popup>{{"Wrong word! x160", "bonus"}}));
  EXPECT_EQ(g().int_hm_key_list_words_played, 2);
}

TEST_F(DiscoverWordPlay, ScoresAndCountsHoldAtTheIntLimit) {
  play({});
  running_round().current_score = std::numeric_limits<int>::max() - 10;
  running_round().word_count = std::numeric_limits<int>::max();
  g().int_dc_score_award = std::numeric_limits<int>::max();
  g().int_dc_time_award = std::numeric_limits<int>::max();
  spell("EAD");
  submit();
  EXPECT_EQ(running_round().current_score, std::numeric_limits<int>::max());
  EXPECT_EQ(running_round().word_count, std::numeric_limits<int>::max());
}

int record_statement(unsigned, void* out, void* statement, void*) {
  char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  static_cast<std::vector<std::string>*>(out)->push_back(sql ? sql : "");
  sqlite3_free(sql);
  return 0;
}

TEST_F(DiscoverWordPlay, OnlyLowercaseLettersReachTheLookup) {
  play({});
  std::vector<std::string> statements;
  sqlite3_trace_v2(s().pdb_hm.get(), SQLITE_TRACE_STMT, record_statement, &statements);
  spell("EAN");
  submit();
  clear_all();
  // A tile whose letter is not a letter (a corrupted state) never reaches a statement.
  for (const char* bad : {"'", "%", "\xc3\x89", "", "0"}) {
    SCOPED_TRACE(bad);
    spell("EAR");
    const int k = s().tile_position_play_area[3] - 100;
    s().tile_letter_hm[static_cast<size_t>(k)] = bad;
    engine::Label* mark = newest_popup_mark();
    submit();
    const auto shown = popups_since(mark);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].text, "Wrong word! x160");
    s().tile_letter_hm[static_cast<size_t>(k)] = "R";
    clear_all();
  }
  sqlite3_trace_v2(s().pdb_hm.get(), 0, nullptr, nullptr);
  ASSERT_EQ(statements.size(), 1u);
  // The word is bound to the statement, never spliced into its text.
  EXPECT_EQ(statements[0], "select 1 from words where word = 'bean' limit 1");
}

}  // namespace

// The next word is open to play while its placeholders drop in, as the first word of the game is:
// its blanks take tiles then, and a submission of it is judged.
TEST_F(DiscoverWordPlay, TheNextWordIsJudgedWhileItsPlaceholdersDropIn) {
  play({});
  spell("EAD");
  submit();
  // The placeholders of bead fade out (0.125 s) and those of bean start to drop in.
  wait(0.15);
  ASSERT_EQ(discover::current_hidden_word(s()), "bean");
  ASSERT_TRUE(board->is_scheduled(discover::steps::kPlaceholderDrop));
  for (char letter : std::string("EAN")) press(tile(free_tile(letter))->position());
  ASSERT_EQ(s().int_played_tiles_hm, 3);
  const Effect e = submit_and_see();
  EXPECT_EQ(e.popups, (std::vector<Popup>{{"Bean x160", "default"}}));
  EXPECT_EQ(e.points, 160);
  EXPECT_EQ(running_round().word_count, 2);
  // The clear of bean ends bean's drop-in and leads to bear.
  wait(1.0);
  EXPECT_EQ(discover::current_hidden_word(s()), "bear");
  EXPECT_FALSE(s().placeholders_being_cleared);
  EXPECT_EQ(placeholder_pictures().size(), 4u);
}
