// A settings file far larger, or with far more keys, than the game writes costs neither seconds
// nor gigabytes at start: the game's own keys are kept from it in one log line, the file is kept
// aside, and the store saved afterwards is small again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app_names.h"
#include "engine/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using engine_test::LogCapture;
using engine_test::TempDir;

SettingsStore& store() { return SettingsStore::instance(); }

class SettingsLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AppNames names = engine::app_names();
    names.settings_key_prefixes = {"testgame_", "testgme_"};
    engine::set_app_names(names);
  }
  void TearDown() override {
    store().reset();
    engine::set_app_names(saved_names_);
  }
  // `junk` lines of keys the game never writes around the game's three.
  std::string file_with_junk(size_t junk, const std::string& junk_value) {
    std::string text = engine::app_names().settings_header + "\n";
    text += "testgame_high_score int 160\n";
    for (size_t i = 0; i < junk; ++i) {
      text += "junk_" + std::to_string(i) + junk_value + "\n";
      if (i == junk / 2) text += "testgme_sound bool false\n";
    }
    text += "testgame_games int 12\nend " + std::to_string(junk + 3) + "\n";
    return text;
  }
  TempDir dir;
  LogCapture log;
  engine::AppNames saved_names_ = engine::app_names();
};

TEST_F(SettingsLimits, AFileBeyondTheLimitsKeepsTheGamesOwnKeysInOneLine) {
  struct Case {
    const char* what;
    size_t junk;
    std::string value;
    const char* says;
  };
  const Case cases[] = {
      // 5.6 MB, read a piece at a time for the game's keys.
      {"larger than any store", 200000, std::string(" int 1 ") + std::string(12, ' '), "MB"},
      // Under the size limit, but holding many more keys than the game has.
      {"more keys than any store", 6000, " int 1", "6003 settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    const std::string text = file_with_junk(c.junk, c.value);
    ASSERT_EQ(text.size() > engine::kSettingsFileLimit, c.junk == 200000);
    dir.write("settings.txt", text);
    log.lines.clear();
    store().load_from(dir.file("settings.txt"));
    EXPECT_EQ(store().entries().size(), 3u);
    EXPECT_EQ(store().get_int("testgame_high_score"), 160);
    EXPECT_EQ(store().get_int("testgame_games"), 12);
    EXPECT_FALSE(store().get_bool("testgme_sound", true));
    EXPECT_FALSE(store().has_key("junk_1"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("only the game's own keys"), std::string::npos) << log.lines[0];
    // Nothing of the player's is destroyed: the file is kept aside whole.
    EXPECT_EQ(dir.read("settings.txt.corrupt-1"), text);
    ASSERT_TRUE(store().flush());
    EXPECT_LT(dir.read("settings.txt").size(), 200u);
  }
}

// The game's own keys past the key limit (a tampered file): the store stops at the limit, and
// never grows past it afterwards.
TEST_F(SettingsLimits, TheStoreNeverHoldsMoreThanTheKeyLimit) {
  std::string text = engine::app_names().settings_header + "\n";
  const size_t keys = engine::kSettingsKeyLimit + 100;
  for (size_t i = 0; i < keys; ++i) text += "testgame_k" + std::to_string(i) + " int 1\n";
  text += "end " + std::to_string(keys) + "\n";
  dir.write("settings.txt", text);
  store().load_from(dir.file("settings.txt"));
  EXPECT_EQ(store().entries().size(), engine::kSettingsKeyLimit);
  log.lines.clear();
  store().set_int("testgame_new", 1);
  store().set_int("testgame_newer", 1);
  EXPECT_FALSE(store().has_key("testgame_new"));
  EXPECT_EQ(log.lines.size(), 1u) << "one line for every refused key";
  // A key already held still takes a new value.
  store().set_int("testgame_k0", 7);
  EXPECT_EQ(store().get_int("testgame_k0"), 7);
}

}  // namespace
