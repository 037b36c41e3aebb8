// The game as the browser runs it, where every picture is costly: while only the clock counts, a
// picture at most every 0.1 s, with the clock's newest text; a touch, the pause menu, the last
// seconds' pulse and the end of the game at once. Without the low-rate interval (the desktop)
// every frame in play draws, as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_overlay.h"
#include "engine/director.h"
#include "engine/text_recording_backend.h"
#include "shell/runtime.h"

namespace {

constexpr double kInterval = 0.1;
constexpr int kClassicOverlayTag = 1000;
constexpr int kDiscoverOverlayTag = 10000;

class LowRateClock : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    options.seed = 11;
    runtime = std::make_unique<shell::Runtime>(options);
    ASSERT_TRUE(runtime->launch());
    auto& director = engine::Director::instance();
    inner = director.backend();
    recorder = std::make_unique<engine_test::TextRecordingBackend>(*inner);
    director.set_backend(recorder.get());
    // As the browser's page sets it once the game has started.
    director.set_low_rate_interval(kInterval);
  }
  void TearDown() override {
    if (inner) engine::Director::instance().set_backend(inner);
    runtime.reset();
    recorder.reset();
    std::filesystem::remove_all(dir);
  }

  // One frame; true when it drew.
  bool frame() {
    auto& director = engine::Director::instance();
    const uint64_t drawn = director.drawn_count();
    runtime->frame();
    return director.drawn_count() != drawn;
  }
  void wait(double seconds) {
    for (int i = static_cast<int>(seconds * 60 + 0.5); i > 0; --i) frame();
  }
  // A touch down and up on two frames; true when both drew.
  bool tap(engine::Vec2 p) {
    engine::Director::instance().queue_touch_began(p);
    const bool down = frame();
    engine::Director::instance().queue_touch_ended(p);
    const bool up = frame();
    return down && up;
  }
  common::GameOverlay* overlay(int tag) const {
    engine::Scene* scene = runtime->scene();
    return scene ? dynamic_cast<common::GameOverlay*>(scene->get_child_by_tag(tag)) : nullptr;
  }
  engine::Label* clock(int tag = kClassicOverlayTag) const {
    common::GameOverlay* o = overlay(tag);
    return o ? o->hud().clock_label : nullptr;
  }
  // New Game, Classic, Play: the clock counts from 00:15:00.
  void start_classic() {
    wait(3);
    tap({85, 371});
    wait(1);
    tap({85, 371});
    wait(2);
    tap({774, 87});
    wait(0.5);
    ASSERT_NE(clock(), nullptr);
  }

  // Frames with nothing touched: each drawn one must show the clock's newest text. Returns the
  // frames between pictures (the first counted from the first frame).
  std::vector<int> frames_between_pictures(int frames, int tag = kClassicOverlayTag) {
    std::vector<int> gaps;
    int since = 0;
    for (int i = 0; i < frames; ++i) {
      ++since;
      if (!frame()) continue;
      gaps.push_back(since);
      since = 0;
      EXPECT_TRUE(recorder->shows(clock(tag)->string()))
          << "frame " << i << " drew the clock at an older text than " << clock(tag)->string();
    }
    return gaps;
  }

  std::string dir = shell::make_temp_dir("quib-low-rate");
  std::unique_ptr<shell::Runtime> runtime;
  engine::Backend* inner = nullptr;
  std::unique_ptr<engine_test::TextRecordingBackend> recorder;
};

