// The Discover pause and game-over menus, the back key, the ways out and the per-difficulty
// records.
#include "support/discover_overlay_fixture.h"
#include "support/running_overlay.h"

namespace {

// The store keys of one difficulty's three records. The order high score, time, words is also the
// order of the arrays that records() returns and the game-over cases list.
struct RecordKeys {
  const char* high;
  const char* time;
  const char* words;
};
const RecordKeys kEasy{common::keys::discover_high_score_easy,
                       common::keys::discover_best_time_easy,
                       common::keys::discover_most_words_easy};
const RecordKeys kMedium{common::keys::discover_high_score_medium,
                         common::keys::discover_best_time_medium,
                         common::keys::discover_most_words_medium};
const RecordKeys kHard{common::keys::discover_high_score_hard,
                       common::keys::discover_best_time_hard,
                       common::keys::discover_most_words_hard};

}  // namespace

// Gives the tests two opposite pictures of the overlay, playing and paused, and access to the
// stored records. Flags, panel and button places are checked at once; opacity and scale only after
// a short step, because they are animated.
class DiscoverMenusTest : public DiscoverOverlayFixture {
 protected:
  // Buttons of a closed menu stay children of the overlay and are moved to the parked position, so
  // the check compares positions instead of looking for missing nodes.
  void expect_playing() {
    EXPECT_FALSE(running_overlay_state().menu_is_showing);
    EXPECT_FALSE(overlay->touch_listener()->swallow_touches());
    EXPECT_TRUE(ticking());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(label("GAME PAUSED"), nullptr);
    EXPECT_EQ(child(common::OverlayButtons::kButtonGiveUpTag)->position(), parked());
    EXPECT_EQ(child(common::OverlayButtons::kButtonResumeTag)->position(), parked());
    // Gives the clock's fade and the title card's scaling time to finish; checked straight away,
    // both could still be partway.
    step(0.3f);
    EXPECT_EQ(overlay->hud().clock_label->opacity(), 255);
    EXPECT_FLOAT_EQ(title_card()->scale(), 0.7f);
  }
  // The mirror image of expect_playing(). The ASSERT on the panel leaves only this helper, so a
  // caller goes on after it fails.
  void expect_paused() {
    EXPECT_TRUE(running_overlay_state().menu_is_showing);
    EXPECT_TRUE(overlay->touch_listener()->swallow_touches());
    EXPECT_FALSE(ticking());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->polygons()[0].fill, (engine::Color4F{1.0f, 1.0f, 0.871f, 1.0f}));
    EXPECT_NE(label("GAME PAUSED"), nullptr);
    EXPECT_NE(child(common::OverlayButtons::kButtonGiveUpTag)->position(), parked());
    EXPECT_NE(child(common::OverlayButtons::kButtonResumeTag)->position(), parked());
    step(0.3f);
    // The clock fades out behind every Discover menu.
    EXPECT_EQ(overlay->hud().clock_label->opacity(), 0);
    EXPECT_EQ(overlay->hud().score_label->opacity(), 0);
    EXPECT_FLOAT_EQ(title_card()->scale(), 1.0f);
  }
  void set_records(const RecordKeys& k, int high, int time, int words) {
    store().set_int(k.high, high);
    store().set_int(k.time, time);
    store().set_int(k.words, words);
  }
  // A key that was never written reads as -1, which tells "nothing stored" apart from a stored
  // zero.
  std::array<int, 3> records(const RecordKeys& k) {
    return {store().get_int(k.high, -1), store().get_int(k.time, -1), store().get_int(k.words, -1)};
  }
  static constexpr engine::Color4B kBlack{0, 0, 0, 255};
  // The text colour of a game-over line whose value beat the record; other lines stay black.
  static constexpr engine::Color4B kHighlight{245, 254, 87, 255};
};

