// The Classic game-over menu and its records: written only when strictly beaten, kept on storage,
// and never touching the Discover records.
#include "support/classic_overlay_fixture.h"
#include "support/running_overlay.h"

namespace {

// The colour the tests expect on a result line that set no record; lines that did set one, and the
// "New records!" headline, use kHighlight.
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kHighlight{245, 254, 87, 255};

// Three records for each of three difficulties. A Classic game must create none of these keys.
const char* const kDiscoverRecords[] = {
    common::keys::discover_high_score_easy,  common::keys::discover_best_time_easy,
    common::keys::discover_most_words_easy,  common::keys::discover_high_score_medium,
    common::keys::discover_best_time_medium, common::keys::discover_most_words_medium,
    common::keys::discover_high_score_hard,  common::keys::discover_best_time_hard,
    common::keys::discover_most_words_hard};

}  // namespace

// Nothing is scored here, so score and word count stay at zero and do not beat a missing record,
// while the 1500 hundredths played do.
TEST_F(ClassicOverlayFixture, FirstGameEverThatTimesOutSetsOnlyTheBestTime) {
  start();
  show_overlay();
  start_playing();
  // The clock starts at 15 seconds; the extra half second makes sure the last tick has fired and
  // the menu is up.
  wait(15.5);
  ASSERT_TRUE(running_round().game_over);
  EXPECT_EQ(running_round().total_time_played, 1500);
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:00:00");

  EXPECT_EQ(store().get_int(common::keys::classic_best_time), 1500);
  // Asks for the key itself, because reading a value could not tell a stored zero from a record
  // never written.
  EXPECT_FALSE(store().has_key(common::keys::classic_high_score));
  EXPECT_FALSE(store().has_key(common::keys::classic_most_words));
  for (const char* key : kDiscoverRecords) EXPECT_FALSE(store().has_key(key)) << key;

  ASSERT_NE(label("GAME OVER"), nullptr);
  EXPECT_EQ(label("GAME OVER")->text_color(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_FLOAT_EQ(label("GAME OVER")->font_size(), 60);
  ASSERT_NE(label("Score: 0"), nullptr);
  EXPECT_EQ(label("Score: 0")->text_color(), kBlack);
  ASSERT_NE(label("Time played: 00:15:00"), nullptr);
  // Play time is counted in hundredths of a second, so 1500 reads as 00:15:00, and it is
  // highlighted because it is the one record set.
  EXPECT_EQ(label("Time played: 00:15:00")->text_color(), kHighlight);
  ASSERT_NE(label("Words played: 0"), nullptr);
  EXPECT_EQ(label("Words played: 0")->text_color(), kBlack);
  engine::Label* news = label("New records!");
  ASSERT_NE(news, nullptr);
  EXPECT_FLOAT_EQ(news->font_size(), 25);
  EXPECT_EQ(news->text_color(), kHighlight);
  EXPECT_FLOAT_EQ(news->position().y, origin().y + 0.3f * visible().height);

  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->polygons().at(0).fill, (engine::Color4F{0.325f, 0.431f, 0.502f, 1.0f}));

  // The high-scores screen of the next run finds it.
  restart();
  EXPECT_EQ(store().get_int(common::keys::classic_best_time), 1500);
}

TEST_F(ClassicOverlayFixture, RecordsAreWrittenOnlyWhenStrictlyBeaten) {
  struct Case {
    const char* name;
    // Times are in hundredths, so a stored time of 1 equals the single tick played and 0 is beaten
    // by it.
    int stored_score, stored_time, stored_words;
    int score, words;
    bool score_record, time_record, words_record;
  };
  // Every game below lasts exactly one tick of game time.
  const Case cases[] = {
      {"all equal", 160, 1, 2, 160, 2, false, false, false},
      {"higher score", 160, 1, 2, 170, 2, true, false, false},
      {"more words", 160, 1, 2, 100, 3, false, false, true},
      {"longer game", 160, 0, 2, 100, 1, false, true, false},
      {"all lower", 1000, 50, 10, 10, 1, false, false, false},
      {"all higher", 10, 0, 0, 20, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old game goes before its folder is emptied, and start() then opens fresh storage, so no
    // record from the previous case can leak into this one.
    runtime.reset();
    data_dir.clear();
    start();
    // The records to beat have to be stored before the game ends, since that is when the results
    // are compared with them.
    store().set_int(common::keys::classic_high_score, c.stored_score);
    store().set_int(common::keys::classic_best_time, c.stored_time);
    store().set_int(common::keys::classic_most_words, c.stored_words);
    // One Discover record is planted to show that an existing value is not overwritten; the other
    // eight keys must stay absent.
    store().set_int(common::keys::discover_high_score_easy, 5);
    show_overlay();
    start_playing();
    // Points and words are added straight to the counters, which lets a case raise one without the
    // other: "more words" has 100 points against 160 but 3 words against 2.
    overlay->counters().add_score(c.score);
    overlay->counters().add_to_word_count(c.words);
    run_out_of_time();
    // The time column of the table rests on this single tick, so the test stops here if the game
    // lasted any longer.
    ASSERT_EQ(running_round().total_time_played, 1);

    EXPECT_EQ(store().get_int(common::keys::classic_high_score),
              c.score_record ? c.score : c.stored_score);
    EXPECT_EQ(store().get_int(common::keys::classic_best_time), c.time_record ? 1 : c.stored_time);
    EXPECT_EQ(store().get_int(common::keys::classic_most_words),
              c.words_record ? c.words : c.stored_words);
    EXPECT_EQ(store().get_int(common::keys::discover_high_score_easy), 5);
    for (const char* key : kDiscoverRecords) {
      if (std::string(key) != common::keys::discover_high_score_easy) {
        EXPECT_FALSE(store().has_key(key)) << key;
      }
    }

    // A missing label gives a colour that is neither black nor highlight, so the comparison fails
    // instead of dereferencing null.
    auto colour_of = [&](const std::string& text) {
      engine::Label* l = label(text);
      return l ? l->text_color() : engine::Color4B{1, 2, 3, 4};
    };
    EXPECT_EQ(colour_of("Score: " + std::to_string(c.score)), c.score_record ? kHighlight : kBlack);
    EXPECT_EQ(colour_of("Time played: 00:00:01"), c.time_record ? kHighlight : kBlack);
    EXPECT_EQ(colour_of("Words played: " + std::to_string(c.words)),
              c.words_record ? kHighlight : kBlack);
    // One beaten record is enough for the headline: "longer game" loses on score and words but
    // beats a stored time of 0 with 1.
    const bool any = c.score_record || c.time_record || c.words_record;
    EXPECT_EQ(label("New records!") != nullptr, any);
    EXPECT_EQ(running_overlay_state().new_records, any);
  }
}
