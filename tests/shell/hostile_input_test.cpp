// The shell against input a careless user or a hostile environment gives it: oversized frames,
// NUL bytes, folders and endless lines as scripts, a full disk for screenshots, a damaged or
// absent store for --print-settings, and a second copy of the game on one data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/director.h"
#include "executable_fixture.h"
#include "script_fixture.h"
#include "shell/instance_lock.h"
#include "shell/options.h"
#include "shell/runtime.h"
#include "shell/script_runner.h"

namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes as given, which the later byte-for-byte comparison needs. The
// temporary stream closes at the end of the statement, so the text is on disk before the game is
// started.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FrameLimit, FramesUpTo8192PerSideAreAcceptedLargerOnesRefused) {
  // The cases sit on both sides of the limit: 8192 passes and 8193 fails, for width and height
  // separately. The largest accepted frame has both sides at the limit, so there is no tighter cap
  // on the area.
  struct Case {
    const char* frame;
    bool ok;
  };
  const Case cases[] = {
      {"8192x8192", true},  {"8192x1", true},       {"1x8192", true},       {"8193x720", false},
      {"1280x8193", false}, {"16384x16384", false}, {"99999x99999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const shell::ParsedOptions parsed = shell::parse_options({"--frame", c.frame});
    EXPECT_EQ(parsed.ok(), c.ok) << parsed.error;
    if (!c.ok) {
      // The message has to state the limit itself, not just repeat the refused size.
      EXPECT_NE(parsed.error.find("8192"), std::string::npos) << parsed.error;
    }
  }
}

TEST(ScriptInput, NulBytesAndOverlongWordsAreRefusedAndQuotedShort) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of the literal. Converted from a plain char pointer, the
  // text would end at the NUL and the parser would see a harmless "wait 1".
  for (const std::string& line :
       {"tap 480\0junk 270"s, "wait 1\0"s, "\0tap 1 2"s, "screenshot a\0b.png"s}) {
    SCOPED_TRACE(line);
    const shell::ParsedLine parsed = shell::parse_script_line(line);
    EXPECT_FALSE(parsed.command);
    EXPECT_NE(parsed.error.find("NUL"), std::string::npos) << parsed.error;
  }
  // A bad word is quoted by a short prefix only, whichever argument it is.
  const std::string huge(100000, '7');
  // The long word appears as first argument, as the command itself and as second argument. The
  // last case is made of digits alone, so it is refused for its size and not for a stray letter.
  for (const std::string& line : {"tap " + huge + "x 1", "wait " + huge + "z",
                                  std::string(100000, 'q') + " 1", "tap 1 " + huge}) {
    SCOPED_TRACE(line.substr(0, 12));
    const shell::ParsedLine parsed = shell::parse_script_line(line);
    EXPECT_FALSE(parsed.command);
    EXPECT_FALSE(parsed.error.empty());
    // With 100000 characters going in, staying under 200 proves that the word was cut before it
    // was quoted.
    EXPECT_LT(parsed.error.size(), 200u) << parsed.error.substr(0, 300);
  }
}

class ScriptStream : public ScriptRuntimeFixture {
 protected:
  // Runs a script inside the test process on the fixture's runtime and returns the status. The
  // error text is emptied first, so assertions see the messages of the latest call alone; `out` is
  // left to accumulate.
  int run(const std::string& script) {
    std::istringstream in(script);
    errors.str("");
    return shell::run_script(in, *runtime, out, errors);
  }
};

TEST_F(ScriptStream, AnOverlongLineStopsTheRunWithStatus2AndAShortMessage) {
  // The fixture's runtime may already have advanced the clock, so the test compares a difference.
  const double before = engine::Director::instance().total_time();
  EXPECT_EQ(run("wait 0.5\ntap 1 " + std::string(10'000'000, '1') + "\nwait 5\n"), 2);
  EXPECT_NE(errors.str().find("script line 2"), std::string::npos) << errors.str().substr(0, 200);
  EXPECT_NE(errors.str().find("longer than"), std::string::npos) << errors.str().substr(0, 200);
  EXPECT_LT(errors.str().size(), 200u);
  EXPECT_NEAR(engine::Director::instance().total_time() - before, 0.5, 1e-4);
}

TEST_F(ScriptStream, ALineAtTheCapStillRuns) {
  std::string line = "wait 0.1 #";
  // Pads the line to exactly the cap with # characters. They fall in the trailing comment, so the
  // command remains `wait 0.1`.
  line.resize(shell::kMaxScriptLineLength, '#');
  // The second copy has no newline after it, so the cap is tried on a line ended by the end of
  // input as well.
  EXPECT_EQ(run(line + "\n" + line), 0) << errors.str().substr(0, 200);
}

