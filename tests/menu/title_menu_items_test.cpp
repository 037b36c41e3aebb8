// The title menu's item table: every row is on the title screen with its picture, stands on its
// page in the table's order, slides with its page, and does what its row says.
#include <string>
#include <vector>

#include "engine/director.h"
#include "menu/title_menu_items.h"
#include "support/menu_test_fixture.h"

namespace {

using engine::Vec2;

// Places and lookups the tests share. Each lookup goes through the kTitleMenuItems table, so a row
// added there is checked without a change here. The helpers dereference node(tag) unchecked, so
// they need a menu that is up and holds that tag.
class TitleMenuItems : public MenuFixture {
 protected:
  // Resting place of a page's row: its left edge flush with the visible area's. With the origin at
  // 0 and a width of 300, x is 150 here and -150 in hidden(). The y is the node's own, so
  // comparing with either place tests only x.
  Vec2 shown(int tag) const {
    return {origin().x + node(tag)->content_size().width / 2, node(tag)->position().y};
  }
  Vec2 hidden(int tag) const {
    return {origin().x - node(tag)->content_size().width / 2, node(tag)->position().y};
  }
  // Every row of `page` on screen and every other row off it.
  void expect_page_showing(TitlePage page) {
    // Positions are compared exactly, so call this only once the slides have ended.
    for (const TitleMenuItem& row : kTitleMenuItems) {
      SCOPED_TRACE(row.picture);
      // The corner's buttons stay whole on screen whatever page shows.
      if (row.page == TitlePage::Corner) {
        EXPECT_GE(node(row.tag)->position().x - node(row.tag)->content_size().width / 2,
                  origin().x);
        continue;
      }
      EXPECT_EQ(node(row.tag)->position(), row.page == page ? shown(row.tag) : hidden(row.tag));
    }
  }
  // Gives the first row with the action, as a reference into the table, so it stays good when a
  // test starts another menu. An action without a row throws, which fails the test.
  static const TitleMenuItem& row_doing(TitleAction action) {
    for (const TitleMenuItem& row : kTitleMenuItems)
      if (row.action == action) return row;
    throw std::logic_error("no row does that");
  }
};

TEST_F(TitleMenuItems, EveryRowStandsOnItsPageInTheTablesOrderWithItsPicture) {
  for (const engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    start_menu(frame);
    // One running height for each sliding page, indexed by the page's enum value. The huge start
    // lets a page's first row pass, and the corner's -1e9 does the same for x.
    std::vector<float> last_y(3, 1e9f);
    float last_corner_x = -1e9f;
    for (const TitleMenuItem& row : kTitleMenuItems) {
      SCOPED_TRACE(row.picture);
      ASSERT_NE(sprite(row.tag), nullptr);
      EXPECT_EQ(frame_of(row.tag), row.picture);
      EXPECT_FALSE(std::string(row.label).empty());
      if (row.page == TitlePage::Corner) {
        EXPECT_GT(node(row.tag)->position().x, last_corner_x) << "stands right of the row before";
        last_corner_x = node(row.tag)->position().x;
        continue;
      }
      float& above = last_y[static_cast<size_t>(row.page)];
      EXPECT_LT(node(row.tag)->position().y, above) << "stands under the row before it";
      above = node(row.tag)->position().y;
    }
    expect_page_showing(TitlePage::Top);
  }
}

TEST_F(TitleMenuItems, PagesSlideInTheirOrderAndChoosingAModeSlidesTheChoiceOut) {
  start_menu();
  tap_node(row_doing(TitleAction::ShowModeChoice).tag);
  EXPECT_EQ(state().tracker_menu_location, kModeChoice);
  // The leaving page starts first, row after row; the arriving one after it, in its order.
  wait(0.5);
  // Distance each row has come from its hidden place; subtracting that place cancels the differing
  // widths. A row at -50 whose hidden x is -150 has come 100, one not yet started 0. Ties are
  // allowed, since later rows may still be waiting.
  std::vector<float> xs;
  for (const TitleMenuItem& row : kTitleMenuItems)
    if (row.page == TitlePage::ModeChoice)
      xs.push_back(node(row.tag)->position().x - hidden(row.tag).x);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i - 1], xs[i]) << "row " << i;
  // With the 0.5 s above this makes 1.1 s, the time the other page changes here are given.
  wait(0.6);
  expect_page_showing(TitlePage::ModeChoice);
  EXPECT_FALSE(state().menuActionActive);

  tap_node(row_doing(TitleAction::BackToTop).tag);
  wait(1.1);
  expect_page_showing(TitlePage::Top);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);

  // A mode chosen: the whole choice slides out while the scene fades.
  tap_node(row_doing(TitleAction::ShowModeChoice).tag);
  wait(1.1);
  tap_node(row_doing(TitleAction::StartClassic).tag);
  ASSERT_TRUE(engine::Director::instance().in_transition());
  // Long enough for the rows to leave, yet short of the fade's end: after 1.1 s the next test
  // finds the menu gone.
  wait(0.9);
  for (const TitleMenuItem& row : kTitleMenuItems) {
    SCOPED_TRACE(row.picture);
    if (row.page == TitlePage::Corner) continue;
    engine::Node* item = nullptr;
    // The outgoing menu is reached through last_menu_; if it had already been destroyed, item
    // would stay null and the assertion below would stop the test.
    if (auto fading = last_menu_.lock()) item = fading->get_child_by_tag(row.tag);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->position().x, origin().x - item->content_size().width / 2);
  }
}

TEST_F(TitleMenuItems, EveryRowsActionLeadsWhereItSays) {
  struct Case {
    TitleAction action;
    int location;
  };
  // These actions need one tap on a fresh title, so each case starts its own menu. The two mode
  // starts come after, as their rows must first slide in.
  const Case cases[] = {{TitleAction::ShowModeChoice, kModeChoice},
                        {TitleAction::OpenHighScores, kHighScoresSubmenu},
                        {TitleAction::OpenOptions, kOptionsSubmenu},
                        {TitleAction::OpenHelp, kHelpScreen},
                        {TitleAction::OpenStatistics, kStatisticsScreen},
                        {TitleAction::StartDaily, kDailyScreen}};
  for (const Case& c : cases) {
    const TitleMenuItem& row = row_doing(c.action);
    SCOPED_TRACE(row.picture);
    start_menu();
    tap_node(row.tag);
    EXPECT_EQ(state().tracker_menu_location, c.location);
  }
  for (TitleAction start : {TitleAction::StartClassic, TitleAction::StartDiscover}) {
    start_menu();
    tap_node(row_doing(TitleAction::ShowModeChoice).tag);
    wait(1.1);
    tap_node(row_doing(start).tag);
    wait(1.1);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(scene()->children()[0]->kind(),
              start == TitleAction::StartClassic ? "Classic" : "Discover");
  }
}

}  // namespace
