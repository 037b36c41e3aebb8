/*
 * Tests the path from a frame size to a running game: the choice of design resolution and art
 * folder, the seeding of the settings, the launch itself, the move to the background and back, and
 * the seeding of rand(). The settings tests call seed_settings directly on a store in a temporary
 * folder, while the launch tests start a whole runtime through GameFixture. The settings store,
 * the director, the audio and the random source are singletons that outlive a single test, so the
 * tests that alter them by hand put them back or start the runtime anew.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/design_resolution.h"
#include "app/settings_seeding.h"
#include "common/settings_keys.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/random_source.h"
#include "engine/settings_store.h"
#include "engine/view.h"
#include "support/game_fixture.h"
#include "menu/main_menu.h"

using namespace app;
using namespace menu;

namespace {

using engine::SettingsStore;

// A frame shape and the design resolution and art folder it gets.
struct ShapeCase {
  engine::Size frame;
  engine::Size design;
  const char* folder;
  // Labels the failing row in the test output, such as "1280x720"; the sizes are cut to whole
  // numbers.
  std::string name() const {
    return std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
  }
};

// The rows pin an exact 4:3 rule that ignores orientation: 768 by 1024 counts as 4:3, while 1024
// by 769, one pixel off, gets the wide layout. The empty 0 by 0 frame must land on the wide layout
// too, so a ratio computed by division has to cope with zero.
TEST(DesignResolution, FollowsTheShapeOfTheFrame) {
  const ShapeCase cases[] = {
      {{2048, 1536}, {1024, 768}, "2048x1536"},
      {{1536, 2048}, {1024, 768}, "2048x1536"},
      {{1024, 768}, {1024, 768}, "2048x1536"},
      {{768, 1024}, {1024, 768}, "2048x1536"},
      {{640, 480}, {1024, 768}, "2048x1536"},
      // 0.7496: close to 4:3 is not 4:3.
      {{2732, 2048}, {960, 540}, "1920x1080"},
      {{2048, 2732}, {960, 540}, "1920x1080"},
      {{1000, 1000}, {960, 540}, "1920x1080"},
      {{1280, 720}, {960, 540}, "1920x1080"},
      {{1280, 800}, {960, 540}, "1920x1080"},
      {{1920, 1000}, {960, 540}, "1920x1080"},
      {{2340, 1080}, {960, 540}, "1920x1080"},
      {{1024, 769}, {960, 540}, "1920x1080"},
      {{0, 0}, {960, 540}, "1920x1080"},
  };
  for (const ShapeCase& c : cases) {
    // Without the trace a failure would name only the shared EXPECT line and not the row that
    // broke.
    SCOPED_TRACE(c.name());
    const DesignResolution d = design_resolution_for(c.frame);
    EXPECT_EQ(d.design, c.design);
    EXPECT_EQ(d.art_folder, c.folder);
    EXPECT_EQ(d.content_scale_factor, 2.0f);
  }
}

// Points the shared store at a file in a fresh temporary folder. gtest builds a new fixture object
// for each test, so dir differs every time and no test sees another's file.
class SettingsSeeding : public ::testing::Test {
 protected:
  void SetUp() override { store().load_from(dir + "settings.txt"); }
  void TearDown() override {
    // Reset comes before the folder is deleted, so the singleton does not go on holding settings
    // that belong to a removed file.
    store().reset();
    std::filesystem::remove_all(dir);
  }
  static SettingsStore& store() { return SettingsStore::instance(); }
  std::string dir = shell::make_temp_dir("quib-seeding");
};

// The fallbacks passed to the getters differ from the expected values (-1 against 2 or 0, false
// against true), so a key that was never written fails instead of passing by accident. High scores
// and the timer option must stay absent, not be stored as zero.
TEST_F(SettingsSeeding, AFirstLaunchSeedsCountsSoundAndCounterOnly) {
  seed_settings(store());
  for (const char* key : common::keys::special_counts)
    EXPECT_EQ(store().get_int(key, -1), 2) << key;
  EXPECT_TRUE(store().get_bool(common::keys::options_sound_effects, false));
  EXPECT_EQ(store().get_int(common::keys::games_counter, -1), 0);
  EXPECT_FALSE(store().has_key(common::keys::options_disable_timer));
  for (const char* key :
       {common::keys::classic_high_score, common::keys::classic_best_time,
        common::keys::classic_most_words, common::keys::discover_high_score_easy,
        common::keys::discover_best_time_medium, common::keys::discover_most_words_hard})
    EXPECT_FALSE(store().has_key(key)) << key;
  // The exact total catches a key that gets seeded without being named in the checks above.
  EXPECT_EQ(store().entries().size(), 14u);
}

// Each case stores some values, seeds once and compares. 99999 alone stands for "absent": its
// neighbours 99998 and 100000 must survive, so a test by range in the seeding would fail here.
TEST_F(SettingsSeeding, ALaterLaunchKeepsWhatIsStoredAndTreats99999AsAbsent) {
  struct Case {
    const char* what;
    std::map<std::string, int> ints;
    // nullopt leaves the sound option unstored, in which case seeding has to turn it on.
    std::optional<bool> sound;
    std::map<std::string, int> expected_ints;
    bool expected_sound;
  };
  const Case cases[] = {
      {"a count of 0 and a counter stay",
       {{common::keys::classic_special_hint_count, 0}, {common::keys::games_counter, 12}},
       false,
       {{common::keys::classic_special_hint_count, 0},
        {common::keys::classic_special_trash_count, 2},
        {common::keys::games_counter, 12}},
       false},
      // A negative count can only come from a damaged store; it would show as "-3".
      {"large and sound on stay, negative becomes 0",
       {{common::keys::discover_special_pass_count_hard, 7000},
        {common::keys::discover_special_time_count_easy, -3}},
       true,
       {{common::keys::discover_special_pass_count_hard, 7000},
        {common::keys::discover_special_time_count_easy, 0}},
       true},
      {"99999 is reseeded",
       {{common::keys::classic_special_freeze_count, 99999}, {common::keys::games_counter, 99999}},
       std::nullopt,
       {{common::keys::classic_special_freeze_count, 2}, {common::keys::games_counter, 0}},
       true},
      {"99998 and 100000 are real values",
       {{common::keys::discover_special_hint_count_medium, 99998},
        {common::keys::games_counter, 100000}},
       std::nullopt,
       {{common::keys::discover_special_hint_count_medium, 99998},
        {common::keys::games_counter, 100000}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case names a path of its own where no file exists, so it starts from an empty store and
    // not from the values of the case before.
    store().load_from(dir + c.what);
    for (const auto& [key, value] : c.ints) store().set_int(key, value);
    if (c.sound) store().set_bool(common::keys::options_sound_effects, *c.sound);
    seed_settings(store());
    for (const auto& [key, value] : c.expected_ints)
      EXPECT_EQ(store().get_int(key, -1), value) << key;
    // The fallback is the opposite of the expected value, so a missing key cannot pass.
    EXPECT_EQ(store().get_bool(common::keys::options_sound_effects, !c.expected_sound),
              c.expected_sound);
    // Also covers the counts that the case did not store: one stored value must not stop the
    // others from being seeded.
    for (const char* key : common::keys::special_counts) EXPECT_TRUE(store().has_key(key)) << key;
  }
}

// Gives the launch tests their own suite name; start, restart, wait, scene and runtime come from
// GameFixture.
class GameAppLaunch : public GameFixture {};

// Launches once per shape and checks what the launch leaves in the director, the view, the search
// paths and the scene. 2732 by 2048 is there because it is nearly 4:3 yet must get the wide art.
TEST_F(GameAppLaunch, SetsUpTheSurfaceTheViewTheArtFolderAndTheMainMenu) {
  const ShapeCase cases[] = {
      {{2048, 1536}, {1024, 768}, "2048x1536"},
      {{1280, 720}, {960, 540}, "1920x1080"},
      {{2732, 2048}, {960, 540}, "1920x1080"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name());
    // The previous runtime is destroyed before the next one starts, so two never exist at once.
    runtime.reset();
    start(c.frame);
    auto& director = engine::Director::instance();
    // ASSERT and not EXPECT, because the lines below dereference the view.
    ASSERT_NE(director.view(), nullptr);
    EXPECT_EQ(director.view()->title(), "Quibloftly!");
    EXPECT_EQ(director.view()->frame_size(), c.frame);
    EXPECT_EQ(director.view()->design_resolution(), c.design);
    EXPECT_EQ(director.content_scale_factor(), 2.0f);
    EXPECT_FLOAT_EQ(director.animation_interval(), 1.0f / 60);
    // Compares the whole list, so a folder left over from the previous shape would fail.
    EXPECT_EQ(engine::FileUtils::instance().search_paths(), std::vector<std::string>{c.folder});

    const engine::SurfaceAttributes a = engine::View::surface_attributes();
    EXPECT_EQ(std::vector<int>({a.red_bits, a.green_bits, a.blue_bits, a.alpha_bits, a.depth_bits,
                                a.stencil_bits, a.multisampling_samples}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));

    ASSERT_NE(scene(), nullptr);
    // Exactly one child also proves that no "cannot be saved" label was added to an ordinary
    // launch.
    ASSERT_EQ(scene()->children().size(), 1u);
    EXPECT_NE(dynamic_cast<MainMenu*>(scene()->children()[0]), nullptr);
  }
}

// The runtime first starts at 2048 by 1536, then loses its view and launches again. The size of
// 1280 by 720 and the wide art folder can therefore only come from the second launch.
TEST_F(GameAppLaunch, WithoutAViewTheLaunchMakesItsOwnWindow) {
  start({2048, 1536});
  auto& director = engine::Director::instance();
  director.set_view(nullptr);
  ASSERT_TRUE(runtime->application()->application_did_finish_launching());
  ASSERT_NE(director.view(), nullptr);
  EXPECT_EQ(director.view()->title(), "Quibloftly!");
  EXPECT_EQ(director.view()->frame_size(), (engine::Size{1280, 720}));
  EXPECT_EQ(director.view()->design_resolution(), (engine::Size{960, 540}));
  EXPECT_EQ(engine::FileUtils::instance().search_paths(), std::vector<std::string>{"1920x1080"});
  runtime->frame();
  ASSERT_NE(scene(), nullptr);
  EXPECT_NE(dynamic_cast<MainMenu*>(scene()->children()[0]), nullptr);
}

// Covers both directions of persistence: seeded values must reach the file, and values changed by
// the player must survive a restart.
TEST_F(GameAppLaunch, SeedsAndFlushesTheStoreAndALaterLaunchKeepsThePlayersValues) {
  start();
  auto& store = SettingsStore::instance();
  EXPECT_GE(store.flush_count(), 1);
  // What reached the file, not only what is in memory.
  store.load_from(store.file_path());
  EXPECT_EQ(store.get_int(common::keys::discover_special_pass_count_hard, -1), 2);
  EXPECT_EQ(store.get_int(common::keys::games_counter, -1), 0);
  EXPECT_TRUE(store.get_bool(common::keys::options_sound_effects, false));

  // Each value differs from what a first launch leaves (2, true and no score), so seeding over
  // them would show. The freeze count is not touched and must still be 2 at the end.
  store.set_int(common::keys::classic_special_trash_count, 0);
  store.set_bool(common::keys::options_sound_effects, false);
  store.set_int(common::keys::classic_high_score, 1234);
  // Flushed by hand, so the restart has these values on disk to read.
  ASSERT_TRUE(store.flush());
  restart();
  EXPECT_EQ(SettingsStore::instance().get_int(common::keys::classic_special_trash_count, -1), 0);
  EXPECT_FALSE(SettingsStore::instance().get_bool(common::keys::options_sound_effects, true));
  EXPECT_EQ(SettingsStore::instance().get_int(common::keys::classic_high_score, -1), 1234);
  EXPECT_EQ(SettingsStore::instance().get_int(common::keys::classic_special_freeze_count, -1), 2);
}

// A run that cannot save says so on its first title, and a second browser tab says why.
TEST_F(GameAppLaunch, TheTitleSaysWhenAndWhyNothingIsSaved) {
  struct Case {
    const char* what;
    std::optional<SettingsStore::Forbidden> forbidden;
    const char* says;
  };
  const Case cases[] = {
      {"saving", std::nullopt, nullptr},
      {"the folder not held", SettingsStore::Forbidden::Unavailable,
       "Settings and records cannot be saved in this run"},
      {"open in another tab", SettingsStore::Forbidden::OpenElsewhere,
       "The game is open in another tab: this one saves nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runtime.reset();
    // Forbidden after the old runtime is gone and before the new one starts, since the launch
    // decides what the title shows.
    if (c.forbidden) SettingsStore::instance().forbid_saves(*c.forbidden);
    start();
    std::vector<std::string> texts;
    // Collects every label directly under the scene, so the comparison below also fails on an
    // extra message.
    for (engine::Node* child : scene()->children())
      if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->string());
    // Lifted before the check, so the ban on the shared store does not reach the next case or a
    // later test.
    SettingsStore::instance().allow_saves();
    EXPECT_EQ(texts, c.says ? std::vector<std::string>{c.says} : std::vector<std::string>{});
  }
}

// Time has to stand still in the background and then go on from where it stopped, without catching
// up on the second spent away.
TEST_F(GameAppLaunch, TheBackgroundStopsFramesAndSoundAndTheForegroundResumesThem) {
  start();
  auto& director = engine::Director::instance();
  auto& audio = engine::Audio::instance();
  wait(0.5);
  const double before = director.total_time();

  runtime->application()->application_did_enter_background();
  EXPECT_FALSE(director.is_animating());
  EXPECT_TRUE(audio.effects_paused());
  wait(1.0);
  // Exact equality is right here: not even one frame may have been counted.
  EXPECT_EQ(director.total_time(), before);

  runtime->application()->application_will_enter_foreground();
  EXPECT_TRUE(director.is_animating());
  EXPECT_FALSE(audio.effects_paused());
  wait(1.0);
  // If the background second were added on return, the total would be before + 2.0. The small
  // tolerance covers the summing of frame times.
  EXPECT_NEAR(director.total_time(), before + 1.0, 1e-4);
}

}  // namespace

namespace {

// What rand() gives first after a launch with this seed (nullopt: unseeded, on this clock).
int first_rand_after_launch(std::optional<uint32_t> seed, uint32_t clock) {
  // Fixes the clock to one value, so an unseeded launch gives a repeatable result.
  engine::RandomSource::instance().set_clock([clock] { return clock; });
  // A local fixture lets one test launch several times. gtest does not run this object, so
  // TestBody exists only to make the class concrete, and run calls TearDown itself.
  class Launch : public GameFixture {
   public:
    void TestBody() override {}
    int run(std::optional<uint32_t> s) {
      start({1280, 720}, s);
      // Read directly after the launch, before anything else can draw from rand().
      const int value = std::rand();
      TearDown();
      return value;
    }
  } launch;
  const int value = launch.run(seed);
  // Takes the fixed clock away again, so it does not outlast this call.
  engine::RandomSource::instance().set_clock({});
  return value;
}

// With a seed the clock must not matter (100 and 5000 agree), and without one it must (100 and 101
// differ).
TEST(LaunchSeedsRand, EachSeedOrClockGivesItsOwnLetters) {
  // C defines rand() without a prior srand() to act as after srand(1), so this is the value a
  // launch that forgot to seed would give.
  std::srand(1);
  const int unseeded_default = std::rand();
  EXPECT_EQ(first_rand_after_launch(7, 100), first_rand_after_launch(7, 5000));
  EXPECT_NE(first_rand_after_launch(7, 100), first_rand_after_launch(8, 100));
  EXPECT_NE(first_rand_after_launch(std::nullopt, 100), first_rand_after_launch(std::nullopt, 101));
  EXPECT_NE(first_rand_after_launch(7, 100), unseeded_default);
}

// Asking for the launch seed must not use up a value of the seeded sequence. The first time_seed
// after set_seed(42) is noted, the seed is set again, and the same value must still come first
// after launch_seed.
TEST(LaunchSeedsRand, TheSeededSequenceIsLeftWhereItWas) {
  auto& source = engine::RandomSource::instance();
  source.set_seed(42);
  const uint32_t expected = source.time_seed();
  source.set_seed(42);
  (void)source.launch_seed();
  EXPECT_EQ(source.time_seed(), expected);
  // The source is shared, so the seed is removed for the tests that follow.
  source.set_seed(std::nullopt);
}

}  // namespace
