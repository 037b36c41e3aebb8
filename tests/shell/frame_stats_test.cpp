// The --stats figures: frame-time ranks, gaps between presented frames, start-up to the first
// picture.
#include "shell/frame_stats.h"

#include <gtest/gtest.h>

#include "shell/options.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

TEST(FrameStats, RanksOfFrameTimes) {
  shell::FrameStats stats;
  // The first picture is timed from this start. Frame 1 ends at 1000 + 16 ms, hence the 1016
  // expected below.
  stats.start(0);
  // 100 frames of 1..100 ms of work, every one presented 16 ms apart.
  for (uint64_t i = 1; i <= 100; ++i) stats.add_frame(i * kMs, 1000 * kMs + i * 16 * kMs, true);
  const auto s = stats.summary();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_EQ(s.presented, 100u);
  // The tolerance of 1 leaves the rank convention open: for the values 1 to 100 a median of 50, 51
  // or 52 passes, and a 99th percentile of 98 to 100.
  EXPECT_NEAR(s.median_ms, 51, 1);
  EXPECT_NEAR(s.p99_ms, 99, 1);
  EXPECT_DOUBLE_EQ(s.worst_ms, 100);
  EXPECT_DOUBLE_EQ(s.longest_gap_ms, 16);
  EXPECT_DOUBLE_EQ(s.first_picture_ms, 1016);
}

TEST(FrameStats, GapsEndInPresentedFramesAndAStillScreenIsNoGap) {
  shell::FrameStats stats;
  stats.start(0);
  // A gap runs from the end of the frame before, presented or not, to the end of a presented one.
  // So 180 counts 16 ms from 164, 400 counts 204 from 196, and 450 counts 34 from 416.
  const struct {
    uint64_t ended_ms;
    bool presented;
  } frames[] = {{100, false}, {116, true}, {132, false}, {148, false}, {164, false},
                {180, true},  {196, true}, {400, true},  {416, true},  {450, true}};
  for (const auto& f : frames) stats.add_frame(1 * kMs, f.ended_ms * kMs, f.presented);
  const auto s = stats.summary();
  EXPECT_EQ(s.frames, 10u);
  EXPECT_EQ(s.presented, 6u);
  EXPECT_DOUBLE_EQ(s.first_picture_ms, 116);
  // The five frames presented after the first give gaps of 16, 16, 204, 16 and 34 ms; the list
  // keeps the three longest, longest first.
  ASSERT_EQ(s.longest_gaps.size(), 3u);
  EXPECT_DOUBLE_EQ(s.longest_gaps[0].ms, 204);
  // A gap is dated by its end, 400 ms, and not by its beginning at 196 ms.
  EXPECT_DOUBLE_EQ(s.longest_gaps[0].at_s, 0.4);
  // 116 to 180 showed nothing new, but frames ran every 16 ms all along.
  EXPECT_DOUBLE_EQ(s.longest_gaps[1].ms, 34);
  EXPECT_DOUBLE_EQ(s.longest_gaps[2].ms, 16);
  EXPECT_DOUBLE_EQ(s.longest_gap_ms, 204);
  const std::string text = shell::FrameStats::format(s);
  for (const char* part : {"frames 10 (6 presented)", "204.0 at 0.40 s", "cpu s:"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TEST(FrameStats, NoFramesReportsZeros) {
  shell::FrameStats stats;
  // Neither start() nor add_frame() has been called, so the summary has to cope with an empty set
  // of samples.
  const auto s = stats.summary();
  EXPECT_EQ(s.frames, 0u);
  EXPECT_EQ(s.median_ms, 0);
  EXPECT_TRUE(s.longest_gaps.empty());
  EXPECT_FALSE(shell::FrameStats::format(s).empty());
}

TEST(FrameStats, TheOptionTurnsItOn) {
  EXPECT_FALSE(shell::parse_options({}).options.stats);
  EXPECT_TRUE(shell::parse_options({"--stats"}).options.stats);
  // The option is a plain switch, and giving it a value is an error.
  EXPECT_FALSE(shell::parse_options({"--stats=1"}).ok());
}

}  // namespace
