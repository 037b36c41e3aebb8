// The backends themselves: triangulation, then pictures, text and frames through both backends
// (headless, and the window backend on SDL's off-screen video driver).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/backend/backends.h"
#include "engine/backend/png_pixels.h"
#include "engine/backend/sdl_common/canvas.h"
#include "engine/backend/sdl_common/png_io.h"
#include "engine/backend/sdl_common/triangulate.h"
#include "engine/file_utils.h"
#include "log_capture.h"
#include "render_fixture.h"
#include "temp_dir.h"

namespace engine_test {
namespace {

using engine::Vec2;

// Sums cross products along the edges, with j trailing i and starting at the last point so that
// the closing edge counts. For (0,0), (4,0), (0,3) the sum is 12 and the area 6. The absolute
// value makes the winding irrelevant.
float area(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    twice += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(twice / 2);
}

// Takes the indices in threes, each three naming the corners of one triangle in p. Areas are added
// unsigned, so overlapping triangles or ones outside the polygon make the sum too large instead of
// cancelling out.
float triangles_area(const std::vector<Vec2>& p, const std::vector<int>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) sum += area({p[t[i]], p[t[i + 1]], p[t[i + 2]]});
  return sum;
}

TEST(Triangulate, TrianglesCoverThePolygonExactly) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    size_t triangles;
  };
  // A simple polygon of n points splits into n - 2 triangles: the L has 6 points and gives 4, and
  // the square with an extra point on one edge has 5 and gives 3. The arrow and the L have an
  // inward corner, where a plain fan from any corner could leave the shape.
  const Case cases[] = {
      {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 1},
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
      {"square, other winding", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"arrow", {{0, 0}, {5, 2}, {10, 0}, {5, 8}}, 2},
      {"point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = engine::triangulate(c.points);
    EXPECT_EQ(t.size(), c.triangles * 3);
    EXPECT_NEAR(triangles_area(c.points, t), area(c.points), 1e-3);
  }
  // Too few points, or points all on one line, enclose nothing and give an empty list.
  EXPECT_TRUE(engine::triangulate({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}

// The contract, run against both backends: headless, and the SDL window on the off-screen driver.
struct BackendKind {
  const char* name;
  // A plain function pointer, so both ways of creating a backend fit one table; `error` receives
  // the reason when the result is null.
  std::unique_ptr<engine::Backend> (*create)(engine::Size frame, std::string* error);
  bool without_sound;  // the headless backend never has a sound device
};

// Takes the error parameter only to match BackendKind::create, and leaves it untouched.
std::unique_ptr<engine::Backend> headless(engine::Size frame, std::string*) {
  return engine::create_headless_backend(frame);
}
std::unique_ptr<engine::Backend> sdl_window(engine::Size frame, std::string* error) {
  // The video driver has to be chosen before the backend opens its window, so this call comes
  // first.
  use_offscreen_window();
  return engine::create_sdl_backend("test", frame, error);
}

const BackendKind kBackends[] = {{"Headless", headless, true}, {"SdlWindow", sdl_window, false}};

class BackendTest : public ::testing::TestWithParam<BackendKind> {
 protected:
  void SetUp() override {
    std::string error;
    // The frame is 64 by 48, which the pixel positions in the tests below rely on. If creation
    // fails, the fatal assertion in SetUp keeps the test body from running on a null backend.
    backend = GetParam().create({64, 48}, &error);
    ASSERT_TRUE(backend) << error;
  }
  std::unique_ptr<engine::Backend> backend;
  TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(BothBackends, BackendTest, ::testing::ValuesIn(kBackends),
                         [](const ::testing::TestParamInfo<BackendKind>& kind) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return std::string(kind.param.name);
                         });

TEST_P(BackendTest, PicturesKeepTheirRealSizeAndJunkIsRefused) {
  EXPECT_EQ(backend->frame_size(), engine::Size(64, 48));
  if (GetParam().without_sound) {
    EXPECT_FALSE(backend->audio_available());
  }
  ASSERT_TRUE(write_png(dir.file("p.png"), 13, 7, kRed));
  auto bytes = engine::FileUtils::read_file(dir.file("p.png"));
  ASSERT_TRUE(bytes);
  // 13 by 7 is neither square nor a power of two, so swapped sides or a size rounded up for the
  // texture would be noticed.
  auto texture = backend->load_texture(*bytes);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width_px, 13);
  EXPECT_EQ(texture->height_px, 7);
  EXPECT_NE(texture->id, 0u);
  EXPECT_FALSE(backend->load_texture({1, 2, 3, 4}));
  EXPECT_FALSE(backend->load_texture({}));
  // Truncated: a real header with the pixels cut off.
  bytes->resize(40);
  // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still announce a valid
  // size but end inside the next chunk.
  EXPECT_FALSE(backend->load_texture(*bytes));
}

TEST_P(BackendTest, TextNeedsARealFontAndEmptyTextIsNothing) {
  engine::TextRequest r;
  r.text = "Hi";
  r.font_path = dir.file("not-a-font.ttf");
  // The file exists, so the failure comes from its content and not from a missing path.
  dir.write("not-a-font.ttf", "junk");
  {
    LogCapture log;
    EXPECT_FALSE(backend->measure_text(r));
    EXPECT_FALSE(backend->measure_text(r));
    EXPECT_EQ(log.lines.size(), 1u);  // one line per font file
  }
  r.font_path = kTextFont;
  r.size_px = 20;
  auto size = backend->measure_text(r);
  ASSERT_TRUE(size);
  auto texture = backend->render_text(r);
  ASSERT_TRUE(texture);
  // Measuring and rendering must agree to the pixel, since a layout made from the measured size is
  // later filled with the rendered texture.
  EXPECT_EQ(texture->width_px, static_cast<int>(size->width));
  EXPECT_EQ(texture->height_px, static_cast<int>(size->height));

  r.text = "";
  // Empty text is a success of size zero, unlike the empty optional that a bad font gives.
  EXPECT_EQ(backend->measure_text(r), engine::Size(0, 0));
  auto nothing = backend->render_text(r);
  ASSERT_TRUE(nothing);
  // The result is present but carries id 0, which stands for no texture, so callers must not take
  // a present result as proof of something to draw.
  EXPECT_EQ(nothing->id, 0u);
}

TEST_P(BackendTest, ASharperRenderingBreaksLinesLikeTheMeasuredText) {
  engine::TextRequest r;
  r.text = "one two three four five six seven eight nine ten";
  r.font_path = kTextFont;
  r.size_px = 17;
  r.max_width_px = 93;
  const auto measured = backend->measure_text(r);
  ASSERT_TRUE(measured);
  for (float scale : {1.25f, 4.0f / 3, 2.0f, 2.844f}) {
    SCOPED_TRACE(scale);
    engine::TextRequest sharp = r;
    // Font size and wrap width grow together while layout_size_px keeps the original size for
    // choosing the breaks. At scale 2 the request is size 34 in a width of 186, laid out as size
    // 17 in 93.
    sharp.size_px = r.size_px * scale;
    sharp.max_width_px = r.max_width_px * scale;
    sharp.layout_size_px = r.size_px;
    // The height ratio below may miss the scale by 15 percent. At scale 2 that allows 1.7 to 2.3,
    // so a text of five lines that gained a sixth, at about 2.4, would fail.
    const auto rendered = backend->measure_text(sharp);
    ASSERT_TRUE(rendered);
    // Same number of lines: the height scales with the font, not by a line more or less.
    EXPECT_NEAR(rendered->height / measured->height, scale, 0.15f * scale);
  }
}

TEST_P(BackendTest, SavingTheFrameReportsFailure) {
  // A finished frame exists before either save, so the missing folder is what makes the first one
  // fail; the second shows that the failure did not spoil the frame.
  backend->begin_frame();
  backend->end_frame();
  LogCapture log;
  EXPECT_FALSE(backend->save_frame_png(dir.file("no/such/folder/frame.png")));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(backend->save_frame_png(dir.file("frame.png")));
}

TEST_P(BackendTest, ReleasedTexturesStayInTheLastFinishedFrame) {
  ASSERT_TRUE(write_png(dir.file("p.png"), 8, 8, kRed));
  auto texture = backend->load_texture(*engine::FileUtils::read_file(dir.file("p.png")));
  ASSERT_TRUE(texture);
  // The quad covers the whole frame, so the centre pixel (32, 24) tells whether the picture was
  // drawn.
  const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 48}, {0, 48}};
  backend->begin_frame();
  backend->draw_quad(texture->id, 0, 0, 8, 8, corners, kWhite);
  backend->end_frame();
  // Gone for the next frame, still in the picture of the one finished.
  backend->release_texture(texture->id);
  // Saving comes after the release on purpose: the backend has to hold on to a released texture
  // for as long as the finished frame may still be read.
  ASSERT_TRUE(backend->save_frame_png(dir.file("f.png")));
  EXPECT_EQ(engine::read_png_pixels(dir.file("f.png"))->at(32, 24), kRed);
  backend->begin_frame();
  // Drawing with the released id is no error; the quad is left out and the black background shows.
  backend->draw_quad(texture->id, 0, 0, 8, 8, corners, kWhite);
  backend->end_frame();
  ASSERT_TRUE(backend->save_frame_png(dir.file("g.png")));
  EXPECT_EQ(engine::read_png_pixels(dir.file("g.png"))->at(32, 24), kBlack);
}

