// Creating the Discover scene and board: screen shapes, the difficulty menu and the game start.
#include <algorithm>

#include "common/game_overlay.h"
#include "support/discover_board_fixture.h"
#include "engine/texture.h"
#include "engine/touch.h"

namespace {

using engine::Vec2;
namespace tags = discover::tags;

// Adds no members to DiscoverBoardFixture; it only gives these tests a suite name of their own.
class DiscoverBoard : public DiscoverBoardFixture {};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail on 10 < 10. Pictures may therefore stand flush against each other.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

// One screen size with the scales and label size the board must choose for it. The floats are
// expected results, not inputs; only frame is passed to show_board.
struct Shape {
  engine::Size frame;
  float tile, area, special_y, special_normal, special_pressed;
  float label_size;
};
// The class depends on height divided by width, and the rows sit on or near the borders between
// classes. The tile scale does not simply rise with the ratio: 437/950 = 0.46 expects 0.8,
// 1617/3500 = 0.462 expects 0.5, 0.5625 expects 0.8 again and 800/1280 = 0.625 expects 0.6. A
// changed border should therefore fail a row here.
const Shape kShapes[] = {
    {{2048, 1536}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f, 35},  // exactly 0.75: the last class
    {{1280, 640}, 0.5f, 0.8f, 1.0f, 0.55f, 0.45f, 25},   // 0.5
    {{3500, 1617}, 0.5f, 0.8f, 1.0f, 0.55f, 0.45f, 25},  // the float nearest 0.462 lies above it
    {{950, 437}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f, 25},    // 0.46
    {{1280, 720}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f, 25},   // exactly 0.5625
    {{1280, 800}, 0.6f, 0.9f, 1.3f, 0.65f, 0.55f, 25},   // 0.625
};

TEST_F(DiscoverBoard, ScreenShapeChoosesScalesSlotRowAndLabelSize) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    // The previous shape's runtime is dropped first, so no scale or position from an earlier row
    // can satisfy the checks of this one.
    runtime.reset();
    show_board(c.frame);
    const engine::Size v = s().discover_visible_size;
    const Vec2 o = s().discover_origin;
    // Computed from the visible size in float, because the border rows below depend on the exact
    // float value, rounding included.
    const float ratio = v.height / v.width;
    // Guards the row itself: it tests the border only while the division rounds to exactly 0.462f.
    // If the visible size changed that, the test stops here instead of passing for the wrong
    // reason.
    if (c.frame.height == 1617) {
      ASSERT_EQ(ratio, 0.462f);
    }
    if (c.frame.height == 437) {
      ASSERT_EQ(ratio, 0.46f);
    }
    EXPECT_FLOAT_EQ(s().scales.tile, c.tile);
    EXPECT_FLOAT_EQ(s().scales.area, c.area);
    EXPECT_FLOAT_EQ(s().scales.special_y, c.special_y);
    EXPECT_FLOAT_EQ(s().scales.special_normal, c.special_normal);
    EXPECT_FLOAT_EQ(s().scales.special_pressed, c.special_pressed);
    EXPECT_FLOAT_EQ(board->difficulty_menu().label_difficulty->font_size(), c.label_size);

    // Height of the picture before the area scale is applied; the popup check below multiplies it
    // by c.area itself.
    const float ch = engine::Sprite::create("play_area_bg.png")->content_size().height;
    // An exact comparison works because 0.75 has an exact float form, and only the 2048x1536 row
    // reaches it. That row raises the away area by half the picture's height, the others by a
    // third.
    const bool four_three = ratio == 0.75f;
    EXPECT_NEAR(s().vec_hangman_away_area_center.y,
                o.y + v.height / 2 + (four_three ? ch / 2 : ch / 3), 1e-3);
    EXPECT_NEAR(s().vec_hangman_home_area_center.y, v.height * 0.3 + o.y, 1e-3);
    // The border uses the unscaled half height while the popup position uses the scaled one. With
    // an area scale of 0.8 the border lies 0.5 ch below the centre and the popup 0.4 ch above it.
    EXPECT_NEAR(s().flt_hm_play_area_border, s().vec_hangman_away_area_center.y - ch / 2, 1e-3);
    EXPECT_NEAR(s().flt_hm_popup_position, s().vec_hangman_away_area_center.y + ch / 2 * c.area,
                1e-3);
    // The tolerance is tighter than above because the value is small: a visible width of 1280
    // would give 10.88.
    EXPECT_NEAR(s().float_tile_padding_hangman, v.width * 0.0085, 1e-4);
  }
}

