// Low-rate content (a clock's digits) where pictures are costly: a frame whose only change is
// such content waits for the low-rate interval, any other change draws at once with the newest
// content, and with the interval off every change draws at once as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "render_fixture.h"
#include "text_recording_backend.h"

namespace engine_test {
namespace {

constexpr double kInterval = 0.1;
// The game's clock font: its digits are all of one width.
const std::string kClockFont = std::string(QUIB_TEST_ASSET_DIR) + "/Inconsolata-Regular.ttf";

class LowRateRedraw : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    recorder = std::make_unique<TextRecordingBackend>(*backend);
    auto& d = engine::Director::instance();
    d.set_backend(recorder.get());
    add_png("pic.png", 40, 20, kRed);
    add_font(kTextFont, "text.ttf");
    add_font(kClockFont, "clock.ttf");
    layer = engine::create_layer<engine::Layer>();
    scene->add_child(layer);
    sprite = engine::Sprite::create("pic.png");
    sprite->set_position(100, 100);
    layer->add_child(sprite);
    clock = engine::Label::create_with_ttf(text_of(1500), "clock.ttf", 20);
    clock->set_position(480, 300);
    clock->set_low_rate_content(true);
    layer->add_child(clock);
    score = engine::Label::create_with_ttf("00000", "text.ttf", 20);
    score->set_position(800, 500);
    layer->add_child(score);
    d.set_low_rate_interval(kInterval);
    // Settled, the last picture longer than the interval ago.
    for (int i = 0; i < 12; ++i) step();
    ASSERT_FALSE(d.picture_changed());
  }
  void TearDown() override {
    engine::Director::instance().set_backend(backend.get());
    RenderFixture::TearDown();
  }

  static std::string text_of(int hundredths) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hundredths / 6000, hundredths % 6000 / 100,
                  hundredths % 100);
    return buf;
  }

 public:
  // The clock counts one hundredth down (digits of one width: only its content changes).
  void tick() { clock->set_string(text_of(--left)); }
  // One frame of 1/60 s; true when it drew.
  bool step() {
    auto& d = engine::Director::instance();
    const uint64_t before = d.drawn_count();
    d.step(1.0f / 60);
    return d.drawn_count() != before;
  }
  // A frame with the clock ticking, until one draws; the frames it took (0: none within `most`).
  int frames_until_drawn(int most = 30) {
    for (int i = 1; i <= most; ++i) {
      tick();
      if (step()) return i;
    }
    return 0;
  }

  std::unique_ptr<TextRecordingBackend> recorder;
  std::shared_ptr<engine::Layer> layer;
  engine::SpritePtr sprite;
  engine::LabelPtr clock, score;
  int left = 1500;
};

TEST_F(LowRateRedraw, AClockAloneIsDrawnEveryIntervalWithItsNewestDigits) {
  auto& d = engine::Director::instance();
  // Long after the last picture, the first change draws at once.
  tick();
  EXPECT_TRUE(step());
  EXPECT_TRUE(recorder->shows(clock->string()));
  // From then on, 10 a second: each picture at most the interval after the one before, with the
  // digits as they were at that frame.
  std::vector<int> gaps;
  for (int i = 0; i < 10; ++i) {
    const int frames = frames_until_drawn();
    gaps.push_back(frames);
    EXPECT_TRUE(recorder->shows(clock->string())) << recorder->shown.size();
    EXPECT_FALSE(d.picture_changed());
  }
  for (int frames : gaps) {
    EXPECT_EQ(frames, 6) << "drawn 6 frames (0.1 s) after the one before";
  }
  // In between, the picture has changed but is held; the clock stands in the window at the
  // text of the last picture.
  const std::string drawn = clock->string();
  tick();
  EXPECT_FALSE(step());
  EXPECT_TRUE(d.picture_changed());
  EXPECT_TRUE(d.holding_picture());
  EXPECT_TRUE(recorder->shows(drawn));
  EXPECT_FALSE(recorder->shows(clock->string()));
}

TEST_F(LowRateRedraw, AHeldClockIsDrawnWithinTheIntervalEvenWhenItStops) {
  tick();
  ASSERT_TRUE(step());
  // One more hundredth, then the clock stands (a paused tick): still drawn, by the interval.
  tick();
  int frames = 1;
  while (!step() && frames < 30) ++frames;
  EXPECT_EQ(frames, 6);
  EXPECT_TRUE(recorder->shows(clock->string()));
  EXPECT_FALSE(step()) << "nothing left to draw";
}

