// The Discover soft restart: a spent rack slides off, a new one is dealt and the game goes on with
// everything else kept; racks that give no word; leaving or playing again in the middle of it; the
// exit hook's wait for a searching worker.
#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/scene_factory.h"
#include "discover/discover_process.h"
#include "support/running_overlay.h"
#include "support/discover_board_fixture.h"
#include "engine/background_work.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace {

using engine::Vec2;
namespace tags = discover::tags;
namespace steps = discover::steps;

class DiscoverSoftRestart : public DiscoverBoardFixture {
 protected:
  // The running scene's Discover overlay.
  const discover::DiscoverOverlay& hud() {
    discover::DiscoverOverlay* shown = running_discover_overlay();
    if (!shown) ADD_FAILURE() << "no Discover overlay in the running scene";
    return shown ? *shown : *overlay;
  }
  std::string clock_text() { return overlay->hud().clock_label->string(); }
  Vec2 parked() { return s().discover_origin + Vec2(-1000, -1000); }

  // The rack is spent and the current word is its last: clearing the word starts the restart.
  void spend_rack_and_clear() {
    s().supply.bool_dc_max_population_for_current_letters = true;
    board->slots().clear_placeholders("played word");
  }

  // The sixteen tile sprites now on the board, by tile index.
  std::vector<std::weak_ptr<engine::Node>> rack_nodes() {
    std::vector<std::weak_ptr<engine::Node>> nodes;
    for (int k = 0; k < 16; ++k) {
      engine::Sprite* t = tile(k);
      nodes.push_back(t ? t->weak_from_this() : std::weak_ptr<engine::Node>());
    }
    return nodes;
  }

  int tile_listeners() {
    int n = 0;
    for (int k = 0; k < 16; ++k) {
      if (engine::Sprite* t = tile(k))
        n += static_cast<int>(engine::EventDispatcher::instance().listener_count_for_target(t));
    }
    return n;
  }
};

