// The Classic overlay's creation: screen-shape factor, clock, score, pause symbol, buttons,
// games counter, the timer-disabled display and the sound option.
#include <algorithm>

#include "support/classic_overlay_fixture.h"
#include "support/running_overlay.h"
#include "engine/sprite.h"

namespace {

// Builds a Classic overlay in a test runtime and reads back what its creation left in the scene:
// text sizes, positions, pictures, opacities, preloaded sounds and the stored games counter. A
// test calls start() for a runtime and its settings store, writes any option it needs, then calls
// show_overlay(), so the overlay is created with the option already in place. From there
// start_playing(), wait() and tick_once() move the game on. Checks go through the overlay's own
// nodes, and through running_round() and running_overlay_state() for the state of the game on
// screen.
bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Shared by the sound-on and sound-off tests, which look for the same three names in what was
// preloaded while the overlay was being created.
const char* const kOverlaySounds[] = {"sounds/pause.ogg", "sounds/give_up.ogg",
                                      "sounds/time_running_out.ogg"};

}  // namespace

TEST_F(ClassicOverlayFixture, ScreenShapeChoosesTextFactorAndClockSize) {
  struct Case {
    engine::Size frame;
    float modifier;
    float divisor;
  };
  // Each frame falls in a different height-to-width class or on its edge. The divisor turns the
  // width into the clock's font size, and the factor then scales it: a visible width of 1280 at
  // origin 0 gives 1280 / 14 * 0.75, about 68.6, for the second case.
  const Case cases[] = {
      {{1280, 720}, 1.0f, 14},    // exactly 0.5625
      {{1280, 800}, 0.75f, 14},   // 0.625
      {{2340, 1080}, 1.0f, 14},   // 0.4615..., below 0.462
      {{1920, 1000}, 0.65f, 14},  // 0.5208...
      {{2048, 1536}, 1.0f, 12},   // exactly 0.75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    // The old runtime goes before the next one starts, so each frame size gets an overlay laid out
    // from scratch.
    runtime.reset();
    start(c.frame);
    show_overlay();
    EXPECT_FLOAT_EQ(running_overlay_state().size_modifier, c.modifier);
    EXPECT_FLOAT_EQ(overlay->hud().clock_label->font_size(),
                    (visible().width + origin().x) / c.divisor * c.modifier);
  }

  // Ratios on the class bounds, as visible sizes.
  const struct {
    // These sizes go straight to the static size_modifier_for, so no overlay is needed. 749 / 1000
    // still belongs to the 0.75 class, while 750 / 1000 reaches the next one and gets 1.
    engine::Size visible;
    float modifier;
  } bounds[] = {
      {{1000, 462}, 0.65f},  // 462 / 1000 in floats lies just above 0.462 in doubles
      {{1000, 749}, 0.75f},
      {{1000, 750}, 1.0f},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(testing::Message() << b.visible.width << "x" << b.visible.height);
    EXPECT_FLOAT_EQ(ClassicOverlay::size_modifier_for(b.visible), b.modifier);
  }
}

TEST_F(ClassicOverlayFixture, CreationLaysOutTheHeadsUpDisplay) {
  start({1280, 720});
  show_overlay();
  const engine::Vec2 o = origin();
  const engine::Size v = visible();

  engine::Label* clock = overlay->hud().clock_label;
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->string(), "00:15:00");
  EXPECT_EQ(clock->font_file(), "Inconsolata-Regular.ttf");
  EXPECT_EQ(clock->text_color(), (engine::Color4B{22, 53, 73, 255}));
  EXPECT_EQ(clock->local_z_order(), 10);
  EXPECT_FLOAT_EQ(clock->position().x, o.x + v.width / 2);
  EXPECT_FLOAT_EQ(clock->position().y, o.y + 0.8f * v.height - clock->content_size().height / 6);
  // Time is counted in hundredths of a second: 1500 is the 15 seconds that the clock writes as
  // 00:15:00.
  EXPECT_EQ(overlay->get_time_left(), 1500);

  engine::Label* score = overlay->hud().score_label;
  EXPECT_EQ(score->string(), "00000");
  EXPECT_EQ(score->font_file(), "Inconsolata-Bold.ttf");
  EXPECT_FLOAT_EQ(score->font_size(), 40);
  EXPECT_EQ(score->anchor_point(), (engine::Vec2{0, 1}));
  // The anchor is the label's top left corner, so its own width is taken off as well to leave 10
  // units between the text and the right edge.
  EXPECT_FLOAT_EQ(score->position().x, o.x + v.width - score->content_size().width - 10);
  EXPECT_FLOAT_EQ(score->position().y, o.y + v.height);

  engine::Label* glyph = overlay->hud().pause_glyph;
  EXPECT_EQ(glyph->string(), "\xEF\x8A\x8B");
  EXPECT_EQ(glyph->font_file(), "fontawesome-webfont.ttf");
  EXPECT_FLOAT_EQ(glyph->font_size(), 33);
  EXPECT_EQ(glyph->anchor_point(), (engine::Vec2{0, 1}));
  EXPECT_EQ(glyph->position(), (engine::Vec2{o.x + 9, o.y + v.height - 7}));
  EXPECT_GT(glyph->content_size().width, 0) << "the icon font should have the pause symbol";

  struct Button {
    int tag;
    const char* picture;
    bool in_start_menu;
  };
  // All five buttons exist from creation on. Those the start menu does not use wait 1000 units
  // left of and below the visible origin, where they cannot be seen.
  const Button buttons[] = {{100, "ingame_menu_play.png", true},
                            {101, "ingame_menu_giveup.png", false},
                            {102, "ingame_menu_resume.png", false},
                            {103, "ingame_menu_menu.png", true},
                            {104, "ingame_menu_playagain.png", false}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.picture);
    auto* sprite = dynamic_cast<engine::Sprite*>(child(b.tag));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image_name(), b.picture);
    EXPECT_EQ(sprite->local_z_order(), 104);
    if (!b.in_start_menu) {
      EXPECT_EQ(sprite->position(), (engine::Vec2{o.x - 1000, o.y - 1000}));
    }
  }

  // The menu background fades in behind the start menu; the score and the pause symbol fade out.
  wait(0.2);
  // The background is recognised by its picture. Children that are not sprites give null from the
  // cast and are passed over.
  engine::Sprite* fader = nullptr;
  for (engine::Node* n : overlay->children()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(n);
    if (sprite && sprite->image_name() == "background_ingame.png") fader = sprite;
  }
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->local_z_order(), 1);
  EXPECT_EQ(fader->opacity(), 255);
  EXPECT_EQ(score->opacity(), 0);
  EXPECT_EQ(glyph->opacity(), 0);

  for (const char* sound : kOverlaySounds)
    EXPECT_TRUE(contains(preloaded_at_creation, sound)) << sound;
}

