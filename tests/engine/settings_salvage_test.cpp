// A damaged store gives back what can be read; a store we may not read is left alone; saving
// never writes through a planted link; a folder that cannot be written is reported, not silent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using engine_test::LogCapture;
using engine_test::TempDir;
using Values = std::map<std::string, SettingsStore::Value>;

// One store serves the whole process, so whatever a test loads or sets stays until it is reset.
SettingsStore& store() { return SettingsStore::instance(); }

const std::string kHeader = "testgame-settings 1\n";

class SettingsSalvage : public ::testing::Test {
 protected:
  // The store outlives the fixture and its folder, so without this the next test would start with
  // this one's values.
  void TearDown() override { store().reset(); }
  TempDir dir;
  LogCapture log;
};

// Each case loads damaged text, checks the values, the log and the copy set aside, then flushes
// and loads again to show that the repaired file gives the same values.
TEST_F(SettingsSalvage, WhatCanBeReadIsKeptAndTheDamagedFileSetAside) {
  struct Case {
    const char* what;
    std::string contents;
    Values expected;
    // Line numbers the log line must name; empty when the file is sound and nothing is logged.
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"CRLF line endings",
       "testgame-settings 1\r\na int 3\r\nb bool true\r\nend 2\r\n",
       {{"a", 3}, {"b", true}},
       {}},
      {"byte-order mark", "\xEF\xBB\xBF" + kHeader + "a int 3\nend 1\n", {{"a", 3}}, {}},
      {"2^31 and 2^63 are clamped",
       kHeader + "big int 2147483648\nhuge int 9223372036854775808\nlow int -99999999999\nend 3\n",
       {{"big", INT32_MAX}, {"huge", INT32_MAX}, {"low", INT32_MIN}},
       {"line 2", "line 3", "line 4"}},
      {"the last of a duplicated key wins",
       kHeader + "a int 1\nb int 5\na int 2\nend 3\n",
       {{"a", 2}, {"b", 5}},
       {"line 4"}},
      {"one unreadable line among good ones",
       kHeader + "a int 1\nb int 12x\nc bool yes\nd bool false\nend 4\n",
       {{"a", 1}, {"d", false}},
       {"line 3", "line 4"}},
      {"cut short", kHeader + "a int 7\nb int 8", {{"a", 7}, {"b", 8}}, {"cut short"}},
      {"no header", "a int 7\nb int 8\nend 1\n", {{"b", 8}}, {"line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    fresh.write("settings.txt", c.contents);
    // The capture belongs to the fixture and gathers lines across cases, so it is emptied before
    // each load to keep the counts per case.
    log.lines.clear();
    store().load_from(fresh.file("settings.txt"));
    EXPECT_EQ(store().entries(), c.expected);
    if (c.named.empty()) {
      // The text after << is evaluated only when the check fails, and then there is a first line
      // to show.
      EXPECT_TRUE(log.lines.empty()) << log.lines[0];
      EXPECT_FALSE(std::filesystem::exists(fresh.file("settings.txt.corrupt-1")));
    } else {
      // One load gives one log line however many bad lines it names. This is an ASSERT because the
      // loop below reads lines[0].
      ASSERT_EQ(log.lines.size(), 1u);
      for (const std::string& name : c.named)
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
      EXPECT_EQ(fresh.read("settings.txt.corrupt-1"), c.contents);
    }
    // What was salvaged is saved in the sound form at the next flush.
    ASSERT_TRUE(store().flush());
    // This reads the file the flush has just written, not the damaged text.
    store().load_from(fresh.file("settings.txt"));
    EXPECT_EQ(store().entries(), c.expected);
  }
}

TEST_F(SettingsSalvage, AFlushNeverWritesThroughALinkPlantedBesideTheStore) {
  const std::string victim = dir.file("victim.txt");
  dir.write("victim.txt", "keep me");
  // All three links lead to the victim, so a save that opened one of these names for writing would
  // change the victim's text.
  for (const char* name : {"settings.txt.tmp", "settings.txt.part", "settings.txt.tmp-000000"})
    ASSERT_EQ(::symlink(victim.c_str(), dir.file(name).c_str()), 0);
  store().load_from(dir.file("settings.txt"));
  store().set_int("a", 1);
  ASSERT_TRUE(store().flush());
  // The first flush creates the store file and the second finds it already there, so both
  // situations are covered.
  ASSERT_TRUE(store().flush());
  EXPECT_EQ(dir.read("victim.txt"), "keep me");
  store().load_from(dir.file("settings.txt"));
  EXPECT_EQ(store().get_int("a"), 1);
  // Nothing but the store, the victim and the planted links is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            5);
}

TEST_F(SettingsSalvage, AFolderThatCannotBeWrittenIsSaidAtStartAndAtTheFirstFailingSave) {
  // A plain file stands where the path needs a folder. That fails for root too, which permission
  // bits would not.
  dir.write("plain-file", "x");
  store().load_from(dir.file("plain-file/settings.txt"));
  EXPECT_FALSE(store().check_writable());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot be written"), std::string::npos) << log.lines[0];
  // The start-up save is covered by that line; the next failing save says so once.
  EXPECT_FALSE(store().flush());
  EXPECT_EQ(log.lines.size(), 1u);
  // After a new value the first failing flush adds the second log line and the next one adds none,
  // so the total stops at two.
  store().set_int("quiboftly_classic_high_score", 500);
  EXPECT_FALSE(store().flush());
  EXPECT_FALSE(store().flush());
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("cannot save"), std::string::npos) << log.lines[1];
}