// Everything but the rack and the hidden word carries over, and the clock stands still from the
// start of the slide-off until the new word has dropped in.
TEST_F(DiscoverSoftRestart, KeepsScoreCountsSpecialsAndHistoryAndHoldsTheClock) {
  show_board();
  store().set_int(common::keys::discover_special_hint_count_easy, 4);
  store().set_int(common::keys::discover_special_pass_count_easy, 2);
  store().set_int(common::keys::discover_special_time_count_easy, 1);
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  // A game under way: two accepted words, awards handed out, a word already played.
  g().int_dc_wrong_word_count = 1;
  g().int_dc_score_award = 2;
  g().int_dc_time_award = 2;
  g().hm_list_words_played[0] = "bead";
  g().hm_list_words_played[1] = "queen";
  g().int_hm_key_list_words_played = 2;
  overlay->counters().add_score(2410);
  overlay->counters().add_to_word_count(7);
  wait(3.0);
  const std::vector<std::string> hidden_before = s().supply.words_already_found();
  const std::string score_text = overlay->hud().score_label->string();
  const auto old_rack = rack_nodes();

  spend_rack_and_clear();
  wait(0.2);  // the placeholders fade; the slide-off has begun
  ASSERT_TRUE(s().bool_dc_soft_restart);
  EXPECT_TRUE(s().bool_dc_touch_disabled);
  EXPECT_TRUE(hud().timer_held_by_board());
  const std::string paused_at = clock_text();
  const int time_left = running_round().time_remaining;
  // Slide-off, then a long wait for the new rack's first word: the clock does not move.
  for (int i = 0; i < 10; ++i) {
    wait(0.3);
    EXPECT_EQ(clock_text(), paused_at);
  }
  EXPECT_EQ(button(tags::kLoading)->position(), centre());
  EXPECT_EQ(s().int_dc_tiles_removed, 16);
  supply_words({"chief", "fled", "bead"});
  // The word is seen within 0.2 s, then 16 tiles and 5 placeholders drop in, 0.05 s apart.
  wait(0.05 * 16);
  EXPECT_TRUE(s().bool_dc_soft_restart);
  EXPECT_EQ(clock_text(), paused_at);
  wait(0.6);

  EXPECT_FALSE(s().bool_dc_soft_restart);
  EXPECT_FALSE(s().bool_dc_touch_disabled);
  EXPECT_FALSE(hud().timer_held_by_board());
  EXPECT_EQ(discover::current_hidden_word(s()), "chief");
  EXPECT_EQ(s().supply.int_population_position, 1);
  EXPECT_EQ(button(tags::kLoading)->position(), parked());
  // Sixteen new tiles with tags 100 to 115, visible, at home, one listener each; the old ones
  // are gone.
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(old_rack[static_cast<size_t>(k)].expired());
    ASSERT_NE(tile(k), nullptr);
    EXPECT_EQ(tile(k)->opacity(), 255);
    EXPECT_EQ(tile(k)->position(), s().tile_home_coordinates_hangman[k]);
    EXPECT_EQ(s().tile_position_hm[k], k + 1);
    EXPECT_FALSE(s().tile_played_hm[k]);
  }
  EXPECT_EQ(tile_listeners(), 16);
  EXPECT_EQ(s().int_played_tiles_hm, 0);

  EXPECT_EQ(running_round().current_score, 2410);
  EXPECT_EQ(running_round().word_count, 7);
  EXPECT_EQ(g().int_dc_wrong_word_count, 1);
  EXPECT_EQ(g().int_dc_score_award, 2);
  EXPECT_EQ(g().int_dc_time_award, 2);
  EXPECT_EQ(g().int_hm_key_list_words_played, 2);
  EXPECT_EQ(g().hm_list_words_played[1], "queen");
  EXPECT_EQ(overlay->hud().score_label->string(), score_text);
  EXPECT_EQ(running_round().word_count, 7);
  EXPECT_EQ(g().int_hm_special_amount_hint, 4);
  EXPECT_EQ(g().int_hm_special_amount_pass, 2);
  EXPECT_EQ(g().int_hm_special_amount_time, 1);
  EXPECT_EQ(board->specials().label_hint_count->string(), "4");
  EXPECT_EQ(board->specials().label_pass_count->string(), "2");
  EXPECT_EQ(board->specials().label_time_count->string(), "1");
  EXPECT_EQ(s().supply.words_already_found(), hidden_before);
  // The clock runs again from where it stopped (it resumed less than 0.6 s ago).
  EXPECT_LE(running_round().time_remaining, time_left);
  EXPECT_GE(running_round().time_remaining, time_left - 60);
  wait(1.0);
  EXPECT_NE(clock_text(), paused_at);
  EXPECT_LT(running_round().time_remaining, time_left);
}

// Both rows slide off to the left together, one tile every 0.03 s from the row's leftmost, each
// with its own rack row (also a tile held away from home), and take no touches meanwhile.
TEST_F(DiscoverSoftRestart, BothRowsSlideOffLeftFromTheirLeftmostTileOneEveryThreeHundredths) {
  show_board();
  start_game("medium", "EUNABCDFGHIJKLMO", {"queen"});
  // Tiles 0 and 9 swap rack positions (0 is now the lower row's second tile), and tile 0 is held
  // above the rack, as under a finger, when the restart begins.
  std::swap(s().tile_position_hm[0], s().tile_position_hm[9]);
  spend_rack_and_clear();
  tile(0)->stop_all_actions();
  tile(0)->set_position(s().tile_home_coordinates_hangman[9] + Vec2(40, 150));
  tile(9)->stop_all_actions();
  tile(9)->set_position(s().tile_home_coordinates_hangman[0]);
  int frames = 0;
  while (!s().bool_dc_soft_restart && frames++ < 60) wait(1.0 / 60);
  ASSERT_TRUE(s().bool_dc_soft_restart);
  EXPECT_EQ(tile_listeners(), 0);
  std::vector<Vec2> start;
  for (int k = 0; k < 16; ++k) start.push_back(tile(k)->position());
  // Column of each tile in its rack row.
  auto column = [&](int k) { return (s().tile_position_hm[k] - 1) % 8; };
  for (int frame = 1; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    wait(1.0 / 60);
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(k);
      const double starts = column(k) * 0.03;
      const bool moved = tile(k)->position() != start[static_cast<size_t>(k)];
      if (starts < (frame - 1) / 60.0 - 1e-3) {
        EXPECT_TRUE(moved);
      }
      if (starts > frame / 60.0 + 1e-3) {
        EXPECT_FALSE(moved);
      }
      if (moved) {
        EXPECT_LT(tile(k)->position().x, start[static_cast<size_t>(k)].x);
      }
    }
  }
  // Each tile heads straight for its own row's point left of the screen.
  wait(0.2);
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    const Vec2 to = s().tile_position_hm[k] > 8 ? s().vec_hangman_hidden_area_y2
                                                : s().vec_hangman_hidden_area_y1;
    const Vec2 from = start[static_cast<size_t>(k)], at = tile(k)->position();
    const float done_x = (from.x - at.x) / (from.x - to.x);
    EXPECT_GT(done_x, 0.2f);
    EXPECT_NEAR(at.y, from.y + (to.y - from.y) * done_x, 0.01);
  }
  // The last tile of each row starts at 7 x 0.03 s and takes 0.5 s.
  wait(0.5);
  EXPECT_EQ(s().int_dc_tiles_removed, 16);
  EXPECT_TRUE(board->is_scheduled(steps::kEndLoading));
  EXPECT_TRUE(board->is_scheduled(steps::kUpkeep));
  // The new rack is dealt, invisible, while the loading picture shows.
  EXPECT_EQ(button(tags::kLoading)->position(), centre());
  for (int k = 0; k < 16; ++k) {
    ASSERT_NE(tile(k), nullptr);
    EXPECT_EQ(tile(k)->opacity(), 0);
    EXPECT_EQ(tile(k)->position(), s().tile_home_coordinates_hangman[k]);
  }
}