TEST_F(ScriptStream, AScreenshotToAFullDiskFailsWithStatus1) {
  // On Linux /dev/full can be opened, but writes to it fail for lack of space. The error therefore
  // shows up while writing, not when the file is opened.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(run("wait 0.1\nscreenshot /dev/full\n"), 1);
  EXPECT_NE(errors.str().find("/dev/full"), std::string::npos) << errors.str();
}

TEST_F(Executable, AFolderOrANulByteAsAScriptExitsWithStatus2) {
  Result r = run("--headless --script " + data_dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(errors().find("folder"), std::string::npos) << errors();

  // The explicit length of 22 carries the text past its NUL: 17 bytes for the first line with its
  // newline and 5 for the second. Without it the string would stop after "tap 480".
  r = run("--headless --script -", std::string("tap 480\0junk 270\nquit\n", 22));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(errors().find("script line 1"), std::string::npos) << errors();
}

TEST_F(Executable, AScreenshotToAFullDiskExitsWithStatus1) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Result r = run("--headless --script -", "screenshot /dev/full\nquit\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(errors().find("/dev/full"), std::string::npos) << errors();
}

TEST_F(Executable, TheFrameLimitIsEnforcedOnTheCommandLine) {
  const Result r = run("--headless --frame 16384x16384 --script -", "quit\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(errors().find("8192"), std::string::npos) << errors();
}

// --print-settings only reads: it never renames, creates or writes anything in the data folder.
TEST_F(Executable, PrintSettingsIsReadOnlyAndFailsOnADamagedOrAbsentStore) {
  // A subfolder that does not exist yet. run() keeps stdin.txt and stderr.txt in data_dir, outside
  // it, so they cannot disturb the checks on its existence and its number of entries.
  game_data_dir = data_dir + "game/";
  Result r = run("--print-settings");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(errors().find("no settings"), std::string::npos) << errors();
  EXPECT_FALSE(fs::exists(game_data_dir)) << "the data folder was created";

  fs::create_directories(game_data_dir);
  const std::string store = game_data_dir + "settings.txt";
  // The readable entry before the garbage is still printed, while status 1 and the message tell a
  // script that the store is not whole.
  const std::string damaged =
      "quibloftly-settings 1\nquiboftly_classic_high_score int 250\ngarbage here\n";
  write_file(store, damaged);
  r = run("--print-settings");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "quiboftly_classic_high_score int 250\n");
  EXPECT_NE(errors().find("damaged"), std::string::npos) << errors();
  EXPECT_EQ(read_file(store), damaged);
  // The one entry is settings.txt itself; a lock file, backup or renamed copy would raise the
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(game_data_dir), fs::directory_iterator()), 1)
      << "something was added to the data folder";

  write_file(store, "quibloftly-settings 1\nquiboftly_classic_high_score int 250\nend 1\n");
  r = run("--print-settings");
  EXPECT_EQ(r.status, 0) << errors();
  EXPECT_EQ(r.out, "quiboftly_classic_high_score int 250\n");
}

TEST_F(Executable, ASecondCopyOnTheSameDataFolderExitsWithStatus1) {
  {
    // The test process holds the lock and so plays the first copy; the game started below uses the
    // same folder and is the second.
    shell::InstanceLock first;
    std::string error;
    ASSERT_EQ(first.acquire(data_dir, &error), shell::InstanceLock::Result::Acquired) << error;
    const Result r = run("--headless --script -", "quit\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(errors().find("already running"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(data_dir + "settings.txt")) << "the second copy saved";
  }
  // The lock goes with the copy that held it.
  EXPECT_EQ(run("--headless --script -", "quit\n").status, 0) << errors();
  EXPECT_TRUE(fs::exists(data_dir + "settings.txt"));
}

TEST(InstanceLockTest, OneHolderPerFolderAndUnavailableWhereNoLockFileCanBeMade) {
  const std::string dir = shell::make_temp_dir("quib-lock");
  std::string error;
  {
    // Two locks in one process must exclude each other as well. A POSIX fcntl record lock would
    // not do that, since it belongs to the process as a whole.
    shell::InstanceLock a, b;
    EXPECT_EQ(a.acquire(dir, &error), shell::InstanceLock::Result::Acquired) << error;
    EXPECT_EQ(b.acquire(dir, &error), shell::InstanceLock::Result::HeldByAnother);
    EXPECT_NE(error.find(dir), std::string::npos) << error;
  }
  // Both earlier locks ended with their scope, so the folder can be taken again.
  shell::InstanceLock c;
  EXPECT_EQ(c.acquire(dir, &error), shell::InstanceLock::Result::Acquired) << error;
  shell::InstanceLock d;
  // A folder that is not there gives a result of its own, so a caller can tell "cannot lock" from
  // "someone else is playing".
  EXPECT_EQ(d.acquire(dir + "no/such/folder/", &error), shell::InstanceLock::Result::Unavailable);
  fs::remove_all(dir);
}

}  // namespace
