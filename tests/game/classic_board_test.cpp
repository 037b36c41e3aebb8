// Creating the Classic scene and board: screen shapes, layout, dealing and the slide-out.
#include "classic_board_fixture.h"
#include "engine/file_utils.h"
#include "engine/touch.h"

namespace {

using engine::Vec2;

// Builds the Classic scene at several frame sizes and compares the shared state, the nodes and the
// tile animations with expected values. Most tests bring a board up with show_board, while the
// dealing and fade tests call start, create_scene and show themselves, so that they can look at a
// scene before it is shown. The assertions read the state through s() and the nodes through
// tile(i) and board. Animations advance through wait, so the order of waits and assertions
// matters. Tile indexes run from 0 to 15, rack positions given to home from 1 to 16.
struct Shape {
  engine::Size frame;
  float tile, area, special_y, special_normal, special_pressed;
};
const Shape kShapes[] = {
    {{1280, 720}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},    // exactly 0.5625
    {{1280, 800}, 0.6f, 0.9f, 1.3f, 0.65f, 0.55f},    // 0.625
    {{2048, 1536}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},   // exactly 0.75
    {{1920, 1000}, 0.5f, 0.8f, 1.0f, 0.55f, 0.45f},   // 0.5208
    {{2340, 1080}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},   // 0.4615, at or below 0.462
};

const int kButtonTags[] = {classic_tags::kSubmit,  classic_tags::kClear,   classic_tags::kHint, classic_tags::kAddTime,
                           classic_tags::kTrash,   classic_tags::kShuffle, classic_tags::kSort};

// The comparisons are strict, so boxes that only share an edge do not overlap: with x ranges 0 to
// 10 and 10 to 20, the test 10 < 10 fails and the result is false.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() && b.min_y() < a.max_y();
}

class ClassicBoard : public ClassicBoardFixture {};

// Positions are worked out again from the visible rectangle and the height of the background
// picture, so the table needs to hold only the scales for each shape.
TEST_F(ClassicBoard, ScreenShapeChoosesScalesAndPlayAreaHeight) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    // Each shape starts without the previous runtime, so no state of the last board carries over
    // into the next one.
    runtime.reset();
    show_board(c.frame);
    EXPECT_FLOAT_EQ(s().playable_tile_scale, c.tile);
    EXPECT_FLOAT_EQ(s().playable_area_scale, c.area);
    EXPECT_FLOAT_EQ(s().special_y_modifier, c.special_y);
    EXPECT_FLOAT_EQ(s().special_scale_normal, c.special_normal);
    EXPECT_FLOAT_EQ(s().special_scale_pressed, c.special_pressed);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(tile(i)->scale(), c.tile);

    const Vec2 o = s().classic_origin;
    const engine::Size v = s().classic_visible_size;
    const float ch = engine::Sprite::create("play_area_bg.png")->content_size().height;
    // 0.75 has an exact binary form, so comparing floats with == works for a true 4:3 shape. That
    // shape lifts the upper area by half the picture's height, the others by a third.
    const bool four_three = v.height / v.width == 0.75f;
    EXPECT_FLOAT_EQ(s().vec_away_area_center.x, o.x + v.width / 2);
    EXPECT_NEAR(s().vec_away_area_center.y, o.y + v.height / 2 + (four_three ? ch / 2 : ch / 3), 1e-3);
    EXPECT_NEAR(s().vec_home_area_center.y, v.height * 0.3 + o.y, 1e-3);
    // The popup offset uses the scaled half height and the border below the unscaled one. With an
    // area scale of 0.8 the popup sits 0.4 picture heights above the centre, while the border
    // stays 0.5 below it.
    EXPECT_NEAR(s().popup_position, s().vec_away_area_center.y + ch * 0.5 * c.area, 1e-3);
    EXPECT_NEAR(s().play_area_border, s().vec_away_area_center.y - ch * 0.5, 1e-3);
    EXPECT_NEAR(s().float_tile_padding, v.width * 0.0085, 1e-4);
  }
}

// Every tile, the specials, the commands, submit and clear are on screen and apart.
class ClassicBoardFit : public ClassicBoardFixture {
 protected:
  // Collects the boxes of 16 tiles and 7 buttons under readable names, then checks each box
  // against the screen and against the boxes after it, 253 pairs in all.
  void expect_fits(engine::Size frame) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    show_board(frame);
    const engine::Rect screen{s().classic_origin.x, s().classic_origin.y, s().classic_visible_size.width,
                              s().classic_visible_size.height};
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (int i = 0; i < 16; ++i) boxes.emplace_back("tile " + std::to_string(i), tile(i)->bounding_box());
    for (int tag : kButtonTags) boxes.emplace_back("button " + std::to_string(tag), board->get_child_by_tag(tag)->bounding_box());
    for (size_t i = 0; i < boxes.size(); ++i) {
      const engine::Rect& r = boxes[i].second;
      // An empty box could pass the screen and overlap checks unnoticed, so a sprite without a
      // picture has to be caught by its size.
      EXPECT_TRUE(r.size.width > 0 && r.size.height > 0) << boxes[i].first << " has no picture";
      EXPECT_TRUE(r.min_x() >= screen.min_x() && r.max_x() <= screen.max_x() && r.min_y() >= screen.min_y() &&
                  r.max_y() <= screen.max_y())
          << boxes[i].first << " leaves the screen";
      // Starting at i + 1 compares each pair once, which is enough because overlap gives the same
      // answer in both directions.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(r, boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
      }
    }
  }
};

