// Submitting words: the length check, the lookup, the repeat check, scoring, awards and bonuses.
#include <cctype>
#include <cstdio>
#include <fstream>

#include "support/classic_board_fixture.h"
#include "engine/audio.h"
#include "support/planted_database.h"

namespace {

// Plays whole words on a board and checks what a submission changes: score, clock, popups, sounds,
// the played list and the steps towards awards. play() shows the board and then fixes the rack, so
// the words a test needs can be spelled. submit_word() spells, submits and returns the differences
// in points and time, which the tests compare with worked values. Rewards that depend on long play
// are reached by setting the board's score or word count just below the mark first. The sixteen
// letters here are all different, so each letter of a word belongs to exactly one tile.
constexpr const char* kRack = "STRAINEDCHLOPUMB";

class ClassicWordPlay : public ClassicBoardFixture {
 protected:
  // The rack is set after the board is shown, replacing whatever was dealt; a test may call
  // set_rack() again for other letters.
  void play(engine::Size frame = {1280, 720}, const std::function<void()>& before = {}) {
    show_board(frame, With::PlayingOverlay, before);
    set_rack(kRack);
  }
  // Spells and submits; the submission itself lets no time pass, so the clock moves only by what
  // the word adds.
  struct Result {
    int points, hundredths;
  };
  // Score and time are read after spelling, so time spent tapping tiles does not count towards the
  // result.
  Result submit_word(const std::string& word) {
    spell(word);
    const int score = overlay_score(), time = time_left();
    submit();
    return {overlay_score() - score, time_left() - time};
  }
  // A running total over everything played so far, so callers compare it before and after a
  // submission.
  int invalid_sounds() const {
    int n = 0;
    for (const auto& p : engine::Audio::instance().played())
      n += p.file == "sounds/invalid_word.ogg";
    return n;
  }
  // The kind of an award is random, so only the sum of the three counts can be predicted.
  int specials_held() {
    return store().get_int(common::keys::classic_special_freeze_count) +
           store().get_int(common::keys::classic_special_hint_count) +
           store().get_int(common::keys::classic_special_trash_count);
  }
};

// Points are 10 times the square of the length and time is 75 hundredths per letter: five letters
// give 250 and 375. The five words total 1900 points, too few for a special at 3000 or the bonus
// of the tenth word, so the word's own popup stays the newest.
TEST_F(ClassicWordPlay, AcceptedWordsScoreTenTimesTheSquareAndThreeQuarterSecondsPerLetter) {
  play();
  struct Case {
    const char* word;
    int points, hundredths;
    const char* popup;
  };
  const Case cases[] = {
      {"CATS", 160, 300, "Cats +160"},         {"CHATS", 250, 375, "Chats +250"},
      {"STRAIN", 360, 450, "Strain +360"},     {"TRAINED", 490, 525, "Trained +490"},
      {"STRAINED", 640, 600, "Strained +640"},
  };
  int played = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const Result r = submit_word(c.word);
    EXPECT_EQ(r.points, c.points);
    EXPECT_EQ(r.hundredths, c.hundredths);
    EXPECT_EQ(newest_popup(), c.popup);
    EXPECT_EQ(game().int_key_list_words_played, ++played);
    EXPECT_EQ(game().int_played_tiles, 0);
    settle();
    EXPECT_EQ(game().rack_letters(), "strainedchlopumb");  // same letters, every tile home
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tile_at(i), home(game().tile_position[i]));
    expect_rack_consistent();
  }
  EXPECT_EQ(round().word_count, played);
  EXPECT_EQ(game().board_score, 160 + 250 + 360 + 490 + 640);
  // Three letters only count once the minimum has dropped.
  game().int_min_length = 3;
  const Result cat = submit_word("CAT");
  EXPECT_EQ(cat.points, 90);
  EXPECT_EQ(cat.hundredths, 225);
}