// The pause menu during a soft restart: leaving it does not start the clock the board holds, and
// the end of the restart does not start a clock the pause menu stopped.
TEST_F(DiscoverSoftRestart, PausingDuringItNeitherStartsNorLosesTheClock) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  auto pause = [&] {
    const Vec2 at = overlay->hud().pause_glyph->position();
    press(Vec2(at.x + 4, at.y - 4));
  };
  auto resume = [&] {
    press(overlay->get_child_by_tag(common::OverlayButtons::kButtonResumeTag)->position());
  };
  spend_rack_and_clear();
  wait(0.3);
  ASSERT_TRUE(s().bool_dc_soft_restart);
  pause();
  ASSERT_TRUE(running_overlay_state().menu_is_showing);
  wait(0.5);
  resume();
  ASSERT_FALSE(running_overlay_state().menu_is_showing);
  const int held_at = running_round().time_remaining;
  wait(1.0);  // loading: still held
  EXPECT_EQ(running_round().time_remaining, held_at);
  pause();
  supply_words({"chief"});
  wait(2.0);  // the restart ends under the pause menu
  EXPECT_FALSE(s().bool_dc_soft_restart);
  EXPECT_EQ(running_round().time_remaining, held_at);
  resume();
  wait(1.0);
  EXPECT_LT(running_round().time_remaining, held_at - 90);
}

// A touch on a departing tile changes nothing: every tile still leaves and the rack is dealt.
TEST_F(DiscoverSoftRestart, DraggingADepartingTileDoesNotStopTheSlideOff) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  spend_rack_and_clear();
  wait(0.15);
  ASSERT_TRUE(s().bool_dc_soft_restart);
  const Vec2 p = tile(15)->position();
  began(p);
  for (int i = 1; i <= 10; ++i) {
    moved(p + Vec2(-20.0f * static_cast<float>(i), 0));
    wait(0.02);
  }
  ended(p + Vec2(-200, 0));
  wait(1.0);
  EXPECT_EQ(s().int_dc_tiles_removed, 16);
  EXPECT_TRUE(board->is_scheduled(steps::kEndLoading));
  EXPECT_EQ(s().int_played_tiles_hm, 0);
}

