// The Classic start, pause and game-over menus, the title card, the back key and the ways out.
#include "support/classic_overlay_fixture.h"
#include "support/running_overlay.h"
#include "common/game_colours.h"
#include "engine/sprite.h"

// Walks the Classic overlay through its menus by touch and back key, and checks what each step
// leaves behind: labels, button places, sounds, log lines, flags and the running scene. The usual
// path is start(), show_overlay() and start_playing(), then the pause symbol or run_out_of_time(),
// then a button that resumes, leaves or restarts. Log lines are compared as whole lists, so a test
// calls capture_log() after its setup when only later lines should count. Buttons a menu does not
// use are parked off screen, and the helpers here tell the two places apart.
class ClassicMenusTest : public ClassicOverlayFixture {
 protected:
  // Buttons sit in the panel's bottom corners, 5 units in from both edges.
  void expect_bottom_left(int tag) {
    const engine::Rect box = child(tag)->bounding_box();
    EXPECT_FLOAT_EQ(box.min_x(), origin().x + 0.1f * visible().width + 5);
    EXPECT_FLOAT_EQ(box.min_y(), origin().y + 0.1f * visible().height + 5);
  }
  // Mirrors the left corner: the panel ends at 0.9 of the width, so for 1280 at origin 0 the
  // button's right edge must be at 1147.
  void expect_bottom_right(int tag) {
    const engine::Rect box = child(tag)->bounding_box();
    EXPECT_FLOAT_EQ(box.max_x(), origin().x + 0.9f * visible().width - 5);
    EXPECT_FLOAT_EQ(box.min_y(), origin().y + 0.1f * visible().height + 5);
  }
  // A parked button still exists and can be found by its tag; only its place shows that the
  // current menu does not offer it.
  void expect_parked(int tag) {
    EXPECT_EQ(button_centre(tag), (engine::Vec2{origin().x - 1000, origin().y - 1000}));
  }
  // Finds the label by its exact text, so a changed wording fails as a missing label. Layer 101
  // puts the text above the panel at 100 and below the buttons at 104. The height is given as a
  // fraction of the visible height, measured from the bottom. A missing label ends this helper
  // only, and the calling test goes on.
  void expect_menu_text(const std::string& text, float size, engine::Color4B colour,
                        float y_fraction) {
    SCOPED_TRACE(text);
    engine::Label* l = label(text);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->font_size(), size);
    EXPECT_EQ(l->text_color(), colour);
    EXPECT_EQ(l->font_file(), "Inconsolata-Bold.ttf");
    EXPECT_EQ(l->horizontal_alignment(), engine::TextHAlign::Center);
    EXPECT_EQ(l->local_z_order(), 101);
    EXPECT_FLOAT_EQ(l->position().x, origin().x + visible().width / 2);
    EXPECT_FLOAT_EQ(l->position().y, origin().y + y_fraction * visible().height);
  }
  // The middle lies inside the panel whenever a menu is open, and over the board during play, so
  // the same tap tests both swallowing and passing on.
  void tap_middle() {
    press({origin().x + visible().width / 2, origin().y + visible().height / 2});
  }
  // Works only during play, since the symbol does nothing while a menu is open. The assertion ends
  // this helper alone, not the test that called it.
  void pause_with_symbol() {
    press(pause_point());
    ASSERT_TRUE(running_overlay_state().menu_is_showing);
  }
  static constexpr engine::Color4B kBlack{0, 0, 0, 255};
};

