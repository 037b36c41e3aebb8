// The DAILY page over the title: a row for today's puzzle of each kind (Classic and each Discover
// difficulty), each saying whether its counted try is played; a tap, or the arrows and Return,
// open that puzzle; OK and the back key go back.
#include <string>
#include <vector>

#include "classic/classic.h"
#include "common/daily_puzzle.h"
#include "common/game_kinds.h"
#include "discover/discover.h"
#include "engine/wall_clock.h"
#include "menu/daily_choice.h"
#include "support/menu_test_fixture.h"

namespace {

class DailyPage : public MenuFixture {
 protected:
  DailyChoice* page() const {
    MainMenu* m = menu();
    if (!m) return nullptr;
    for (engine::Node* child : m->children())
      if (auto* p = dynamic_cast<DailyChoice*>(child); p && !p->closed()) return p;
    return nullptr;
  }
  void type(engine::KeyCode key) {
    engine::Director::instance().queue_key_pressed(key);
    engine::Director::instance().queue_key_released(key);
    runtime->frame();
    runtime->frame();
  }
  common::DailyDate today() const {
    return common::DailyDate::local(engine::WallClock::instance().now());
  }
  // The board of the running scene once the fade has ended.
  engine::Node* running_board() const {
    engine::Scene* s = scene();
    return s && !s->children().empty() ? s->children()[0] : nullptr;
  }
};

TEST_F(DailyPage, ShowsARowForEachKindWithItsTryOfToday) {
  start_menu();
  const common::DailyKeys& medium = common::game_kind("medium").daily;
  auto& store = engine::SettingsStore::instance();
  store.set_int(medium.day, today().number());
  store.set_int(medium.score, 1250);
  store.set_int(medium.words, 5);
  // Yesterday's Classic try is not today's.
  store.set_int(common::game_kind("classic").daily.day, today().number() - 1);
  tap_node(menu_tags::daily);
  wait(0.2);
  DailyChoice* daily = page();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(state().tracker_menu_location, kDailyScreen);
  EXPECT_EQ(daily->row_kinds(), (std::vector<std::string>{"classic", "easy", "medium", "hard"}));
  EXPECT_EQ(daily->row_texts(0), (std::vector<std::string>{"CLASSIC", "Not played yet today"}));
  EXPECT_EQ(daily->row_texts(2),
            (std::vector<std::string>{"DISCOVER \xC2\xB7 MEDIUM", "Played: 1,250 points, 5 words"}));
  // Every row lies inside the panel and clear of the others, on every screen shape.
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536},
                             engine::Size{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    start_menu(frame);
    tap_node(menu_tags::daily);
    wait(0.2);
    ASSERT_NE(page(), nullptr);
    const auto& rows = page()->rows();
    ASSERT_EQ(rows.size(), 4u);
    const engine::Rect ok = page()->ok_button()->bounding_box();
    for (size_t i = 0; i < rows.size(); ++i) {
      const engine::Rect box = rows[i]->bounding_box();
      EXPECT_GT(box.origin.y, ok.origin.y + ok.size.height) << "row " << i << " over OK";
      if (i > 0) {
        EXPECT_LT(box.origin.y + box.size.height, rows[i - 1]->bounding_box().origin.y)
            << "row " << i;
      }
    }
  }

  // The back key closes it, back to the title's top items.
  back_key();
  wait(0.1);
  EXPECT_EQ(page(), nullptr);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
}

TEST_F(DailyPage, ATapOpensThatKindsPuzzleOfToday) {
  start_menu();
  tap_node(menu_tags::daily);
  wait(0.2);
  ASSERT_NE(page(), nullptr);
  engine::Node* hard = page()->rows()[3];
  const engine::Size size = hard->content_size();
  runtime->tap(hard->convert_to_world_space({size.width / 2, size.height / 2}));
  wait(3.5);
  auto* board = dynamic_cast<discover::Discover*>(running_board());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->daily_date(), today());
  EXPECT_EQ(board->game().hangman_game_difficulty, "hard");
  EXPECT_TRUE(board->waiting_for_first_move());
}

TEST_F(DailyPage, TheKeyboardMovesAndOpensARow) {
  start_menu();
  tap_node(menu_tags::daily);
  wait(0.2);
  ASSERT_NE(page(), nullptr);
  // Return on the first row: Classic, not the panel's OK.
  type(engine::KeyCode::Return);
  wait(1.5);
  auto* classic_board = dynamic_cast<classic::Classic*>(running_board());
  ASSERT_NE(classic_board, nullptr);
  ASSERT_NE(classic_board->daily(), nullptr);
  EXPECT_EQ(classic_board->daily()->date(), today());

  start_menu();
  tap_node(menu_tags::daily);
  wait(0.2);
  // The first arrow of a run shows the focus ring where it is; the next moves it.
  type(engine::KeyCode::Down);
  if (page()->focused() != page()->rows()[1]) type(engine::KeyCode::Down);
  ASSERT_EQ(page()->focused(), page()->rows()[1]);
  type(engine::KeyCode::Space);
  wait(3.5);
  auto* board = dynamic_cast<discover::Discover*>(running_board());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->game().hangman_game_difficulty, "easy");
}

}  // namespace
