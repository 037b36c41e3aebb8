// The monkey runner's checks catch the faults they are there for, and a run repeats exactly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "classic/classic_overlay.h"
#include "classic/classic.h"
#include "common/settings_keys.h"
#include "discover/discover_state.h"
#include "support/discover_board_fixture.h"
#include "support/running_overlay.h"
#include "engine/settings_store.h"
#include "shell/runtime.h"
#include "monkey/invariants.h"
#include "monkey/runner.h"

namespace {

std::unique_ptr<monkey::Invariant> invariant(const std::string& name) {
  for (auto& inv : monkey::default_invariants())
    if (inv->name() == name) return std::move(inv);
  return nullptr;
}

monkey::Observation in_mode(const char* mode) {
  monkey::Observation o;
  o.mode = mode;
  return o;
}

template <class State>
void home_rack(State& positions) {
  for (int i = 0; i < 16; ++i) positions[i] = i + 1;
}

TEST(MonkeyInvariants, ClassicRackAndWordFaultsAreCaught) {
  // The invariant reads the game of the observed scene's board; this board is never shown.
  auto scene = engine::Scene::create();
  auto board = std::make_shared<classic::Classic>();
  scene->add_child(board, 0, 1001);
  classic::ClassicGame& s = board->game();
  monkey::Observation o = in_mode("Classic");
  o.scene = scene.get();
  struct Case {
    const char* fault;
    std::function<void(classic::ClassicGame&)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"two tiles at one position", [](auto& st) { st.tile_position[1] = st.tile_position[0]; },
       "holds two tiles"},
      {"a position off the rack", [](auto& st) { st.tile_position[4] = 17; }, "position 17"},
      {"a played tile outside the word", [](auto& st) { st.tile_played[3] = true; },
       "not in the word"},
      {"a word tile not played",
       [](auto& st) {
         st.int_played_tiles = 1;
         st.played_tags[0] = classic::kTileTagBase + 2;
       },
       "not played"},
      {"a tile twice in the word",
       [](auto& st) {
         st.int_played_tiles = 2;
         st.played_tags[0] = st.played_tags[1] = classic::kTileTagBase + 5;
         st.tile_played[5] = true;
       },
       "twice"},
      {"a negative special count", [](auto& st) { st.special_amount_hint = -1; }, "negative"},
  };
  auto check = invariant("classic");
  ASSERT_TRUE(check);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    home_rack(s.tile_position);
    s.tile_played.fill(false);
    s.played_tags.fill(0);
    s.int_played_tiles = 0;
    s.special_amount_hint = 0;
    EXPECT_EQ(check->after_event(o), "");
    c.damage(s);
    EXPECT_NE(check->after_event(o).find(c.says), std::string::npos) << check->after_event(o);
    // Another mode's checks leave Classic alone.
    EXPECT_EQ(check->after_event(in_mode("MainMenu")), "");
  }
}

class MonkeyDiscoverInvariants : public DiscoverBoardFixture {};

TEST_F(MonkeyDiscoverInvariants, RackSlotAndSpecialFaultsAreCaught) {
  show_board();
  discover::DiscoverState& s = this->s();
  auto check = invariant("discover");
  ASSERT_TRUE(check);
  monkey::Observation o = in_mode("Discover");
  o.scene = engine::Director::instance().running_scene();
  ASSERT_TRUE(o.scene);
  g().hangman_game_difficulty = "easy";
  home_rack(s.tile_position_hm);
  s.tile_played_hm.fill(false);
  s.tile_position_play_area.fill(0);
  s.tile_played_hm[2] = true;
  s.tile_position_play_area[0] = discover::kTileTagBase + 2;
  EXPECT_EQ(check->after_event(o), "");
  s.tile_position_play_area[3] = discover::kTileTagBase + 2;
  EXPECT_NE(check->after_event(o).find("two slots"), std::string::npos);
  s.tile_position_play_area[3] = 0;
  s.tile_played_hm[7] = true;
  EXPECT_NE(check->after_event(o).find("in no slot"), std::string::npos);
  s.tile_played_hm[7] = false;
  s.tile_position_hm[0] = 0;
  EXPECT_NE(check->after_event(o).find("rack"), std::string::npos);
  home_rack(s.tile_position_hm);
  g().int_hm_special_amount_hint = -1;
  EXPECT_NE(check->after_event(o).find("negative"), std::string::npos);
  g().int_hm_special_amount_hint = 0;
  // Before a game starts, or without a Discover board, there is no rack to check.
  s.tile_position_hm[0] = 0;
  EXPECT_EQ(check->after_event(in_mode("Discover")), "");
  g().hangman_game_difficulty = "unset";
  EXPECT_EQ(check->after_event(o), "");
  home_rack(s.tile_position_hm);
  s.tile_played_hm.fill(false);
  s.tile_position_play_area.fill(0);
}