TEST_F(ClassicBoardFit, EveryTileAndButtonFitsTheScreenWithoutOverlap) {
  // 2340x1080 and 1920x1000 have a visible origin above 0: the specials' row must count it once.
  for (const Shape& c : kShapes) expect_fits(c.frame);
}

TEST_F(ClassicBoard, CreationBuildsTheBoardWithItsTagsAndCountLabels) {
  // The three counts differ, so a label that reads the wrong key shows up. The zero checks that a
  // label is still made when nothing is left.
  show_board({1280, 720}, With::BoardOnly, [this] {
    store().set_int(keys::classic_special_freeze_count, 3);
    store().set_int(keys::classic_special_hint_count, 0);
    store().set_int(keys::classic_special_trash_count, 7);
  });
  engine::Node* scene_node = scene();
  EXPECT_EQ(scene_node->get_child_by_tag(classic_tags::kScene), board);
  EXPECT_EQ(board->local_z_order(), 0);
  struct Button {
    int tag;
    const char* picture;
  };
  // The tags are written as numbers here, so renumbering the constants in classic_tags makes this
  // test fail.
  const Button buttons[] = {{2000, "command_submit.png"}, {2001, "command_clear.png"},  {2002, "special_hint.png"},
                            {2003, "special_freeze.png"}, {2004, "special_trash.png"}, {2005, "special_shuffle.png"},
                            {2006, "special_sort.png"}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.picture);
    auto* sprite = dynamic_cast<engine::Sprite*>(board->get_child_by_tag(b.tag));
    // The cast gives null both for a missing child and for one that is no sprite; the assertion
    // stops the test before the pointer is used.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image_name(), b.picture);
    EXPECT_EQ(sprite->local_z_order(), 1);
    EXPECT_FLOAT_EQ(sprite->scale(), s().special_scale_normal);
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(sprite), 1u);
  }
  // The specials share one height under the second, third and fourth rack columns.
  const float y_s = board->get_child_by_tag(2004)->position().y;
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2002)->position().y, y_s);
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2006)->position().y, y_s);
  // home counts rack positions from 1, so home(2) is the second column.
  EXPECT_NEAR(board->get_child_by_tag(2003)->position().x, home(2).x, 1e-3);
  EXPECT_NEAR(board->get_child_by_tag(2002)->position().x, home(3).x, 1e-3);
  EXPECT_NEAR(board->get_child_by_tag(2004)->position().x, home(4).x, 1e-3);
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2000)->position().y, s().vec_home_area_center.y);

  struct Count {
    engine::Label* label;
    int special_tag;
    const char* text;
  };
  for (const Count& c : {Count{board->freeze_count_label, 2003, "3"}, Count{board->hint_count_label, 2002, "0"},
                         Count{board->trash_count_label, 2004, "7"}}) {
    SCOPED_TRACE(c.text);
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(c.label->string(), c.text);
    EXPECT_EQ(c.label->font_file(), "SourceCodePro-Semibold.ttf");
    // The font follows the button scale: at 1280x720 the scale is 0.85, which gives a size of 68.
    EXPECT_FLOAT_EQ(c.label->font_size(), s().special_scale_normal * 80);
    EXPECT_EQ(c.label->text_color(), (engine::Color4B{22, 53, 73, 255}));
    EXPECT_EQ(c.label->opacity(), 60);
    const Vec2 at = board->get_child_by_tag(c.special_tag)->position();
    EXPECT_FLOAT_EQ(c.label->position().x, at.x);
    EXPECT_FLOAT_EQ(c.label->position().y, at.y + 2.5f);
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(i)), 1u) << "tile " << i;
  }
}

TEST_F(ClassicBoard, WithTheTimerDisabledTheSpecialsCarryNoCounts) {
  show_board({1280, 720}, With::BoardOnly, [this] { store().set_bool(keys::options_disable_timer, true); });
  EXPECT_TRUE(s().bool_cl_timer_is_disabled);
  EXPECT_EQ(board->freeze_count_label, nullptr);
  EXPECT_EQ(board->hint_count_label, nullptr);
  EXPECT_EQ(board->trash_count_label, nullptr);
  // Null label fields alone would not reveal a label that was added to the board without being
  // stored, so the children are searched too.
  for (engine::Node* child : board->children()) EXPECT_EQ(dynamic_cast<engine::Label*>(child), nullptr);
}

