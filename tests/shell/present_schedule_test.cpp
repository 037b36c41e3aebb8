// When the window's frames begin and their pictures are shown, on a made-up clock: the loop as the
// runtime runs it (wait for the frame's start, work, wait for the picture's time, show it).
#include "shell/present_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kInterval = 16'666'667;

struct Loop {
  shell::PresentSchedule schedule;
  uint64_t now = 1000 * kMs;
  // When each frame read its input, and when each picture was shown.
  std::vector<uint64_t> read, shown;

  Loop() {
    schedule.set_interval(kInterval);
    // The loop's first frame.
    frame(1 * kMs);
  }

  // One frame of `work` that draws a picture (or none). A start due within 2 ms is not waited
  // for.
  void frame(uint64_t work, bool draws = true) {
    const uint64_t start = schedule.frame_start(now);
    if (start > now + 2 * kMs) now = start;
    schedule.began(now);
    read.push_back(now);
    now += work;
    if (!draws) {
      schedule.drew_nothing();
      return;
    }
    const uint64_t due = schedule.present_due();
    if (due > now) now = due;
    schedule.presented(now);
    shown.push_back(now);
  }

  uint64_t gap(size_t picture) const { return shown[picture] - shown[picture - 1]; }
};

TEST(PresentSchedule, EachPictureComesOneIntervalAfterTheLastWhateverItsFramesWork) {
  const struct {
    const char* name;
    std::vector<uint64_t> work_ms;
  } cases[] = {
      {"even", {2, 2, 2, 2, 2, 2}},
      {"each frame more than the last", {1, 3, 5, 8, 11, 14}},
      {"light and heavy in turn", {1, 14, 1, 14, 1, 14}},
      {"one heavy opening frame", {1, 1, 13, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loop loop;
    const size_t before = loop.shown.size();
    for (uint64_t w : c.work_ms) loop.frame(w * kMs);
    for (size_t i = before; i < loop.shown.size(); ++i) EXPECT_EQ(loop.gap(i), kInterval) << i;
    // The input a frame reads is on screen within one interval.
    for (size_t i = 0; i < loop.shown.size(); ++i)
      EXPECT_LE(loop.shown[i] - loop.read[i], kInterval) << i;
  }
}

TEST(PresentSchedule, AFrameThatOverrunsIsShownWhenDoneAndTheNextOnesKeepToItsTime) {
  Loop loop;
  loop.frame(2 * kMs);
  const uint64_t last = loop.shown.back();
  loop.frame(25 * kMs);
  // Shown as soon as it was done: its work began at its planned start.
  EXPECT_EQ(loop.shown.back(), loop.read.back() + 25 * kMs);
  EXPECT_GT(loop.shown.back() - last, kInterval);
  for (int i = 0; i < 3; ++i) {
    loop.frame(2 * kMs);
    EXPECT_EQ(loop.gap(loop.shown.size() - 1), kInterval) << i;
  }
}

TEST(PresentSchedule, TheFirstPictureAfterAStillScreenIsShownAsSoonAsItIsDrawn) {
  Loop loop;
  loop.frame(2 * kMs);
  // The screen stands still for two seconds; a touch then wakes the loop.
  loop.now += 2000 * kMs;
  loop.frame(3 * kMs);
  EXPECT_EQ(loop.shown.back() - loop.read.back(), 3 * kMs);
  // The frames after it run on from that picture.
  loop.frame(1 * kMs);
  EXPECT_EQ(loop.gap(loop.shown.size() - 1), kInterval);
  loop.frame(12 * kMs);
  EXPECT_EQ(loop.gap(loop.shown.size() - 1), kInterval);
}

TEST(PresentSchedule, AFrameWithoutAPictureKeepsTheRhythm) {
  Loop loop;
  loop.frame(2 * kMs);
  loop.frame(2 * kMs, false);
  loop.frame(9 * kMs);
  EXPECT_EQ(loop.gap(loop.shown.size() - 1), 2 * kInterval);
  // The next frame waited for its own slot: no two frames share one interval.
  EXPECT_GE(loop.read[loop.read.size() - 1] - loop.read[loop.read.size() - 2], kInterval);
}

TEST(PresentSchedule, ThePhaseFollowsTheInterval) {
  shell::PresentSchedule schedule;
  schedule.set_interval(kInterval);
  EXPECT_LT(schedule.phase_ns(), kInterval);
  EXPECT_GT(schedule.phase_ns(), kInterval / 2);
  schedule.set_interval(2 * kInterval);
  EXPECT_EQ(schedule.interval_ns(), 2 * kInterval);
  EXPECT_LT(schedule.phase_ns(), 2 * kInterval);
  EXPECT_GT(schedule.phase_ns(), kInterval);
}

}  // namespace