TEST_F(DiscoverBoard, RackPositionsFillTwoCentredRowsLeftToRight) {
  show_board();
  const auto& home = s().tile_home_coordinates_hangman;
  const float cx = centre().x;
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    // Row 0 holds indices 0 to 7 and row 1 holds 8 to 15.
    const int first = row * 8;
    for (int k = first + 1; k < first + 8; ++k) {
      EXPECT_GT(home[k].x, home[k - 1].x);
      EXPECT_FLOAT_EQ(home[k].y, home[first].y);
    }
    // The midpoint of the outermost two tiles must be the screen's centre; together with the
    // rising x checked above, this catches a row shifted to one side.
    EXPECT_NEAR((home[first].x + home[first + 7].x) / 2, cx, 1e-3);
  }
  // y grows upward, so the first eight positions form the upper row.
  EXPECT_GT(home[0].y, home[8].y);
  EXPECT_FLOAT_EQ(s().vec_hangman_hidden_area_y1.y, home[0].y);
  EXPECT_FLOAT_EQ(s().vec_hangman_hidden_area_y2.y, home[8].y);
  for (int k = 0; k < 16; ++k) {
    // The origin is the rectangle's lower corner, so adding half the size must give back the
    // tile's home position, which is a centre.
    const engine::Rect r = s().tile_hm_home_rects[k];
    EXPECT_FLOAT_EQ(r.origin.x + r.size.width / 2, home[k].x);
    EXPECT_FLOAT_EQ(r.origin.y + r.size.height / 2, home[k].y);
  }
}

// Every tile, special, command and the play area are on screen and the buttons apart, on every
// shape; the difficulty menu fits its panel.
TEST_F(DiscoverBoard, EveryPictureFitsEveryScreenShape) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    runtime.reset();
    show_board(c.frame);
    // The visible area need not begin at zero, so the screen rectangle starts at discover_origin.
    const engine::Rect screen{s().discover_origin.x, s().discover_origin.y,
                              s().discover_visible_size.width, s().discover_visible_size.height};
    // The 0.01 margin absorbs float rounding, so a picture lying exactly on the edge still counts
    // as inside.
    auto inside = [](const engine::Rect& r, const engine::Rect& in) {
      return r.min_x() >= in.min_x() - 0.01f && r.max_x() <= in.max_x() + 0.01f &&
             r.min_y() >= in.min_y() - 0.01f && r.max_y() <= in.max_y() + 0.01f;
    };
    const auto& block = s().difficulty_block_hangman;
    // Corner 3 of the block serves as the lower left and corner 1 as the upper right, so their
    // difference is the panel's size.
    const engine::Rect panel{block[3].x, block[3].y, block[1].x - block[3].x,
                             block[1].y - block[3].y};
    for (int tag : {tags::kEasy, tags::kMedium, tags::kHard, tags::kMainMenu}) {
      SCOPED_TRACE(tag);
      EXPECT_TRUE(inside(button(tag)->bounding_box(), panel));
    }
    // The menu has to be measured before the game starts: choosing a difficulty moves its buttons
    // off screen and leaves label_difficulty null.
    EXPECT_TRUE(inside(board->difficulty_menu().label_difficulty->bounding_box(), panel));

    // The rack has exactly 16 letters, and each of the four words can be spelled from it.
    start_game("easy", "QUEENABCDFGHIJKL", {"queen", "bead", "chief", "fled"});
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (int i = 0; i < 16; ++i)
      boxes.emplace_back("tile " + std::to_string(i), tile(i)->bounding_box());
    for (int tag : {tags::kSubmit, tags::kClear, tags::kHint, tags::kTime, tags::kPass,
                    tags::kShuffle, tags::kSort})
      boxes.emplace_back("button " + std::to_string(tag), button(tag)->bounding_box());
    // Starting j at i + 1 compares each pair once and no box with itself: 16 tiles and 7 buttons
    // make 23 boxes and 253 pairs.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const engine::Rect& r = boxes[i].second;
      // A picture without size could still count as inside the screen, so the width is checked as
      // well.
      EXPECT_GT(r.size.width, 0) << boxes[i].first;
      EXPECT_TRUE(inside(r, screen)) << boxes[i].first << " leaves the screen";
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(overlap(r, boxes[j].second))
            << boxes[i].first << " overlaps " << boxes[j].first;
    }
    EXPECT_TRUE(inside(board->play_area_sprite->bounding_box(), screen));
    // Nine slots, the longest word, fit the play area.
    board->slots().set_away_coordinates_for_placeholders(s().vec_hangman_away_area_center, 9);
    const engine::Rect area = board->play_area_sprite->bounding_box();
    // The slot coordinates are centres, so half a tile, at its scaled width, is added at both ends
    // to reach the outer edges of slots 0 and 8.
    const float half = tile(0)->bounding_box().size.width / 2;
    EXPECT_GE(s().tile_away_coordinates_hangman[0].x - half, area.min_x());
    EXPECT_LE(s().tile_away_coordinates_hangman[8].x + half, area.max_x());
  }
}

