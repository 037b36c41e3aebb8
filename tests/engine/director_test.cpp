/*
 * Checks how the Director swaps scenes: at once, through a fade, during another fade and from
 * inside a touch handler. Probe layers write enter, exit and destruction into a shared log, so the
 * tests compare the order of events and not just the end state. Frames are stepped by hand at a
 * sixtieth of a second, which makes a one-second fade exactly 60 frames. The later tests install a
 * recording backend to see which scene is drawn and how dark the cover over it is.
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/renderer.h"
#include "engine_fixture.h"

namespace {

using engine::Director;
using engine::EventDispatcher;
using engine::Node;
using engine::Scene;
using engine::ScenePtr;
using engine::Touch;
using engine::Vec2;
using engine_test::EngineFixture;
using engine_test::ProbeLayer;

class Scenes : public EngineFixture {
 protected:
  // A scene holding one probe layer that counts its steps and hears touches and keys.
  ScenePtr make_scene(const std::string& name) {
    auto s = Scene::create();
    auto layer = std::make_shared<ProbeLayer>(name, &log);
    s->add_child(layer);
    // The scheduled callback runs once per frame while the scene is active, so ticks[name] tells
    // how many frames the scene has lived through.
    layer->schedule("tick", [this, name](float) { ++ticks[name]; });
    auto touch = engine::TouchListener::create();
    touch->on_began = [this, name](const Touch&, Node*) {
      log.push_back(name + ":touch");
      return true;
    };
    EventDispatcher::instance().add_listener(touch, layer.get());
    auto key = engine::KeyListener::create();
    key->on_key_released = [this, name](engine::KeyCode, Node*) { log.push_back(name + ":key"); };
    EventDispatcher::instance().add_listener(key, layer.get());
    return s;
  }
  // Only queues a touch and a key; they are delivered in the next frame, so a call to frames()
  // must follow.
  void poke() {
    auto& d = Director::instance();
    d.queue_touch_began({10, 10});
    d.queue_touch_ended({10, 10});
    d.queue_key_released(engine::KeyCode::Back);
  }
  std::vector<std::string> log;
  std::map<std::string, int> ticks;
};

TEST_F(Scenes, FadeKeepsTheOldSceneRunningUntilItEndsAndBlocksInput) {
  auto& d = Director::instance();
  d.replace_scene(make_scene("old"), 0);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"old:enter"}));
  // running_scene() gives a raw pointer, so shared ownership is taken from the object itself. The
  // test keeps only a weak pointer, as a strong one would hide whether the Director lets the scene
  // go.
  std::weak_ptr<Scene> old = std::static_pointer_cast<Scene>(d.running_scene()->shared_from_this());

  auto fresh = make_scene("new");
  Scene* fresh_raw = fresh.get();
  d.replace_scene(std::move(fresh), 1.0f);
  // The new scene is on stage and is the running scene at once; the old one stays on.
  EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "new:enter"}));
  EXPECT_EQ(d.running_scene(), fresh_raw);
  EXPECT_TRUE(d.in_transition());
  EXPECT_TRUE(old.lock()->is_running());

  const int ticks_before = ticks["old"];
  // 59 of the fade's 60 frames, so the checks after the loop see the last moment before it ends.
  for (int i = 0; i < 59; ++i) {
    poke();
    frames(1);
  }
  // Both scenes get every one of the 59 frames: the old one keeps running under the fade and the
  // new one does not wait for it.
  EXPECT_EQ(ticks["old"] - ticks_before, 59);
  EXPECT_EQ(ticks["new"], 59);
  EXPECT_TRUE(d.in_transition());
  EXPECT_EQ(log.size(), 2u) << "no touch or key reaches either scene during the fade";

  // The 60th frame completes the second; the old scene leaves and, with no other owner, is
  // destroyed in that same frame.
  frames(1);
  EXPECT_FALSE(d.in_transition());
  EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "new:enter", "old:exit", "old:destroyed"}));
  EXPECT_TRUE(old.expired());

  poke();
  frames(1);
  // The key was queued after the touch and arrives after it. Only the new scene hears them, as the
  // old one is gone.
  EXPECT_EQ(log.back(), "new:key");
  EXPECT_EQ(log[log.size() - 2], "new:touch");
}

TEST_F(Scenes, ZeroFadeReplacesAtOnce) {
  auto& d = Director::instance();
  d.run_with_scene(make_scene("a"));
  d.replace_scene(make_scene("b"), 0);
  EXPECT_FALSE(d.in_transition());
  // Without a fade the old scene is gone before the new one enters; with a fade the new one enters
  // first, so the two orders are opposite.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:destroyed", "b:enter"}));
}

TEST_F(Scenes, ReplacementAskedForDuringAFadeWaitsForItsEnd) {
  auto& d = Director::instance();
  d.run_with_scene(make_scene("a"));
  d.replace_scene(make_scene("b"), 0.5f);
  frames(10);
  // Asked 10 frames into a fade of 30. The request is kept, and the 20 frames below bring the
  // first fade to its end, where the second one starts.
  d.replace_scene(make_scene("c"), 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter"}));
  frames(20);
  // c enters as soon as the first fade is over; a is dropped when that frame ends.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:enter", "b:enter", "a:exit", "c:enter", "a:destroyed"}));
  EXPECT_TRUE(d.in_transition());
  // The second half-second fade also takes 30 frames, after which b, the scene it replaced, is
  // destroyed.
  frames(30);
  EXPECT_EQ(log.back(), "b:destroyed");
  EXPECT_FALSE(d.in_transition());
}

TEST_F(Scenes, HandlerMayReplaceItsOwnSceneAtOnce) {
  auto& d = Director::instance();
  auto first = Scene::create();
  auto button = box(0, 0, 100, 100);
  first->add_child(button);
  std::weak_ptr<Node> watch = button;
  auto l = engine::TouchListener::create();
  l->on_began = [this](const Touch&, Node* n) {
    // The replacement happens while the old scene's own node is handling a touch. The Director
    // must keep that scene alive until the frame is over, or the use of `n` below would touch
    // freed memory.
    Director::instance().replace_scene(make_scene("next"), 0);
    // The old scene has left the stage but the handler's node is still usable.
    EXPECT_FALSE(n->is_running());
    n->set_scale(2);
    return true;
  };
  l->on_ended = [this](const Touch&, Node*) { log.push_back("old button ended"); };
  EventDispatcher::instance().add_listener(l, button.get());
  // Leaves the scene as the node's only owner, so `watch` expires exactly when the old scene is
  // freed.
  button.reset();
  d.run_with_scene(std::move(first));
  d.queue_touch_began({50, 50});
  // The end of the touch is queued for the same frame, but its listener has left with the old
  // scene, so "old button ended" must not appear in the log.
  d.queue_touch_ended({50, 50});
  frames(1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(log, (std::vector<std::string>{"next:enter"}));
}

TEST_F(Scenes, EndStopsTheFramesAndResetStartsAfresh) {
  auto& d = Director::instance();
  d.run_with_scene(make_scene("a"));
  frames(3);
  EXPECT_EQ(d.frame_count(), 3u);
  EXPECT_NEAR(d.total_time(), 3.0 / 60, 1e-6);
  d.end();
  // These three frames come after end() and must do nothing: the tick count stays at 3.
  frames(3);
  EXPECT_EQ(ticks["a"], 3);
  EXPECT_TRUE(d.has_ended());
  // Drops the scene and sets the counters back, so the same singleton can serve a new run.
  d.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:destroyed"}));
  EXPECT_FALSE(d.has_ended());
  EXPECT_EQ(d.running_scene(), nullptr);
  EXPECT_EQ(d.frame_count(), 0u);
}

// Records what reaches the backend; everything else does nothing.
class RecordingBackend : public engine::Backend {
 public:
  std::optional<engine::LoadedTexture> load_texture(const std::vector<uint8_t>&) override {
    return std::nullopt;
  }
  void release_texture(uint32_t) override {}
  std::optional<engine::Size> measure_text(const engine::TextRequest&) override {
    return std::nullopt;
  }
  std::optional<engine::LoadedTexture> render_text(const engine::TextRequest&) override {
    return std::nullopt;
  }
  engine::Size frame_size() const override { return {1280, 720}; }
  // Clearing here means that `fills` describes just the latest frame; an empty list after a frame
  // says that no polygon was filled in it.
  void begin_frame() override { fills.clear(); }
  void draw_quad(uint32_t, int, int, int, int, const Vec2[4], engine::Color4B) override {}
  void fill_polygon(const std::vector<Vec2>&, engine::Color4B colour) override {
    fills.push_back(colour);
  }
  void stroke_polygon(const std::vector<Vec2>&, float, engine::Color4B) override {}
  void end_frame() override { ++frames_ended; }
  bool save_frame_png(const std::string&) override { return false; }
  bool audio_available() const override { return false; }
  void preload_sound(const std::string&) override {}
  unsigned play_sound(const std::string&, bool, float, float, float) override { return 0; }
  void set_effects_volume(float) override {}
  void pause_all_sounds() override {}
  void resume_all_sounds() override {}
  void pause_music() override {}
  void resume_music() override {}
  void shutdown_audio() override {}
  void poll_events(std::vector<engine::PlatformEvent>&) override {}

  std::vector<engine::Color4B> fills;
  int frames_ended = 0;
};

// A node that notes which scene was drawn.
class Marker : public Node {
 public:
  // Keeps a pointer to the caller's list, so the list has to outlive the node.
  Marker(std::string name, std::vector<std::string>* drawn)
      : name_(std::move(name)), drawn_(drawn) {}
  // Only what reaches a frame (a scene about to show is also walked to make its texts ahead).
  void draw(engine::Renderer& renderer, const Affine&) const override {
    if (renderer.purpose() == engine::Renderer::Purpose::Frame) drawn_->push_back(name_);
  }

 private:
  std::string name_;
  std::vector<std::string>* drawn_;
};

TEST_F(Scenes, FadePictureGoesThroughBlack) {
  RecordingBackend backend;
  auto& d = Director::instance();
  std::vector<std::string> drawn;
  auto a = Scene::create();
  a->add_child(std::make_shared<Marker>("a", &drawn));
  auto b = Scene::create();
  b->add_child(std::make_shared<Marker>("b", &drawn));
  d.run_with_scene(a);
  d.set_backend(&backend);
  frames(1);
  EXPECT_EQ(drawn, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(backend.fills.empty());

  // `frames` is counted from the sample before, so the checks fall on frames 15, 29, 31, 45 and
  // 59. The cover reaches 255 at frame 30: frame 15 is halfway there, about 128, frame 29 gives
  // 255 * 29 / 30, about 246, and frame 59 is down to 255 / 30, about 9.
  struct Sample {
    int frames;
    const char* scene;
    int alpha;
  };
  // A one-second fade: darker and darker over the old scene, then lighter over the new one.
  const Sample samples[] = {
      {15, "a", 128}, {14, "a", 246}, {2, "b", 246}, {14, "b", 128}, {14, "b", 9}};
  d.replace_scene(b, 1.0f);
  int elapsed = 0;
  for (const auto& s : samples) {
    elapsed += s.frames;
    SCOPED_TRACE(elapsed);
    frames(s.frames);
    EXPECT_EQ(drawn.back(), s.scene);
    ASSERT_FALSE(backend.fills.empty());
    // The last fill is the cover, as it is drawn over the scene. The margin of 2 leaves room for
    // rounding.
    EXPECT_NEAR(backend.fills.back().a, s.alpha, 2);
    EXPECT_EQ(backend.fills.back().r, 0);
  }
  frames(1);
  EXPECT_EQ(drawn.back(), "b");
  EXPECT_TRUE(backend.fills.empty());
  // One frame before the fade and sixty during it, each finished exactly once.
  EXPECT_EQ(backend.frames_ended, 61);
  // The backend is a local, so the Director must let go of it before the test returns.
  d.set_backend(nullptr);
}

TEST_F(Scenes, AFadeTheCutRuleAnswersIsACutInThePictureOnly) {
  RecordingBackend backend;
  auto& d = Director::instance();
  bool cut = true;
  d.set_fade_cut_rule([&cut] { return cut; });
  // Whatever fails below, the next test starts with no rule.
  struct RuleGone {
    // Runs on an early return from a failed assertion too, and before `cut` is destroyed, which
    // the rule holds by reference.
    ~RuleGone() { Director::instance().set_fade_cut_rule({}); }
  } rule_gone;
  std::vector<std::string> drawn;
  auto a = make_scene("a");
  a->add_child(std::make_shared<Marker>("a", &drawn));
  auto b = make_scene("b");
  b->add_child(std::make_shared<Marker>("b", &drawn));
  d.run_with_scene(a);
  d.set_backend(&backend);
  frames(1);
  std::weak_ptr<Scene> old = a;
  // Gives up the test's own share of the scene, so that `old` can expire when the fade ends.
  a.reset();

  // The rule is asked inside this call and answers true, so b is drawn from the next frame on
  // while the timing stays that of a one-second fade.
  d.replace_scene(b, 1.0f);
  // Asked as the fade starts: a change of mind later does not turn this one back into a fade.
  cut = false;
  const int ticks_before = ticks["a"];
  for (int i = 0; i < 59; ++i) {
    SCOPED_TRACE(i);
    poke();
    frames(1);
    EXPECT_EQ(drawn.back(), "b");
    EXPECT_TRUE(backend.fills.empty()) << "no cover darkens the picture";
  }
  // As long as the fade would last: the old scene runs on and no input reaches either scene.
  EXPECT_TRUE(d.in_transition());
  EXPECT_TRUE(old.lock() && old.lock()->is_running());
  EXPECT_EQ(ticks["a"] - ticks_before, 59);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter"}));
  frames(1);
  EXPECT_FALSE(d.in_transition());
  EXPECT_TRUE(old.expired());

  // The next replacement asks again, and fades.
  auto c = make_scene("c");
  c->add_child(std::make_shared<Marker>("c", &drawn));
  d.replace_scene(c, 1.0f);
  // A quarter of the way through the second fade: b is now the old scene and still the one drawn,
  // half darkened.
  frames(15);
  EXPECT_EQ(drawn.back(), "b");
  ASSERT_FALSE(backend.fills.empty());
  EXPECT_NEAR(backend.fills.back().a, 128, 2);
  d.set_backend(nullptr);
}

}  // namespace