TEST_F(ClassicMenusTest, StartMenuShowsPanelTitleCardTextsAndButtonsAndSwallowsTouches) {
  // The two frames have different text factors, 1 and 0.75, so the 40-unit texts are expected at
  // 40 and at 30.
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{1280, 800}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    start(frame);
    show_overlay();
    const float mod = running_overlay_state().size_modifier;

    engine::PolygonNode* drawn = panel();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->local_z_order(), 100);
    ASSERT_EQ(drawn->polygons().size(), 1u);
    const auto& polygon = drawn->polygons()[0];
    EXPECT_EQ(polygon.points,
              (std::vector<engine::Vec2>(running_overlay_state().panel_block.begin(), running_overlay_state().panel_block.end())));
    // The first corner is the top left one: a tenth of the width in, and nine tenths of the height
    // up.
    EXPECT_EQ(polygon.points[0], (engine::Vec2{origin().x + 0.1f * visible().width,
                                               origin().y + 0.9f * visible().height}));
    EXPECT_EQ(polygon.fill, (engine::Color4F{1.0f, 1.0f, 0.871f, 1.0f}));
    EXPECT_EQ(polygon.border_width, 0);

    auto* card = dynamic_cast<engine::Sprite*>(child(common::OverlayMenus::kTitleCardTag));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->image_name(), "quibloftly_title_card_classic.png");
    EXPECT_EQ(card->anchor_point(), (engine::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(card->local_z_order(), 104);
    // The card hangs from the middle of its top edge, which stands 0.355 of the card's height
    // above the panel's top, so the card overlaps that edge.
    EXPECT_FLOAT_EQ(card->position().y,
                    origin().y + 0.9f * visible().height + 0.355f * card->content_size().height);

    expect_menu_text("The timer starts at 15 seconds", 40 * mod, kBlack, 0.6f);
    expect_menu_text("Words earn points and time", 40 * mod, kBlack, 0.5f);
    expect_menu_text("Good luck!", 40 * mod, kBlack, 0.4f);
    // The line width is limited too, and shrinks with the same factor as the font.
    EXPECT_FLOAT_EQ(label("Good luck!")->max_line_width(),
                    (origin().x + 0.7f * visible().width) * mod);
    expect_bottom_left(common::OverlayButtons::kButtonMenuTag);
    expect_bottom_right(common::OverlayButtons::kButtonPlayTag);

    // The probe counts touches that get past the overlay, so 0 means the start menu kept this one.
    tap_middle();
    EXPECT_EQ(probe_touches, 0);
    press(pause_point());
    EXPECT_EQ(label("GAME PAUSED"), nullptr) << "the pause symbol is inert in the start menu";
  }
}

TEST_F(ClassicMenusTest, PlayButtonStartsTheClockAndClearsTheMenu) {
  start();
  show_overlay();
  start_playing();
  // The whole log is compared, so starting a game must write this line once and nothing else.
  EXPECT_EQ(log_lines, (std::vector<std::string>{"Starting Classic game mode!!!!"}));
  EXPECT_FALSE(running_overlay_state().menu_is_showing);
  EXPECT_TRUE(overlay->is_scheduled("run_game_timer"));
  // Swallowing stops together with the menu; otherwise the board would get no touches during play.
  EXPECT_FALSE(overlay->touch_listener()->swallow_touches());
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(label("Good luck!"), nullptr);
  expect_parked(common::OverlayButtons::kButtonMenuTag);
  expect_parked(common::OverlayButtons::kButtonPlayTag);

  // A quarter of a second is enough for the card to shrink and rise to the top edge, and for the
  // score and the pause symbol to fade in.
  wait(0.25);
  engine::Node* card = child(common::OverlayMenus::kTitleCardTag);
  EXPECT_FLOAT_EQ(card->scale(), 0.7f);
  EXPECT_EQ(card->position(),
            (engine::Vec2{origin().x + visible().width / 2, origin().y + visible().height - 5}));
  EXPECT_EQ(overlay->hud().score_label->opacity(), 255);
  EXPECT_EQ(overlay->hud().pause_glyph->opacity(), 255);

  tap_middle();
  // Exactly 1 also shows that the earlier press on the play button did not reach the board.
  EXPECT_EQ(probe_touches, 1) << "touches reach the board during play";
}

