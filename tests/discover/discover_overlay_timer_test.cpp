// The Discover overlay's display before and after start_game, the clock per difficulty, the
// penalty with its red clock, the board's hold on the clock and the untimed game.
#include <cmath>

#include "common/game_colours.h"
#include "support/discover_overlay_fixture.h"
#include "support/running_overlay.h"

class DiscoverTimerTest : public DiscoverOverlayFixture {
 protected:
  static constexpr engine::Color4B kHud{22, 53, 73, 255};
  static constexpr engine::Color4B kRed{230, 0, 0, 255};
  static constexpr engine::Color4B kBlack{0, 0, 0, 255};
};

TEST_F(DiscoverTimerTest, BeforeTheStartOnlyTheTitleCardShowsAndTouchesReachTheBoard) {
  process().int_base_seconds_hangman = 60;
  start_overlay();
  const int games = store().get_int(common::keys::games_counter);

  EXPECT_EQ(overlay->hud().clock_label->string(), "01:00:00");
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kHud);
  for (engine::Node* hud : {static_cast<engine::Node*>(overlay->hud().clock_label),
                            static_cast<engine::Node*>(overlay->hud().score_label),
                            static_cast<engine::Node*>(overlay->hud().pause_glyph)})
    EXPECT_EQ(hud->opacity(), 0);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_FALSE(running_round().game_has_started);
  EXPECT_FALSE(ticking());
  EXPECT_FALSE(overlay->touch_listener()->swallow_touches());
  EXPECT_EQ(panel(), nullptr);

  // The generic card, centred on the panel's top edge.
  engine::Sprite* card = title_card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->image_name(), "quibloftly_title_card_discover.png");
  EXPECT_EQ(card->local_z_order(), 104);
  EXPECT_NEAR(card->bounding_box().mid_y(), origin().y + 0.9f * visible().height, 0.01f);
  EXPECT_EQ(card->position(), overlay->title_band());

  press(middle());
  EXPECT_EQ(probe_touches, 1) << "the board's difficulty menu gets the touch";

  // The next overlay counts one more game.
  show_overlay();
  EXPECT_EQ(store().get_int(common::keys::games_counter), games + 1);
}

TEST_F(DiscoverTimerTest, StartGameSetsTheClockAndTheTitleCardByDifficulty) {
  struct Case {
    const char* difficulty;
    int base_seconds;
    const char* first_tick;
    const char* card;
  };
  const Case cases[] = {
      {"easy", 80, "01:19:99", "quibloftly_title_card_discover_easy.png"},
      {"medium", 70, "01:09:99", "quibloftly_title_card_discover_medium.png"},
      {"hard", 60, "00:59:99", "quibloftly_title_card_discover_hard.png"},
  };
  start_overlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    show_overlay();
    overlay->start_game(c.difficulty);
    EXPECT_EQ(running_round().time_remaining, c.base_seconds * 100);
    EXPECT_EQ(process().int_base_seconds_hangman, c.base_seconds);
    EXPECT_EQ(overlay->difficulty(), c.difficulty);
    EXPECT_TRUE(running_round().game_has_started);
    EXPECT_FALSE(running_overlay_state().menu_is_showing);
    EXPECT_FALSE(overlay->touch_listener()->swallow_touches()) << "starting leaves swallowing off";
    tick_once();
    EXPECT_EQ(overlay->hud().clock_label->string(), c.first_tick);

    step(0.3f);
    for (engine::Node* hud : {static_cast<engine::Node*>(overlay->hud().clock_label),
                              static_cast<engine::Node*>(overlay->hud().score_label),
                              static_cast<engine::Node*>(overlay->hud().pause_glyph)})
      EXPECT_EQ(hud->opacity(), 255);
    engine::Sprite* card = title_card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->image_name(), c.card);
    EXPECT_EQ(card->anchor_point(), (engine::Vec2{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(card->scale(), 0.7f);
    EXPECT_EQ(card->position(),
              (engine::Vec2{origin().x + visible().width / 2, origin().y + visible().height - 5}));

    // The next overlay shows this game's starting time until its own start.
    show_overlay();
    EXPECT_EQ(overlay->hud().clock_label->string(), common::format_time_text(c.base_seconds * 100));
  }
}

TEST_F(DiscoverTimerTest, PenaltyTurnsTheClockRedForOneSecondThenBlack) {
  start_overlay();
  start_playing("easy");
  // Above the last ten seconds, where the clock has its own colours.
  running_round().time_remaining = 2234;
  const std::string shown = overlay->hud().clock_label->string();
  overlay->remove_seconds(5);
  EXPECT_EQ(running_round().time_remaining, 1734);
  EXPECT_EQ(overlay->hud().clock_label->string(), shown) << "the next tick redraws the clock";
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kRed);
  wait(0.5);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kRed);
  // A second penalty within the red second keeps the clock red for a full second from then.
  overlay->remove_seconds(1);
  wait(0.9);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kRed);
  wait(0.2);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kBlack) << "black, not the HUD colour";
  EXPECT_NEAR(running_round().time_remaining, 1734 - 100 - 160, 2);

  // In the last ten seconds the red still shows its second, then the low-time colour comes back.
  running_round().time_remaining = 950;
  // The colour comes at the start of the next whole second.
  wait(0.6);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), common::game_colours::clock_low_time);
  overlay->remove_seconds(1);
  wait(0.5);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), kRed);
  wait(1.6);
  EXPECT_EQ(overlay->hud().clock_label->text_color(), common::game_colours::clock_low_time);
}

