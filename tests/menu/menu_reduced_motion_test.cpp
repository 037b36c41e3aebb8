// The "Reduce motion" option on the title screen: the title stands at rest from its first frame, a
// dropped tile is gone at once on the same beat, scene changes cut, and the switch itself.
#include <vector>

#include "common/reduced_motion.h"
#include "common/settings_keys.h"
#include "engine/backend/png_pixels.h"
#include "shell/runtime.h"
#include "support/key_strokes.h"
#include "support/menu_test_fixture.h"

namespace {

using engine::Vec2;

namespace tags = menu::menu_tags;

constexpr const char* kOn = "switch_on_position.png";
constexpr const char* kOff = "switch_off_position.png";

class MenuReducedMotion : public MenuFixture {
 protected:
  void TearDown() override {
    common::set_reduced_motion_by_default(false);
    MenuFixture::TearDown();
  }
  void reduce_motion(bool on) { store().set_bool(common::keys::options_reduce_motion, on); }
  // Where every child of the title screen stands, in child order.
  std::vector<Vec2> places() const {
    std::vector<Vec2> out;
    for (const engine::Node* child : menu()->children()) out.push_back(child->position());
    return out;
  }
  engine::Rect drop_zone_rect() const { return MainMenu::centred_rect(node(tags::drop_zone)); }
  void type(SDL_Keycode sym) {
    keys_.send(*runtime, sym, KMOD_NONE);
    runtime->frame();
  }
  KeyStrokes keys_;
};

TEST_F(MenuReducedMotion, TheTitleStandsWhereItWouldSettleFromItsFirstFrame) {
  for (const engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536},
                                   engine::Size{2340, 1080}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    // With motion: the segments, the title tiles and the items fly in and settle.
    start_menu(frame);
    const std::vector<Vec2> settled = places();

    reduce_motion(true);
    show(MainMenu::create_scene());
    EXPECT_EQ(places(), settled) << "the first frame shows the title at rest";
    // And nothing moves after it.
    for (int i = 0; i < 10; ++i) {
      wait(kFlyIn / 10);
      ASSERT_EQ(places(), settled) << "after " << (i + 1) * kFlyIn / 10 << " s";
    }
  }
}

TEST_F(MenuReducedMotion, ADroppedTitleTileIsGoneAtOnceAndCountsOnTheSameBeat) {
  // The frame at which the drop counts, with motion and without.
  std::vector<int> counted_at;
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "moving");
    start_menu();
    reduce_motion(reduced);
    const int tile = 3;
    engine::Node* t = node(tile);
    const engine::Rect zone = drop_zone_rect();
    drag_tile(tile, {zone.mid_x(), zone.mid_y()});
    if (reduced) {
      EXPECT_FLOAT_EQ(t->scale(), 0.0f) << "gone with the release";
    } else {
      EXPECT_GT(t->scale(), 0.5f);
    }
    int frames = 0;
    bool spun = false;
    while (state().drop_count == 0 && frames < 200) {
      runtime->frame();
      ++frames;
      spun = spun || t->rotation() != 0;
      // Until the drop has counted (the tile is then back at full size, hidden).
      if (reduced && state().drop_count == 0) {
        ASSERT_FLOAT_EQ(t->scale(), 0.0f) << "frame " << frames;
      }
    }
    EXPECT_EQ(spun, !reduced);
    EXPECT_EQ(state().drop_count, 1);
    EXPECT_EQ(t->position(), as_point(state().title_tile_hidden_position[tile]));
    counted_at.push_back(frames);
  }
  ASSERT_EQ(counted_at.size(), 2u);
  EXPECT_EQ(counted_at[0], counted_at[1]);
  // The drop takes its 1.5 s either way.
  EXPECT_NEAR(counted_at[1], 90, 1);
}