// With "Reduce motion" the title card stands at its place from the step that moves it, on the way
// into play and back to the pause menu, and the menus keep their timing.
TEST_F(ClassicMenusTest, WithReducedMotionTheTitleCardTakesItsPlaceAtOnce) {
  start();
  // The option is in place before the overlay is created and before the first move of the card.
  engine::SettingsStore::instance().set_bool(common::keys::options_reduce_motion, true);
  show_overlay();
  const engine::Vec2 in_play{origin().x + visible().width / 2, origin().y + visible().height - 5};
  start_playing();
  // A step of zero length handles what is queued without letting time pass, so a card already at
  // its place cannot have been animated there.
  step(0);
  engine::Node* card = child(common::OverlayMenus::kTitleCardTag);
  EXPECT_FLOAT_EQ(card->scale(), 0.7f);
  EXPECT_EQ(card->position(), in_play);
  wait(0.5);
  // Kept so that the card can be shown to have left its place in play once the pause menu opens.
  const engine::Vec2 at_rest = card->position();
  press(pause_point());
  step(0);
  EXPECT_FLOAT_EQ(card->scale(), 1.0f);
  const engine::Vec2 in_menu = card->position();
  EXPECT_NE(in_menu, at_rest);
  // The same quarter second in which the moving card finishes its way in the test of the play
  // button.
  wait(0.25);
  EXPECT_EQ(card->position(), in_menu) << "nothing moves after the first step";
  EXPECT_EQ(card->number_of_running_actions(), 0) << "the stand-in lasts no longer than the move";
}

TEST_F(ClassicMenusTest, PauseSymbolPausesWithSoundAndResumeButtonResumes) {
  start();
  show_overlay();
  start_playing();
  // The counters are fed directly, so the menu's texts can be checked without spelling words on a
  // board.
  overlay->counters().add_score(160);
  overlay->counters().add_to_word_count(1);
  overlay->counters().add_to_word_count(1);
  wait(0.5);
  const float mod = running_overlay_state().size_modifier;

  press(pause_point());
  EXPECT_EQ(plays_of("sounds/pause.ogg"), 1);
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_TRUE(overlay->touch_listener()->swallow_touches());
  // Read after the press, because the clock runs until the pause takes hold.
  const int left = overlay->get_time_left();
  expect_menu_text("GAME PAUSED", 60 * mod, (engine::Color4B{25, 77, 112, 255}), 0.65f);
  expect_menu_text("Current score: 160", 40 * mod, kBlack, 0.55f);
  expect_menu_text("Time remaining: " + common::format_time_text(left), 40 * mod, kBlack, 0.45f);
  expect_menu_text("Words played: 2", 40 * mod, kBlack, 0.35f);
  expect_bottom_left(common::OverlayButtons::kButtonGiveUpTag);
  expect_bottom_right(common::OverlayButtons::kButtonResumeTag);

  wait(1.0);
  EXPECT_EQ(overlay->get_time_left(), left) << "the clock stands still while paused";
  EXPECT_FLOAT_EQ(child(common::OverlayMenus::kTitleCardTag)->scale(), 1.0f);
  // Compared with a saved count, not with 0, since touches made during play may have reached the
  // probe before.
  const int board_touches = probe_touches;
  tap_middle();
  EXPECT_EQ(probe_touches, board_touches) << "the board gets nothing while paused";

  // A second press must neither sound again nor lay a second menu over the first, hence the count
  // of labels below.
  press(pause_point());
  EXPECT_EQ(plays_of("sounds/pause.ogg"), 1) << "the pause symbol does nothing while paused";
  EXPECT_EQ(labels("GAME PAUSED").size(), 1u);

  press_button(common::OverlayButtons::kButtonResumeTag);
  EXPECT_EQ(log_count("resume game"), 1);
  EXPECT_FALSE(running_overlay_state().menu_is_showing);
  EXPECT_FALSE(overlay->touch_listener()->swallow_touches());
  EXPECT_EQ(label("GAME PAUSED"), nullptr);
  EXPECT_EQ(panel(), nullptr);
  expect_parked(common::OverlayButtons::kButtonGiveUpTag);
  expect_parked(common::OverlayButtons::kButtonResumeTag);
  tick_once();
  // Exactly one hundredth less: neither the second spent paused nor the press on the resume button
  // cost any clock time.
  EXPECT_EQ(overlay->get_time_left(), left - 1);
}

