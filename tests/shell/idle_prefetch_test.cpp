// While the title screen stands still the game decodes every picture of its art folder, draws
// each once unseen and installs the word database, so opening the first game has nothing left to
// load or set up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/texture.h"
#include "shell/runtime.h"

namespace {

TEST(IdlePrefetch, AStillTitleLeavesTheFirstGameNothingToLoad) {
  const std::string dir = shell::make_temp_dir("quib-prefetch");
  {
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    options.seed = 3;
    shell::Runtime runtime(options);
    ASSERT_TRUE(runtime.launch());
    auto& cache = engine::TextureCache::instance();
    const size_t pictures = engine::TextureCache::pictures_in_search_paths().size();
    ASSERT_GT(pictures, 30u);
    EXPECT_LT(cache.size(), pictures);
    runtime.wait(6);
    EXPECT_EQ(engine::Director::instance().idle_jobs_waiting(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir + "quibloftly.db"));
    EXPECT_EQ(cache.size(), pictures);
    // And each drawn once unseen, so the renderer has set itself up for them.
    EXPECT_EQ(runtime.textures_warmed(), pictures);
    // New game, then Classic: the board and its overlay find every picture already there.
    runtime.tap({85, 371});
    runtime.wait(1);
    runtime.tap({85, 371});
    runtime.wait(2);
    EXPECT_NE(runtime.dump().find("\"kind\":\"Classic\""), std::string::npos);
    EXPECT_EQ(cache.size(), pictures);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