TEST_F(SettingsSalvage, AFailingSaveIsLoggedOnceUntilASaveWorksAgain) {
  // The folder "sub" does not exist yet, so the flushes fail. Two failures in a row give one line.
  store().load_from(dir.file("sub/settings.txt"));
  store().set_int("a", 1);
  EXPECT_FALSE(store().flush());
  EXPECT_FALSE(store().flush());
  EXPECT_EQ(log.lines.size(), 1u);
  std::filesystem::create_directories(dir.file("sub"));
  // The save that works ends the silence, so the failure after the folder is removed is logged
  // again and the count reaches two.
  EXPECT_TRUE(store().flush());
  std::filesystem::remove_all(dir.file("sub"));
  EXPECT_FALSE(store().flush());
  EXPECT_EQ(log.lines.size(), 2u);
}

// Runs `check` as an ordinary user (root reads every file) in a child; true when it held.
bool as_ordinary_user(const std::function<bool()>& check) {
  // The change of user is made in a child because an ordinary user could not change back, and the
  // parent still has to clean up.
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child leaves through _exit and does not return into the test. Returning would run the
  // fixture's destructors and remove the folder the parent still checks.
  if (child == 0) {
    // The group is changed first, since after setuid the process no longer has the right to change
    // it. Status 3 means the switch failed, and the parent counts that as not held.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // An exit status means something only after a normal exit, so a child ended by a signal counts
  // as false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsSalvage, AStoreWeMayNotReadIsLeftAloneAndNothingIsSaved) {
  const std::string contents = kHeader + "quiboftly_classic_high_score int 900\nend 1\n";
  dir.write("settings.txt", contents);
  // The folder is opened to everyone so that the child can enter it and could create files there.
  // A refused save then comes from the store and not from the folder's mode.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.file("settings.txt").c_str(), 0), 0);
  EXPECT_TRUE(as_ordinary_user([&] {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it is taken out again before the lambda
    // returns.
    engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
    store().load_from(dir.file("settings.txt"));
    store().set_int("quiboftly_classic_high_score", 5);
    const bool saved = store().flush();
    engine::set_log_sink(nullptr);
    // The single entry is the 5 set above. If the 900 in the file had been read, the key would be
    // the same, so the log line is what shows that the read was refused.
    return store().entries().size() == 1 && !saved && lines.size() == 1 &&
           lines[0].find("Permission denied") != std::string::npos;
  }));
  // The mode is restored so that the parent can read the bytes back even when it is not root.
  ASSERT_EQ(::chmod(dir.file("settings.txt").c_str(), 0644), 0);
  EXPECT_EQ(dir.read("settings.txt"), contents);
  EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.corrupt-1")));
}

}  // namespace