TEST_F(ClassicWordPlay, RejectedWordsLeaveTilesScoreAndListsAlone) {
  play();
  // Puts CATS on the played list, so that the last case below fails as a repeat and not in the
  // lookup.
  submit_word("CATS");
  settle();
  struct Case {
    const char* word;
    const char* popup;
  };
  // The cases follow the checks: the first two are too short, TSAC is long enough but unknown, and
  // CATS is known but used.
  const Case cases[] = {{"", "Minimum length is 4!"},
                        {"CAT", "Minimum length is 4!"},
                        {"TSAC", "Not a word!"},
                        {"CATS", "Word already played!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const int sounds = invalid_sounds();
    const Result r = submit_word(c.word);
    EXPECT_EQ(newest_popup(), c.popup);
    EXPECT_EQ(r.points, 0);
    EXPECT_EQ(r.hundredths, 0);
    EXPECT_EQ(invalid_sounds(), sounds + 1);
    // A refused word stays laid out, so its tiles must be sent home before the next case is
    // spelled.
    EXPECT_EQ(game().int_played_tiles, static_cast<int>(std::string(c.word).size()));
    EXPECT_EQ(game().int_key_list_words_played, 1);
    drop_all_tiles_and_settle();
  }
  EXPECT_EQ(game().board_score, 160);
}

// The special text takes the place of the usual word and points. The tiles return home with the
// same letters, so HORDE can be spelled after PRETZELS from one rack.
TEST_F(ClassicWordPlay, SpecialWordsAreAnnouncedInTheirOwnWords) {
  play();
  set_rack("PRETZELSHORDEABC");
  struct Case {
    const char* word;
    const char* popup;
  };
  for (const Case& c :
       {Case{"PRETZELS", "These pretzels are..."}, Case{"HORDE", "For the Horde!"}}) {
    SCOPED_TRACE(c.word);
    submit_word(c.word);
    EXPECT_EQ(newest_popup(), c.popup);
    settle();
  }
}

TEST_F(ClassicWordPlay, HodorNeedsNoDatabaseAndCountsOnce) {
  play({1280, 720}, [this] {
    // An installed copy holding no word of the rack: every lookup finds nothing.
    write_database(data_dir + "quibloftly.db", {"zzzz"});
  });
  set_rack("HODORCATSEEEEEEE");
  // The control case: an ordinary word fails with this database, so HODOR's 250 points (10 * 25)
  // cannot come from a lookup.
  EXPECT_EQ(submit_word("CATS").points, 0);
  EXPECT_EQ(newest_popup(), "Not a word!");
  drop_all_tiles_and_settle();
  const Result hodor = submit_word("HODOR");
  EXPECT_EQ(hodor.points, 250);
  EXPECT_EQ(newest_popup(), "Hodor!");
  settle();
  // Skipping the lookup does not skip the played list: the second HODOR is refused as a repeat.
  EXPECT_EQ(submit_word("HODOR").points, 0);
  EXPECT_EQ(newest_popup(), "Word already played!");
  // The installed copy was left as it was.
  EXPECT_EQ(dictionary::check_word_database(data_dir + "quibloftly.db").state,
            dictionary::DatabaseCheck::State::Usable);
}

TEST_F(ClassicWordPlay, AWordThatIsNotPlainLettersNeverReachesTheStatement) {
  play();
  // A corrupted tile that would close the literal and comment out the rest of the statement.
  game().tile_letter[0] = "CATS' --";
  // Four tiles are played, so the word is long enough and the refusal is not about its length.
  for (int i : {0, 1, 2, 3}) press(tile_at(i));
  settle();
  submit();
  EXPECT_EQ(newest_popup(), "Not a word!");
  EXPECT_EQ(overlay_score(), 0);
}

TEST_F(ClassicWordPlay, TheHintedWordScoresTwentyFivePerLetterAndDropsItsHighlight) {
  play();
  press_button(classic_tags::kHint);
  const std::string hint = game().str_hint;
  // An empty hint would make the sums below 0 on both sides and pass without testing anything.
  ASSERT_FALSE(hint.empty());
  // The hint is converted to upper case to match the rack's letters. The cast to unsigned char is
  // needed because toupper() is undefined for negative values.
  std::string upper = hint;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Result r = submit_word(upper);
  // The flat rate replaces the square: a four-letter hint gives 100 points, not 160, while the
  // time stays at 75 hundredths per letter.
  EXPECT_EQ(r.points, 25 * static_cast<int>(hint.size()));
  EXPECT_EQ(r.hundredths, static_cast<int>(hint.size() * 75));
  for (int i = 0; i < 16; ++i) {
    EXPECT_FALSE(game().tile_highlighted[i]);
    EXPECT_EQ(tile(i)->image_name(), game().tile_letter[i] + ".png");
  }
}

TEST_F(ClassicWordPlay, ASpecialIsAwardedAtEveryThreeThousandPointsOneAtATime) {
  play();
  game().board_score = 2900;
  const int held = specials_held();
  submit_word("CATS");  // 3060
  auto shown = popups();
  // Stops before size() - 2 could wrap around on a shorter list.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Cats +160");
  // rfind with position 0 tests for a prefix; the rest of the text depends on which special was
  // drawn.
  EXPECT_EQ(shown.back().rfind("Bonus 1x ", 0), 0u) << shown.back();
  EXPECT_EQ(specials_held(), held + 1);
  // The step is the next multiple of 3000 to reach: 3060 passes the first, so the second award
  // waits for 6000 and 3310 brings none.
  EXPECT_EQ(game().next_special_step, 2);
  settle();
  submit_word("CHATS");  // 3310: no award
  EXPECT_EQ(newest_popup(), "Chats +250");
  EXPECT_EQ(specials_held(), held + 1);
  settle();
  game().board_score = 5800;
  submit_word("STRAIN");  // 6160: an award and the shorter words
  shown = popups();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Strain +360");
  EXPECT_EQ(shown[1].rfind("Bonus 1x ", 0), 0u) << shown[1];
  EXPECT_EQ(shown[2], "Minimum length is 3!");
  EXPECT_EQ(specials_held(), held + 2);
  EXPECT_EQ(game().int_min_length, 3);
  EXPECT_TRUE(game().short_words_unlocked);
}

// The count is set to 9 so that one word makes ten. Its 160 points stay below 3000, so no special
// is announced after the bonus.
TEST_F(ClassicWordPlay, TheTenthWordBringsFourToSixBonusSeconds) {
  play();
  game().board_word_count = 9;
  const Result r = submit_word("CATS");
  const std::string bonus = newest_popup();
  ASSERT_EQ(bonus.size(), std::string("4.0 second bonus!").size()) << bonus;
  // The length check above makes sure the seconds are a single digit, so the first character is
  // the whole number.
  const int seconds = bonus[0] - '0';
  EXPECT_GE(seconds, 4);
  EXPECT_LE(seconds, 6);
  EXPECT_EQ(bonus.substr(1), ".0 second bonus!");
  // The word's own 4 * 75 = 300 comes on top of the bonus: with 5 seconds the clock gains 800.
  EXPECT_EQ(r.hundredths, 300 + seconds * 100);
  EXPECT_EQ(game().next_time_bonus_step, 2);
}

// 5060 points and a tenth word would bring both rewards with the timer on. Here only the word and
// the new minimum are announced, and both steps stay at 1.
TEST_F(ClassicWordPlay, WithoutTheTimerNoAwardsNorBonusSecondsButShorterWordsStillCome) {
  play({1280, 720}, [this] { store().set_bool(common::keys::options_disable_timer, true); });
  const int held = specials_held();
  game().board_score = 4900;
  game().board_word_count = 9;
  submit_word("CATS");  // 5060 points, the tenth word
  EXPECT_EQ(popups().back(), "Minimum length is 3!");
  EXPECT_EQ(popups().size(), 2u);
  EXPECT_EQ(specials_held(), held);
  EXPECT_EQ(game().next_special_step, 1);
  EXPECT_EQ(game().next_time_bonus_step, 1);
  EXPECT_EQ(game().int_min_length, 3);
}

// With the list full the count cannot grow, yet CATS must still score once and then be recognised
// as played.
TEST_F(ClassicWordPlay, AFullPlayedListStillRefusesRepeats) {
  play();
  for (int i = 0; i < kClassicWordListCapacity; ++i) game().list_words_played[i] = "filler";
  game().int_key_list_words_played = kClassicWordListCapacity;
  EXPECT_EQ(submit_word("CATS").points, 160);
  EXPECT_EQ(game().int_key_list_words_played, kClassicWordListCapacity);
  settle();
  EXPECT_EQ(submit_word("CATS").points, 0);
  EXPECT_EQ(newest_popup(), "Word already played!");
}

}  // namespace