TEST_F(DiscoverTimerTest, TheGameEndsAtTheFirstTickAtOrBelowZero) {
  struct Case {
    int left;
    float penalty;
    const char* clock_after;
  };
  const Case cases[] = {
      {1, 0, "00:00:00"},      // the last hundredth runs out
      {1000, 20, "00:10:00"},  // the penalty overshoots: the clock keeps its old text
      {500, 5, "00:05:00"},    // exactly to zero by the penalty, then below at the tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    runtime.reset();
    start_overlay();
    start_playing("hard");
    running_round().time_remaining = c.left + 1;
    tick_once();
    ASSERT_EQ(running_round().time_remaining, c.left);
    if (c.penalty > 0) overlay->remove_seconds(c.penalty);
    EXPECT_FALSE(running_round().game_over) << "nothing ends before the next tick";
    tick_once();
    EXPECT_TRUE(running_round().game_over);
    EXPECT_TRUE(running_overlay_state().menu_is_showing);
    EXPECT_EQ(overlay->hud().clock_label->string(), c.clock_after);
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(overlay->touch_listener()->swallow_touches());
    EXPECT_NE(label("GAME OVER"), nullptr);
    ASSERT_EQ(labels("GAME OVER").size(), 1u);
  }
}

TEST_F(DiscoverTimerTest, SpecialTimeAndAddSecondsGiveTheSameTime) {
  const float amounts[] = {5.0f, 2.5f, 0.9f * 7, 0.004f, 10.0f};
  start_overlay();
  start_playing("medium");
  for (float s : amounts) {
    SCOPED_TRACE(s);
    running_round().time_remaining = 1234;
    overlay->counters().add_seconds(s);
    const int added = running_round().time_remaining;
    running_round().time_remaining = 1234;
    overlay->special_time(s);
    EXPECT_EQ(running_round().time_remaining, added);
  }
  running_round().time_remaining = 1234;
  overlay->special_time(5);
  EXPECT_EQ(running_round().time_remaining, 1734);
}

TEST_F(DiscoverTimerTest, TheBoardHoldsTheClockUntilItsResume) {
  start_overlay();
  start_playing("easy");
  overlay->pause_timer();
  const int left = running_round().time_remaining;
  wait(1.0);
  EXPECT_EQ(running_round().time_remaining, left);
  overlay->resume_timer(0.01f);
  wait(1.0);
  EXPECT_NEAR(running_round().time_remaining, left - 100, 1);
}

// The board's hold and the player's pause menu are separate: neither lets the clock run while the
// other still holds it, and nothing restarts it after the game is over.
TEST_F(DiscoverTimerTest, TheClockRunsOnlyWhenNeitherTheBoardNorAMenuHoldsIt) {
  start_overlay();
  start_playing("easy");

  // The board finishes loading while the pause menu shows.
  overlay->pause_timer();
  overlay->pause_game();
  overlay->resume_timer(0.01f);
  EXPECT_FALSE(ticking()) << "the pause menu still shows";
  overlay->resume_game();
  EXPECT_TRUE(ticking());

  // The player leaves the pause menu while the board still loads.
  overlay->pause_game();
  overlay->pause_timer();
  overlay->resume_game();
  EXPECT_FALSE(ticking()) << "the board still holds the clock";
  overlay->resume_timer(0.01f);
  EXPECT_TRUE(ticking());

  run_out_of_time();
  overlay->resume_timer(0.01f);
  EXPECT_FALSE(ticking());
}

TEST_F(DiscoverTimerTest, UntimedGameShowsTheTurningInfinityPictureAndNeverEnds) {
  start();
  store().set_bool(common::keys::options_disable_timer, true);
  install_factory();
  show_overlay();
  engine::Sprite* infinity = overlay->hud().infinity_sprite;
  ASSERT_NE(infinity, nullptr);
  EXPECT_EQ(overlay->hud().clock_label, nullptr);
  EXPECT_EQ(infinity->image_name(), "infinity.png");
  EXPECT_EQ(infinity->opacity(), 0);

  start_playing("easy");
  wait(0.2);
  EXPECT_EQ(infinity->opacity(), 255);
  running_round().time_remaining = 1;
  const int played = running_round().total_time_played;
  wait(21.0);
  EXPECT_FLOAT_EQ(std::fmod(infinity->rotation(), 360.0f), 180.0f);
  EXPECT_FALSE(running_round().game_over);
  EXPECT_NEAR(running_round().total_time_played - played, 2100, 1);

  // Behind the pause menu it fades out but goes on turning.
  overlay->pause_game();
  wait(0.2);
  EXPECT_EQ(infinity->opacity(), 0);
  EXPECT_NE(label("Time played: " + common::format_time_text(running_round().total_time_played)),
            nullptr);
  wait(21.0);
  EXPECT_FLOAT_EQ(std::fmod(infinity->rotation(), 360.0f), 0.0f);
  overlay->resume_game();
  wait(0.2);
  EXPECT_EQ(infinity->opacity(), 255);
}

// A submission whose touch began before the clock ran out can end after the game-over menu shows.
TEST_F(DiscoverTimerTest, NothingTheBoardReportsAfterTheGameEndsChangesItsResult) {
  start_overlay();
  start_playing("medium");
  overlay->counters().add_score(40);
  overlay->counters().add_to_word_count(1);
  wait(0.2);
  run_out_of_time();
  const int left = running_round().time_remaining;
  const std::string clock = overlay->hud().clock_label->string();
  overlay->remove_seconds(4);
  overlay->counters().add_seconds(3);
  overlay->special_time(5);
  overlay->counters().add_score(250);
  overlay->counters().add_to_word_count(1);
  wait(1.0);
  EXPECT_EQ(running_round().time_remaining, left);
  EXPECT_EQ(overlay->hud().clock_label->string(), clock);
  EXPECT_NE(overlay->hud().clock_label->text_color(), kRed);
  EXPECT_EQ(running_round().current_score, 40);
  EXPECT_EQ(running_round().word_count, 1);
}