// The overlay is shown but no game is started, so the board's difficulty menu is the one showing.
// Neither input may build a pause menu or start the clock.
TEST_F(DiscoverMenusTest, BackKeyAndPauseSymbolDoNothingWhileTheBoardShowsItsDifficultyMenu) {
  start_overlay();
  back_key();
  press(pause_point());
  // Exactly one touch reaches the probe: the overlay does not swallow the tap, which is what lets
  // the difficulty menu underneath be used.
  EXPECT_EQ(probe_touches, 1) << "the tap went on to the board";
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(label("GAME PAUSED"), nullptr);
  EXPECT_FALSE(running_round().game_has_started);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_FALSE(overlay->touch_listener()->swallow_touches());
  EXPECT_FALSE(ticking());
  EXPECT_EQ(running_layer(DiscoverOverlay::kTag), overlay) << "the scene stays";
  step(0.3f);
  EXPECT_EQ(title_card()->position(), overlay->title_band()) << "the card stays in its band";
  // Walks the tags as a range, so it depends on the overlay's button tags being consecutive from
  // Play to Play Again.
  for (int tag = common::OverlayButtons::kButtonPlayTag;
       tag <= common::OverlayButtons::kButtonPlayAgainTag; ++tag)
    EXPECT_EQ(child(tag)->position(), parked());
}

// All cases run on one overlay, one after another, so each also proves that the previous way out
// left the game in a state that can be paused again. The score of 120 and the 2 words must survive
// every round trip.
TEST_F(DiscoverMenusTest, EveryWayIntoAndOutOfThePauseMenu) {
  enum class In { Symbol, BackKey, Call };
  enum class Out { ResumeButton, BackKey, Call };
  struct Case {
    In in;
    Out out;
  };
  // The last pair mixes the ways: a pause made with the symbol can be ended with the back key.
  const Case cases[] = {{In::Symbol, Out::ResumeButton},
                        {In::BackKey, Out::BackKey},
                        {In::Call, Out::Call},
                        {In::Symbol, Out::BackKey}};
  start();
  // Sound is switched on so that the empty list of played sounds at the end means something; with
  // effects off it would be empty anyway.
  store().set_bool(common::keys::options_sound_effects, true);
  install_factory();
  show_overlay();
  start_playing("medium");
  overlay->counters().add_score(120);
  overlay->counters().add_to_word_count(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.in) << " " << int(c.out));
    switch (c.in) {
      case In::Symbol:
        press(pause_point());
        break;
      case In::BackKey:
        back_key();
        break;
      case In::Call:
        overlay->pause_game();
        break;
    }
    expect_paused();
    // Pause menu text grows with the overlay's size modifier, unlike the game-over lines, which
    // stay at 40.
    const float mod = running_overlay_state().size_modifier;
    EXPECT_FLOAT_EQ(label("GAME PAUSED")->font_size(), 60 * mod);
    engine::Label* score = label("Current score: 120");
    ASSERT_NE(score, nullptr);
    EXPECT_FLOAT_EQ(score->font_size(), 40 * mod);
    EXPECT_NE(label("Time remaining: " +
                    common::format_time_text(running_round().time_remaining)),
              nullptr);
    EXPECT_NE(label("Words played: 2"), nullptr);
    // A second tap on the pause symbol changes nothing, and the board does not get it.
    const int probed = probe_touches;
    press(pause_point());
    // Counting the labels shows that no second menu was built on top of the first, which a lookup
    // of a single label would miss.
    EXPECT_EQ(labels("GAME PAUSED").size(), 1u);
    EXPECT_EQ(probe_touches, probed) << "a menu swallows the touch";

    const int left = running_round().time_remaining;
    switch (c.out) {
      case Out::ResumeButton:
        press_button(common::OverlayButtons::kButtonResumeTag);
        break;
      case Out::BackKey:
        back_key();
        break;
      case Out::Call:
        overlay->resume_game();
        break;
    }
    // Must come before expect_playing(), which steps the running clock by 0.3 seconds and would
    // change the value.
    EXPECT_EQ(running_round().time_remaining, left) << "no time passed while paused";
    expect_playing();
  }
  EXPECT_EQ(engine::Audio::instance().played().size(), 0u) << "no pause sound in Discover";
  EXPECT_TRUE(log_lines.empty());
}

