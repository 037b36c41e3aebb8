// The title screen: size class, segments flying in, and the title tiles' drag, drop and return.
#include <algorithm>

#include "support/menu_test_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

class MenuTitleTest : public MenuFixture {
 protected:
  Vec2 home(int tile) const { return as_point(state().title_tile_default_position[tile]); }
  Vec2 hidden(int tile) const { return as_point(state().title_tile_hidden_position[tile]); }
  Rect drop_zone_rect() const {
    const engine::Node* zone = node(menu_tags::drop_zone);
    const Vec2 p = zone->position();
    const engine::Size s = zone->content_size();
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
  }
  // Drops a tile into the middle of the drop zone.
  void drop(int tile) {
    const Rect zone = drop_zone_rect();
    drag_tile(tile, {zone.mid_x(), zone.mid_y()});
  }
  // Frames until the drop count reaches `count` (a drop takes 1.5 s); false if it never does.
  bool wait_for_drop_count(int count, double limit = 3.0) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (state().drop_count == count) return true;
      runtime->frame();
    }
    return state().drop_count == count;
  }
  bool all_tiles_home() const {
    for (int i = 0; i < kTitleTileCount; ++i)
      if (node(i)->position() != home(i)) return false;
    return true;
  }
};

TEST_F(MenuTitleTest, SizeClassFollowsTheScreenShape) {
  struct Case {
    engine::Size frame;
    float modifier;
  };
  const Case cases[] = {
      {{1280, 720}, 1.0f},   // 16:9, r = 0.5625 exactly
      {{1280, 800}, 0.75f},  // 16:10, r = 0.625
      {{1920, 960}, 0.6f},   // 2:1, r = 0.5
      {{2048, 1536}, 1.0f},  // 4:3, r = 0.75
      {{2340, 1080}, 1.0f},  // r = 0.4615, at or below 0.462
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    start_menu(c.frame);
    EXPECT_EQ(state().spriteSizeModifier, c.modifier);
    const Rect screen{origin().x, origin().y, visible().width, visible().height};
    for (int i = 0; i < kTitleTileCount; ++i) {
      SCOPED_TRACE(testing::Message() << "tile " << i);
      const engine::Node* tile = node(i);
      ASSERT_NE(tile, nullptr);
      EXPECT_FLOAT_EQ(tile->scale(), c.modifier);
      const engine::Size size = tile->content_size();
      EXPECT_EQ(state().title_tile_size[i],
                IntPair(int(size.width * c.modifier), int(size.height * c.modifier)));
      // The title settles along the top edge, wholly on screen.
      EXPECT_EQ(tile->position(), home(i));
      EXPECT_TRUE(inside(tile->bounding_box(), screen)) << "tile leaves the screen";
    }
  }
}

TEST(MenuSizeClass, RatioIsSinglePrecisionAndBoundariesDouble) {
  struct Case {
    float height, width;
    float modifier;
  };
  const Case cases[] = {
      {720, 1280, 1.0f},   // exactly 0.5625
      {721, 1280, 0.75f},  // just above
      {767, 1024, 0.75f},  // just below 0.75
      {768, 1024, 1.0f},   // exactly 0.75
      {719, 1280, 0.6f},   // just below 0.5625
      {462, 1000, 0.6f},   // 0.462 in single precision lies just above 0.462
      {461, 1000, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(sprite_size_modifier_for(c.height / c.width), c.modifier);
  }
}

TEST_F(MenuTitleTest, SegmentsFlyInFromTheEdgesAndFrameTheDropZone) {
  start_menu({1280, 720}, false);
  const Rect screen{origin().x, origin().y, visible().width, visible().height};
  std::vector<engine::Sprite*> segments;
  for (engine::Node* child : menu()->children())
    if (child->local_z_order() == 1) segments.push_back(dynamic_cast<engine::Sprite*>(child));
  ASSERT_EQ(segments.size(), 10u);
  for (size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "segment " << i + 1);
    EXPECT_EQ(segments[i]->image_name(), "segment" + std::to_string(i + 1) + ".png");
    // At most segment 8's 20 units reach into the visible area before the fly-in.
    const Rect box = segments[i]->bounding_box();
    const float reach = std::min({box.max_x() - screen.min_x(), screen.max_x() - box.min_x(),
                                  box.max_y() - screen.min_y(), screen.max_y() - box.min_y()});
    EXPECT_LE(reach, 20.5f);
  }
  wait(kFlyIn);
  for (size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "segment " << i + 1);
    EXPECT_EQ(segments[i]->position(),
              Vec2(float(state().xDestSeg[i]), float(state().yDestSeg[i])));
  }
  // The drop zone is invisible, and every tile starts right of the screen at its own height.
  const engine::Node* zone = node(menu_tags::drop_zone);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->opacity(), 0);
  EXPECT_EQ(zone->local_z_order(), 5);
  for (int i = 0; i < kTitleTileCount; ++i) {
    EXPECT_EQ(hidden(i).x, float(int(origin().x + visible().width + 300)));
    EXPECT_EQ(hidden(i).y, home(i).y);
  }
}