TEST_F(ClassicMenusTest, BackKeyFollowsTheStateOfTheGame) {
  // The last setup is the game-over menu with its return already requested, set by hand, where the
  // back key must not leave a second time.
  enum class Setup { StartMenu, Playing, Paused, GameOver, GameOverReturnRequested };
  struct Case {
    const char* name;
    Setup setup;
    engine::KeyCode key;
    std::vector<std::string> log;
    bool paused_after;
    bool leaves;
  };
  // Each row gives the log expected after one key release. The back key writes the menu state it
  // found before it acts: during play it finds false and pauses, and in the pause menu it finds
  // true and resumes. In the start menu it writes that line and does nothing more. Another key
  // writes nothing at all.
  const Case cases[] = {
      {"start menu",
       Setup::StartMenu,
       engine::KeyCode::Back,
       {"menu is showing is true"},
       false,
       false},
      {"playing", Setup::Playing, engine::KeyCode::Back, {"menu is showing is false"}, true, false},
      {"other key", Setup::Playing, engine::KeyCode::Other, {}, false, false},
      {"paused",
       Setup::Paused,
       engine::KeyCode::Back,
       {"menu is showing is true", "resume game"},
       false,
       false},
      {"game over",
       Setup::GameOver,
       engine::KeyCode::Back,
       {"menu is showing is true", "actual return to menu gogo"},
       false,
       true},
      {"game over, leaving",
       Setup::GameOverReturnRequested,
       engine::KeyCode::Back,
       {"menu is showing is true"},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each row keeps flags, scene and sounds of one state out of the next.
    runtime.reset();
    start();
    show_overlay();
    if (c.setup != Setup::StartMenu) start_playing();
    if (c.setup == Setup::Paused) pause_with_symbol();
    if (c.setup == Setup::GameOver || c.setup == Setup::GameOverReturnRequested) {
      run_out_of_time();
      // The game-over menu takes keys a second after it appeared.
      wait(1.0);
    }
    if (c.setup == Setup::GameOverReturnRequested)
      overlay->overlay_state().return_to_menu_requested = true;
    // The paused setup went through the pause symbol, which plays the pause sound, and starting
    // the game wrote to the log. Both are cleared so that only the key's own effects are counted.
    engine::Audio::instance().clear_history();
    capture_log();

    // The key acts on its release, and the empty step delivers it without moving the clock.
    engine::Director::instance().queue_key_released(c.key);
    step(0);
    EXPECT_EQ(log_lines, c.log);
    EXPECT_EQ(label("GAME PAUSED") != nullptr, c.paused_after);
    EXPECT_EQ(plays_of("sounds/pause.ogg"), 0) << "the back key pauses silently";
    EXPECT_EQ(engine::Director::instance().in_transition(), c.leaves);
    if (c.leaves) {
      EXPECT_TRUE(overlay->overlay_state().return_to_menu_requested);
      // Long enough for the fade to end, after which the main menu is the running scene.
      wait(1.1);
      EXPECT_EQ(running_kind(), "MainMenu");
    }
  }
}

TEST_F(ClassicMenusTest, StartMenuMenuButtonLeavesWithoutTheRequestFlag) {
  start();
  show_overlay();
  press_button(common::OverlayButtons::kButtonMenuTag);
  // Just the second of the two lines that leaving a finished game writes. No game has begun here,
  // so the step that sets the request flag is not taken.
  EXPECT_EQ(log_lines, (std::vector<std::string>{"actual return to menu gogo"}));
  EXPECT_FALSE(overlay->overlay_state().return_to_menu_requested);
  EXPECT_FALSE(overlay->round().game_has_started);
  wait(1.1);
  EXPECT_EQ(running_kind(), "MainMenu");
}

TEST_F(ClassicMenusTest, GiveUpAsksThenSoundsAtTheAnswersPressAndLeavesWithoutRecords) {
  start();
  show_overlay();
  start_playing();
  // Points and a word are there to be recorded, so the missing records at the end come from giving
  // up and not from an empty game.
  overlay->counters().add_score(500);
  overlay->counters().add_to_word_count(1);
  wait(1.0);
  pause_with_symbol();
  capture_log();

  // Taken before the question appears. The button that answers yes stands at the same place, so
  // the same point serves for both presses.
  const engine::Vec2 give_up = button_centre(common::OverlayButtons::kButtonGiveUpTag);
  press(give_up);
  EXPECT_EQ(plays_of("sounds/give_up.ogg"), 0) << "asking gives nothing up";
  ASSERT_NE(label("Give up this game?"), nullptr);
  EXPECT_EQ(button_centre(common::OverlayButtons::kButtonGiveUpTag), give_up);
  expect_bottom_right(common::OverlayButtons::kButtonKeepPlayingTag);
  // The question replaces the pause menu: its resume and words buttons go off screen, and the
  // keep-playing button takes the right corner.
  expect_parked(common::OverlayButtons::kButtonResumeTag);
  expect_parked(common::OverlayButtons::kButtonWordsTag);
  EXPECT_EQ(label("GAME PAUSED"), nullptr);

  // Touch down and touch up are sent apart, because they do different things: the sound and the
  // shrinking belong to the press, the end of the game to the release.
  engine::Director::instance().queue_touch_began(give_up);
  // A short step instead of an empty one, so the shrinking has some time to show.
  step(0.05f);
  EXPECT_EQ(plays_of("sounds/give_up.ogg"), 1);
  EXPECT_LT(child(common::OverlayButtons::kButtonGiveUpTag)->scale(), 1.0f)
      << "pressed buttons shrink";
  EXPECT_TRUE(log_lines.empty());
  engine::Director::instance().queue_touch_ended(give_up);
  step(0);
  EXPECT_TRUE(log_lines.empty()) << "the game's words show before the way out";
  // The round counts as over though the clock never ran out, but the return flag stays down until
  // the menu button is pressed.
  EXPECT_TRUE(running_round().game_over);
  EXPECT_FALSE(overlay->overlay_state().return_to_menu_requested);
  EXPECT_EQ(label("GAME OVER"), nullptr);
  EXPECT_NE(label("GIVEN UP"), nullptr);
  EXPECT_NE(label("A game given up counts for no high score"), nullptr);
  EXPECT_FALSE(overlay->overlay_state().new_records);
  expect_bottom_left(common::OverlayButtons::kButtonMenuTag);
  expect_bottom_right(common::OverlayButtons::kButtonPlayAgainTag);
  expect_parked(common::OverlayButtons::kButtonGiveUpTag);
  expect_parked(common::OverlayButtons::kButtonKeepPlayingTag);
  EXPECT_NE(child(common::OverlayReview::kWordReviewTag), nullptr) << "its words show at once";
  EXPECT_EQ(panel()->polygons()[0].fill, common::game_colours::slate_panel);

  press_button(common::OverlayButtons::kButtonMenuTag);
  EXPECT_EQ(log_lines,
            (std::vector<std::string>{"go begin return to menu", "actual return to menu gogo"}));
  EXPECT_TRUE(overlay->overlay_state().return_to_menu_requested);
  // The keys must be absent altogether; a stored 0 would fail as well.
  for (const char* key : {common::keys::classic_high_score, common::keys::classic_best_time,
                          common::keys::classic_most_words})
    EXPECT_FALSE(store().has_key(key)) << key;
  wait(1.1);
  EXPECT_EQ(running_kind(), "MainMenu");
}

TEST_F(ClassicMenusTest, GameOverMenuButtonGivesUpOnce) {
  start();
  show_overlay();
  start_playing();
  run_out_of_time();
  expect_bottom_left(common::OverlayButtons::kButtonMenuTag);
  expect_bottom_right(common::OverlayButtons::kButtonPlayAgainTag);
  capture_log();
  // Two presses in a row must leave a single pair of log lines, so the way out is taken once.
  press_button(common::OverlayButtons::kButtonMenuTag);
  press_button(common::OverlayButtons::kButtonMenuTag);
  EXPECT_EQ(log_lines,
            (std::vector<std::string>{"go begin return to menu", "actual return to menu gogo"}));
  wait(1.1);
  EXPECT_EQ(running_kind(), "MainMenu");
}

TEST_F(ClassicMenusTest, PlayAgainTwiceStartsOneNewClassicScene) {
  start();
  show_overlay();
  start_playing();
  run_out_of_time();
  capture_log();
  // Read after the first overlay was created, so the new scene should add exactly 1, even with two
  // presses.
  const int games = store().get_int(common::keys::games_counter);
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  press_button(common::OverlayButtons::kButtonPlayAgainTag);
  EXPECT_EQ(log_lines, (std::vector<std::string>{"go begin restart game"}));
  // The counter has risen before the fade is over, since it is raised when the new overlay is
  // created.
  EXPECT_EQ(store().get_int(common::keys::games_counter), games + 1);
  wait(0.7);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  // From here the running_ helpers answer for the new game, so its round must be neither over nor
  // started.
  engine::Node* fresh = running_layer(1000);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->kind(), "ClassicOverlay");
  EXPECT_FALSE(running_round().game_over);
  EXPECT_FALSE(running_round().game_has_started);
  EXPECT_TRUE(running_overlay_state().menu_is_showing) << "the new game opens on its start menu";
}