// Leaving takes three taps: the first on Give Up only asks, the second ends the game, and Menu
// then asks for the main menu. The flags are checked between the taps to pin down which one does
// what.
TEST_F(DiscoverMenusTest, GiveUpLeavesForTheMainMenuWithoutSoundOrRecords) {
  start();
  store().set_bool(common::keys::options_sound_effects, true);
  install_factory();
  show_overlay();
  start_playing("easy");
  overlay->counters().add_score(500);
  step(1.0f);
  back_key();
  // Asked, answered, then the given-up game's menu left.
  press_button(common::OverlayButtons::kButtonGiveUpTag);
  EXPECT_FALSE(running_round().game_over);
  press_button(common::OverlayButtons::kButtonGiveUpTag);
  EXPECT_TRUE(running_round().game_over);
  EXPECT_FALSE(overlay->overlay_state().return_to_menu_requested);
  press_button(common::OverlayButtons::kButtonMenuTag);
  EXPECT_TRUE(overlay->overlay_state().return_to_menu_requested);
  EXPECT_EQ(plays_of("sounds/give_up.ogg"), 0);
  // The 500 points would beat an empty record, so three values of -1 show that a given-up game
  // writes nothing at all, not even zeros.
  EXPECT_EQ(records(kEasy), (std::array<int, 3>{-1, -1, -1}));
  EXPECT_EQ(running_kind(), "MainMenu") << "the new scene takes input as the fade starts";
  // Outlasts the fade, so the second check of the running scene is made after the transition has
  // ended.
  wait(1.1);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  EXPECT_EQ(running_kind(), "MainMenu");
  EXPECT_TRUE(log_lines.empty()) << log_lines.front();
}

// Plays one game per difficulty to its end and compares the store and the menu's lines with a
// table. Records of the two other difficulties must come through untouched.
TEST_F(DiscoverMenusTest, GameOverWritesOnlyTheRecordsOfTheGamesDifficulty) {
  struct Case {
    const char* difficulty;
    int score, time, words;       // the game's values
    std::array<int, 3> stored;    // the difficulty's records before the game
    std::array<int, 3> after;     // and after it
    std::array<bool, 3> highlit;  // score, time, words lines
    bool new_records;
  };
  // A record must be beaten, not equalled. On hard, 900 beats 800, 6000 is below 7000 and 4 only
  // ties with 4, so just the score is written and highlighted. Easy ties on all three and gets no
  // headline. On medium a score of 0 does not beat 0, but 7000 and 3 do.
  const Case cases[] = {
      {"hard", 900, 6000, 4, {800, 7000, 4}, {900, 7000, 4}, {true, false, false}, true},
      {"easy", 100, 8000, 1, {100, 8000, 1}, {100, 8000, 1}, {false, false, false}, false},
      {"medium", 0, 7000, 3, {0, 0, 0}, {0, 7000, 3}, {false, true, true}, true},
  };
  const RecordKeys* keys_of[] = {&kEasy, &kMedium, &kHard};
  const char* names[] = {"easy", "medium", "hard"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    runtime.reset();
    data_dir.clear();
    start();
    install_factory();
    // Gives every difficulty its own values, such as 11, 22, 33 for easy and 12, 23, 34 for
    // medium, so a write under the wrong key shows up in the later comparison.
    for (int d = 0; d < 3; ++d) set_records(*keys_of[d], 11 + d, 22 + d, 33 + d);
    const RecordKeys& mine = *keys_of[std::string(c.difficulty) == "easy"     ? 0
                                      : std::string(c.difficulty) == "medium" ? 1
                                                                              : 2];
    // Has to follow the loop above, which also filled this difficulty's keys with the marker
    // values.
    set_records(mine, c.stored[0], c.stored[1], c.stored[2]);
    show_overlay();
    start_playing(c.difficulty);
    running_round().current_score = c.score;
    running_round().word_count = c.words;
    // One short of the wanted time, because the final tick that ends the game adds the last unit:
    // 5999 becomes 6000 on hard.
    running_round().total_time_played = c.time - 1;
    run_out_of_time();

    EXPECT_EQ(records(mine), c.after);
    for (int d = 0; d < 3; ++d) {
      // Comparing addresses works because mine refers to one of the very objects that the table
      // points to.
      if (keys_of[d] == &mine) continue;
      SCOPED_TRACE(names[d]);
      EXPECT_EQ(records(*keys_of[d]), (std::array<int, 3>{11 + d, 22 + d, 33 + d}));
    }
    // Labels are found by their full text, so a wrong number or time format appears as a null
    // entry here.
    const engine::Label* lines[] = {label("Score: " + std::to_string(c.score)),
                                    label("Time played: " + common::format_time_text(c.time)),
                                    label("Words played: " + std::to_string(c.words))};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(lines[i], nullptr) << i;
      EXPECT_EQ(lines[i]->text_color(), c.highlit[i] ? kHighlight : kBlack) << i;
      EXPECT_FLOAT_EQ(lines[i]->font_size(), 40) << "not scaled";
    }
    EXPECT_EQ(label("New records!") != nullptr, c.new_records);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->polygons()[0].fill, (engine::Color4F{0.325f, 0.431f, 0.502f, 1.0f}));
    step(0.3f);
    EXPECT_EQ(overlay->hud().clock_label->opacity(), 0);
  }
}