// While the rack slides off and the board loads, Submit, Clear and the five special buttons do
// nothing; the new tiles take touches as soon as they are dealt out.
TEST_F(DiscoverSoftRestart, SubmitClearAndSpecialsIgnoreTouchesDuringIt) {
  show_board();
  store().set_int(common::keys::discover_special_hint_count_hard, 3);
  store().set_int(common::keys::discover_special_pass_count_hard, 3);
  store().set_int(common::keys::discover_special_time_count_hard, 3);
  start_game("hard", "EUNABCDFGHIJKLMO", {"queen"});
  spend_rack_and_clear();
  wait(0.2);
  ASSERT_TRUE(s().bool_dc_soft_restart);
  const std::vector<std::string> popups_before = popups();
  auto press_everything = [&] {
    for (int tag : {tags::kSubmit, tags::kClear, tags::kHint, tags::kTime, tags::kPass,
                    tags::kShuffle, tags::kSort})
      press(button(tag));
  };
  const int time_left = running_round().time_remaining;
  press_everything();  // sliding off
  wait(1.0);
  press_everything();  // loading
  EXPECT_EQ(popups(), popups_before);
  EXPECT_EQ(running_round().time_remaining, time_left);
  EXPECT_EQ(store().get_int(common::keys::discover_special_hint_count_hard, 0), 3);
  EXPECT_EQ(store().get_int(common::keys::discover_special_pass_count_hard, 0), 3);
  EXPECT_EQ(store().get_int(common::keys::discover_special_time_count_hard, 0), 3);
  EXPECT_EQ(g().int_hm_special_amount_time, 3);
  for (int tag : {tags::kSubmit, tags::kClear, tags::kHint, tags::kTime, tags::kPass})
    EXPECT_FLOAT_EQ(button(tag)->scale(), s().scales.special_normal);

  // The new word's placeholders drop in: a tile tapped now goes to the first blank slot; Clear
  // and the specials still wait.
  supply_words({"chief", "bead", "fled"});
  for (int frame = 0; frame < 120 && !board->is_scheduled(steps::kPlaceholderDrop); ++frame)
    wait(1.0 / 60);
  ASSERT_TRUE(board->is_scheduled(steps::kPlaceholderDrop));
  press(tile(0));
  EXPECT_EQ(s().int_played_tiles_hm, 1);
  press(button(tags::kClear));
  EXPECT_EQ(s().int_played_tiles_hm, 1);
  press_everything();
  ASSERT_TRUE(s().bool_dc_soft_restart);
  EXPECT_EQ(s().int_played_tiles_hm, 1);
  EXPECT_EQ(g().int_hm_special_amount_pass, 3);
  EXPECT_EQ(g().int_hm_special_amount_hint, 3);
  // Once the word is in, the buttons work again.
  wait(0.5);
  ASSERT_FALSE(s().bool_dc_soft_restart);
  press(button(tags::kTime));
  EXPECT_EQ(g().int_hm_special_amount_time, 2);
  press(button(tags::kClear));
  EXPECT_EQ(s().int_played_tiles_hm, 0);
}

// The first word solved or passed while its placeholders still drop in: the drop-in ends with the
// clear, and its last step cannot end the restart while the rack slides off.
TEST_F(DiscoverSoftRestart, AWordClearedWhileItDropsInStillRestartsInFull) {
  show_board();
  press(button(tags::kEasy));
  set_rack("EUNABCDFGHIJKLMO");
  supply_words({"queen"});
  wait(0.2 + 0.05 * 16 + 0.06);
  ASSERT_TRUE(board->is_scheduled(steps::kPlaceholderDrop));
  spend_rack_and_clear();
  EXPECT_FALSE(board->is_scheduled(steps::kPlaceholderDrop));
  wait(0.2);
  for (int frame = 0; frame < 40; ++frame) {
    wait(1.0 / 60);
    EXPECT_TRUE(s().bool_dc_soft_restart);
    EXPECT_TRUE(s().placeholders_being_cleared);
    EXPECT_TRUE(hud().timer_held_by_board());
  }
  EXPECT_EQ(s().int_dc_tiles_removed, 16);
  supply_words({"chief"});
  wait(0.2 + 0.05 * 16 + 0.05 * 5 + 0.1);
  EXPECT_FALSE(s().bool_dc_soft_restart);
  EXPECT_FALSE(s().placeholders_being_cleared);
  EXPECT_EQ(placeholder_pictures().size(), 5u);
}

