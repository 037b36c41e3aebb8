// A word database that cannot be installed or opened: the difficulty menu says why, a difficulty
// shows "No words found!" instead of a board with no tiles and a stopped clock, and the way back
// to the menus still works.
#include <fstream>
#include <string>

#include "dictionary/word_database.h"
#include "engine/file_utils.h"
#include "support/discover_play_fixture.h"

namespace {

namespace tags = discover::tags;

class DiscoverNoWords : public DiscoverPlayFixture {
 protected:
  // The board's install of the database fails: its folder is a plain file.
  void show_board_without_words() {
    show_board({1280, 720}, Words::FromWorker, [this] {
      const std::string file = data_dir + "plain-file";
      std::ofstream(file) << "x";
      engine::FileUtils::instance().set_writable_path(file + "/");
    });
    engine::FileUtils::instance().set_writable_path(data_dir);
  }
  engine::Label* status_line() {
    for (engine::Node* node : board->children()) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->string().rfind("Words cannot be looked up", 0) == 0) return label;
    }
    return nullptr;
  }
};

TEST_F(DiscoverNoWords, TheDifficultyMenuSaysWhyAndNoGameStarts) {
  show_board_without_words();
  const dictionary::DatabaseStatus status = dictionary::database_status();
  ASSERT_FALSE(status.usable());
  engine::Label* line = status_line();
  ASSERT_NE(line, nullptr) << "the menu tells the player";
  // The reason in full (a path, an error) is in the log; the screen says it short.
  EXPECT_EQ(status.state, dictionary::DatabaseStatus::State::CannotInstall);
  EXPECT_EQ(line->string(),
            "Words cannot be looked up: not installed (the data folder cannot be written)");
  for (int tag : {tags::kEasy, tags::kMedium, tags::kHard}) {
    SCOPED_TRACE(tag);
    press(button(tag));
    wait(0.3);
    EXPECT_EQ(popups().empty() ? "" : popups().back(), "No words found!");
    EXPECT_EQ(g().hangman_game_difficulty, "unset");
    EXPECT_EQ(button(tags::kMedium)->position(), centre()) << "the menu stays";
    EXPECT_EQ(tile(0), nullptr);
    EXPECT_FALSE(running_round().game_has_started);
    EXPECT_FALSE(s().supply.population_thread_active);
    EXPECT_NE(status_line(), nullptr);
  }
  // The way back to the main menu works.
  press(button(tags::kMainMenu));
  wait(1.5);
  EXPECT_EQ(running_kind(), "MainMenu");
}

// With words, the menu has no such line.
TEST_F(DiscoverNoWords, AUsableDatabaseAddsNoLine) {
  show_board();
  EXPECT_EQ(status_line(), nullptr);
}

}  // namespace