TEST_F(DiscoverBoard, CreationParksTheGameElementsAndListensOnlyToTheMenu) {
  show_board();
  auto& dispatcher = engine::EventDispatcher::instance();
  for (int tag : {tags::kEasy, tags::kMedium, tags::kHard, tags::kMainMenu}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(button(tag)->local_z_order(), 101);
    EXPECT_EQ(dispatcher.listener_count_for_target(button(tag)), 1u);
  }
  EXPECT_FLOAT_EQ(button(tags::kMainMenu)->scale(), 0.75f);
  for (int tag : {tags::kSubmit, tags::kClear, tags::kHint, tags::kTime, tags::kPass,
                  tags::kShuffle, tags::kSort}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(button(tag)->opacity(), 0);
    // Opacity 0 alone would not show that a button ignores touches; having no listener does.
    EXPECT_EQ(dispatcher.listener_count_for_target(button(tag)), 0u);
  }
  EXPECT_EQ(board->play_area_sprite->opacity(), 0);
  EXPECT_EQ(button(tags::kLoading)->position(), s().discover_origin + Vec2(-1000, -1000));
  // Tiles do not exist until a difficulty is chosen.
  EXPECT_EQ(tile(0), nullptr);
  EXPECT_EQ(g().hangman_game_difficulty, "unset");
  EXPECT_EQ(board->difficulty_menu().label_difficulty->string(), "CHOOSE A DIFFICULTY");
  // Medium at the centre, easy above, hard below, the menu button under them.
  EXPECT_EQ(button(tags::kMedium)->position(), centre());
  EXPECT_GT(button(tags::kEasy)->position().y, centre().y);
  EXPECT_LT(button(tags::kHard)->position().y, centre().y);
  EXPECT_LT(button(tags::kMainMenu)->position().y, button(tags::kHard)->position().y);
}

// Every face a tile or placeholder can show is loaded by the board, all the size of a tile.
TEST_F(DiscoverBoard, EveryTileFaceIsLoadedAndTheBlankTileMatchesThem) {
  // One frame per art folder.
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    show_board(frame);
    const engine::Size tile_size =
        engine::Sprite::create_with_sprite_frame_name("H.png")->content_size();
    // Without this check, sizes that were all zero would compare equal and the test would pass on
    // missing art.
    ASSERT_GT(tile_size.width, 0);
    for (char c = 'A'; c <= 'Z'; ++c) {
      for (const char* face : {".png", "_locked.png", "_warning.png", "_error.png"}) {
        const std::string name = std::string(1, c) + face;
        SCOPED_TRACE(name);
        // Asserted before the sprite is created, so a missing face ends the test with its name
        // rather than dereferencing a sprite that may not exist.
        ASSERT_TRUE(engine::SpriteFrameCache::instance().find(name).has_value());
        EXPECT_EQ(engine::Sprite::create_with_sprite_frame_name(name)->content_size(), tile_size);
      }
    }
    EXPECT_EQ(engine::Sprite::create("tile_blank.png")->content_size(), tile_size);
  }
}