// A text replaced every tick (the clock) fills the texture of the one before, even after many
// other texts (a menu's lines, screens before) were released: the newest released are kept.
TEST_P(BackendTest, AClockTickingAfterManyTextsMakesNoTexture) {
  engine::TextRequest r;
  r.font_path = kTextFont;
  r.size_px = 20;
  // A released texture may still belong to the last finished frame, so a whole new frame passes
  // before the next text asks for one.
  auto release_at_frame_end = [&](uint32_t id) {
    backend->release_texture(id);
    backend->begin_frame();
    backend->end_frame();
  };
  for (int i = 0; i < 20; ++i) {
    // The texts run from one W to twenty, so textures of many widths are released before the clock
    // starts.
    r.text = std::string(static_cast<size_t>(i + 1), 'W');
    auto line = backend->render_text(r);
    ASSERT_TRUE(line);
    release_at_frame_end(line->id);
  }
  r.text = "00:15:00";
  auto tick = backend->render_text(r);
  ASSERT_TRUE(tick);
  // Read after the first clock text exists, so the 99 replacements that follow must all reuse a
  // texture and leave the count as it is.
  const uint64_t made = backend->textures_created();
  for (int t = 0; t < 99; ++t) {
    release_at_frame_end(tick->id);
    // The same size each tick, as a clock in a font of even digits is.
    tick = backend->render_text(r);
    ASSERT_TRUE(tick);
  }
  EXPECT_EQ(backend->textures_created(), made);
}

