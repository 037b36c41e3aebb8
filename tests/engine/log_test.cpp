/*
 * Checks what the log functions hand on: one line per message, to the sink if one is set and
 * otherwise to standard error. The sink and the verbose flag are global state, so tests that
 * change them put them back; LogCapture does this for the sink in its destructor.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"

namespace {

using engine_test::LogCapture;

TEST(Log, EveryMessageIsOneLine) {
  struct Case {
    std::string message;
    std::string line;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"trailing newline\n", "trailing newline"},
      {"two\nlines", "two lines"},
      {"", ""},
      {std::string(5000, 'x'), std::string(5000, 'x')},
  };
  LogCapture log;
  for (const Case& c : cases) engine::log(c.message);
  ASSERT_EQ(log.lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.lines[i], cases[i].line) << i;
}

TEST(Log, LogfFormatsLikePrintf) {
  LogCapture log;
  engine::logf("menu is showing is %s", "true");
  // Zero padding to five places turns 42 into 00042, and the 3000 letters show that long output is
  // not cut short.
  engine::logf("%05i|%.2f|%s", 42, 1.5, std::string(3000, 'y').c_str());
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "menu is showing is true");
  EXPECT_EQ(log.lines[1], "00042|1.50|" + std::string(3000, 'y'));
}

TEST(Log, WithoutASinkLinesGoToStandardError) {
  auto previous = engine::set_log_sink(nullptr);
  testing::internal::CaptureStderr();
  engine::log("to stderr");
  engine::logf("%d more", 1);
  const std::string err = testing::internal::GetCapturedStderr();
  engine::set_log_sink(previous);
  EXPECT_EQ(err, "to stderr\n1 more\n");
}

// Trace lines reach standard error only when verbose; a sink (a test) always gets them.
TEST(Log, TraceLinesShowOnStandardErrorOnlyWhenVerbose) {
  struct Case {
    bool verbose;
    std::string expected;
  };
  const Case cases[] = {{false, "said\n"}, {true, "said\ntraced 1\ntraced 2\n"}};
  auto previous = engine::set_log_sink(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose);
    engine::set_verbose(c.verbose);
    testing::internal::CaptureStderr();
    engine::log("said");
    engine::debug("traced 1\n");
    engine::debugf("traced %d", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  engine::set_verbose(false);
  engine::set_log_sink(previous);
  // Verbose is off again here, so the captured line proves that a sink gets debug output
  // regardless of the flag.
  LogCapture log;
  engine::debug("Starting Classic game mode!!!!");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Starting Classic game mode!!!!"}));
}

TEST(Log, SinksNestAndLinesFromManyThreadsStayWhole) {
  LogCapture outer;
  {
    LogCapture inner;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([t] {
        for (int i = 0; i < 500; ++i) engine::logf("thread %d line %d", t, i);
      });
    // Joined before lines is read. LogCapture takes no lock of its own, so getting all 4 * 500 =
    // 2000 lines whole depends on the logger calling the sink from one thread at a time.
    for (auto& th : threads) th.join();
    ASSERT_EQ(inner.lines.size(), 2000u);
    for (const std::string& line : inner.lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
  }
  engine::log("back to the outer sink");
  // None of the threads' lines reached the outer sink, which the inner capture put back when it
  // was destroyed.
  ASSERT_EQ(outer.lines.size(), 1u);
}

}  // namespace