TEST_F(DiscoverBoard, DifficultyButtonsPressFeedbackAndReleaseOutsideRestoresTheScale) {
  show_board();
  struct Case {
    int tag;
    float pressed, rest;
  };
  // The main menu button rests at 0.75, not 1, so its release must restore 0.75.
  for (const Case& c : {Case{tags::kEasy, 0.95f, 1.0f}, Case{tags::kMedium, 0.95f, 1.0f},
                        Case{tags::kHard, 0.95f, 1.0f}, Case{tags::kMainMenu, 0.7f, 0.75f}}) {
    SCOPED_TRACE(c.tag);
    engine::Node* b = button(c.tag);
    const Vec2 at = b->position();
    began(at);
    wait(0.2);
    EXPECT_FLOAT_EQ(b->scale(), c.pressed);
    // The finger leaves the button before it lifts, so the release must neither choose a
    // difficulty nor start a transition. The next case relies on this, as all four share one
    // board.
    moved(at + Vec2(0, 300));
    ended(at + Vec2(0, 300));
    wait(0.2);
    EXPECT_FLOAT_EQ(b->scale(), c.rest);
    EXPECT_EQ(g().hangman_game_difficulty, "unset");
    EXPECT_FALSE(engine::Director::instance().in_transition());
    EXPECT_EQ(b->position(), at);
  }
  // A touch beside the buttons claims nothing.
  began(s().discover_origin + Vec2(5, 5));
  ended(s().discover_origin + Vec2(5, 5));
  EXPECT_EQ(g().hangman_game_difficulty, "unset");
}

TEST_F(DiscoverBoard, TheMenuButtonFadesToTheMainMenuInOneSecond) {
  show_board();
  press(button(tags::kMainMenu));
  EXPECT_TRUE(engine::Director::instance().in_transition());
  // The two waits bracket the one second: still fading after 0.9 s, finished by 1.1 s.
  wait(0.9);
  EXPECT_TRUE(engine::Director::instance().in_transition());
  wait(0.2);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  EXPECT_EQ(scene()->children()[0]->kind(), "MainMenu");
}

TEST_F(DiscoverBoard, ChoosingADifficultyDealsAnInvisibleRackAndWaitsForTheFirstWord) {
  show_board({1280, 720}, Words::FromTest, [this] {
    store().set_int(common::keys::discover_special_time_count_medium, 4);
    store().set_int(common::keys::discover_special_hint_count_medium, 5);
    store().set_int(common::keys::discover_special_pass_count_medium, 6);
    // A different count under the easy key: if the board read the wrong difficulty's key, the time
    // amount would be 9 instead of 4.
    store().set_int(common::keys::discover_special_time_count_easy, 9);
  });
  press(button(tags::kMedium));
  EXPECT_EQ(g().hangman_game_difficulty, "medium");
  EXPECT_EQ(g().int_hm_special_amount_time, 4);
  EXPECT_EQ(g().int_hm_special_amount_hint, 5);
  EXPECT_EQ(g().int_hm_special_amount_pass, 6);
  EXPECT_EQ(board->specials().label_time_count->string(), "4");
  EXPECT_EQ(board->specials().label_pass_count->string(), "6");
  EXPECT_EQ(board->difficulty_menu().label_difficulty, nullptr);
  for (int tag : {tags::kEasy, tags::kMedium, tags::kHard, tags::kMainMenu})
    EXPECT_EQ(button(tag)->position(), s().discover_origin + Vec2(-1000, -1000));
  EXPECT_EQ(button(tags::kLoading)->position(), centre());

  // Sixteen invisible tiles and the rack's letter strings for the search.
  std::string unique;
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(tile(i), nullptr);
    EXPECT_EQ(tile(i)->opacity(), 0);
    // Positions count from 1 while tiles count from 0, so tile 0 holds position 1.
    EXPECT_EQ(s().tile_position_hm[i], i + 1);
    EXPECT_EQ(tile(i)->position(), s().tile_home_coordinates_hangman[i]);
    unique += static_cast<char>(std::tolower(s().tile_letter_hm[i][0]));
  }
  // std::unique removes only neighbouring duplicates, so the letters are sorted first; e, n, q, e
  // becomes e, n, q.
  std::sort(unique.begin(), unique.end());
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  EXPECT_EQ(s().supply.str_playable_letters_unique, unique);
  // The sizes adding up to 26 and no letter being shared together prove that the two strings split
  // the alphabet: 11 different letters on the rack leave 15 missing.
  EXPECT_EQ(s().supply.str_missing_letters.size() + unique.size(), 26u);
  for (char c : s().supply.str_missing_letters) EXPECT_EQ(unique.find(c), std::string::npos);
  EXPECT_TRUE(
      std::is_sorted(s().supply.str_missing_letters.begin(), s().supply.str_missing_letters.end()));
  EXPECT_EQ(static_cast<int>(s().tile_letter_unique_hm.size()), static_cast<int>(unique.size()));

  // No word yet: the loading picture stays, nothing becomes visible or touchable.
  wait(2.0);
  EXPECT_EQ(button(tags::kLoading)->position(), centre());
  EXPECT_EQ(tile(0)->opacity(), 0);
  EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(0)), 0u);

  // The first word's arrival is what releases the board: the loading picture leaves, and buttons
  // and tiles get their listeners.
  supply_words({"queen", "bead", "chief"});
  wait(0.21);
  EXPECT_EQ(button(tags::kLoading)->position(), s().discover_origin + Vec2(-1000, -1000));
  for (int tag : {tags::kSubmit, tags::kClear, tags::kHint, tags::kTime, tags::kPass,
                  tags::kShuffle, tags::kSort}) {
    EXPECT_EQ(button(tag)->opacity(), 255);
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(button(tag)), 1u);
  }
  EXPECT_EQ(board->specials().label_hint_count->opacity(), 255);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(i)), 1u);
  // The tiles drop in one every 0.05 s, then the placeholders of the first word.
  wait(0.05 * 16 + 0.01);
  // After 16 steps of 0.05 s, or 0.8 s, the last tile has only begun to appear, so any opacity
  // above 0 is enough.
  EXPECT_GT(tile(15)->opacity(), 0);
  // Five placeholders, one for each letter of "queen", the first word supplied.
  ASSERT_EQ(placeholder_pictures().size(), 5u);
  wait(1.0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(placeholder(i)->opacity(), 255);
  EXPECT_FALSE(s().placeholders_being_cleared);
}