TEST_F(MenuTitleTest, ReleaseOverTheDropZoneDropsTheTileAndElsewhereSendsItHome) {
  struct Case {
    const char* name;
    // Gap between the tile's right edge and the drop zone's left edge when released.
    float gap;
    bool dropped;
  };
  const Case cases[] = {
      {"shares only an edge", 0, true},
      {"one unit short", 1, false},
      {"well inside", -40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_menu();
    const int tile = 0;
    engine::Node* t = node(tile);
    const Rect zone = drop_zone_rect();
    // The drop test uses the unscaled content size.
    const float half_width = t->content_size().width / 2;
    const Vec2 to{zone.min_x() - c.gap - half_width, zone.mid_y()};

    press(t->position());
    EXPECT_EQ(t->local_z_order(), 100);
    move_to(to);
    EXPECT_EQ(t->position(), to);
    release(to);

    wait(2.0);
    EXPECT_EQ(t->rotation(), 0);
    EXPECT_EQ(t->local_z_order(), 10);
    if (c.dropped) {
      EXPECT_EQ(state().drop_count, 1);
      EXPECT_EQ(t->position(), hidden(tile));
      EXPECT_FLOAT_EQ(t->scale(), 1.0f);
    } else {
      EXPECT_EQ(state().drop_count, 0);
      EXPECT_EQ(t->position(), home(tile));
      EXPECT_FLOAT_EQ(t->scale(), 1.0f);
    }
  }
}

TEST_F(MenuTitleTest, DroppedTileSpinsWhileItShrinks) {
  start_menu();
  drop(0);
  wait(0.5);
  engine::Node* t = node(0);
  EXPECT_NE(t->rotation(), 0);
  EXPECT_LT(t->scale(), 1.0f);
  EXPECT_GT(t->scale(), 0.0f);
}

TEST_F(MenuTitleTest, EleventhDropBringsTheTitleBackAtOnce) {
  start_menu();
  state().drop_count = 10;
  drop(0);
  ASSERT_TRUE(wait_for_drop_count(0));
  EXPECT_EQ(node(0)->position(), hidden(0));
  // Tile 0 has no start delay when the title returns after a drop.
  wait(0.1);
  EXPECT_LT(node(0)->position().x, hidden(0).x);
  // Tiles still in place overshoot 40 units to the left and settle.
  float leftmost = node(5)->position().x;
  for (int f = 0; f < 90; ++f) {
    runtime->frame();
    leftmost = std::min(leftmost, node(5)->position().x);
  }
  // Sampled once a frame, so the turning point is seen to within a frame's travel.
  EXPECT_NEAR(leftmost, home(5).x - 40, 2.0f);
  wait(1.0);
  EXPECT_TRUE(all_tiles_home());
}

TEST_F(MenuTitleTest, ShrunkenTileOnItsWayOutTakesNoTouches) {
  start_menu();
  drop(0);
  // Scaled to nothing and still flying off, raised above the menu items.
  wait(1.2);
  ASSERT_FLOAT_EQ(node(0)->scale(), 0.0f);
  tap_node(menu_tags::new_game);
  EXPECT_EQ(state().tracker_menu_location, kModeChoice);
  ASSERT_TRUE(wait_for_drop_count(1));
  EXPECT_EQ(node(0)->position(), hidden(0));
}

TEST_F(MenuTitleTest, TileCaughtWhileSpinningAwayComesHomeUpright) {
  start_menu();
  drop(0);
  wait(0.5);
  engine::Node* t = node(0);
  ASSERT_NE(t->rotation(), 0);
  drag_tile(0, home(0));
  wait(1.0);
  EXPECT_EQ(t->position(), home(0));
  EXPECT_EQ(t->rotation(), 0);
  EXPECT_FLOAT_EQ(t->scale(), 1.0f);
  EXPECT_EQ(state().drop_count, 0);
}

TEST_F(MenuTitleTest, OrdinaryDropLeavesTheTileAway) {
  start_menu();
  drop(3);
  ASSERT_TRUE(wait_for_drop_count(1));
  wait(2.0);
  EXPECT_EQ(node(3)->position(), hidden(3));
}

TEST_F(MenuTitleTest, DropCountSurvivesANewMenu) {
  start_menu();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(testing::Message() << "tile " << i);
    drop(i);
    ASSERT_TRUE(wait_for_drop_count(i + 1));
  }
  show(MainMenu::create_scene());
  EXPECT_EQ(state().drop_count, 10);
  wait(kFlyIn);
  ASSERT_TRUE(all_tiles_home());

  // One drop in the new menu is the eleventh.
  drop(10);
  ASSERT_TRUE(wait_for_drop_count(0));
  wait(2.0);
  EXPECT_TRUE(all_tiles_home());
}

TEST_F(MenuTitleTest, TilesIgnoreDragsWhileASubmenuIsOpen) {
  start_menu();
  tap_node(menu_tags::options);
  ASSERT_FALSE(state().bool_title_tiles_touchable);
  engine::Node* t = node(0);
  const Vec2 before = t->position();
  const Rect zone = drop_zone_rect();
  drag_tile(0, {zone.mid_x(), zone.mid_y()});
  wait(2.0);
  EXPECT_EQ(t->position(), before);
  EXPECT_EQ(t->local_z_order(), 10);
  EXPECT_FLOAT_EQ(t->scale(), 1.0f);
  EXPECT_EQ(state().drop_count, 0);

  // Closing the submenu makes them touchable again.
  tap_node(menu_tags::ok_options);
  EXPECT_TRUE(state().bool_title_tiles_touchable);
  drag_tile(0, {zone.mid_x(), zone.mid_y()});
  EXPECT_TRUE(wait_for_drop_count(1));
}

TEST_F(MenuTitleTest, DraggedTileIsRaisedAndReleasedAwayFromTheZoneGoesHome) {
  start_menu();
  engine::Node* t = node(4);
  const Vec2 from = t->position();
  press(from);
  wait(0.2);
  EXPECT_EQ(t->local_z_order(), 100);
  EXPECT_FLOAT_EQ(t->scale(), 1.2f);
  move_to(from + Vec2{40, 0});
  release(from + Vec2{40, 0});
  wait(0.5);
  EXPECT_EQ(t->position(), home(4));
  EXPECT_EQ(t->local_z_order(), 10);
}

}  // namespace
