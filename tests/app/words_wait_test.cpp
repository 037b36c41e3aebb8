// A browser fetches the words while the title runs: the menus answer at once, and a board the
// player opens before the words are in waits for them, then opens by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/words_wait.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class WordsWait : public GameFixture {
 protected:
  // The game's assets without the word database, as a browser has them before the words come.
  void SetUp() override {
    assets = shell::make_temp_dir("quib-assets");
    made_dirs.push_back(assets);
    for (const auto& entry : fs::directory_iterator(QUIB_TEST_ASSET_DIR)) {
      if (entry.path().filename() != "quibloftly.db")
        fs::create_symlink(entry.path(), fs::path(assets) / entry.path().filename());
    }
    app::set_words_come_later(true);
    app::set_words_wait_observer([this](bool waiting) { told.push_back(waiting); });
    shell::RuntimeOptions options;
    options.frame = {1280, 720};
    options.headless = true;
    options.seed = 1;
    options.asset_dir = assets;
    options.database_later = true;
    data_dir = shell::make_temp_dir("quib-test");
    options.data_dir = data_dir;
    runtime = std::make_unique<shell::Runtime>(options);
    ASSERT_TRUE(runtime->launch());
  }
  void TearDown() override {
    app::set_words_come_later(false);
    app::set_words_wait_observer(nullptr);
    GameFixture::TearDown();
  }
  void words_arrive() {
    fs::create_symlink(fs::path(QUIB_TEST_ASSET_DIR) / "quibloftly.db",
                       fs::path(assets) / "quibloftly.db");
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> found;
    for (const auto& child : scene()->children()) found.push_back(child->kind());
    return found;
  }
  bool shows(const std::string& kind) const {
    const auto all = kinds();
    return std::find(all.begin(), all.end(), kind) != all.end();
  }
  // New Game, then the mode's item.
  void open(float mode_y) {
    wait(3);
    tap(85, 371);
    wait(1.5);
    tap(85, mode_y);
    wait(2);
  }

  void expect_wait_then_board(float item_y, const std::string& board);

  std::string assets;
  std::vector<bool> told;
};

// The menus answer; the board waits (and says so) until the words are in, then opens.
void WordsWait::expect_wait_then_board(float item_y, const std::string& board) {
  open(item_y);
  EXPECT_FALSE(shows(board));
  EXPECT_FALSE(shows("MainMenu"));
  EXPECT_EQ(told, std::vector<bool>{true});
  wait(3);
  EXPECT_FALSE(shows(board)) << "no board opens without its words";
  words_arrive();
  wait(1.5);
  EXPECT_TRUE(shows(board));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(WordsWait, AClassicBoardAskedForBeforeTheWordsWaitsAndOpensWhenTheyAreIn) {
  expect_wait_then_board(371, "Classic");
}

TEST_F(WordsWait, ADiscoverBoardAskedForBeforeTheWordsWaitsAndOpensWhenTheyAreIn) {
  expect_wait_then_board(306, "Discover");
}

TEST_F(WordsWait, TheBackKeyLeavesTheWaitForTheTitle) {
  open(371);
  ASSERT_FALSE(shows("Classic"));
  runtime->back();
  wait(1.5);
  EXPECT_TRUE(shows("MainMenu"));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // The words come later: nothing opens by itself.
  words_arrive();
  wait(2);
  EXPECT_FALSE(shows("Classic"));
}

}  // namespace