// With no records of its own, the game is measured against zero: a score of 0 is no record and
// stays black, while 1 word is highlighted. The high values stored for the three real difficulties
// must neither enter the comparison nor be overwritten.
TEST_F(DiscoverMenusTest, AnUnknownDifficultyComparesWithZeroAndWritesNothing) {
  start_overlay();
  for (const RecordKeys* k : {&kEasy, &kMedium, &kHard}) set_records(*k, 5000, 90000, 50);
  overlay->start_game("impossible");
  EXPECT_EQ(running_round().time_remaining, 6000) << "as hard";
  overlay->counters().add_to_word_count(1);
  run_out_of_time();
  for (const RecordKeys* k : {&kEasy, &kMedium, &kHard})
    EXPECT_EQ(records(*k), (std::array<int, 3>{5000, 90000, 50}));
  EXPECT_NE(label("New records!"), nullptr);
  EXPECT_EQ(label("Score: 0")->text_color(), kBlack);
  EXPECT_EQ(label("Words played: 1")->text_color(), kHighlight);
}

TEST_F(DiscoverMenusTest, PlayAgainTwiceStartsOneNewDiscoverScene) {
  start_overlay();
  start_playing("hard");
  run_out_of_time();
  // Taken after the game has ended, so the difference counts only overlays made by the two presses
  // that follow.
  const int games = store().get_int(common::keys::games_counter);
  DiscoverOverlay* old = overlay;
  EXPECT_EQ(child(common::OverlayButtons::kButtonPlayTag)->position(), parked()) << "never shown";
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  EXPECT_EQ(store().get_int(common::keys::games_counter), games + 1) << "one new overlay";
  wait(0.7);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  // Looked up in the running scene, since the overlay member still holds the address of the old
  // one.
  auto* fresh = dynamic_cast<DiscoverOverlay*>(running_layer(DiscoverOverlay::kTag));
  ASSERT_NE(fresh, nullptr);
  // The new overlay is made while the old one is still fading out, so the two cannot share an
  // address.
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(running_round().game_over);
  EXPECT_FALSE(running_round().game_has_started);
  EXPECT_TRUE(running_overlay_state().menu_is_showing) << "the new game opens on the difficulty menu";
}

// Both ways out must set the same request flag and reach the same scene. Each pass starts from a
// new runtime because the previous one ended in the main menu.
TEST_F(DiscoverMenusTest, AfterGameOverTheMenuButtonOrBackKeyLeavesForTheMainMenu) {
  for (bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "back key" : "menu button");
    runtime.reset();
    start_overlay();
    start_playing("easy");
    run_out_of_time();
    if (by_key) {
      // The game-over menu takes keys a second after it appeared.
      wait(1.0);
      back_key();
    } else {
      press_button(common::OverlayButtons::kButtonMenuTag);
    }
    EXPECT_TRUE(overlay->overlay_state().return_to_menu_requested);
    EXPECT_EQ(running_kind(), "MainMenu");
    wait(1.1);
    EXPECT_EQ(running_kind(), "MainMenu");
    EXPECT_TRUE(log_lines.empty());
  }
}