TEST_F(LowRateClock, InPlayTheClockAloneIsDrawnTenTimesASecondWithItsHundredths) {
  start_classic();
  EXPECT_TRUE(clock()->low_rate_content());
  const int before = overlay(kClassicOverlayTag)->round().time_remaining;
  std::vector<std::string> shown;
  std::vector<int> gaps;
  int since = 0;
  for (int i = 0; i < 120; ++i) {
    ++since;
    if (!frame()) continue;
    gaps.push_back(since);
    since = 0;
    ASSERT_TRUE(recorder->shows(clock()->string())) << "frame " << i;
    shown.push_back(clock()->string());
  }
  // Two seconds of play: 20 pictures, each 0.1 s (6 frames) after the one before.
  EXPECT_GE(gaps.size(), 19u);
  EXPECT_LE(gaps.size(), 21u);
  for (size_t i = 1; i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 6) << "picture " << i;
  // The game stepped every frame: the clock counted all 200 hundredths, and the pictures show
  // them in steps of 10, hundredths and all.
  EXPECT_EQ(overlay(kClassicOverlayTag)->round().time_remaining, before - 200);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].size(), 8u);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);

  // A tap on a rack tile draws both its frames at once, the clock's newest text with them.
  EXPECT_TRUE(tap({315.6f, 63}));
  EXPECT_TRUE(recorder->shows(clock()->string()));
  // The tile's slide draws every frame while it moves.
  EXPECT_TRUE(frame());
  EXPECT_TRUE(recorder->shows(clock()->string()));
}

TEST_F(LowRateClock, ThePauseMenuShowsThePausedClockAtOnce) {
  start_classic();
  wait(1.03);
  // The pause symbol, top left.
  const bool drew_down = [&] {
    engine::Director::instance().queue_touch_began({15, 525});
    return frame();
  }();
  (void)drew_down;
  engine::Director::instance().queue_touch_ended({15, 525});
  EXPECT_TRUE(frame()) << "the frame that pauses draws";
  const std::string paused = clock()->string();
  EXPECT_TRUE(recorder->shows(paused));
  wait(2);
  EXPECT_EQ(clock()->string(), paused) << "the clock stands behind the pause menu";
  EXPECT_TRUE(recorder->shows(paused));
  EXPECT_FALSE(engine::Director::instance().picture_changed());
}

TEST_F(LowRateClock, TheLastSecondsPulseAndTheEndOfTheGameDrawAtOnce) {
  start_classic();
  common::GameOverlay* o = overlay(kClassicOverlayTag);
  // To 12 s left, then through the last seconds to the end.
  while (o->round().time_remaining > 1200) frame();
  int pulse_frames = 0;
  bool ended = false;
  for (int i = 0; i < 60 * 14 && !ended; ++i) {
    const bool drew = frame();
    engine::Label* c = clock();
    ASSERT_NE(c, nullptr);
    if (c->scale() != 1.0f) {
      ++pulse_frames;
      EXPECT_TRUE(drew) << "the pulse at " << c->string() << " draws at once";
      EXPECT_TRUE(recorder->shows(c->string()));
    }
    if (c->string() == "00:00:00") {
      ended = true;
      EXPECT_TRUE(drew) << "the end draws at once";
      EXPECT_TRUE(recorder->shows("00:00:00"));
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(o->round().game_over);
  // A pulse of 0.3 s each second of the last ten.
  EXPECT_GT(pulse_frames, 100);
}

TEST_F(LowRateClock, DiscoversClockIsHeldToo) {
  wait(3);
  tap({85, 371});
  wait(1.5);
  tap({85, 306});
  wait(1.5);
  tap({480, 321});
  wait(3);
  engine::Label* c = clock(kDiscoverOverlayTag);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->low_rate_content());
  ASSERT_TRUE(overlay(kDiscoverOverlayTag)->round().game_has_started);
  const std::vector<int> gaps = frames_between_pictures(120, kDiscoverOverlayTag);
  EXPECT_LE(gaps.size(), 21u);
  EXPECT_GE(gaps.size(), 19u);
}

TEST_F(LowRateClock, WithoutTheIntervalEveryFrameInPlayDraws) {
  engine::Director::instance().set_low_rate_interval(0);
  start_classic();
  const std::vector<int> gaps = frames_between_pictures(60);
  EXPECT_EQ(gaps.size(), 60u);
}

}  // namespace