TEST_F(MonkeyDiscoverInvariants, ADiscoverBoardActingAfterTheEndIsCaught) {
  show_board();
  auto check = invariant("discover");
  monkey::Observation o = in_mode("Discover");
  o.scene = engine::Director::instance().running_scene();
  g().hangman_game_difficulty = "easy";
  discover::DiscoverState& s = this->s();
  home_rack(s.tile_position_hm);
  s.tile_played_hm.fill(false);
  s.tile_position_play_area.fill(0);
  struct Case {
    const char* acts;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a special spent", [&] { g().int_hm_special_amount_pass = 1; }},
      {"the next word laid", [&] { s.supply.int_population_position = 1; }},
      {"a tile placed", [&] {
         s.tile_played_hm[4] = true;
         s.tile_position_play_area[0] = discover::kTileTagBase + 4;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acts);
    g().int_hm_special_amount_pass = 2;
    s.supply.int_population_position = 0;
    s.tile_played_hm.fill(false);
    s.tile_position_play_area.fill(0);
    running_round().game_over = false;
    EXPECT_EQ(check->after_frame(o), "");
    running_round().game_over = true;
    EXPECT_EQ(check->after_frame(o), "");
    EXPECT_EQ(check->after_event(o), "");
    c.act();
    EXPECT_NE(check->after_frame(o).find("after the game ended"), std::string::npos);
    // A new game in the same place starts a watch of its own.
    running_round().game_over = false;
    EXPECT_EQ(check->after_event(o), "");
  }
  g().hangman_game_difficulty = "unset";
}

// A hint that locks a slot under the tile lying in it leaves the tile there, filling no blank:
// the blanks stay the slots not revealed. A tile past the word's last slot is a fault too.
TEST_F(MonkeyDiscoverInvariants, TheWordsBlanksAndSlotsAreChecked) {
  show_board();
  start_game("easy", "EADNRTSOLIMCUPGH", {"bead", "bean"});
  auto check = invariant("discover");
  monkey::Observation o = in_mode("Discover");
  o.scene = engine::Director::instance().running_scene();
  discover::DiscoverState& s = this->s();
  ASSERT_EQ(discover::current_hidden_word(s), "bead");
  ASSERT_EQ(s.int_hm_available_spaces, 3);
  EXPECT_EQ(check->after_event(o), "");
  // The lock in the way, as the hint leaves it.
  s.tile_played_hm[0] = true;
  s.tile_position_play_area[1] = discover::kTileTagBase;
  s.bool_hm_word_letter_revealed[1] = true;
  s.int_hm_available_spaces = 2;
  EXPECT_EQ(check->after_event(o), "");
  s.int_hm_available_spaces = 3;
  EXPECT_NE(check->after_event(o).find("blanks"), std::string::npos);
  s.int_hm_available_spaces = 2;
  s.tile_position_play_area[1] = 0;
  s.tile_position_play_area[5] = discover::kTileTagBase;
  EXPECT_NE(check->after_event(o).find("slot 5"), std::string::npos);
  s.tile_position_play_area[5] = 0;
  s.tile_played_hm[0] = false;
}

TEST(MonkeyInvariants, AClassicBoardActingAfterTheEndIsCaught) {
  auto scene = engine::Scene::create();
  auto round = std::make_shared<common::RoundStats>();
  auto board = std::make_shared<classic::Classic>(round);
  auto overlay = std::make_shared<classic::ClassicOverlay>(round);
  scene->add_child(board, 0, 1001);
  scene->add_child(overlay, 2, 1000);
  classic::ClassicGame& g = board->game();
  for (int i = 0; i < 16; ++i) g.deal_tile(i, "A");
  g.set_specials(2, 2, 2);
  monkey::Observation o = in_mode("Classic");
  o.scene = scene.get();
  auto check = invariant("classic");
  g.special_amount_hint = 1;
  EXPECT_EQ(check->after_event(o), "") << "in play a count may change";
  round->game_over = true;
  EXPECT_EQ(check->after_event(o), "");
  EXPECT_EQ(check->after_event(o), "");
  g.special_amount_hint = 0;
  EXPECT_NE(check->after_event(o).find("after the game ended"), std::string::npos);
}

TEST(MonkeyInvariants, AClockRunningWhileAMenuShowsIsCaught) {
  // The invariant reads the overlay of the observed scene; this one is never shown.
  auto scene = engine::Scene::create();
  auto overlay = std::make_shared<classic::ClassicOverlay>();
  scene->add_child(overlay, 2, 1000);
  common::OverlayState& v = overlay->overlay_state();
  common::RoundStats& r = overlay->round();
  monkey::Observation o = in_mode("Classic");
  o.scene = scene.get();
  auto check = invariant("classic");
  v.menu_is_showing = true;
  r.time_remaining = 900;
  EXPECT_EQ(check->after_frame(o), "");
  EXPECT_EQ(check->after_frame(o), "");
  r.time_remaining = 899;
  EXPECT_NE(check->after_frame(o).find("while a menu showed"), std::string::npos);
  // In play the clock runs.
  v.menu_is_showing = false;
  check->after_frame(o);
  r.time_remaining = 898;
  EXPECT_EQ(check->after_frame(o), "");
}

// The pause menu at the last hundredth, then Resume and the last tick in one frame: the game-over
// menu is up after that frame as the pause menu was before it, and the clock rightly ran.
TEST(MonkeyInvariants, TheLastTickBetweenThePauseAndTheGameOverMenusIsNoFault) {
  auto scene = engine::Scene::create();
  auto overlay = std::make_shared<classic::ClassicOverlay>();
  scene->add_child(overlay, 2, 1000);
  common::OverlayState& v = overlay->overlay_state();
  common::RoundStats& r = overlay->round();
  monkey::Observation o = in_mode("Classic");
  o.scene = scene.get();
  auto check = invariant("classic");
  v.menu_is_showing = true;
  r.time_remaining = 1;
  r.total_time_played = 1499;
  EXPECT_EQ(check->after_frame(o), "");
  r.time_remaining = 0;
  r.total_time_played = 1500;
  r.game_over = true;
  EXPECT_EQ(check->after_frame(o), "");
  // Once over, a clock that moves under the game-over menu is still caught.
  r.total_time_played = 1501;
  EXPECT_NE(check->after_frame(o).find("while a menu showed"), std::string::npos);
}

// A new game's scene may be made where an ended one's was freed: its board and clock are another
// game's, not the old one acting after its end or its time going back.
TEST(MonkeyInvariants, AGameAtAnEndedOnesAddressIsANewGame) {
  auto check = invariant("classic");
  monkey::Observation o = in_mode("Classic");
  auto play = [&](int hints, int played) {
    auto scene = engine::Scene::create();
    auto round = std::make_shared<common::RoundStats>();
    auto board = std::make_shared<classic::Classic>(round);
    auto overlay = std::make_shared<classic::ClassicOverlay>(round);
    scene->add_child(board, 0, 1001);
    scene->add_child(overlay, 2, 1000);
    classic::ClassicGame& g = board->game();
    for (int i = 0; i < 16; ++i) g.deal_tile(i, "A");
    g.set_specials(2, hints, 2);
    round->game_over = true;
    round->total_time_played = played;
    overlay->overlay_state().menu_is_showing = true;
    o.scene = scene.get();
    EXPECT_EQ(check->after_frame(o), "");
    EXPECT_EQ(check->after_event(o), "");
  };
  // The allocator hands a freed place back almost at once; a few games make sure of it.
  play(3, 5000);
  for (int i = 0; i < 20; ++i) play(i % 2, 200 - i);
}

TEST(MonkeyInvariants, RecordsGoingBackAndNegativeCountsAreCaught) {
  auto& store = engine::SettingsStore::instance();
  const std::string dir = shell::make_temp_dir("quib-monkey-store");
  store.load_from(dir + "settings.txt");
  auto check = invariant("settings");
  store.set_int(common::keys::classic_high_score, 500);
  EXPECT_EQ(check->after_event(in_mode("Classic")), "");
  store.set_int(common::keys::classic_high_score, 400);
  EXPECT_NE(check->after_event(in_mode("Classic")).find("went back from 500 to 400"),
            std::string::npos);
  store.set_int(common::keys::discover_special_pass_count_hard, -1);
  EXPECT_NE(check->after_event(in_mode("Classic")).find("negative"), std::string::npos);
  store.reset();
  std::filesystem::remove_all(dir);
}

// The monkey plays the last seconds of timed games: presses held across the end, in Discover
// too, and hints that lock a slot under a tile lying in it (those need free hints, an untimed
// game, so a few seeds may be needed; each run must hold all the same).
TEST(MonkeyRun, ItPlaysPressesAcrossTheEndAndLocksInTheWay) {
  uint64_t classic = 0, discover = 0, locks = 0;
  for (uint32_t seed : {6u, 7u, 5u, 1u, 2u, 3u, 4u, 8u}) {
    if (classic > 0 && discover > 0 && locks > 0) break;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::ostringstream log;
    monkey::RunOptions options;
    options.seed = seed;
    options.events = 4000;
    monkey::RunResult r = monkey::run(options, log);
    EXPECT_TRUE(r.ok) << r.failure << " at event " << r.failed_event << "\n" << log.str();
    classic += r.presses_across_the_end["Classic"];
    discover += r.presses_across_the_end["Discover"];
    locks += r.locks_in_the_way;
  }
  EXPECT_GT(classic, 0u);
  EXPECT_GT(discover, 0u);
  EXPECT_GT(locks, 0u);
}

TEST(MonkeyRun, AShortRunInThisProcessHolds) {
  std::ostringstream log;
  monkey::RunOptions options;
  options.seed = 11;
  options.events = 400;
  options.frame = {2048, 1536};
  const monkey::RunResult r = monkey::run(options, log);
  EXPECT_TRUE(r.ok) << r.failure << " at event " << r.failed_event << "\n" << log.str();
  EXPECT_EQ(r.events, 400u);
  EXPECT_GT(r.frames, r.events);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int shell_status(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A failure is reported as a seed and an event; the same seed plays the same events, and the
// game's own script runner replays them to the very same scene.
TEST(MonkeyRun, TheSameSeedPlaysTheSameEventsAndTheGameReplaysThemExactly) {
  const std::string bin = std::string(QUIB_BINARY_DIR) + "/bin/";
  if (!std::filesystem::exists(bin + "quib_monkey")) GTEST_SKIP() << "quib_monkey is not built";
  const std::string dir = shell::make_temp_dir("quib-monkey-run");
  const std::string monkey = bin + "quib_monkey --seed 2 --frame 2048x1536 ";
  ASSERT_EQ(shell_status(monkey + "--events 500 --script-out " + dir + "a.txt > /dev/null"), 0);
  ASSERT_EQ(shell_status(monkey + "--events 500 --script-out " + dir + "b.txt > /dev/null"), 0);
  std::string script = read_text(dir + "a.txt");
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script, read_text(dir + "b.txt"));

  // The replay covers the first launch: the events before the title screen's back key ended it.
  int events = 500;
  if (const size_t restart = script.find("# the game ended"); restart != std::string::npos)
    events = static_cast<int>(std::count(script.begin(), script.begin() + restart, '\n'));
  ASSERT_GT(events, 50);
  ASSERT_EQ(shell_status(monkey + "--events " + std::to_string(events) + " --script-out " + dir +
                         "a.txt --dump-out " + dir + "a.json > /dev/null"),
            0);
  std::ofstream(dir + "a.txt", std::ios::app) << "dump " << dir << "replay.json\n";
  ASSERT_EQ(shell_status("QUIBLOFTLY_DATA_DIR=" + dir +
                         "data/ QUIBLOFTLY_ASSET_DIR=" + QUIB_TEST_ASSET_DIR + " " + bin +
                         "quibloftly --headless --seed 2 --frame 2048x1536 --script " + dir +
                         "a.txt 2> /dev/null"),
            0);
  EXPECT_EQ(read_text(dir + "replay.json"), read_text(dir + "a.json"));
  std::filesystem::remove_all(dir);
}

// The replay printed with a failure is run as printed, by a player whose own data folder holds
// other counts and records: it must still reach the monkey's very scene.
TEST(MonkeyRun, ThePrintedReplayRepeatsTheRunWhateverThePlayersOwnDataHolds) {
  const std::string bin = std::string(QUIB_BINARY_DIR) + "/bin/";
  if (!std::filesystem::exists(bin + "quib_monkey")) GTEST_SKIP() << "quib_monkey is not built";
  const std::string dir = shell::make_temp_dir("quib-monkey-repeat");
  std::filesystem::create_directories(dir + "home/quibloftly");
  std::ofstream(dir + "home/quibloftly/settings.txt")
      << "quibloftly-settings 1\nquibloftly_classic_special_hint_count int 0\n"
         "quibloftly_classic_special_trash_count int 0\nquibloftly_classic_special_freeze_count int "
         "0\nquibloftly_discover_special_time_count_easy int 0\nend 4\n";
  monkey::RunOptions options;
  options.seed = 2;
  options.frame = {2048, 1536};
  monkey::RunResult failed;
  failed.ok = false;
  failed.launches = 1;
  failed.failed_event = 600;
  const std::string text = monkey::repeat_text(options, failed);
  EXPECT_NE(text.find("repeat with: quib_monkey --seed 2 --events 600 --frame 2048x1536\n"),
            std::string::npos)
      << text;
  const std::string marker = "replay in the game with: ";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string replay = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
  const size_t split = replay.find(" && ");
  ASSERT_NE(split, std::string::npos) << replay;
  const std::string env = "cd " + dir + " && PATH=" + bin + ":$PATH XDG_DATA_HOME=" + dir +
                          "home QUIBLOFTLY_ASSET_DIR=" + QUIB_TEST_ASSET_DIR + " ";
  ASSERT_EQ(shell_status(env + replay.substr(0, split) + " --dump-out monkey.json > /dev/null"), 0);
  std::ofstream(dir + "monkey.txt", std::ios::app) << "dump " << dir << "replay.json\n";
  ASSERT_EQ(shell_status(env + replay.substr(split + 4) + " 2> /dev/null"), 0);
  EXPECT_EQ(read_text(dir + "replay.json"), read_text(dir + "monkey.json"));
  // After a restart the game's replay cannot follow; the monkey's own command still can.
  failed.launches = 2;
  const std::string later = monkey::repeat_text(options, failed);
  EXPECT_EQ(later.find("quibloftly"), std::string::npos) << later.substr(0, later.find("only"));
  EXPECT_NE(later.find("after 1 restart"), std::string::npos) << later;
  std::filesystem::remove_all(dir);
}

}  // namespace
