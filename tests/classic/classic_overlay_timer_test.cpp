// The Classic clock tick, the running-out sound, added seconds and the score roll-up.
#include <cstdio>

#include "common/game_colours.h"
#include "support/classic_overlay_fixture.h"
#include "support/running_overlay.h"

namespace {
// Pads to at least five digits, so 7 gives "00007", while a longer number keeps all its digits.
std::string format_score(int score) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05i", score);
  return buf;
}
}  // namespace

// Each test begins with the overlay shown but play not started, so the score tests run with the
// clock standing still.
class ClassicTimerTest : public ClassicOverlayFixture {
 protected:
  void SetUp() override {
    start();
    show_overlay();
  }
  // Steps the roll-up in slices shorter than its interval and returns every text the score showed.
  std::vector<std::string> roll_up_texts() {
    std::vector<std::string> texts;
    std::string shown = overlay->hud().score_label->string();
    // Stops when the roll-up unschedules itself; the limit of 1000 steps keeps a roll-up that
    // never ends from hanging the test.
    for (int i = 0; i < 1000 && overlay->is_scheduled("animate_score"); ++i) {
      step(0.0004f);
      // A text is kept only when it differs from the last one, so the starting text is not in the
      // result and a skipped value would show up as a gap.
      if (overlay->hud().score_label->string() == shown) continue;
      shown = overlay->hud().score_label->string();
      texts.push_back(shown);
    }
    return texts;
  }
  static constexpr const char* kRunningOut = "sounds/time_running_out.ogg";
};

TEST_F(ClassicTimerTest, ClockCountsDownInHundredthsAndEndsTheGameAtExactlyZero) {
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:15:00");
  EXPECT_FALSE(overlay->is_scheduled("run_game_timer")) << "the clock waits for the play button";

  start_playing();
  tick_once();
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:14:99");
  EXPECT_EQ(overlay->get_time_left(), 1499);

  // Setting the remaining time directly skips the long wait: two ticks then go from 2 to 1 to 0.
  running_round().time_remaining = 2;
  tick_once();
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:00:01");
  // One hundredth left is still play; the game ends on the tick that reaches zero, not on the one
  // after.
  EXPECT_FALSE(running_round().game_over);
  tick_once();
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:00:00");
  EXPECT_TRUE(running_round().game_over);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_FALSE(overlay->is_scheduled("run_game_timer"));
  EXPECT_TRUE(overlay->touch_listener()->swallow_touches());
  EXPECT_NE(label("GAME OVER"), nullptr);
}

TEST_F(ClassicTimerTest, RunningOutSoundPlaysWhenATickLeavesThreeTwoAndOneSeconds) {
  start_playing();
  // Starts two ticks above the first mark: 302 goes to 301, then 300, where the first sound is
  // due. The loop stops at 1 so that the game does not end.
  running_round().time_remaining = 302;
  std::vector<int> sounded_at;
  while (running_round().time_remaining > 1) {
    const int before = plays_of(kRunningOut);
    tick_once();
    // Comparing the play count around each tick ties a sound to the exact time that tick left.
    if (plays_of(kRunningOut) != before) sounded_at.push_back(running_round().time_remaining);
  }
  EXPECT_EQ(sounded_at, (std::vector<int>{300, 200, 100}));
  const auto& play = engine::Audio::instance().played().front();
  EXPECT_FALSE(play.loop);
  EXPECT_FLOAT_EQ(play.pitch, 1.0f);
  EXPECT_FLOAT_EQ(play.pan, 0.0f);
  EXPECT_FLOAT_EQ(play.gain, 1.0f);
}

// The last ten seconds: the sound once as they begin, the clock in the low-time colour with one
// beat a second; seconds added back above them give the clock its own colour again.
TEST_F(ClassicTimerTest, TheLastTenSecondsTurnTheClockAndBeatIt) {
  start_playing();
  engine::Label* clock = overlay->hud().clock_label;
  // Two ticks lead to 1000, where the sound plays while the clock still has its usual colour; the
  // colour and the beat come one tick later, at 999.
  running_round().time_remaining = 1002;
  tick_once();
  EXPECT_EQ(plays_of(kRunningOut), 0);
  tick_once();
  EXPECT_EQ(plays_of(kRunningOut), 1) << "as the last ten seconds begin";
  EXPECT_EQ(clock->text_color(), common::game_colours::hud);
  tick_once();
  ASSERT_EQ(running_round().time_remaining, 999);
  EXPECT_EQ(clock->text_color(), common::game_colours::clock_low_time);
  EXPECT_GT(clock->number_of_running_actions(), 0u) << "a beat";
  // About 40 ticks pass, well short of the next beat a second after the first, so the clock should
  // be back at its own size.
  wait(0.4);
  EXPECT_FLOAT_EQ(clock->scale(), 1.0f) << "the beat has ended at its own size";
  // Five seconds bring the clock from about 959 to about 1459. The colour is checked after the
  // clock next reaches a value ending in 99, the point in the second where it turned before.
  overlay->counters().add_seconds(5);
  tick_once();
  while (running_round().time_remaining % 100 != 99) tick_once();
  EXPECT_EQ(clock->text_color(), common::game_colours::hud);
}