// The engine drops input during a fade, so these states are set by hand: each way out is
// guarded by its own request flag, not by the fade.
TEST_F(ClassicMenusTest, EachWayOutIsGuardedByItsOwnRequestFlag) {
  enum class Menu { Paused, GameOver };
  struct Case {
    const char* name;
    Menu menu;
    bool return_requested, restart_requested;
    int button;
    std::vector<std::string> log;
  };
  // The first four rows set the flag that blocks the pressed button, and expect no log line and no
  // fade. The last sets only the restart flag, which must not hold back the menu button.
  const Case cases[] = {
      {"give up, return requested",
       Menu::Paused,
       true,
       false,
       common::OverlayButtons::kButtonGiveUpTag,
       {}},
      {"resume, return requested",
       Menu::Paused,
       true,
       false,
       common::OverlayButtons::kButtonResumeTag,
       {}},
      {"menu, return requested",
       Menu::GameOver,
       true,
       false,
       common::OverlayButtons::kButtonMenuTag,
       {}},
      {"play again, restart requested",
       Menu::GameOver,
       false,
       true,
       common::OverlayButtons::kButtonPlayAgainTag,
       {}},
      {"menu, only a restart requested",
       Menu::GameOver,
       false,
       true,
       common::OverlayButtons::kButtonMenuTag,
       {"go begin return to menu", "actual return to menu gogo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    start();
    show_overlay();
    start_playing();
    if (c.menu == Menu::Paused) pause_with_symbol();
    if (c.menu == Menu::GameOver) run_out_of_time();
    // Set after the menu is open, so the flags affect only the press that follows.
    running_overlay_state().return_to_menu_requested = c.return_requested;
    running_overlay_state().restart_requested = c.restart_requested;
    capture_log();

    press_button(c.button);
    EXPECT_EQ(log_lines, c.log);
    // The rows that log something are the ones that leave, so an empty log also means that no fade
    // has begun.
    EXPECT_EQ(engine::Director::instance().in_transition(), !c.log.empty());
    EXPECT_TRUE(overlay->overlay_state().menu_is_showing) << "the menu stays";
  }
}

TEST_F(ClassicMenusTest, InARealClassicSceneTheMenusKeepTouchesFromTheBoard) {
  start();
  ASSERT_NE(show_classic_scene(), nullptr);
  // The tile must be at rest before its place is noted, or the comparisons below would see it move
  // by itself.
  wait(2.0);
  engine::Node* board = running_layer(1001);
  ASSERT_NE(board, nullptr);
  // Tags count within their parent: 100 on the board is a tile, while 100 on the overlay is the
  // play button.
  engine::Node* tile = board->get_child_by_tag(100);
  ASSERT_NE(tile, nullptr);
  const engine::Vec2 home = tile->position();
  tap(home.x, home.y);
  wait(0.5);
  EXPECT_EQ(tile->position(), home) << "the start menu swallows the tap";

  const engine::Vec2 play = button_centre(common::OverlayButtons::kButtonPlayTag);
  tap(play.x, play.y);
  ASSERT_TRUE(running_round().game_has_started);
  // The same tap as before, now with the menu gone, so the different result comes from the overlay
  // no longer swallowing touches.
  tap(home.x, home.y);
  wait(0.5);
  EXPECT_NE(tile->position(), home) << "during play the tile goes to the word";

  const engine::Vec2 pause = pause_point();
  tap(pause.x, pause.y);
  EXPECT_NE(label("GAME PAUSED"), nullptr);
  // The back key closes the pause menu here, through the runtime and not through a key queued by
  // hand.
  runtime->back();
  EXPECT_EQ(label("GAME PAUSED"), nullptr);
  EXPECT_EQ(log_count("resume game"), 1);
  // No word has been submitted, so no time was earned, and 16 seconds outlast the 15 on the clock.
  wait(16);
  EXPECT_NE(label("GAME OVER"), nullptr);
}
