/*
 * Checks how a list of command-line arguments becomes the settings a run starts with, or an error
 * text. Tables of cases go through parse_options one row at a time: accepted lines are compared
 * with the exact values they should leave in the options, refused ones with a piece of text the
 * error must contain. Nothing is launched and no file is opened, so the cases share no state and
 * their order does not matter.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shell::parse_options;

// The command line as typed, for the trace of a case.
std::string command_line(const std::vector<std::string>& args) {
  std::string line;
  // Each argument is followed by a space and none is quoted, so {"--seed", "1"} is traced as
  // "--seed 1 " and an empty list as an empty line.
  for (const auto& a : args) line += a + " ";
  return line;
}

TEST(Options, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    engine::Size frame;
    bool headless;
    std::optional<uint32_t> seed;
    std::optional<std::string> script;
    bool print_settings;
  };
  // Rows are filled by position, so their values must keep the order of the fields above. A seed
  // of 0 must stay distinct from no seed, which is why the field is optional; 4294967295 is the
  // largest value a uint32_t holds.
  const Case cases[] = {
      {{}, {1280, 720}, false, std::nullopt, std::nullopt, false},
      {{"--frame", "2048x1536"}, {2048, 1536}, false, std::nullopt, std::nullopt, false},
      {{"--frame=2340X1080", "--headless"}, {2340, 1080}, true, std::nullopt, std::nullopt, false},
      {{"--headless", "--seed", "1", "--script", "-"}, {1280, 720}, true, 1u, "-", false},
      {{"--seed=4294967295", "--script=run.txt"},
       {1280, 720},
       false,
       4294967295u,
       "run.txt",
       false},
      {{"--seed", "0"}, {1280, 720}, false, 0u, std::nullopt, false},
      {{"--print-settings"}, {1280, 720}, false, std::nullopt, std::nullopt, true},
      // The last of a repeated option counts.
      {{"--frame", "800x600", "--frame", "1x1"}, {1, 1}, false, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(command_line(c.args));
    const auto parsed = parse_options(c.args);
    // A failed ASSERT leaves the whole test, so the rows after it are not tried.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.runtime.frame, c.frame);
    EXPECT_EQ(parsed.options.runtime.headless, c.headless);
    EXPECT_EQ(parsed.options.runtime.seed, c.seed);
    EXPECT_EQ(parsed.options.script, c.script);
    EXPECT_EQ(parsed.options.print_settings, c.print_settings);
    EXPECT_FALSE(parsed.options.help);
  }
  EXPECT_TRUE(parse_options({"--help"}).options.help);
  EXPECT_TRUE(parse_options({"--verbose"}).options.verbose);
  EXPECT_FALSE(parse_options({}).options.verbose);
}

TEST(Options, TheRendererIsNamedInAnyCase) {
  struct Case {
    const char* given;
    const char* kept;
  };
  const Case cases[] = {{"auto", "auto"}, {"Software", "software"}, {"GPU", "gpu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const auto parsed = parse_options({std::string("--renderer=") + c.given});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.runtime.drawing, c.kept);
  }
  // With no --renderer the setting stays empty, which keeps "not given" apart from an explicit
  // "auto".
  EXPECT_EQ(parse_options({}).options.runtime.drawing, "");
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Several rows sit just past a limit: 4294967296 is one more than a 32-bit seed can hold, and
  // 2027-02-30 has the right form but is no day of the calendar.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"game.txt"}, "game.txt"},
      {{"--frame"}, "--frame"},
      {{"--frame", "1280"}, "1280"},
      {{"--frame", "1280x"}, "1280x"},
      {{"--frame", "0x720"}, "0x720"},
      {{"--frame", "-1280x720"}, "-1280x720"},
      {{"--frame", "1280x720x3"}, "1280x720x3"},
      {{"--frame", "99999x720"}, "99999x720"},
      {{"--frame", " 1280x720"}, "1280x720"},
      {{"--seed", "abc"}, "abc"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "4294967296"}, "4294967296"},
      {{"--seed", "1.5"}, "1.5"},
      {{"--seed", "--headless"}, "--seed"},
      {{"--script"}, "--script"},
      {{"--script="}, "--script"},
      {{"--headless=yes"}, "--headless"},
      {{"--renderer", "opengl"}, "opengl"},
      {{"--renderer"}, "--renderer"},
      {{"--daily", "2027-02-30"}, "2027-02-30"},
      {{"--daily", "today"}, "YYYY-MM-DD"},
      {{"--daily"}, "--daily"},
      {{"--daily", "2027-01-05", "--daily-kind", "discover"}, "classic, easy, medium, hard"},
      {{"--daily-kind", "easy"}, "--daily DATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(command_line(c.args));
    const auto parsed = parse_options(c.args);
    ASSERT_FALSE(parsed.ok());
    // Only a substring is required, so the wording around it may change freely.
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
  }
}

// --daily opens that day's Classic daily puzzle, its board dealt and its clock not yet started.
TEST(Options, DailyNamesTheDayToOpen) {
  const auto parsed = parse_options({"--daily", "2027-01-05"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.runtime.daily, "2027-01-05");
  EXPECT_TRUE(parse_options({}).options.runtime.daily.empty());
  // The kind comes before its date here and must still be accepted, although a kind without any
  // date is refused.
  const auto discover = parse_options({"--daily-kind=hard", "--daily", "2027-01-05"});
  ASSERT_TRUE(discover.ok()) << discover.error;
  EXPECT_EQ(discover.options.runtime.daily_kind, "hard");
}

}  // namespace