// A new rack that gives no word is replaced by another; when racks in a row give nothing the game
// ends through the game-over menu rather than waiting for ever with the clock held.
TEST_F(DiscoverSoftRestart, ANewRackWithoutWordsIsDealtAgainAndTheGameEndsWhenNoneGivesAny) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  spend_rack_and_clear();
  wait(1.5);
  ASSERT_TRUE(board->is_scheduled(steps::kEndLoading));
  std::weak_ptr<engine::Node> dealt = tile(0)->weak_from_this();
  for (int rack = 1; rack <= 2; ++rack) {
    SCOPED_TRACE(rack);
    s().supply.bool_dc_max_population_for_current_letters = true;  // five failures
    wait(0.2);
    EXPECT_TRUE(dealt.expired());
    ASSERT_NE(tile(0), nullptr);
    dealt = tile(0)->weak_from_this();
    EXPECT_EQ(tile(0)->opacity(), 0);
    EXPECT_EQ(tile_listeners(), 0);
    EXPECT_FALSE(s().supply.bool_dc_max_population_for_current_letters);
    EXPECT_EQ(s().int_dc_barren_racks, rack);
    EXPECT_TRUE(s().bool_dc_soft_restart);
  }
  // The next rack gives a word: play goes on with it, the count of barren racks starts again.
  supply_words({"chief"});
  wait(0.2 + 0.05 * 16 + 0.05 * 6 + 0.3);
  EXPECT_FALSE(s().bool_dc_soft_restart);
  EXPECT_EQ(s().int_dc_barren_racks, 0);
  EXPECT_EQ(discover::current_hidden_word(s()), "chief");

  // Now nothing at all: five racks in a row, one log line, the game-over menu.
  spend_rack_and_clear();
  wait(1.5);
  std::vector<std::string> lines;
  auto previous = engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  for (int rack = 1; rack <= 6; ++rack) {
    s().supply.bool_dc_max_population_for_current_letters = true;
    wait(0.2);
  }
  engine::set_log_sink(previous);
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("no hidden word") != std::string::npos; }),
            1);
  EXPECT_TRUE(running_round().game_over);
  EXPECT_NE(overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag), nullptr);
  EXPECT_FALSE(board->is_scheduled(steps::kEndLoading));
  EXPECT_FALSE(board->is_scheduled(steps::kUpkeep));
  EXPECT_EQ(button(tags::kLoading)->position(), parked());
  const std::vector<std::string> shown = popups();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "No words found!"), shown.end());
}

// The pause menu open while the fifth rack in a row gives no word: the ending closes it, so one
// panel shows, GAME OVER's, and resume no longer lies under play again.
TEST_F(DiscoverSoftRestart, FiveBarrenRacksUnderThePauseMenuLeaveOnlyTheGameOverMenu) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  spend_rack_and_clear();
  wait(1.5);
  ASSERT_TRUE(board->is_scheduled(steps::kEndLoading));
  const Vec2 at = overlay->hud().pause_glyph->position();
  press(Vec2(at.x + 4, at.y - 4));
  ASSERT_FALSE(labels_in(overlay, "GAME PAUSED").empty());
  for (int rack = 1; rack <= 5; ++rack) {
    s().supply.bool_dc_max_population_for_current_letters = true;
    wait(0.2);
  }
  ASSERT_TRUE(running_round().game_over);
  EXPECT_TRUE(labels_in(overlay, "GAME PAUSED").empty());
  EXPECT_FALSE(labels_in(overlay, "GAME OVER").empty());
  int panels = 0;
  for (engine::Node* child : overlay->children())
    panels += dynamic_cast<engine::PolygonNode*>(child) != nullptr;
  EXPECT_EQ(panels, 1);
  const Vec2 resume =
      overlay->get_child_by_tag(common::OverlayButtons::kButtonResumeTag)->position();
  const Vec2 again =
      overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag)->position();
  EXPECT_NE(resume, again);
  engine::Scene* old_scene = scene();
  press(again);
  wait(1.5);
  EXPECT_NE(scene(), old_scene) << "play again, and only that";
  EXPECT_EQ(running_kind(), "Discover");
}

