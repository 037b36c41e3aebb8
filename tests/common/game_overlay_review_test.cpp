// The review in the overlays' pause and game-over menus: the WORDS button at the panel's bottom
// centre and the W key open it in place of the menu's labels; the button, the key, Escape or the
// back key close it onto the same menu, whose buttons keep working; the records stay as they were.
#include "common/word_review.h"
#include "support/classic_overlay_fixture.h"

namespace {

using common::GameOverlay;
using common::ReviewEntry;
using common::WordReview;

class OverlayReviewTest : public ClassicOverlayFixture {
 protected:
  // An overlay in play whose review lists two played words.
  void start_game(engine::Size frame = {1280, 720}) {
    start(frame);
    show_overlay();
    overlay->menus().word_review().set_review_source([this](const common::ReviewRequest& request) {
      requests.push_back(request);
      ReviewEntry played;
      played.word = "stone";
      played.mark = "+250";
      return std::vector<ReviewEntry>{ReviewEntry::heading("Words you played"), played};
    });
    start_playing();
  }
  WordReview* review() const {
    return dynamic_cast<WordReview*>(child(common::OverlayReview::kWordReviewTag));
  }
  void key(engine::KeyCode k) {
    engine::Director::instance().queue_key_pressed(k);
    step(0);
  }
  // Every menu label visible (true) or hidden (false).
  void expect_labels(const std::vector<std::string>& texts, bool visible) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      engine::Label* l = label(text);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->is_visible(), visible);
    }
  }
  std::vector<common::ReviewRequest> requests;
};

const std::vector<std::string> kPauseTitle = {"GAME PAUSED"};

TEST_F(OverlayReviewTest, TheWordsButtonSitsAtThePanelsBottomCentreOfBothMenusOnly) {
  start(engine::Size{1280, 720});
  show_overlay();
  // Not in the start menu.
  EXPECT_EQ(button_centre(common::OverlayButtons::kButtonWordsTag),
            (engine::Vec2{origin().x - 1000, origin().y - 1000}));
  key(common::OverlayMenus::kReviewKey);
  EXPECT_EQ(review(), nullptr);
  start_playing();
  press(pause_point());
  const engine::Rect box = child(common::OverlayButtons::kButtonWordsTag)->bounding_box();
  EXPECT_FLOAT_EQ(box.mid_x(), origin().x + 0.5f * visible().width);
  EXPECT_FLOAT_EQ(box.min_y(), origin().y + 0.1f * visible().height + 5);
  // Clear of the corner buttons.
  EXPECT_LT(child(common::OverlayButtons::kButtonGiveUpTag)->bounding_box().max_x(), box.min_x());
  EXPECT_GT(child(common::OverlayButtons::kButtonResumeTag)->bounding_box().min_x(), box.max_x());
  // Resuming parks it again.
  press_button(common::OverlayButtons::kButtonResumeTag);
  EXPECT_EQ(button_centre(common::OverlayButtons::kButtonWordsTag),
            (engine::Vec2{origin().x - 1000, origin().y - 1000}));
}

