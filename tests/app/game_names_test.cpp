// The game names its files as it always has: a player's data folder and settings store from an
// earlier version are found and read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/settings_keys.h"
#include "engine/file_utils.h"
#include "engine/scoped_env.h"
#include "engine/settings_store.h"
#include "engine/temp_dir.h"
#include "shell/runtime.h"

namespace {

using engine_test::ScopedEnv;
using engine_test::TempDir;

TEST(GameNames, AnEarlierPlayersStoreIsFoundAndRead) {
  TempDir tmp;
  struct Case {
    const char* what;
    std::optional<std::string> data_dir_variable;
    std::string store;  // where the earlier game saved, under tmp
  };
  const Case cases[] = {
      {"XDG data folder", std::nullopt, "xdg/quibloftly/settings.txt"},
      {"QUIBLOFTLY_DATA_DIR", tmp.file("chosen"), "chosen/settings.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tmp.write(c.store, "quibloftly-settings 1\nquiboftly_classic_high_score int 250\nend 1\n");
    ScopedEnv env;
    env.set("QUIBLOFTLY_DATA_DIR", c.data_dir_variable);
    env.set("XDG_DATA_HOME", tmp.file("xdg"));
    shell::RuntimeOptions options;
    options.headless = true;
    options.seed = 1;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    {
      shell::Runtime runtime(options);
      ASSERT_TRUE(runtime.launch());
      auto& store = engine::SettingsStore::instance();
      EXPECT_EQ(store.file_path(), tmp.file(c.store));
      EXPECT_EQ(store.get_int(common::keys::classic_high_score), 250);
      // The store it saves is one the earlier game reads.
      ASSERT_TRUE(store.flush());
      EXPECT_EQ(tmp.read(c.store).rfind("quibloftly-settings 1\n", 0), 0u);
    }
  }
}

}  // namespace