// Play again from the game-over menu while the board slides off or loads: the old board's late
// call-backs deal no rack and start no search, on its board or the new one, and draw nothing from
// the process's generator (the new board's seeded run would change).
TEST_F(DiscoverSoftRestart, PlayAgainDuringItLeavesTheNewBoardAlone) {
  struct Case {
    const char* name;
    double after_clear;  // when play again is pressed
  };
  for (const Case& c : {Case{"sliding off", 0.3}, Case{"loading", 1.2}}) {
    SCOPED_TRACE(c.name);
    show_board();
    start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
    // The game ends during the restart (as after five barren racks; the clock is held while it
    // runs), so the restart is left half-way under the game-over menu.
    spend_rack_and_clear();
    wait(c.after_clear);
    ASSERT_TRUE(s().bool_dc_soft_restart);
    overlay->game_over();
    ASSERT_TRUE(running_round().game_over);
    engine::Node* again = overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag);
    ASSERT_NE(again, nullptr);
    engine::Scene* old_scene = scene();
    const std::shared_ptr<discover::WordSupply> old_supply = s().shared_supply;
    const std::string old_letters = old_supply->str_playable_letters_unique;
    const common::DailyRandom generator = discover::discover_process().hm_rng;
    press(again);
    for (int frame = 0; frame < 90; ++frame) {
      wait(1.0 / 60);
      EXPECT_EQ(g().hangman_game_difficulty, "unset");
      EXPECT_FALSE(s().bool_dc_soft_restart);
      EXPECT_FALSE(s().supply.population_thread_active);
      EXPECT_EQ(s().int_dc_tiles_removed, 0);
      EXPECT_FALSE(old_supply->population_thread_active);
    }
    EXPECT_EQ(old_supply->str_playable_letters_unique, old_letters) << "the old board dealt a rack";
    EXPECT_TRUE(discover::discover_process().hm_rng == generator) << "the old board drew";
    EXPECT_NE(scene(), old_scene);
    board = dynamic_cast<discover::Discover*>(scene()->get_child_by_tag(tags::kBoard));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(tile(0), nullptr);
    EXPECT_FALSE(board->is_scheduled(steps::kEndLoading));
    EXPECT_FALSE(board->is_scheduled(steps::kUpkeep));
    runtime.reset();
  }
}

// The same with the real worker, truly concurrent (as with a window) and in step with the frames
// (the headless game): restarts find new words, and leaving or playing again while the new
// rack's worker searches waits for it. Run under ThreadSanitizer in CI.
class DiscoverSoftRestartWorker : public DiscoverSoftRestart,
                                  public testing::WithParamInterface<bool> {
 protected:
  // Untimed, so that frames run while a truly concurrent worker searches never end the game.
  void start_with_worker(const std::string& difficulty) {
    frames_wait_for_background_work = GetParam();
    show_board({1280, 720}, Words::FromWorker,
               [&] { store().set_bool(common::keys::options_disable_timer, true); });
    press(button(difficulty == "easy" ? tags::kEasy : tags::kHard));
    wait_for([&] { return !s().placeholders_being_cleared && placeholder(0) != nullptr; });
  }
  // Runs frames until `done`. A truly concurrent worker takes the time it takes: frames that run
  // while it searches are not counted.
  template <typename F>
  void wait_for(F done, int frames = 600) {
    for (int i = 0; i < frames && !done();) {
      const bool searching = engine::BackgroundWork::instance().running_jobs() > 0;
      wait(1.0 / 60);
      if (searching) {
        std::this_thread::yield();
      } else {
        ++i;
      }
    }
    ASSERT_TRUE(done());
  }
  // Waits until no worker runs (the supply is full and the worker joined).
  void wait_until_idle() {
    wait_for([&] { return s().supply.bool_dc_population_search_finished.load(); });
  }
  // The current word becomes the rack's last (the words found after it are dropped, but stay
  // excluded); clearing it restarts. No worker may run.
  void restart_now() {
    s().supply.int_word_population = s().supply.int_population_position + 1;
    spend_rack_and_clear();
    wait_for([&] { return s().bool_dc_soft_restart; });
  }
  // Every blank of the hidden word can be filled from the rack.
  void expect_word_fits_rack() {
    std::string word = discover::current_hidden_word(s());
    std::string rack = discover::rack_letters(s());
    for (size_t i = 0; i < word.size(); ++i) {
      if (s().bool_hm_word_letter_revealed[i]) continue;
      const auto at = rack.find(word[i]);
      ASSERT_NE(at, std::string::npos) << word;
      rack.erase(at, 1);
    }
  }
};