TEST_F(OverlayReviewTest, OpensInPlaceOfThePauseLabelsAndEveryWayBackLeadsToTheSameMenu) {
  start_game();
  press(pause_point());
  struct Way {
    const char* name;
    std::function<void()> open, close;
  };
  const Way ways[] = {
      {"button", [&] { press_button(common::OverlayButtons::kButtonWordsTag); },
       [&] { press_button(common::OverlayButtons::kButtonWordsTag); }},
      {"key", [&] { key(common::OverlayMenus::kReviewKey); },
       [&] { key(common::OverlayMenus::kReviewKey); }},
      {"escape", [&] { key(common::OverlayMenus::kReviewKey); }, [&] { back_key(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    ASSERT_NE(review(), nullptr);
    EXPECT_EQ(review()->entries().size(), 2u);
    expect_labels(kPauseTitle, false);
    EXPECT_TRUE(running_overlay_state().menu_is_showing);
    way.close();
    EXPECT_EQ(review(), nullptr);
    expect_labels(kPauseTitle, true);
    EXPECT_TRUE(running_overlay_state().menu_is_showing);
    EXPECT_FALSE(running_round().game_over);
  }
  ASSERT_FALSE(requests.empty());
  EXPECT_FALSE(requests.back().game_over);
  EXPECT_GT(requests.back().missed_limit, 2u);
  // The menu's own back key still resumes once the review is closed.
  back_key();
  EXPECT_FALSE(running_overlay_state().menu_is_showing);
}

TEST_F(OverlayReviewTest, TheMenusButtonsWorkWhileTheReviewShows) {
  start_game();
  press(pause_point());
  press_button(common::OverlayButtons::kButtonWordsTag);
  ASSERT_NE(review(), nullptr);
  press_button(common::OverlayButtons::kButtonResumeTag);
  EXPECT_FALSE(running_overlay_state().menu_is_showing);
  EXPECT_EQ(review(), nullptr);
  // Paused again, the menu is the plain pause menu.
  press(pause_point());
  expect_labels(kPauseTitle, true);
  EXPECT_EQ(review(), nullptr);
}

// From the keyboard, Return or Space opens the first shown meaning and closes it again, as a tap
// would; the menu under the review takes neither (Resume is not pressed).
TEST_F(OverlayReviewTest, ReturnAndSpaceOpenTheFirstMeaningShown) {
  start_game();
  overlay->menus().word_review().set_review_source([](const common::ReviewRequest&) {
    ReviewEntry plain, explained;
    plain.word = "qi";
    explained.word = "stone";
    explained.mark = "+250";
    explained.part = "noun";
    explained.meaning = "a lump or mass of hard consolidated mineral matter";
    return std::vector<ReviewEntry>{ReviewEntry::heading("Words you played"), plain, explained};
  });
  press(pause_point());
  key(common::OverlayMenus::kReviewKey);
  ASSERT_NE(review(), nullptr);
  EXPECT_EQ(review()->first_meaning_shown(), 2);
  key(engine::KeyCode::Return);
  EXPECT_EQ(review()->opened(), 2);
  EXPECT_TRUE(running_overlay_state().menu_is_showing) << "Resume was not pressed";
  key(engine::KeyCode::Space);
  EXPECT_EQ(review()->opened(), -1);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
}

TEST_F(OverlayReviewTest, AtGameOverTheRecordsAreWrittenBeforeAndTheBackKeyClosesBeforeLeaving) {
  start_game();
  running_round().current_score = 480;
  run_out_of_time();
  const int high_score = store().get_int(common::keys::classic_high_score, 0);
  EXPECT_EQ(high_score, 480);
  // The game-over menu takes keys a second after it appeared.
  wait(1.0);
  key(common::OverlayMenus::kReviewKey);
  ASSERT_NE(review(), nullptr);
  EXPECT_TRUE(requests.back().game_over);
  expect_labels({"GAME OVER", "Score: 480"}, false);
  back_key();
  EXPECT_EQ(review(), nullptr);
  expect_labels({"GAME OVER", "Score: 480"}, true);
  EXPECT_FALSE(running_overlay_state().return_to_menu_requested);
  EXPECT_EQ(store().get_int(common::keys::classic_high_score, 0), 480);
  // The second back key leaves as the game-over menu's does.
  back_key();
  EXPECT_TRUE(overlay->overlay_state().return_to_menu_requested);
  // Once leaving, the review opens no more.
  key(common::OverlayMenus::kReviewKey);
  EXPECT_EQ(review(), nullptr);
}

TEST_F(OverlayReviewTest, AGameEndingBehindTheReviewShowsTheGameOverMenuAlone) {
  start_game();
  press(pause_point());
  key(common::OverlayMenus::kReviewKey);
  ASSERT_NE(review(), nullptr);
  // As Discover's barren racks end a game behind the pause menu.
  overlay->game_over();
  EXPECT_EQ(review(), nullptr);
  expect_labels({"GAME OVER"}, true);
  // The review opens again, now for the ended game, once the menu takes keys.
  wait(1.0);
  key(common::OverlayMenus::kReviewKey);
  ASSERT_NE(review(), nullptr);
  EXPECT_TRUE(requests.back().game_over);
}

TEST_F(OverlayReviewTest, ItsAreaLiesInThePanelBetweenTheTitleCardAndTheButtonsOnEveryShape) {
  const engine::Size frames[] = {{1280, 720},  {2048, 1536}, {1280, 800},
                                 {1920, 1000}, {2340, 1080}, {3840, 2160}};
  for (engine::Size frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    start_game(frame);
    press(pause_point());
    key(common::OverlayMenus::kReviewKey);
    ASSERT_NE(review(), nullptr);
    const engine::Rect area = review()->area();
    const auto& panel = running_overlay_state().panel_block;
    EXPECT_GE(area.min_x(), panel[3].x);
    EXPECT_LE(area.max_x(), panel[2].x);
    EXPECT_GE(area.min_y(), child(common::OverlayButtons::kButtonWordsTag)->bounding_box().max_y());
    EXPECT_LE(area.max_y(),
              child(common::OverlayMenus::kTitleCardTag)->bounding_box().min_y() + 0.5f);
    // Room for a heading and several words, in the menus' smallest text.
    EXPECT_GE(review()->shown_rows(), 2);
    EXPECT_GE(area.size.height, 4 * 25.0f);
  }
}

}  // namespace