TEST_F(ClassicBoard, ANewRackIsDealtInvisibleAndDropsInTileByTile) {
  start();
  // The scene is created but not yet shown, so the checks below see the rack as dealt, before the
  // drop animation has moved anything.
  auto scene = Classic::create_scene();
  board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(s().tile_position[i], i + 1);
    EXPECT_FALSE(s().tile_played[i]);
    EXPECT_FALSE(s().tile_highlighted[i]);
    EXPECT_EQ(tile(i)->opacity(), 0);
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->image_name(), s().tile_letter[i] + ".png");
  }
  show(scene);
  // Tiles start one every 0.05 s, left to right along the upper row, then the lower.
  int started_before = 0;
  // Sixty frames make one second, which covers the start of all sixteen tiles: the last one is due
  // within 0.8 s.
  for (int frame = 0; frame < 60; ++frame) {
    int started = 0;
    // A tile counts as started once its opacity or its scale has left the dealt values of 0 and 1.
    for (int i = 0; i < 16; ++i) started += tile(i)->opacity() > 0 || tile(i)->scale() != 1.0f;
    // Checks the order: the started tiles must be the first ones by index. If tiles 0, 1 and 3 had
    // started, the count would be 3 and tile 2 would fail.
    for (int i = 0; i < started; ++i) EXPECT_TRUE(tile(i)->opacity() > 0 || tile(i)->scale() != 1.0f);
    EXPECT_GE(started, started_before);
    started_before = started;
    wait(1.0 / 60);
  }
  wait(0.5);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(tile(i)->opacity(), 255);
    EXPECT_FLOAT_EQ(tile(i)->scale(), s().playable_tile_scale);
  }
  // After the last tile the drop counter is back at 0 and the scheduled step is gone, so the next
  // deal can begin from the same state.
  EXPECT_EQ(s().int_count_tiles, 0);
  EXPECT_FALSE(board->is_scheduled("run_drop_animation"));
}

TEST_F(ClassicBoard, SlideOutDealsTheNewRackOnlyAfterTheSixteenthTileLeft) {
  show_board();
  // Playing one tile first makes the reset of int_played_tiles below mean something.
  tap_tile(4);
  board->remove_all_tiles();
  EXPECT_EQ(s().int_played_tiles, 0);
  wait(0.55);  // the first tiles have left, the last are still on their way
  EXPECT_GT(s().int_tiles_removed, 0);
  EXPECT_LT(s().int_tiles_removed, 16);
  int on_board = 0;
  for (int i = 0; i < 16; ++i) on_board += tile(i) != nullptr;
  // A tile that has left is null in the rack, so the tiles still present and the removal counter
  // must add up to 16; with 5 removed, 11 remain.
  EXPECT_EQ(on_board, 16 - s().int_tiles_removed);
  EXPECT_FALSE(board->is_scheduled("run_drop_animation"));
  // Long enough for the rest of the slide-out and the whole drop of the new rack.
  wait(1.5);
  EXPECT_EQ(s().int_tiles_removed, 16);
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(tile(i), nullptr);
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->opacity(), 255);
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(i)), 1u);
  }
  // A tap must reach the new tile, which shows that its listener works and is not merely
  // registered.
  tap_tile(7);
  EXPECT_TRUE(s().tile_played[7]);
  expect_rack_consistent();
}

TEST_F(ClassicBoard, ASecondGameOpensAFreshConnectionAndClosesTheReplacedOne) {
  show_board();
  // A weak pointer does not keep the connection open, so it expires exactly when the last owner
  // lets go.
  std::weak_ptr<sqlite3> first = s().pdb;
  // A weak pointer taken from an empty pdb would be expired from the start, and the check after
  // the second scene would then prove nothing.
  ASSERT_FALSE(first.expired());
  auto second = Classic::create_scene();
  EXPECT_TRUE(first.expired());
  EXPECT_NE(s().pdb, nullptr);
  EXPECT_EQ(s().path, engine::FileUtils::instance().writable_path() + "quibloftly.db");
}

TEST_F(ClassicBoard, TheBoardFindsItsOwnOverlayWhileAFadeRunsToTheNextScene) {
  start();
  auto first = Classic::create_scene();
  auto* first_board = dynamic_cast<Classic*>(first->get_child_by_tag(classic_tags::kScene));
  auto* first_overlay = first->get_child_by_tag(classic_tags::kOverlay);
  show(first);
  ASSERT_NE(first_overlay, nullptr);
  EXPECT_EQ(first_board->overlay(), first_overlay);
  // The fade lasts one second and the test looks after 0.3 s, while the first scene is on its way
  // out.
  engine::Director::instance().replace_scene(Classic::create_scene(), 1.0f);
  wait(0.3);
  // Makes sure the first scene is no longer the running one; otherwise a board that looked up its
  // overlay through the running scene would pass as well.
  ASSERT_NE(engine::Director::instance().running_scene(), first.get());
  EXPECT_EQ(first_board->overlay(), first_overlay);
}

}  // namespace