TEST_F(LowRateRedraw, AnyOtherChangeDrawsAtOnceWithTheClocksNewestText) {
  struct Case {
    const char* what;
    std::function<void(LowRateRedraw&)> change;
  };
  const Case cases[] = {
      {"a sprite moves", [](LowRateRedraw& t) { t.sprite->set_position(120, 100); }},
      {"another label's text (a score)", [](LowRateRedraw& t) { t.score->set_string("00001"); }},
      {"the clock's colour", [](LowRateRedraw& t) { t.clock->set_text_color({230, 0, 0, 255}); }},
      {"the clock's scale (a pulse)", [](LowRateRedraw& t) { t.clock->set_scale(1.12f); }},
      {"the clock's opacity", [](LowRateRedraw& t) { t.clock->set_opacity(128); }},
      {"the clock hidden", [](LowRateRedraw& t) { t.clock->set_visible(false); }},
      {"the clock moves", [](LowRateRedraw& t) { t.clock->set_position(470, 300); }},
      {"the clock's text of another width", [](LowRateRedraw& t) { t.clock->set_string("0"); }},
      {"a child added",
       [](LowRateRedraw& t) { t.layer->add_child(engine::Sprite::create("pic.png")); }},
      {"a child removed", [](LowRateRedraw& t) { t.layer->remove_child(t.sprite.get()); }},
      {"an action starts (a popup's fade)",
       [](LowRateRedraw& t) { t.sprite->run_action(engine::act::fade_to(0.5f, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tick();
    ASSERT_TRUE(step());
    // The clock has changed since the last picture and would be held...
    tick();
    ASSERT_FALSE(step());
    // ...until something else changes: that frame draws, with the clock as it is now.
    tick();
    c.change(*this);
    EXPECT_TRUE(step());
    EXPECT_TRUE(recorder->shows(clock->string()) || !clock->is_visible());
    EXPECT_FALSE(engine::Director::instance().picture_changed());
    // Back as it was, drawn at once too, and the next interval starts from this picture.
    sprite->stop_all_actions();
    sprite->set_opacity(255);
    clock->set_string(text_of(left));
    clock->set_text_color({255, 255, 255, 255});
    clock->set_scale(1);
    clock->set_opacity(255);
    clock->set_visible(true);
    clock->set_position(480, 300);
    if (!sprite->parent()) layer->add_child(sprite);
    score->set_string("00000");
    for (int i = 0; i < 7; ++i) step();
  }
}

TEST_F(LowRateRedraw, AnActionRunningBesideTheClockDrawsEveryFrame) {
  sprite->run_action(engine::act::move_by(1.0f, {100, 0}));
  for (int i = 0; i < 30; ++i) {
    tick();
    EXPECT_TRUE(step()) << "frame " << i;
    EXPECT_TRUE(recorder->shows(clock->string()));
  }
}

TEST_F(LowRateRedraw, AFadeBetweenScenesDrawsEveryFrame) {
  auto& d = engine::Director::instance();
  d.replace_scene(engine::Scene::create(), 0.5f);
  // The old scene's clock still ticks while it darkens.
  for (int i = 0; i < 20; ++i) {
    tick();
    EXPECT_TRUE(step()) << "frame " << i;
  }
}

TEST_F(LowRateRedraw, ATouchThatChangesThePictureDrawsAtOnce) {
  auto listener = engine::TouchListener::create();
  listener->on_began = [this](const engine::Touch&, engine::Node*) {
    sprite->set_scale(1.1f);
    return true;
  };
  engine::EventDispatcher::instance().add_listener(listener, sprite.get());
  tick();
  ASSERT_TRUE(step());
  tick();
  ASSERT_FALSE(step());
  engine::Director::instance().queue_touch_began({100, 100});
  tick();
  EXPECT_TRUE(step());
  EXPECT_TRUE(recorder->shows(clock->string()));
}

TEST_F(LowRateRedraw, WithTheIntervalOffEveryChangeDrawsAtOnce) {
  struct Case {
    const char* what;
    double interval;
    bool marked;
  };
  const Case cases[] = {
      {"interval 0, marked clock", 0, true},
      {"interval below 0, marked clock", -1, true},
      {"interval on, unmarked clock", kInterval, false},
  };
  auto& d = engine::Director::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.set_low_rate_interval(c.interval);
    clock->set_low_rate_content(c.marked);
    for (int i = 0; i < 12; ++i) {
      tick();
      EXPECT_TRUE(step()) << "frame " << i;
      EXPECT_TRUE(recorder->shows(clock->string()));
      EXPECT_FALSE(d.holding_picture());
    }
  }
  EXPECT_EQ(d.low_rate_interval(), kInterval);
  // A fresh start turns it off.
  d.reset();
  EXPECT_EQ(d.low_rate_interval(), 0);
}

TEST_F(LowRateRedraw, AHeldClockIsDueWhenItsIntervalEnds) {
  auto& d = engine::Director::instance();
  tick();
  ASSERT_TRUE(step());
  EXPECT_EQ(d.seconds_until_due(), std::numeric_limits<double>::infinity());
  tick();
  ASSERT_FALSE(step());
  // A window may sleep until the held picture is due (the last was drawn 1/60 s ago), no longer.
  const double due = d.seconds_until_due();
  EXPECT_GT(due, 0.05);
  EXPECT_LE(due, kInterval - 1.0 / 60 + 1e-6);
  // With the clock's own step scheduled sooner, that comes first.
  clock->schedule("tick", [](float) {}, 0.01f);
  EXPECT_NEAR(d.seconds_until_due(), 0.01, 1e-6);
}

}  // namespace
}  // namespace engine_test
