// While the title screen stands still the game decodes every picture of its art folder, draws
// each once unseen and installs the word database, so opening the first game has nothing left to
// load or set up, and opens the fonts of the games' first texts at their sizes, so that it has
// none left to open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backend/backend.h"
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

TEST(IdlePrefetch, AStillTitleLeavesEitherGameNoFontToOpen) {
  struct Case {
    const char* game;
    engine::Vec2 in_new_game_menu;
  };
  const Case cases[] = {{"Classic", {85, 371}}, {"Discover", {85, 306}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    const std::string dir = shell::make_temp_dir("quib-prefetch-fonts");
    {
      shell::RuntimeOptions options;
      options.asset_dir = QUIB_TEST_ASSET_DIR;
      options.data_dir = dir;
      options.seed = 3;
      shell::Runtime runtime(options);
      ASSERT_TRUE(runtime.launch());
      runtime.wait(6);
      ASSERT_EQ(engine::Director::instance().idle_jobs_waiting(), 0u);
      const engine::Backend* backend = engine::Director::instance().backend();
      ASSERT_NE(backend, nullptr);
      const uint64_t fonts = backend->fonts_opened();
      EXPECT_GT(fonts, 0u);
      runtime.tap({85, 371});
      runtime.wait(1);
      runtime.tap(c.in_new_game_menu);
      runtime.wait(2);
      EXPECT_NE(runtime.dump().find(std::string("\"kind\":\"") + c.game + "\""), std::string::npos);
      EXPECT_EQ(backend->fonts_opened(), fonts);
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