TEST_F(ClassicOverlayFixture, GamesCounterCountsEveryCreationAndReachesStorage) {
  start();
  // A new store has to read 0 here, or the absolute counts below would mean nothing.
  ASSERT_EQ(store().get_int(common::keys::games_counter), 0);
  show_overlay();
  EXPECT_EQ(running_overlay_state().games_count, 1);
  show_overlay();
  EXPECT_EQ(running_overlay_state().games_count, 2);
  EXPECT_EQ(store().get_int(common::keys::games_counter), 2);

  // The count must survive a restart, which shows that it was saved and not just held in memory.
  restart();
  EXPECT_EQ(store().get_int(common::keys::games_counter), 2);
}

TEST_F(ClassicOverlayFixture, DisabledTimerShowsTurningInfinityAndNeverEndsTheGame) {
  start();
  // Set before the overlay is created, because creation decides between the clock label and the
  // infinity sprite; the clock label stays null here.
  store().set_bool(common::keys::options_disable_timer, true);
  show_overlay();
  EXPECT_EQ(overlay->hud().clock_label, nullptr);
  engine::Sprite* infinity = overlay->hud().infinity_sprite;
  ASSERT_NE(infinity, nullptr);
  EXPECT_EQ(infinity->image_name(), "infinity.png");
  EXPECT_EQ(infinity->local_z_order(), 10);
  EXPECT_FLOAT_EQ(infinity->position().y,
                  origin().y + 0.8f * visible().height - infinity->content_size().height / 6);
  for (const char* text : {"The timer is disabled", "High scores will not be counted", "Have fun!"})
    EXPECT_NE(label(text), nullptr) << text;

  start_playing();
  // The symbol rests for the first 19.9 seconds and has made its half turn by 21.5 seconds.
  wait(19.9);
  EXPECT_FLOAT_EQ(infinity->rotation(), 0);
  wait(1.6);
  EXPECT_NEAR(infinity->rotation(), 180, 0.5);
  // Time played goes on counting without a timer: 21.5 seconds are about 2150 hundredths, so 2000
  // leaves some room.
  EXPECT_GT(running_round().total_time_played, 2000);

  // Even an exhausted clock does not end a game without a timer.
  running_round().time_remaining = 1;
  // The first tick would use up the last hundredth of a running clock, and the second would go
  // past zero.
  tick_once();
  tick_once();
  EXPECT_FALSE(running_round().game_over);

  press(pause_point());
  EXPECT_NE(label("Time played: " + common::format_time_text(running_round().total_time_played)), nullptr);
}

TEST_F(ClassicOverlayFixture, SoundOptionOffPreloadsAndPlaysNothing) {
  start();
  store().set_bool(common::keys::options_sound_effects, false);
  show_overlay();
  for (const char* sound : kOverlaySounds)
    EXPECT_FALSE(contains(preloaded_at_creation, sound)) << sound;

  start_playing();
  // One tick takes the clock from 301 to 300, which is three seconds left.
  running_round().time_remaining = 301;
  tick_once();
  press(pause_point());
  // The give-up button has to be on the panel before its centre is asked for; outside the menu it
  // is parked off screen.
  ASSERT_TRUE(running_overlay_state().menu_is_showing);
  engine::Director::instance().queue_touch_began(
      button_centre(common::OverlayButtons::kButtonGiveUpTag));
  step(0);
  EXPECT_TRUE(engine::Audio::instance().played().empty());
}
