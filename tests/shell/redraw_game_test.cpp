// A window shows a new picture only when something visible changed. Played through the title
// screen, its submenus, a Classic game and back, every frame that drew nothing must have kept
// exactly what drawing it afresh would have drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/counting_backend.h"
#include "engine/director.h"
#include "shell/runtime.h"

namespace {

// Records each frame's drawing calls as text.
class RecordingBackend : public engine_test::CountingBackend {
 public:
  using CountingBackend::CountingBackend;
  // Starts a new recording but leaves `shown` alone, which keeps holding the previous picture
  // until end_frame().
  void begin_frame() override {
    recording_.str("");
    CountingBackend::begin_frame();
  }
  void draw_quad(uint32_t t, int x, int y, int w, int h, const engine::Vec2 c[4],
                 engine::Color4B tint) override {
    // Texture, rectangle, corner coordinates and tint all go in, so a change in any of them makes
    // two recordings differ.
    recording_ << "q " << t << ' ' << x << ' ' << y << ' ' << w << ' ' << h;
    for (int i = 0; i < 4; ++i) recording_ << ' ' << c[i].x << ',' << c[i].y;
    // The int conversions print the channels as numbers; byte-sized values would be streamed as
    // characters.
    recording_ << ' ' << int{tint.r} << ',' << int{tint.g} << ',' << int{tint.b} << ','
               << int{tint.a} << '\n';
    CountingBackend::draw_quad(t, x, y, w, h, c, tint);
  }
  void fill_polygon(const std::vector<engine::Vec2>& p, engine::Color4B c) override {
    recording_ << "f";
    for (const auto& v : p) recording_ << ' ' << v.x << ',' << v.y;
    recording_ << ' ' << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << ',' << int{c.a} << '\n';
    CountingBackend::fill_polygon(p, c);
  }
  void stroke_polygon(const std::vector<engine::Vec2>& p, float w, engine::Color4B c) override {
    recording_ << "s " << w;
    for (const auto& v : p) recording_ << ' ' << v.x << ',' << v.y;
    recording_ << ' ' << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << ',' << int{c.a} << '\n';
    CountingBackend::stroke_polygon(p, w, c);
  }
  void end_frame() override {
    shown = recording_.str();
    CountingBackend::end_frame();
  }
  // The calls of the last finished frame: what the window shows.
  std::string shown;

 private:
  std::ostringstream recording_;
};

// Plays the real game with a recorder between the Director and the runtime's own backend. The
// steps all advance through frame(), so the comparison covers animations and input alike.
class RedrawInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    options.seed = 11;
    runtime = std::make_unique<shell::Runtime>(options);
    ASSERT_TRUE(runtime->launch());
    auto& director = engine::Director::instance();
    // Possible only after launch(), which installs the backend that the recorder wraps.
    inner = director.backend();
    recorder = std::make_unique<RecordingBackend>(*inner);
    director.set_backend(recorder.get());
  }
  void TearDown() override {
    // The order matters. The Director gets its own backend back first, so the runtime shuts down
    // with it and no pointer to the recorder remains when that is destroyed. `inner` is null if
    // the launch failed.
    if (inner) engine::Director::instance().set_backend(inner);
    runtime.reset();
    recorder.reset();
    std::filesystem::remove_all(dir);
  }

  // One frame; when it drew nothing, draws afresh and compares with what was kept.
  void frame() {
    auto& director = engine::Director::instance();
    const uint64_t drawn = director.drawn_count();
    runtime->frame();
    ++frames;
    // The count moved, so this frame was drawn and there is no kept picture to check.
    if (director.drawn_count() != drawn) return;
    ++kept;
    // A copy is needed because the draw() below ends a frame and so overwrites `shown`.
    const std::string kept_frame = recorder->shown;
    director.draw();
    ASSERT_EQ(recorder->shown, kept_frame) << "frame " << frames << ", " << where;
  }
  void wait(double seconds) {
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest count, so 0.2 gives 12 even
    // if the product falls just short of it.
    for (int i = static_cast<int>(seconds * 60 + 0.5); i > 0; --i) frame();
  }
  void tap(engine::Vec2 p) {
    // Press and release are queued for separate frames, so the pressed state gets a frame of its
    // own and is checked too.
    engine::Director::instance().queue_touch_began(p);
    frame();
    engine::Director::instance().queue_touch_ended(p);
    frame();
  }
  void drag(engine::Vec2 a, engine::Vec2 b, int moves) {
    auto& director = engine::Director::instance();
    director.queue_touch_began(a);
    frame();
    for (int i = 1; i <= moves; ++i) {
      // Dividing as float matters, since integer division would give 0 until the last move. From
      // {200, 300} to {600, 200} in 20 moves, a step is 20 right and 5 down in value, and the last
      // lands on b.
      director.queue_touch_moved(a + (b - a) * (static_cast<float>(i) / moves));
      frame();
    }
    director.queue_touch_ended(b);
    frame();
  }
  void back() {
    engine::Director::instance().queue_key_released(engine::KeyCode::Back);
    frame();
  }

  std::string dir = shell::make_temp_dir("quib-redraw");
  std::unique_ptr<shell::Runtime> runtime;
  engine::Backend* inner = nullptr;
  std::unique_ptr<RecordingBackend> recorder;
  int frames = 0, kept = 0;
  // Names the current stage in a failure message; the test sets it before each stage.
  const char* where = "";
};

TEST_F(RedrawInPlay, EveryKeptFrameIsWhatDrawingWouldShow) {
  where = "title";
  wait(7);
  const int kept_on_title = kept;
  // wait(7) runs 420 frames. More than 60 of them must have drawn nothing, or the comparison would
  // hardly have been exercised.
  EXPECT_GT(kept_on_title, 60) << "a settled title screen keeps its picture";
  where = "title tile dragged";
  drag({200, 300}, {600, 200}, 20);
  wait(2);
  where = "high scores";
  tap({85, 306});
  wait(1.5);
  back();
  wait(1.5);
  where = "new game, then Classic";
  tap({85, 371});
  wait(1);
  tap({85, 371});
  wait(2);
  where = "Classic in play";
  tap({774, 87});
  wait(0.5);
  for (float x : {315.6f, 381.36f, 447.12f, 513.0f}) {
    tap({x, 63});
    wait(0.2);
  }
  wait(16);
  where = "game over, back to the menu";
  back();
  wait(2);
  where = "Discover";
  tap({85, 371});
  wait(1);
  tap({85, 306});
  wait(3);
  // Frames must have been kept after the title screen as well; otherwise the later stages would
  // pass without a single comparison.
  EXPECT_GT(kept, kept_on_title);
}

}  // namespace