// A change of scene holds as long either way; with reduced motion its picture cuts to the new
// scene, with no darkening.
TEST_F(MenuReducedMotion, AChangeOfSceneCutsAndHoldsAsLongAsTheFade) {
  std::vector<int> hold_frames;
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "moving");
    start_menu();
    reduce_motion(reduced);
    tap_node(tags::new_game);
    wait(1.1);
    tap_node(tags::classic);
    auto& director = engine::Director::instance();
    ASSERT_TRUE(director.in_transition());
    wait(0.5);
    const std::string mid = data_dir + "/mid-fade.png";
    ASSERT_TRUE(runtime->screenshot(mid));
    int frames = 30;
    while (director.in_transition() && frames < 200) {
      runtime->frame();
      ++frames;
    }
    hold_frames.push_back(frames);
    wait(0.5);
    const std::string after = data_dir + "/after-fade.png";
    ASSERT_TRUE(runtime->screenshot(after));
    const auto a = engine::read_png_pixels(mid), b = engine::read_png_pixels(after);
    ASSERT_TRUE(a && b);
    // The top-right corner: the board's plain background, still once the board is there.
    const engine::Color4B at_mid = a->at(a->width - 4, 4), later = b->at(b->width - 4, 4);
    if (reduced) {
      EXPECT_EQ(at_mid, later) << "half-way through, the board shows as it will";
    } else {
      EXPECT_LT(at_mid.r + at_mid.g + at_mid.b, 30) << "half-way through a fade is black";
      EXPECT_GT(later.r + later.g + later.b, 30);
    }
    ASSERT_FALSE(scene()->children().empty());
    EXPECT_EQ(scene()->children()[0]->kind(), "Classic");
  }
  ASSERT_EQ(hold_frames.size(), 2u);
  EXPECT_EQ(hold_frames[0], hold_frames[1]);
}

TEST_F(MenuReducedMotion, TheSwitchIsOffUntilSetAndTurnsByTouchAndByKeys) {
  start_menu();
  EXPECT_FALSE(store().has_key(common::keys::options_reduce_motion));
  EXPECT_FALSE(common::reduced_motion());
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOff);

  // Keys: Options, up from OK to the switch, Space.
  type(SDLK_TAB);
  type(SDLK_DOWN);
  type(SDLK_DOWN);
  type(SDLK_RETURN);
  ASSERT_EQ(state().tracker_menu_location, kOptionsSubmenu);
  type(SDLK_UP);
  type(SDLK_SPACE);
  EXPECT_TRUE(store().get_bool(common::keys::options_reduce_motion, false));
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOn);
  EXPECT_TRUE(common::reduced_motion());
  type(SDLK_ESCAPE);

  // Kept across a restart, and the title then stands still from its first frame.
  restart();
  runtime->frame();
  EXPECT_TRUE(store().get_bool(common::keys::options_reduce_motion, false));
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOn);
  EXPECT_EQ(node(0)->position(), as_point(state().title_tile_default_position[0]));

  // A touch turns it off again.
  wait(kFlyIn);
  tap_node(tags::options);
  tap_node(tags::reduce_motion_switch);
  EXPECT_FALSE(store().get_bool(common::keys::options_reduce_motion, true));
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOff);
}

TEST_F(MenuReducedMotion, ThePlatformsWishStandsUntilThePlayerSetsTheOption) {
  common::set_reduced_motion_by_default(true);
  start_menu({1280, 720}, false);
  runtime->frame();
  EXPECT_FALSE(store().has_key(common::keys::options_reduce_motion));
  EXPECT_TRUE(common::reduced_motion());
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOn);
  EXPECT_EQ(node(0)->position(), as_point(state().title_tile_default_position[0]));

  wait(kFlyIn);
  tap_node(tags::options);
  // One touch turns it off, and the player's choice is stored.
  tap_node(tags::reduce_motion_switch);
  EXPECT_EQ(frame_of(tags::reduce_motion_switch), kOff);
  ASSERT_TRUE(store().has_key(common::keys::options_reduce_motion));
  EXPECT_FALSE(store().get_bool(common::keys::options_reduce_motion, true));
  EXPECT_FALSE(common::reduced_motion());
}

}  // namespace