// The sound depends on a tick landing exactly on a mark: here the time goes from 304 to 294
// between ticks, so 300 is never seen. The loop ends at 250, before the 200 mark could sound.
TEST_F(ClassicTimerTest, TimeMovedPastAMarkBetweenTicksSkipsItsSound) {
  start_playing();
  running_round().time_remaining = 305;
  tick_once();
  overlay->counters().add_seconds(-0.1f);
  ASSERT_EQ(overlay->get_time_left(), 294);
  while (running_round().time_remaining > 250) tick_once();
  EXPECT_EQ(plays_of(kRunningOut), 0);
}

// Seconds become hundredths with the fraction dropped: 2.5 adds 250 to 1234 and gives 1484, while
// 0.005 is half a hundredth and adds nothing.
TEST_F(ClassicTimerTest, AddedSecondsAreTruncatedHundredthsShownAtTheNextTick) {
  struct Case {
    int left;
    float seconds;
    bool freeze;
    int expected;
  };
  const Case cases[] = {
      {1234, 2.5f, false, 1484}, {1234, 10.0f, true, 2234},
      {100, 3.75f, false, 475},   // five letters: 5 x 0.75
      {100, 0.005f, false, 100},  // under a hundredth is dropped
      {0, 6.0f, false, 600},
  };
  start_playing();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " + " << c.seconds);
    running_round().time_remaining = c.left;
    const std::string shown = overlay->hud().clock_label->string();
    // A time freeze adds to the clock just as added seconds do: 10 seconds turn 1234 into 2234.
    if (c.freeze) {
      overlay->time_freeze(c.seconds);
    } else {
      overlay->counters().add_seconds(c.seconds);
    }
    EXPECT_EQ(overlay->get_time_left(), c.expected);
    EXPECT_EQ(overlay->hud().clock_label->string(), shown) << "nothing redraws the clock at once";
  }
  // The last case left 600, so this tick both takes one hundredth and brings the label up to date,
  // giving 00:05:99.
  tick_once();
  EXPECT_EQ(overlay->hud().clock_label->string(), "00:05:99");
}

TEST_F(ClassicTimerTest, EveryTickIsOneHundredthWhateverTheFrameLength) {
  start_playing();
  wait(1.0);
  const int ticks = running_round().total_time_played;
  // Allows one tick either way, since the last one may fall on either side of the end of the wait.
  EXPECT_NEAR(ticks, 100, 1);
  EXPECT_EQ(overlay->get_time_left(), 1500 - ticks);
  // A late firing still counts one hundredth.
  overlay->counters().run_game_timer(0.5f);
  EXPECT_EQ(overlay->get_time_left(), 1500 - ticks - 1);
  EXPECT_EQ(running_round().total_time_played, ticks + 1);
}

TEST_F(ClassicTimerTest, ScoreRollsUpOnePointPerStepAndStops) {
  overlay->counters().add_score(3);
  // The round takes the whole award at once; only the shown value climbs towards it.
  EXPECT_EQ(running_round().current_score, 3);
  EXPECT_EQ(roll_up_texts(), (std::vector<std::string>{"00001", "00002", "00003"}));
  EXPECT_FALSE(overlay->is_scheduled("animate_score"));
  EXPECT_EQ(running_round().score_display, 3);
}

TEST_F(ClassicTimerTest, SecondAwardDuringARollUpContinuesFromTheShownValue) {
  overlay->counters().add_score(4);
  // Two short steps leave the roll-up partway, and the checks below make sure that some but not
  // all of the four points are shown.
  step(0.0015f);
  step(0.0015f);
  const int shown = running_round().score_display;
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 4);
  overlay->counters().add_score(2);
  std::vector<std::string> expected;
  // If 2 was showing, the texts still to come are 3, 4, 5 and 6: no restart from zero and no jump
  // to the new total.
  for (int v = shown + 1; v <= 6; ++v) expected.push_back(format_score(v));
  EXPECT_EQ(roll_up_texts(), expected);
}

TEST_F(ClassicTimerTest, ScoresAboveFiveDigitsShowEveryDigit) {
  // Both values are set together so that a single point is left to roll; otherwise the climb would
  // outlast the helper's step limit.
  running_round().current_score = running_round().score_display = 99999;
  overlay->counters().add_score(1);
  roll_up_texts();
  EXPECT_EQ(overlay->hud().score_label->string(), "100000");
}