TEST_F(DiscoverBoard, WithTheTimerDisabledNoCountLabelsAndNoAmountsAreRead) {
  show_board({1280, 720}, Words::FromTest, [this] {
    store().set_bool(common::keys::options_disable_timer, true);
    // A stored amount that must be ignored: the time amount is still 0 after the easy game starts.
    store().set_int(common::keys::discover_special_time_count_easy, 4);
  });
  EXPECT_TRUE(g().bool_dc_timer_is_disabled);
  EXPECT_EQ(board->specials().label_time_count, nullptr);
  EXPECT_EQ(board->specials().label_hint_count, nullptr);
  EXPECT_EQ(board->specials().label_pass_count, nullptr);
  start_game("easy", "QUEENABCDFGHIJKL", {"queen", "bead", "chief"});
  EXPECT_EQ(g().int_hm_special_amount_time, 0);
  EXPECT_EQ(button(tags::kTime)->opacity(), 255);
}

TEST_F(DiscoverBoard, TileSoundFollowsTheSoundEffectsOption) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    runtime.reset();
    // The option is written in the setup callback of a new board for each value, so
    // board_sound_enabled is checked for both settings.
    show_board({1280, 720}, Words::FromTest,
               [&] { store().set_bool(common::keys::options_sound_effects, on); });
    EXPECT_EQ(board->board_sound_enabled, on);
  }
}

// The overlay owns the back key and the pause symbol; while the difficulty menu shows neither
// leaves, pauses or covers the menu, which still takes its touches.
TEST_F(DiscoverBoard, BackKeyAndPauseSymbolDoNothingDuringTheDifficultyMenu) {
  show_board();
  ASSERT_NE(overlay, nullptr);
  engine::Scene* before = scene();
  back_key();
  wait(0.5);
  auto* hud = dynamic_cast<common::GameOverlay*>(static_cast<engine::Node*>(overlay));
  // If the overlay has no pause symbol the tap is skipped, and the test still covers the back key.
  if (engine::Label* pause = hud ? hud->hud().pause_glyph : nullptr) {
    press(pause->convert_to_world_space(
        {pause->content_size().width / 2, pause->content_size().height / 2}));
    wait(0.5);
  }
  EXPECT_FALSE(engine::Director::instance().in_transition());
  EXPECT_EQ(scene(), before);
  // The menu must still react after both attempts, which shows that nothing was left lying over it
  // or holding its touches.
  press(button(tags::kHard));
  EXPECT_EQ(g().hangman_game_difficulty, "hard");
}

}  // namespace