// The engine drops input during a fade, so the second request is made by hand: each way out is
// guarded by its own flag.
TEST_F(DiscoverMenusTest, EachWayOutIsGuardedByItsOwnRequestFlag) {
  start_overlay();
  start_playing("easy");
  run_out_of_time();
  // Set by hand to stand for a request already under way; both the key and the button must then
  // leave the scene alone.
  running_overlay_state().return_to_menu_requested = true;
  back_key();
  press_button(common::OverlayButtons::kButtonMenuTag);
  EXPECT_EQ(running_layer(DiscoverOverlay::kTag), overlay) << "a return was already asked for";
  running_overlay_state().restart_requested = true;
  const int games = store().get_int(common::keys::games_counter);
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  // Each new overlay raises this counter, so an unchanged count shows that the press built
  // nothing, not merely that the scene did not switch.
  EXPECT_EQ(store().get_int(common::keys::games_counter), games) << "no new scene was made";
  EXPECT_EQ(running_layer(DiscoverOverlay::kTag), overlay);
}

// The outgoing overlay runs on through the fade; its roll-up must not count into the state the
// new overlay has just reset.
TEST_F(DiscoverMenusTest, AnOverlayThatLeavesStopsCountingIntoTheNextGame) {
  start_overlay();
  start_playing("easy");
  // Scored just before the end: the roll-up is still counting on the game-over menu.
  overlay->counters().add_score(5000);
  run_out_of_time();
  // A tiny step keeps the roll-up of 5000 points unfinished. The assertion below guards the
  // premise: with the count already done, the rest of the test would prove nothing.
  step(0.01f);
  ASSERT_TRUE(overlay->is_scheduled("animate_score"));
  DiscoverOverlay* old = overlay;
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  // Checked right after the press, while the old overlay is still alive in the fade; after the
  // wait below the pointer may no longer be valid.
  EXPECT_FALSE(old->is_scheduled("animate_score"));
  EXPECT_FALSE(old->is_scheduled("run_game_timer"));
  EXPECT_EQ(running_round().current_score, 0);
  EXPECT_EQ(running_round().score_display, 0);
  // Lets the whole fade pass, so a count still coming from the outgoing overlay would show in the
  // score display.
  wait(0.7);
  EXPECT_EQ(running_round().score_display, 0);
}

// Splits a tap into its press and its release and changes the menu in between. A release counts
// only for the menu that was showing when the finger came down.
TEST_F(DiscoverMenusTest, APressOnWordsInThePauseMenuDoesNotOpenTheReviewOfTheGameOverMenu) {
  start();
  install_factory();
  show_overlay();
  start_playing("easy");
  overlay->pause_game();
  const engine::Vec2 words = child(common::OverlayButtons::kButtonWordsTag)->position();
  began(words);
  // The racks run dry behind the pause menu: the game-over menu puts WORDS in the same place.
  overlay->game_over();
  // Guards the premise: if the button were elsewhere on the game-over menu, the release would miss
  // it and the review would stay closed for the wrong reason.
  ASSERT_EQ(child(common::OverlayButtons::kButtonWordsTag)->position(), words);
  ended(words);
  EXPECT_FALSE(overlay->menus().word_review().showing()) << "the finger came down on another menu";
  step(0.3f);
  // Even though the tap was dropped, the button must not be left at its pressed size.
  EXPECT_FLOAT_EQ(child(common::OverlayButtons::kButtonWordsTag)->scale(), 1.0f);

  // The counterpart: a press and release within the same menu do open the review, so the button
  // itself works.
  press_button(common::OverlayButtons::kButtonWordsTag);
  EXPECT_TRUE(overlay->menus().word_review().showing()) << "a new tap opens it";
}
