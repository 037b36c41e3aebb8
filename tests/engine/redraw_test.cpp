// Drawing only when the picture changes: every kind of visible change draws the next frame, a
// frame in which nothing visible changed draws nothing, and what is on screen is always what a
// fresh drawing would show.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "counting_backend.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/node_internal.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::Vec2;

// Puts one of each drawable kind on stage: a picture sprite, a sprite from a sheet, a label and a
// polygon. The tests change one of them and ask step() whether the director drew, which shows what
// counts as a visible change.
class Redraw : public RenderFixture {
 protected:
  void SetUp() override {
    // The base fixture has to run first, as it creates the backend and points file lookups at the
    // asset folder filled below.
    RenderFixture::SetUp();
    add_png("pic.png", 40, 20, kRed);
    add_png("sheet.png", 64, 32, kWhite);
    // Two 20x10 frames side by side on an all-white sheet. Swapping A for B changes no pixel, yet
    // it counts as a change that must be drawn.
    assets.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>A.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>
    <key>B.png</key><dict><key>frame</key><string>{{20,0},{20,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{64,32}</string><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    add_font(kTextFont, "text.ttf");
    // The frames must be in the cache before a sprite can be created by frame name.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().add_sprite_frames_with_file("sheet.plist"));
    layer = engine::create_layer<engine::Layer>();
    scene->add_child(layer);
    sprite = engine::Sprite::create("pic.png");
    sprite->set_position(100, 100);
    layer->add_child(sprite);
    tile = engine::Sprite::create_with_sprite_frame_name("A.png");
    tile->set_position(300, 100);
    layer->add_child(tile);
    label = engine::Label::create_with_ttf("00:15:00", "text.ttf", 20);
    label->set_position(480, 300);
    layer->add_child(label);
    polygon = engine::PolygonNode::create();
    polygon->draw_polygon({{0, 0}, {10, 0}, {10, 10}}, {0, 0, 1, 1}, 0, {});
    layer->add_child(polygon);
    // Drawing caused by the setup is used up here, so each test starts from a still picture.
    settle();
  }

 public:
  // Frames until nothing is left to draw.
  void settle() {
    for (int i = 0; i < 3; ++i) step();
  }
  // One frame; true when it drew.
  bool step() {
    auto& d = engine::Director::instance();
    // The director's count of drawings is compared across the step, so the answer reflects what it
    // did and not how the pixels look.
    const uint64_t before = d.drawn_count();
    d.step(1.0f / 60);
    return d.drawn_count() != before;
  }

  // Public because the test bodies belong to classes derived from Redraw and reach these through a
  // Redraw&, which protected access would not allow.
  std::shared_ptr<engine::Layer> layer;
  engine::SpritePtr sprite, tile;
  engine::LabelPtr label;
  engine::PolygonNodePtr polygon;
};

TEST_F(Redraw, EveryVisibleChangeDrawsTheNextFrameAndOnlyThat) {
  struct Case {
    const char* what;
    std::function<void(Redraw&)> change;
  };
  // The cases share one scene and build on each other: "shown" needs "hidden" before it, and
  // "label alpha" changes only the alpha of the colour set just before. "new scene" comes last
  // because it takes the other nodes off stage.
  const Case cases[] = {
      {"move", [](Redraw& t) { t.sprite->set_position(120, 100); }},
      {"move x", [](Redraw& t) { t.sprite->set_position_x(130); }},
      {"anchor",
       [](Redraw& t) {
         t.sprite->set_anchor_point({0, 0});
       }},
      {"scale", [](Redraw& t) { t.sprite->set_scale(1.5f); }},
      {"scale y", [](Redraw& t) { t.sprite->set_scale_y(0.5f); }},
      {"rotation", [](Redraw& t) { t.sprite->set_rotation(10); }},
      {"opacity", [](Redraw& t) { t.sprite->set_opacity(100); }},
      {"colour",
       [](Redraw& t) {
         t.sprite->set_color({10, 20, 30});
       }},
      {"hidden", [](Redraw& t) { t.sprite->set_visible(false); }},
      {"shown", [](Redraw& t) { t.sprite->set_visible(true); }},
      {"z-order", [](Redraw& t) { t.sprite->set_local_z_order(5); }},
      {"frame swap", [](Redraw& t) { t.tile->set_sprite_frame("B.png"); }},
      {"label text", [](Redraw& t) { t.label->set_string("00:14:99"); }},
      {"label colour",
       [](Redraw& t) {
         t.label->set_text_color({0, 0, 0, 255});
       }},
      {"label alpha",
       [](Redraw& t) {
         t.label->set_text_color({0, 0, 0, 128});
       }},
      {"polygon added",
       [](Redraw& t) {
         t.polygon->draw_polygon({{0, 0}, {5, 0}, {5, 5}}, {1, 0, 0, 1}, 0, {});
       }},
      {"polygons cleared", [](Redraw& t) { t.polygon->clear(); }},
      {"child added", [](Redraw& t) { t.layer->add_child(engine::Sprite::create("pic.png")); }},
      {"child removed", [](Redraw& t) { t.layer->remove_child(t.tile.get()); }},
      {"new scene",
       [](Redraw& t) { engine::Director::instance().replace_scene(engine::Scene::create(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    // The first step must pick up the change and the second must find nothing left, so a change
    // flag that is never cleared fails as well.
    EXPECT_TRUE(step());
    EXPECT_FALSE(step());
  }
}

TEST_F(Redraw, SettingWhatIsAlreadyThereDrawsNothing) {
  sprite->set_position(sprite->position());
  sprite->set_scale(sprite->scale_x(), sprite->scale_y());
  sprite->set_rotation(sprite->rotation());
  sprite->set_opacity(sprite->opacity());
  sprite->set_color(sprite->color());
  sprite->set_visible(true);
  sprite->set_local_z_order(sprite->local_z_order());
  tile->set_sprite_frame("A.png");
  label->set_string(label->string());
  label->set_text_color(label->text_color());
  // The first clear removes the triangle from SetUp, which is a real change, and the step below
  // uses it up. Clearing the node once more, now empty, must leave the next frame undrawn.
  polygon->clear();
  polygon->clear();
  step();
  polygon->clear();
  EXPECT_FALSE(step());
  // Steps that change nothing visible run without drawing.
  int fired = 0;
  // With an interval of 0 the callback fires in each step, so ten frames give ten calls although
  // none of them draws.
  sprite->schedule(
      "count", [&](float) { ++fired; }, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(step());
  EXPECT_EQ(fired, 10);
}

TEST_F(Redraw, ActionsDrawEveryFrameWhileTheyMoveThenStop) {
  sprite->run_action(engine::act::move_by(0.5f, {60, 0}));
  int drawn = 0;
  for (int i = 0; i < 30; ++i) drawn += step();
  // Half a second is 30 frames of 1/60, and one of them may go without a drawing.
  EXPECT_GE(drawn, 29);
  EXPECT_FALSE(step());
  // A delay moves nothing.
  sprite->run_action(engine::act::delay(1));
  // The 30 frames cover only half of the one-second delay, so an action is still running while
  // nothing is drawn.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(step());
  sprite->run_action(engine::act::repeat_forever(engine::act::rotate_by(1, 360)));
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(step());
}

TEST_F(Redraw, AFadeDrawsEveryFrameUntilTheNewSceneShows) {
  auto next = engine::Scene::create();
  next->add_child(engine::Sprite::create("pic.png"));
  engine::Director::instance().replace_scene(next, 0.5f);
  int frames = 0;
  while (engine::Director::instance().in_transition()) {
    EXPECT_TRUE(step());
    // The half-second fade takes about 30 frames; the limit ends the test if the transition never
    // finishes.
    ASSERT_LT(++frames, 100);
  }
  EXPECT_FALSE(step());
}

// How long a window may sleep: not at all while anything moves, waits or is yet to be drawn; until
// the nearest step's firing on a still screen; for ever with nothing scheduled.
TEST_F(Redraw, AStillScreenIsDueAtItsNextStep) {
  auto& d = engine::Director::instance();
  EXPECT_EQ(d.seconds_until_due(), std::numeric_limits<double>::infinity());
  sprite->schedule("slow", [](float) {}, 0.5f);
  tile->schedule_once("once", [](float) {}, 0.3f);
  step();
  EXPECT_NEAR(d.seconds_until_due(), 0.3 - 1.0 / 60, 1e-6);
  for (int i = 0; i < 18; ++i) step();
  // The one-off step has fired; the repeating one fires every half second.
  EXPECT_NEAR(d.seconds_until_due(), 0.5 - 19.0 / 60, 1e-6);
  struct Case {
    const char* what;
    std::function<void(Redraw&)> start;
  };
  const Case busy[] = {
      {"a change not drawn yet", [](Redraw& t) { t.sprite->set_opacity(7); }},
      {"an action", [](Redraw& t) { t.tile->run_action(engine::act::delay(1)); }},
      {"a step every frame", [](Redraw& t) { t.label->schedule("each", [](float) {}, 0); }},
      {"a touch queued", [](Redraw&) { engine::Director::instance().queue_touch_began({1, 1}); }},
      {"an idle job", [](Redraw&) { engine::Director::instance().queue_idle_job([] {}); }},
      {"a fade", [](Redraw&) {
         engine::Director::instance().replace_scene(engine::Scene::create(), 0.5f);
       }},
  };
  for (const Case& c : busy) {
    SCOPED_TRACE(c.what);
    c.start(*this);
    EXPECT_EQ(d.seconds_until_due(), 0);
  }
}

// While a fade darkens the old scene, the new scene's texts are rendered a few a frame and kept:
// the frame that first shows it renders none, and what it shows is what a drawing of its own
// would show.
TEST_F(Redraw, ANewScenesTextsAreRenderedWhileTheOldOneDarkens) {
  CountingBackend counting(*backend);
  auto& d = engine::Director::instance();
  d.set_backend(&counting);
  settle();
  counting.texts_rendered = 0;
  auto next = engine::Scene::create();
  std::vector<engine::LabelPtr> texts;
  for (int i = 0; i < 7; ++i) {
    texts.push_back(engine::Label::create_with_ttf("Line " + std::to_string(i), "text.ttf", 20));
    texts.back()->set_position(480, 60 + 60 * i);
    next->add_child(texts.back());
  }
  // One hidden text is never drawn, so not rendered either.
  texts.back()->set_visible(false);
  d.replace_scene(next, 1.0f);
  int frames = 0;
  while (d.in_transition() && frames < 29) {
    step();
    ++frames;
  }
  EXPECT_EQ(counting.texts_rendered, 6) << "rendered during the first half";
  while (d.in_transition()) {
    step();
    ASSERT_LT(++frames, 100);
  }
  EXPECT_EQ(counting.texts_rendered, 6) << "rendered again when shown";
  const std::string kept = shots.file("kept.png"), fresh = shots.file("fresh.png");
  ASSERT_TRUE(counting.save_frame_png(kept));
  // Rendered again at once, as a screen opened without a fade renders them.
  for (auto& t : texts) t->set_text_color({255, 255, 254, 255});
  for (auto& t : texts) t->set_text_color({255, 255, 255, 255});
  step();
  EXPECT_EQ(counting.texts_rendered, 12);
  ASSERT_TRUE(counting.save_frame_png(fresh));
  const auto a = engine::read_png_pixels(kept), b = engine::read_png_pixels(fresh);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->rgba, b->rgba);
  d.set_backend(backend.get());
}

TEST_F(Redraw, IdleJobsRunOneAFrameOnlyWhenNothingIsDrawn) {
  auto& d = engine::Director::instance();
  std::vector<int> ran;
  // Each job keeps its own copy of i, while all share the one vector, so ran records the order in
  // which they ran.
  for (int i = 0; i < 3; ++i) d.queue_idle_job([&ran, i] { ran.push_back(i); });
  sprite->run_action(engine::act::move_by(0.1f, {10, 0}));
  int moving = 0;
  // The step that ends this loop is itself the first still frame, so job 0 has already run when
  // the loop is left. The 0.1 second move takes about six frames, well below the limit of 20.
  while (step()) {
    EXPECT_TRUE(ran.empty()) << "a job ran in a frame that drew";
    ASSERT_LT(++moving, 20);
  }
  // The first still frame ran the first job, each later one the next.
  EXPECT_EQ(ran, std::vector<int>{0});
  EXPECT_FALSE(step());
  EXPECT_FALSE(step());
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(d.idle_jobs_waiting(), 0u);
  // A job that changes the picture is drawn in the next frame; reset drops what still waits.
  d.queue_idle_job([this] { sprite->set_opacity(10); });
  d.queue_idle_job([&ran] { ran.push_back(99); });
  // The job runs in a frame that does not draw, so its opacity change shows one step later. That
  // next frame draws, which is why the second job is still waiting afterwards.
  EXPECT_FALSE(step());
  EXPECT_TRUE(step());
  EXPECT_EQ(d.idle_jobs_waiting(), 1u);
  d.reset();
  EXPECT_EQ(d.idle_jobs_waiting(), 0u);
}

// The frame kept from the last drawing is what a fresh drawing of the same moment shows.
TEST_F(Redraw, AKeptFrameShowsWhatADrawingWould) {
  // The move takes about 12 frames, the delay 12 and the fade 6, then the text changes. That
  // leaves the delay and roughly the last 15 of the 45 frames as still ones to compare.
  sprite->run_action(engine::act::sequence(
      {engine::act::move_by(0.2f, {50, 20}), engine::act::delay(0.2f),
       engine::act::fade_to(0.1f, 90),
       engine::act::call([this](engine::Node*) { label->set_string("done"); })}));
  int skipped = 0;
  for (int i = 0; i < 45; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    if (step()) continue;
    ++skipped;
    const std::string kept = shots.file("kept.png"), fresh = shots.file("fresh.png");
    // The kept frame must be saved before draw() replaces it. Calling draw() directly instead of
    // step() leaves time and actions where they are, so both pictures show the same moment.
    ASSERT_TRUE(backend->save_frame_png(kept));
    engine::Director::instance().draw();
    ASSERT_TRUE(backend->save_frame_png(fresh));
    const auto a = engine::read_png_pixels(kept), b = engine::read_png_pixels(fresh);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rgba, b->rgba);
  }
  // Without this the test would also pass if every frame were drawn and nothing was ever compared.
  EXPECT_GT(skipped, 10);
}

// Keeps what each frame told the backend had changed.
class DamageBackend : public CountingBackend {
 public:
  using CountingBackend::CountingBackend;
  void begin_frame() override {
    told = false;
    CountingBackend::begin_frame();
  }
  void set_frame_damage(const std::vector<engine::Rect>& rects) override {
    damage = rects;
    told = true;
  }
  std::vector<engine::Rect> damage;
  bool told = false;
};

// The backend hears where each frame changed: the old and new place of what changed, nothing of
// what stayed, the whole frame when the order of drawing or a fade changed it everywhere.
class RedrawDamage : public Redraw {
 protected:
  void SetUp() override {
    Redraw::SetUp();
    if (HasFatalFailure()) return;
    damage_backend = std::make_unique<DamageBackend>(*backend);
    engine::Director::instance().set_backend(damage_backend.get());
    settle();
  }
  void TearDown() override {
    engine::Director::instance().set_backend(backend.get());
    damage_backend.reset();
    Redraw::TearDown();
  }
  // Where a node shows, in frame pixels.
  engine::Rect frame_rect(const engine::Node& n) const {
    const auto world = n.node_to_world();
    const engine::Size c = n.content_size();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 p : {engine::Vec2{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}}) {
      const engine::Vec2 f = view->design_to_frame(engine::apply(world, p));
      x0 = std::min(x0, f.x), x1 = std::max(x1, f.x), y0 = std::min(y0, f.y),
      y1 = std::max(y1, f.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool covered(const engine::Rect& r) const {
    for (const auto& d : damage_backend->damage) {
      if (d.min_x() <= r.min_x() && d.min_y() <= r.min_y() && d.max_x() >= r.max_x() &&
          d.max_y() >= r.max_y())
        return true;
    }
    return false;
  }
  bool touched(const engine::Rect& r) const {
    for (const auto& d : damage_backend->damage) {
      if (d.min_x() < r.max_x() && r.min_x() < d.max_x() && d.min_y() < r.max_y() &&
          r.min_y() < d.max_y())
        return true;
    }
    return false;
  }
  bool whole_frame() const {
    return damage_backend->damage.size() == 1 &&
           damage_backend->damage[0] == engine::Rect(0, 0, 1280, 720);
  }
  std::unique_ptr<DamageBackend> damage_backend;
};

TEST_F(RedrawDamage, AChangeDamagesItsOldAndNewPlaceAndNothingElse) {
  struct Case {
    const char* what;
    std::function<engine::Node*(RedrawDamage&)> change;
  };
  const Case cases[] = {
      {"move",
       [](RedrawDamage& t) {
         t.sprite->set_position(120, 110);
         return t.sprite.get();
       }},
      {"fade",
       [](RedrawDamage& t) {
         t.sprite->set_opacity(90);
         return t.sprite.get();
       }},
      {"turn",
       [](RedrawDamage& t) {
         t.sprite->set_rotation(30);
         return t.sprite.get();
       }},
      {"frame swap",
       [](RedrawDamage& t) {
         t.tile->set_sprite_frame("B.png");
         return t.tile.get();
       }},
      {"hide",
       [](RedrawDamage& t) {
         t.tile->set_visible(false);
         return t.tile.get();
       }},
      {"clock tick",
       [](RedrawDamage& t) {
         t.label->set_string("00:14:99");
         return t.label.get();
       }},
      {"removed",
       [](RedrawDamage& t) {
         t.layer->remove_child(t.sprite.get(), true);
         return t.sprite.get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<engine::Node*, engine::Rect>> still;
    for (engine::Node* n :
         {static_cast<engine::Node*>(sprite.get()), static_cast<engine::Node*>(tile.get()),
          static_cast<engine::Node*>(label.get())})
      still.emplace_back(n, frame_rect(*n));
    // The old place, taken before the change.
    engine::Node* changed = c.change(*this);
    engine::Rect before;
    for (auto& [n, r] : still) {
      if (n == changed) before = r;
    }
    const engine::Rect after = frame_rect(*changed);
    ASSERT_TRUE(step());
    ASSERT_TRUE(damage_backend->told);
    EXPECT_FALSE(whole_frame());
    EXPECT_TRUE(covered(before));
    if (changed->is_visible() && changed->parent()) {
      EXPECT_TRUE(covered(after));
    }
    for (auto& [n, r] : still) {
      if (n != changed) {
        EXPECT_FALSE(touched(r)) << n->kind();
      }
    }
  }
}

TEST_F(RedrawDamage, ADrawingOfAStillPictureDamagesNothing) {
  engine::Director::instance().draw();
  ASSERT_TRUE(damage_backend->told);
  EXPECT_TRUE(damage_backend->damage.empty());
}

TEST_F(RedrawDamage, ReorderingFadingOrANewViewDamagesTheWholeFrame) {
  // Brought in front of what it overlaps: what covers what changed wherever they meet.
  auto cover = engine::Sprite::create("pic.png");
  cover->set_position(105, 100);
  layer->add_child(cover);
  settle();
  sprite->set_local_z_order(3);
  ASSERT_TRUE(step());
  EXPECT_TRUE(whole_frame());

  auto next = engine::Scene::create();
  engine::Director::instance().replace_scene(next, 0.2f);
  int frames = 0;
  while (engine::Director::instance().in_transition()) {
    ASSERT_TRUE(step());
    EXPECT_TRUE(whole_frame());
    ASSERT_LT(++frames, 30);
  }
  // The frame that ended the fade was whole (the loop's last); later ones are not.
  next->add_child(engine::Sprite::create("pic.png"));
  ASSERT_TRUE(step());
  EXPECT_FALSE(whole_frame());

  engine::Director::instance().set_view(view);
  ASSERT_TRUE(step());
  EXPECT_TRUE(whole_frame());
}

}  // namespace
}  // namespace engine_test