TEST_P(DiscoverSoftRestartWorker, EachRestartHidesWordsNeverHiddenBefore) {
  start_with_worker("easy");
  std::set<std::string> hidden;
  for (int restart = 0; restart < 4; ++restart) {
    SCOPED_TRACE(restart);
    wait_until_idle();
    const std::string word = discover::current_hidden_word(s());
    EXPECT_TRUE(hidden.insert(word).second) << word;
    for (const std::string& w : s().supply.words_already_found()) hidden.insert(w);
    restart_now();
    wait_for([&] { return !s().bool_dc_soft_restart; });
    const std::string next = discover::current_hidden_word(s());
    EXPECT_EQ(hidden.count(next), 0u) << next << " position " << s().supply.int_population_position
                                      << " population " << s().supply.int_word_population;
    expect_word_fits_rack();
    for (int k = 0; k < 16; ++k) EXPECT_NE(tile(k), nullptr);
    EXPECT_FALSE(hud().timer_held_by_board());
  }
}

TEST_P(DiscoverSoftRestartWorker, LeavingWhileTheNewRacksWorkerSearchesJoinsIt) {
  start_with_worker("hard");
  wait_until_idle();
  restart_now();
  // The new rack is dealt and its worker started.
  wait_for([&] { return board->is_scheduled(steps::kEndLoading); });
  // Held beyond the board, which goes with its scene.
  const std::shared_ptr<discover::WordSupply> supply = s().shared_supply;
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::MainMenu),
                                             1.0f);
  wait(1.1);
  EXPECT_EQ(scene()->children()[0]->kind(), "MainMenu");
  EXPECT_FALSE(supply->population_thread.joinable());
  EXPECT_FALSE(supply->population_thread_active);
  EXPECT_EQ(engine::BackgroundWork::instance().running_jobs(), 0);
}

TEST_P(DiscoverSoftRestartWorker, PlayAgainWhileTheNewRacksWorkerSearchesJoinsIt) {
  start_with_worker("easy");
  wait_until_idle();
  restart_now();
  // The game ends (as when the clock runs out) while the new rack's worker searches.
  wait_for([&] { return board->is_scheduled(steps::kEndLoading); });
  overlay->game_over();
  press(overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag));
  EXPECT_FALSE(s().supply.population_thread.joinable());
  wait(1.0);
  EXPECT_EQ(g().hangman_game_difficulty, "unset");
  EXPECT_FALSE(s().supply.population_thread_active);
  board = dynamic_cast<discover::Discover*>(scene()->get_child_by_tag(tags::kBoard));
  ASSERT_NE(board, nullptr);
  press(button(tags::kMedium));
  wait_for([&] { return placeholder(0) != nullptr; });
  expect_word_fits_rack();
}

INSTANTIATE_TEST_SUITE_P(Worker, DiscoverSoftRestartWorker, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "InStepWithFrames" : "TrulyConcurrent";
                         });

// Leaving asks a searching worker to stop: it ends after the statement it is running, however
// many words it was asked for.
TEST_F(DiscoverSoftRestart, LeavingStopsASearchingWorkerAfterOneStatement) {
  frames_wait_for_background_work = false;
  show_board({1280, 720}, Words::FromWorker);
  std::atomic<int> statements{0};
  std::atomic<bool> in_statement{false};
  // Held beyond the board, which goes with its scene.
  const std::shared_ptr<discover::WordSupply> kept = s().shared_supply;
  discover::WordSupply& supply = *kept;
  supply.on_statement = [&](const std::string&) {
    ++statements;
    in_statement = true;
    // Hold the first statement until the main thread asks the worker to stop.
    while (!supply.stop_requested.load()) std::this_thread::yield();
  };
  press(button(tags::kMedium));
  ASSERT_TRUE(supply.population_thread_active);
  while (!in_statement) std::this_thread::yield();
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::MainMenu),
                                             1.0f);
  wait(1.1);
  supply.on_statement = nullptr;
  EXPECT_EQ(statements, 1);
  EXPECT_FALSE(supply.population_thread.joinable());
  EXPECT_FALSE(supply.stop_requested);
  EXPECT_LE(supply.int_word_population, 1);
}

}  // namespace
