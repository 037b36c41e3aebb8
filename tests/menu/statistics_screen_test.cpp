// The Statistics and How to Play screens over the title: opened from the corner by touch or key,
// the history's figures and chart for each kind, pages turned by arrows or a tap on the heading,
// and closed by OK, Return or the back key, back to the item they came from.
#include <string>
#include <vector>

#include "common/help_screen.h"
#include "history/game_history.h"
#include "menu/statistics_screen.h"
#include "support/menu_test_fixture.h"

namespace {

class InformationScreens : public MenuFixture {
 protected:
  template <class T>
  T* panel() const {
    MainMenu* m = menu();
    if (!m) return nullptr;
    for (engine::Node* child : m->children())
      if (auto* p = dynamic_cast<T*>(child); p && !p->closed()) return p;
    return nullptr;
  }
  static bool shows(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  void play(const char* kind, int score, const char* best, int points) {
    history::GameRecord g;
    g.key = "k" + std::to_string(++games_);
    g.kind = kind;
    g.score = score;
    g.words = score / 160;
    g.best_word = best;
    g.best_word_score = points;
    g.longest_word = best;
    history::GameHistory::instance().add(g);
  }
  void type(engine::KeyCode key) {
    engine::Director::instance().queue_key_pressed(key);
    engine::Director::instance().queue_key_released(key);
    runtime->frame();
    runtime->frame();
  }
  int games_ = 0;
};

TEST_F(InformationScreens, StatisticsShowEachKindsGamesAndChart) {
  start_menu();
  play("classic", 800, "strained", 640);
  play("hard", 4000, "quibbles", 640);
  play("classic", 1600, "rain", 160);
  play("classic", 0, "", 0);
  tap_node(menu_tags::statistics);
  wait(0.2);
  StatisticsScreen* stats = panel<StatisticsScreen>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(state().tracker_menu_location, kStatisticsScreen);
  auto texts = stats->texts();
  EXPECT_TRUE(shows(texts, "CLASSIC"));
  EXPECT_TRUE(shows(texts, "Games played: 3"));
  EXPECT_TRUE(shows(texts, "Average score: 800"));
  EXPECT_TRUE(shows(texts, "Best score: 1600"));
  EXPECT_TRUE(shows(texts, "Strained  640"));
  // One bar a game, in order, the best the tallest; a game of no points still has a sliver.
  ASSERT_EQ(stats->bars().size(), 3u);
  ASSERT_EQ(stats->bar_heights().size(), 3u);
  const auto height = [&](size_t i) { return stats->bar_heights()[i]; };
  EXPECT_GT(height(1), height(0));
  EXPECT_GT(height(0), height(2));
  EXPECT_GT(height(2), 0.0f);

  // Right turns to Easy, Left back to Classic; a tap on the right of the heading to Easy.
  type(engine::KeyCode::Right);
  EXPECT_TRUE(shows(stats->texts(), "EASY"));
  EXPECT_TRUE(shows(stats->texts(), "Games played: 0"));
  EXPECT_TRUE(stats->bars().empty());
  type(engine::KeyCode::Left);
  type(engine::KeyCode::Left);
  EXPECT_TRUE(shows(stats->texts(), "HARD"));
  EXPECT_TRUE(shows(stats->texts(), "Best score: 4000"));
  // Nothing behind it moved: the title's focus took none of these keys.
  EXPECT_EQ(state().tracker_menu_location, kStatisticsScreen);

  back_key();
  wait(0.1);
  EXPECT_EQ(panel<StatisticsScreen>(), nullptr);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
  EXPECT_FALSE(state().menuActionActive);
  // The Escape that closed it did not also warn of quitting.
  EXPECT_FALSE(state().quit_warned);
}

TEST_F(InformationScreens, HelpTurnsItsPagesAndClosesByOkOrKey) {
  start_menu();
  tap_node(menu_tags::help);
  wait(0.2);
  common::HelpScreen* help = panel<common::HelpScreen>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(state().tracker_menu_location, kHelpScreen);
  EXPECT_TRUE(shows(help->texts(), "CLASSIC"));
  EXPECT_TRUE(shows(help->texts(), "A word needs 4 letters"));
  type(engine::KeyCode::Tab);
  EXPECT_TRUE(shows(help->texts(), "DISCOVER EASY"));
  // A tap on the heading's left half turns back.
  engine::Node* heading = help->get_child_by_tag(common::HelpScreen::kHeadingTag);
  ASSERT_NE(heading, nullptr);
  const engine::Vec2 at = heading->position();
  tap(at.x - heading->content_size().width / 3, at.y - heading->content_size().height / 2);
  EXPECT_TRUE(shows(help->texts(), "CLASSIC"));

  const engine::Vec2 ok = help->ok_button()->position();
  tap(ok.x, ok.y);
  wait(0.1);
  EXPECT_EQ(panel<common::HelpScreen>(), nullptr);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);

  // Again by the keyboard: Return closes it, and that Return opens nothing else.
  tap_node(menu_tags::help);
  wait(0.2);
  ASSERT_NE(panel<common::HelpScreen>(), nullptr);
  type(engine::KeyCode::Return);
  wait(0.3);
  EXPECT_EQ(panel<common::HelpScreen>(), nullptr);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
}

}  // namespace
