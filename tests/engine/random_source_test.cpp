/*
 * Checks a shared random source in its two modes. With a seed, every value comes from a repeatable
 * sequence; without one, values come from a clock and a device file, with the clock standing in
 * when the device can't be read. The source is a single instance, so seed and clock set by one
 * test would carry into the next if TearDown did not reset them.
 */
#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <set>
#include <vector>

#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::RandomSource;
using engine_test::LogCapture;
using engine_test::TempDir;

class RandomSourceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    source().set_seed(std::nullopt);
    source().set_clock({});
  }
  static RandomSource& source() { return RandomSource::instance(); }
  // The values a game would draw: the srand seed and two random devices, then more.
  static std::vector<uint32_t> draws(std::optional<uint32_t> seed) {
    // Setting the seed restarts the sequence, even with the value already in use, so two calls
    // with one seed can be compared draw by draw.
    source().set_seed(seed);
    std::vector<uint32_t> v{source().time_seed(), source().device_value(),
                            source().device_value("/dev/random")};
    for (int i = 0; i < 1000; ++i) v.push_back(source().device_value());
    return v;
  }
};

TEST_F(RandomSourceTest, ASeedRepeatsTheWholeRunAndAnotherSeedDoesNot) {
  const auto first = draws(1);
  EXPECT_EQ(draws(1), first);
  EXPECT_NE(draws(2), first);
  EXPECT_NE(draws(0), first);
  // Zero is a seed like others and must not be taken for "no seed", which is nullopt.
  EXPECT_EQ(source().seed(), std::optional<uint32_t>(0));
  // A real sequence, not a constant or a short cycle.
  EXPECT_GT(std::set<uint32_t>(first.begin(), first.end()).size(), 990u);
}

TEST_F(RandomSourceTest, ASeededRunIgnoresTheClockAnUnseededOneFollowsIt) {
  uint32_t clock = 1700000000;
  // The clock reads the local variable by reference, so the later changes reach the source.
  // TearDown drops the function before another test could call it.
  source().set_clock([&] { return clock; });
  const auto seeded = draws(5);
  clock += 3600;
  EXPECT_EQ(draws(5), seeded);

  source().set_seed(std::nullopt);
  EXPECT_EQ(source().time_seed(), clock);
  ++clock;
  EXPECT_EQ(source().time_seed(), clock);
  LogCapture log;
  EXPECT_EQ(source().device_value("/nonexistent/random-device"), clock);
}

TEST_F(RandomSourceTest, UnseededValuesComeFromTheClockAndTheDevice) {
  TempDir tmp;
  // One byte more than a value needs: the first four count, in the machine's own byte order, as
  // the memcpy below reproduces.
  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  tmp.write("device", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  uint32_t expected = 0;
  std::memcpy(&expected, bytes, sizeof expected);

  source().set_seed(std::nullopt);
  EXPECT_FALSE(source().seed());
  // The time may tick over during the call, so the result is held between a reading before and one
  // after.
  const auto before = static_cast<uint32_t>(std::time(nullptr));
  const uint32_t t = source().time_seed();
  EXPECT_GE(t, before);
  EXPECT_LE(t, static_cast<uint32_t>(std::time(nullptr)));
  EXPECT_EQ(source().device_value(tmp.file("device")), expected);
  EXPECT_NE(source().device_value("/dev/urandom"), source().device_value("/dev/urandom"));
}

TEST_F(RandomSourceTest, AnUnreadableDeviceFallsBackToTheClockInOneLogLine) {
  TempDir tmp;
  tmp.write("short", "ab");
  // Three ways to fail: no file, a file with two of the four bytes needed, and a directory.
  for (const std::string& path : {tmp.file("missing"), tmp.file("short"), tmp.path()}) {
    SCOPED_TRACE(path);
    LogCapture log;
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t v = source().device_value(path);
    EXPECT_GE(v, before);
    EXPECT_LE(v, static_cast<uint32_t>(std::time(nullptr)));
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

}  // namespace
