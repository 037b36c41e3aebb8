#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "engine/file_utils.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using engine_test::LogCapture;
using engine_test::TempDir;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The file does not exist at this point, so a test starts with an empty store whose path is
  // already set.
  void SetUp() override { store().load_from(path()); }
  void TearDown() override { store().reset(); }
  static SettingsStore& store() { return SettingsStore::instance(); }
  std::string path() const { return dir.file("settings.txt"); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
  // The store as the next run of the game would see it.
  void restart() { store().load_from(path()); }

  TempDir dir;
  LogCapture log;
};

TEST_F(SettingsStoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
  // Zero and the two ends of the int32 range are the values most easily lost to a mix-up with
  // "absent" or to a clamp.
  store().set_int("quibloftly_games_counter", 0);
  store().set_int("low", INT32_MIN);
  store().set_int("high", INT32_MAX);
  store().set_bool("quiboftly_options_sound_effects", false);
  store().set_bool("on", true);
  ASSERT_TRUE(store().flush());
  // Set after the flush, so it lives in memory only and the load below must drop it.
  store().set_int("never_flushed", 7);

  restart();
  // The default differs from the stored value, so a key that was lost would show up as 99999 and
  // not pass for 0. The bool read below uses true for the same reason.
  EXPECT_EQ(store().get_int("quibloftly_games_counter", 99999), 0);
  EXPECT_EQ(store().get_int("low"), INT32_MIN);
  EXPECT_EQ(store().get_int("high"), INT32_MAX);
  EXPECT_FALSE(store().get_bool("quiboftly_options_sound_effects", true));
  EXPECT_TRUE(store().get_bool("on"));
  EXPECT_FALSE(store().has_key("never_flushed"));
  EXPECT_EQ(store().entries().size(), 5u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsStoreTest, ReadsGiveTheDefaultForAbsentKeysAndForTheOtherType) {
  store().set_bool("flag", true);
  store().set_int("count", 3);
  EXPECT_EQ(store().get_int("absent", 99999), 99999);
  EXPECT_TRUE(store().get_bool("absent", true));
  // Values are not converted between types: flag holds true, yet an int read gives the default -1
  // and not 1.
  EXPECT_EQ(store().get_int("flag", -1), -1);
  EXPECT_TRUE(store().get_bool("count", true));
  // Writing a key again with the other type replaces it.
  store().set_int("flag", 5);
  EXPECT_EQ(store().get_int("flag"), 5);
}

TEST_F(SettingsStoreTest, KeysThatCannotBeStoredAreRefused) {
  // The file separates key, type and value by spaces and ends entries with a newline, so a key
  // that is empty or holds white space could not be read back as the same key.
  for (const char* key : {"", "two words", "line\nbreak", "tab\there"}) {
    SCOPED_TRACE(key);
    log.lines.clear();
    store().set_int(key, 1);
    EXPECT_FALSE(store().has_key(key));
    // Each refusal is logged once, and the loop clears the log before each key to count it.
    EXPECT_EQ(log.lines.size(), 1u);
  }
  ASSERT_TRUE(store().flush());
  restart();
  EXPECT_TRUE(store().entries().empty());
}

// Each case loads one kind of damage, checks what was salvaged and the copy kept aside, then saves
// and loads once more to show the store still works.
TEST_F(SettingsStoreTest, ADamagedStoreIsKeptAsideAndTheGameStartsFromWhatCouldBeRead) {
  struct Case {
    const char* what;
    std::string contents;
    std::map<std::string, SettingsStore::Value> salvaged;
  };
  const std::string header = "testgame-settings 1\n";
  // The number after "end" is the count of value lines, so one value with "end 2" is damaged
  // although the value itself is kept. The binary case passes its length of 4 because its first
  // byte is zero and a plain literal would stop there. Of a key given twice the later value stays.
  const Case cases[] = {
      {"empty file", "", {}},
      {"not a store", "hello world\n", {}},
      {"binary", std::string("\x00\xff\x13\x37", 4), {}},
      {"cut short before the end line",
       header + "quibloftly_games_counter int 4\n",
       {{"quibloftly_games_counter", 4}}},
      {"cut short inside a line", header + "quibloftly_games_coun", {}},
      {"end count does not match", header + "a int 1\nend 2\n", {{"a", 1}}},
      {"text after the end line", header + "a int 1\nend 1\nb int 2\n", {{"a", 1}}},
      {"bad integer", header + "a int 12x\nend 1\n", {}},
      {"integer out of range", header + "a int 2147483648\nend 1\n", {{"a", INT32_MAX}}},
      {"bad boolean", header + "a bool yes\nend 1\n", {}},
      {"unknown type", header + "a float 1.5\nend 1\n", {}},
      {"same key twice", header + "a int 1\na int 2\nend 2\n", {{"a", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case means the copy set aside gets the number 1 each time.
    TempDir fresh;
    const std::string file = fresh.file("settings.txt");
    fresh.write("settings.txt", c.contents);
    log.lines.clear();

    store().load_from(file);
    EXPECT_EQ(store().entries(), c.salvaged);
    // Exactly one line is expected, and it must name the copy so that the player can find the old
    // file.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("settings.txt.corrupt-1"), std::string::npos) << log.lines[0];
    // The player's old file is kept byte for byte.
    EXPECT_EQ(fresh.read("settings.txt.corrupt-1"), c.contents);

    // The game goes on and saves normally.
    store().set_int("quibloftly_games_counter", 1);
    ASSERT_TRUE(store().flush());
    store().load_from(file);
    EXPECT_EQ(store().get_int("quibloftly_games_counter"), 1);
  }
}

TEST_F(SettingsStoreTest, ASecondUnusableStoreNeverReplacesTheFirstOneKeptAside) {
  dir.write("settings.txt", "first");
  // This load moves "first" out of the way, so the next write creates a new settings.txt. The
  // second load finds number 1 taken and uses 2.
  restart();
  dir.write("settings.txt", "second");
  restart();
  EXPECT_EQ(dir.read("settings.txt.corrupt-1"), "first");
  EXPECT_EQ(dir.read("settings.txt.corrupt-2"), "second");
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SettingsStoreTest, AStoreThatIsNotAFileIsKeptAsideToo) {
  // A folder is made at the very path where the store file should be.
  std::filesystem::create_directories(path());
  dir.write("settings.txt/inside", "x");
  restart();
  EXPECT_TRUE(store().entries().empty());
  EXPECT_EQ(log.lines.size(), 1u);
  // The folder is moved whole, with its contents, which frees the name so that the flush below can
  // create a file there.
  EXPECT_EQ(dir.read("settings.txt.corrupt-1/inside"), "x");
  store().set_bool("a", true);
  EXPECT_TRUE(store().flush());
}

TEST_F(SettingsStoreTest, AFlushThatCannotWriteReportsFailureInOneLine) {
  // Loading from a folder that does not exist is not logged. The one line counted below comes from
  // the failing flush.
  store().load_from(dir.file("missing-folder/settings.txt"));
  store().set_int("a", 1);
  const int before = store().flush_count();
  EXPECT_FALSE(store().flush());
  // The counter goes up for saves that worked, so a failed one must leave it unchanged.
  EXPECT_EQ(store().flush_count(), before);
  EXPECT_EQ(log.lines.size(), 1u);
  // The value is still there for the rest of the run.
  EXPECT_EQ(store().get_int("a"), 1);
}

TEST_F(SettingsStoreTest, ALeftoverTemporaryFileIsIgnored) {
  store().set_int("a", 1);
  ASSERT_TRUE(store().flush());
  // This is what an interrupted save could leave behind: a header and half a line. The load must
  // take settings.txt and log nothing about the other file.
  dir.write("settings.txt.tmp", "testgame-settings 1\na int");
  restart();
  EXPECT_EQ(store().get_int("a"), 1);
  EXPECT_TRUE(log.lines.empty());
}

// Kill a process that flushes in a loop at many different points; every time the store must load
// whole, holding the last state it reported saved or one it was saving. With the writer thread the
// child hands over two saves per report (the first may be merged into the second).
class SettingsKill : public SettingsStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsKill, AProcessKilledDuringAFlushLeavesTheOldOrTheNewStore) {
  const bool background = GetParam();
  constexpr int kKills = 100;
  constexpr int kKeys = 40;
  auto write_generation = [](int g) {
    for (int k = 0; k < kKeys; ++k) store().set_int("key_" + std::to_string(k), g);
    store().set_bool("odd", g % 2 == 1);
  };
  write_generation(0);
  ASSERT_TRUE(store().flush());

  int generation = 0;
  for (int kill_number = 0; kill_number < kKills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      store().load_from(path());
      store().set_background_saves(background);
      for (int g = store().get_int("key_0", -1);;) {
        if (background) {
          write_generation(++g);
          store().flush();
        }
        write_generation(++g);
        if (!store().flush_and_wait()) ::_exit(3);
        if (::write(fds[1], &g, sizeof g) != sizeof g) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // Let the child report 0 to 2 finished flushes, then kill it after a varying amount of work,
    // so the kill lands at different points of the next flush.
    int reported = generation;
    for (int wanted = kill_number % 3; wanted > 0; --wanted) {
      int g = 0;
      ASSERT_EQ(::read(fds[0], &g, sizeof g), static_cast<ssize_t>(sizeof g))
          << "the child stopped flushing";
      reported = g;
    }
    volatile unsigned spin = 0;
    for (unsigned i = 0; i < (kill_number * 2 * 7919u) % 200000u; ++i) spin = spin + i;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the child ended by itself with status " << WEXITSTATUS(status);
    for (int g = 0; ::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) reported = g;
    ::close(fds[0]);

    log.lines.clear();
    restart();
    ASSERT_TRUE(log.lines.empty()) << log.lines[0];
    ASSERT_EQ(store().entries().size(), static_cast<size_t>(kKeys + 1));
    const int loaded = store().get_int("key_0", -1);
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(store().get_int("key_" + std::to_string(k), -1), loaded);
    ASSERT_EQ(store().get_bool("odd"), loaded % 2 == 1);
    // Saved and reported, or saved just before the kill and not yet reported.
    ASSERT_TRUE(loaded >= reported && loaded <= reported + (background ? 2 : 1))
        << loaded << " after reported " << reported;
    generation = loaded;
  }
  EXPECT_FALSE(exists("settings.txt.corrupt-1"));
  // Kills at the moment between a temporary file and its rename leave it behind; the next run
  // that holds the folder removes every one of them and nothing else.
  engine::FileUtils::remove_leftover_temp_files(dir.path());
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "settings.txt");
    ++left;
  }
  EXPECT_EQ(left, 1);
  restart();
  EXPECT_EQ(store().get_int("key_0", -1), generation);
}

INSTANTIATE_TEST_SUITE_P(Saves, SettingsKill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "OnTheWriterThread" : "OnTheCallersThread";
                         });

}  // namespace