TEST_P(BackendTest, DrawsAPolygonAndSavesTheFrame) {
  std::vector<engine::PlatformEvent> events;
  // Opening a window can queue events of its own; none of them may be taken for a request to quit.
  backend->poll_events(events);
  for (const auto& e : events) {
    EXPECT_NE(e.kind, engine::PlatformEvent::Kind::Quit);
  }
  backend->begin_frame();
  backend->fill_polygon({{10, 10}, {50, 10}, {50, 30}, {10, 30}}, kRed);
  backend->end_frame();
  ASSERT_TRUE(backend->save_frame_png(dir.file("w.png")));
  auto p = engine::read_png_pixels(dir.file("w.png"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 64);
  EXPECT_EQ(p->height, 48);
  // (30, 20) is the middle of the rectangle, and (60, 40) lies outside it, where the frame stays
  // black.
  EXPECT_EQ(p->at(30, 20), kRed);
  EXPECT_EQ(p->at(60, 40), kBlack);
}

// A warm-up draws over the picture on screen: every pixel must stay as it was, under opaque,
// half-transparent and clear parts of a picture alike. Ids it does not know are skipped.
TEST(CanvasWarmUp, DrawsEachTextureOnceLeavingThePixelsAsTheyWere) {
  // The surface is declared before the renderer that draws into it, and the renderer before the
  // canvas, so they are destroyed in the opposite order and none outlives what it uses.
  engine::sdl::SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(target);
  engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  engine::sdl::Canvas canvas(renderer.get(), {16, 16});
  TempDir dir;
  std::vector<uint32_t> ids;
  for (engine::Color4B c : {kRed, engine::Color4B{0, 0, 255, 128}, engine::Color4B{0, 0, 0, 0}}) {
    ASSERT_TRUE(write_png(dir.file("p.png"), 4, 4, c));
    auto texture = canvas.add_texture(
        engine::sdl::decode_picture(*engine::FileUtils::read_file(dir.file("p.png"))));
    ASSERT_TRUE(texture);
    ids.push_back(texture->id);
  }
  const Vec2 left[4] = {{0, 0}, {8, 0}, {8, 16}, {0, 16}};
  const Vec2 right[4] = {{8, 0}, {16, 0}, {16, 16}, {8, 16}};
  canvas.begin_frame();
  canvas.fill_polygon({{0, 0}, {16, 0}, {16, 16}, {0, 16}}, {40, 200, 90, 255});
  // The tint's alpha of 100 makes the opaque red picture translucent, so the pixels hold blended
  // values that a second drawing over them would change.
  canvas.draw_quad(ids[0], 0, 0, 4, 4, left, {255, 255, 255, 100});
  canvas.draw_quad(ids[1], 0, 0, 4, 4, right, kWhite);
  canvas.end_frame();
  // The finished frame is replayed before the first read, so that both reads see the same picture
  // with only draw_unseen between them.
  canvas.replay_finished_frame();
  const engine::sdl::SurfacePtr before = canvas.read_pixels();
  ASSERT_TRUE(before);
  // Four ids go in and three count, because 987654 belongs to no texture. The first two were
  // already used in the frame above and count all the same.
  EXPECT_EQ(canvas.draw_unseen({ids[0], 987654, ids[1], ids[2]}), 3);
  const engine::sdl::SurfacePtr after = canvas.read_pixels();
  ASSERT_TRUE(after);
  // The pitch is the length of a row in bytes, so sixteen of them span the whole 16-row surface.
  const size_t bytes = static_cast<size_t>(before->pitch) * 16;
  EXPECT_EQ(0, std::memcmp(before->pixels, after->pixels, bytes));
}

// A window of its own size, larger than the suite's.
TEST(SdlBackend, DrawsAndSavesTheFrameInAWindow) {
  std::string error;
  auto backend = sdl_window({320, 200}, &error);
  ASSERT_TRUE(backend) << error;
  EXPECT_EQ(backend->frame_size(), engine::Size(320, 200));
  backend->begin_frame();
  backend->fill_polygon({{10, 10}, {110, 10}, {110, 60}, {10, 60}}, kRed);
  backend->end_frame();
  TempDir dir;
  ASSERT_TRUE(backend->save_frame_png(dir.file("w.png")));
  auto p = engine::read_png_pixels(dir.file("w.png"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 320);
  EXPECT_EQ(p->at(60, 30), kRed);
  // (200, 150) would lie outside the 64 by 48 frame of the suite, so reading it also shows that
  // the larger size reached the saved picture.
  EXPECT_EQ(p->at(200, 150), kBlack);
}

}  // namespace
}  // namespace engine_test
