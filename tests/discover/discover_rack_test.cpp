// The Discover rack and placeholders: the reveal rules, the drop-ins, the advance to the next
// hidden word, the wait for a word the worker has not found yet, and racks that give no word.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "common/scene_factory.h"
#include "support/running_overlay.h"
#include "support/discover_board_fixture.h"
#include "engine/background_work.h"
#include "engine/log.h"
#include "support/planted_database.h"

namespace {

using engine::Vec2;
namespace tags = discover::tags;

class DiscoverRack : public DiscoverBoardFixture {
 protected:
  // The slots shown locked, as the letters they show.
  std::string locked_letters() {
    std::string letters;
    for (const std::string& picture : placeholder_pictures()) {
      if (picture != "tile_blank.png") letters += static_cast<char>(std::tolower(picture[0]));
    }
    return letters;
  }
  int locked_count() { return static_cast<int>(locked_letters().size()); }
  Vec2 parked() { return s().discover_origin + Vec2(-1000, -1000); }
};

TEST(DiscoverReveals, ForcedLettersFirstThenRandomOnesUpToTheMinimum) {
  struct Case {
    const char* word;
    const char* rack;
    // The forced reveals, in order, and how many letters are revealed in all.
    const char* forced;
    size_t total;
  };
  const Case cases[] = {
      {"queen", "eunabcdfghijklmo", "eq", 2},       // Q missing, one E short: no extra reveal
      {"bread", "breadxxxxxxxxxxx", "", 1},         // five letters, all on the rack: one
      {"example", "examplexxxxxxxxx", "", 2},       // seven: two
      {"absolute", "absolutexxxxxxxx", "", 3},      // eight: three
      {"absolute", "abslxxxxxxxxxxxx", "eotu", 4},  // four forced letters, no extra
      {"bbbbbbba", "bbbbbbaxxxxxxxxx", "b", 2},     // one candidate for two extra reveals
      {"zzz", "aaaaaaaaaaaaaaaa", "zzz", 3},        // nothing on the rack: all forced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    for (uint32_t seed = 0; seed < 20; ++seed) {
      common::DailyRandom rng(seed);
      const std::string revealed = discover::revealed_letters(c.word, c.rack, rng);
      EXPECT_EQ(revealed.substr(0, std::string(c.forced).size()), c.forced);
      EXPECT_EQ(revealed.size(), c.total);
      // Extra reveals are letters of the word that the rack does supply.
      std::string word = c.word;
      for (char letter : revealed.substr(std::string(c.forced).size())) {
        const auto at = word.find(letter);
        ASSERT_NE(at, std::string::npos) << letter;
        word.erase(at, 1);
        EXPECT_EQ(std::string(c.forced).find(letter), std::string::npos);
      }
    }
  }
}

TEST_F(DiscoverRack, QueenWithOneEUAndNAndNoQLocksTheQAndTheFirstE) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen", "bead", "chief"});
  EXPECT_EQ(placeholder_pictures(),
            (std::vector<std::string>{"Q_locked.png", "tile_blank.png", "E_locked.png",
                                      "tile_blank.png", "tile_blank.png"}));
  EXPECT_EQ(s().int_hm_available_spaces, 3);
  const std::vector<bool> revealed(s().bool_hm_word_letter_revealed.begin(),
                                   s().bool_hm_word_letter_revealed.begin() + 5);
  EXPECT_EQ(revealed, (std::vector<bool>{true, false, true, false, false}));
  // The slots are a row centred on the play area's centre, each placeholder at its slot.
  const float cx = s().vec_hangman_away_area_center.x;
  EXPECT_NEAR(s().tile_away_coordinates_hangman[2].x, cx, 1e-3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(placeholder(i)->position(), s().tile_away_coordinates_hangman[i]);
    EXPECT_FLOAT_EQ(placeholder(i)->scale(), s().scales.tile);
    const engine::Rect r = s().tile_hm_away_rects[i];
    EXPECT_FLOAT_EQ(r.mid_x(), s().tile_away_coordinates_hangman[i].x);
  }
}

TEST_F(DiscoverRack, WordsTheRackSpellsGetOneTwoOrThreeRevealsByLength) {
  struct Case {
    const char* word;
    int locked;
  };
  show_board();
  start_game("medium", "ABSOLUTEXMPLRDQZ",
             {"bread", "example", "absolute", "bead", "beads", "bases"});
  for (const Case& c : {Case{"bread", 1}, Case{"example", 2}, Case{"absolute", 3}}) {
    SCOPED_TRACE(c.word);
    ASSERT_EQ(discover::current_hidden_word(s()), c.word);
    EXPECT_EQ(locked_count(), c.locked);
    EXPECT_EQ(s().int_hm_available_spaces, static_cast<int>(std::string(c.word).size()) - c.locked);
    board->slots().clear_placeholders("played word");
    wait(1.0);
  }
}

TEST_F(DiscoverRack, ARepeatedLetterIsRevealedAtItsLeftmostSlot) {
  show_board();
  start_game("easy", "LEVELABCDFGHIJKM", std::vector<std::string>(40, "level"));
  std::set<char> seen;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const std::vector<std::string> pictures = placeholder_pictures();
    ASSERT_EQ(pictures.size(), 5u);
    int locked_slot = -1;
    for (int i = 0; i < 5; ++i) {
      if (pictures[i] != "tile_blank.png") {
        EXPECT_EQ(locked_slot, -1) << "a five-letter word has one reveal";
        locked_slot = i;
      }
    }
    ASSERT_GE(locked_slot, 0);
    const char letter = "level"[locked_slot];
    EXPECT_EQ(locked_slot, static_cast<int>(std::string("level").find(letter)));
    seen.insert(letter);
    board->slots().clear_placeholders("played word");
    wait(1.0);
  }
  // Over thirty words each letter came up, the repeated ones at their first slot only.
  EXPECT_EQ(seen, (std::set<char>{'e', 'l', 'v'}));
}

TEST_F(DiscoverRack, TilesAndThenPlaceholdersDropInOneEveryFiftiethOfASecond) {
  show_board();
  press(button(tags::kEasy));
  set_rack("EUNABCDFGHIJKLMO");
  supply_words({"queen", "bead", "chief"});
  // The start step fires every 0.2 s; the first tile pops at the next 0.05 s step after it.
  wait(0.2);
  ASSERT_FALSE(board->is_scheduled(discover::steps::kFinishStart));
  // A tile pops (scale 1.4, then down while it fades in) at its step; the next is still unscaled.
  auto popped = [](engine::Node* n) { return n->scale() != 1.0f; };
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(popped(tile(k)));
    wait(0.05);
    EXPECT_TRUE(popped(tile(k)));
    if (k + 1 < 16) {
      EXPECT_FALSE(popped(tile(k + 1)));
    }
  }
  EXPECT_EQ(s().int_hm_count_tiles, 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(placeholder(i), nullptr);
    EXPECT_FALSE(popped(placeholder(i)));
    wait(0.05);
    EXPECT_TRUE(popped(placeholder(i)));
  }
  wait(0.4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(placeholder(i)->opacity(), 255);
  EXPECT_FALSE(board->is_scheduled(discover::steps::kPlaceholderDrop));
  EXPECT_EQ(s().int_hm_count_placeholders, 0);
}

TEST_F(DiscoverRack, AClearedWordFadesSlotBySlotAndTheNextWordComesOnTheSameRack) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen", "bead", "chief", "fled"});
  std::vector<engine::Sprite*> rack;
  for (int k = 0; k < 16; ++k) rack.push_back(tile(k));
  // A tile placed in slot 1 goes home with the clear.
  s().tile_played_hm[3] = true;
  s().tile_position_play_area[1] = 103;
  s().int_played_tiles_hm = 1;
  tile(3)->set_position(s().tile_away_coordinates_hangman[1]);

  board->slots().clear_placeholders("played word");
  EXPECT_TRUE(s().placeholders_being_cleared);
  EXPECT_EQ(s().int_hm_available_spaces, 0);
  EXPECT_EQ(s().int_played_tiles_hm, 0);
  EXPECT_FALSE(s().tile_played_hm[3]);
  EXPECT_EQ(s().tile_position_play_area[1], 0);
  // Slot i starts fading 0.025 s after slot i - 1 and takes 0.05 s.
  wait(0.06);
  EXPECT_EQ(placeholder(0), nullptr);
  EXPECT_NE(placeholder(4), nullptr);
  wait(0.12);
  EXPECT_EQ(s().supply.int_population_position, 1);
  EXPECT_EQ(discover::current_hidden_word(s()), "bead");
  EXPECT_EQ(placeholder_pictures().size(), 4u);
  EXPECT_EQ(placeholder(4), nullptr);
  EXPECT_NEAR((s().tile_away_coordinates_hangman[1].x + s().tile_away_coordinates_hangman[2].x) / 2,
              s().vec_hangman_away_area_center.x, 1e-3);
  EXPECT_EQ(s().int_hm_count_placeholders_cleared, 0);
  EXPECT_TRUE(s().placeholders_being_cleared);
  wait(0.6);
  EXPECT_FALSE(s().placeholders_being_cleared);
  EXPECT_EQ(tile(3)->position(), s().tile_home_coordinates_hangman[3]);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(tile(k), rack[static_cast<size_t>(k)]);
}

TEST_F(DiscoverRack, APlayerAheadOfTheWorkerWaitsWithTheLoadingPictureAndTheButtonsHeld) {
  show_board();
  start_game("hard", "EUNABCDFGHIJKLMO", {"queen"});
  board->slots().clear_placeholders("played word");
  wait(0.3);
  EXPECT_TRUE(s().bool_dc_waiting_for_word);
  EXPECT_TRUE(s().bool_dc_touch_disabled);
  EXPECT_EQ(button(tags::kLoading)->position(), centre());
  EXPECT_EQ(s().supply.int_population_position, 0);
  EXPECT_TRUE(placeholder_pictures().empty());
  wait(2.0);
  EXPECT_TRUE(s().bool_dc_waiting_for_word);
  // A tile dragged into an old slot meanwhile does not stay in the new word.
  s().tile_played_hm[5] = true;
  s().tile_position_play_area[0] = 105;
  s().int_played_tiles_hm = 1;
  tile(5)->set_position(s().tile_away_coordinates_hangman[0]);

  supply_words({"bead"});
  wait(0.21);
  EXPECT_EQ(s().int_played_tiles_hm, 0);
  EXPECT_FALSE(s().tile_played_hm[5]);
  EXPECT_EQ(s().tile_position_play_area[0], 0);
  EXPECT_EQ(button(tags::kLoading)->position(), parked());
  EXPECT_EQ(s().supply.int_population_position, 1);
  EXPECT_EQ(placeholder_pictures().size(), 4u);
  // The buttons and the clock come back once the new word has dropped in.
  EXPECT_TRUE(s().bool_dc_touch_disabled);
  wait(0.6);
  EXPECT_FALSE(s().bool_dc_waiting_for_word);
  EXPECT_FALSE(s().bool_dc_touch_disabled);
  EXPECT_FALSE(s().placeholders_being_cleared);
  EXPECT_EQ(tile(5)->position(), s().tile_home_coordinates_hangman[5]);
}

TEST_F(DiscoverRack, ARackSpentWhileThePlayerWaitsEndsTheWait) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen"});
  board->slots().clear_placeholders("played word");
  wait(0.3);
  ASSERT_TRUE(s().bool_dc_waiting_for_word);
  s().supply.bool_dc_max_population_for_current_letters = true;
  wait(0.21);
  EXPECT_FALSE(board->is_scheduled(discover::steps::kWaitForWord));
  EXPECT_FALSE(s().bool_dc_waiting_for_word);
  EXPECT_EQ(button(tags::kLoading)->position(), parked());
}

TEST_F(DiscoverRack, AGameStartWhoseRackGivesNoWordDealsAnotherRack) {
  show_board();
  press(button(tags::kEasy));
  engine::Sprite* first = tile(0);
  for (int rack = 1; rack <= 3; ++rack) {
    SCOPED_TRACE(rack);
    // The worker's five failures for this rack.
    s().supply.bool_dc_max_population_for_current_letters = true;
    wait(0.2);
    EXPECT_EQ(s().int_dc_barren_racks, rack);
    EXPECT_FALSE(s().supply.bool_dc_max_population_for_current_letters);
    EXPECT_NE(tile(0), first);
    first = tile(0);
    EXPECT_EQ(first->opacity(), 0);
    EXPECT_EQ(button(tags::kLoading)->position(), centre());
    EXPECT_TRUE(board->is_scheduled(discover::steps::kUpkeep));
  }
  // The next rack gives a word: the game starts on it.
  set_rack("EUNABCDFGHIJKLMO");
  supply_words({"queen", "bead", "chief"});
  wait(0.2 + 1.5);
  EXPECT_EQ(s().int_dc_barren_racks, 0);
  EXPECT_EQ(placeholder_pictures().size(), 5u);
  EXPECT_EQ(tile(0)->opacity(), 255);
}

// An installed database with the table but no words: every search fails.
TEST_F(DiscoverRack, ADatabaseThatGivesNoWordSendsThePlayerBackToTheDifficultyMenu) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> install;
  };
  const Case cases[] = {
      // An empty or corrupt installed copy is installed again from the package (see the
      // dictionary tests), so a database that gives no word is one without a word of the range.
      {"no medium word", [](const std::string& path) { write_database(path, {"zzzz"}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    data_dir.clear();
    std::vector<std::string> lines;
    auto previous = engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
    show_board({1280, 720}, Words::FromWorker, [&] { c.install(data_dir + "quibloftly.db"); });
    press(button(tags::kMedium));
    wait(5 * 0.2 + 1.0);
    engine::set_log_sink(previous);
    EXPECT_EQ(g().hangman_game_difficulty, "unset");
    ASSERT_NE(board->difficulty_menu().label_difficulty, nullptr);
    EXPECT_EQ(button(tags::kMedium)->position(), centre());
    EXPECT_EQ(button(tags::kLoading)->position(), parked());
    EXPECT_EQ(tile(0), nullptr);
    EXPECT_FALSE(board->is_scheduled(discover::steps::kUpkeep));
    EXPECT_FALSE(board->is_scheduled(discover::steps::kFinishStart));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                              return l.find("no hidden word") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(popups().empty() ? "" : popups().back(), "No words found!");
    // The menu still works: another try starts another search.
    press(button(tags::kEasy));
    EXPECT_EQ(g().hangman_game_difficulty, "easy");
  }
}

TEST_F(DiscoverRack, AnOutgoingBoardsLateStepsLeaveTheNewBoardsStateAlone) {
  show_board();
  start_game("easy", "EUNABCDFGHIJKLMO", {"queen", "bead", "chief", "fled"});
  // The old board is mid-way through a clear and the placeholders' drop-in when the new one comes.
  board->slots().clear_placeholders("played word");
  wait(0.2);
  ASSERT_TRUE(board->is_scheduled(discover::steps::kPlaceholderDrop));
  discover::Discover* old_board = board;
  auto next = discover::Discover::create_scene();
  board = dynamic_cast<discover::Discover*>(next->get_child_by_tag(tags::kBoard));
  engine::Director::instance().replace_scene(next, 0.6f);
  const int position = s().supply.int_population_position;
  for (int frame = 0; frame < 40; ++frame) {
    wait(1.0 / 60);
    EXPECT_EQ(s().int_hm_count_placeholders, 0);
    EXPECT_EQ(g().hangman_game_difficulty, "unset");
    EXPECT_FALSE(s().placeholders_being_cleared);
    EXPECT_FALSE(s().supply.population_thread_active);
    EXPECT_EQ(s().supply.int_population_position, position);
  }
  EXPECT_NE(old_board, board);
  EXPECT_EQ(scene()->get_child_by_tag(tags::kBoard), board);
}

// Play again pressed twice (the second press lands while the fade runs) gives one new board, and
// a worker of the old board that is still searching ends before the new board resets the state.
TEST_F(DiscoverRack, PlayAgainTwiceGivesOneNewSceneWhileTheWorkerSearches) {
  show_board({1280, 720}, Words::FromWorker);
  press(button(tags::kEasy));
  wait(1.0);
  ASSERT_GE(s().supply.int_word_population, 1);
  running_round().time_remaining = 1;
  wait(1.5);
  engine::Node* again = overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag);
  ASSERT_NE(again, nullptr);
  // The old game's next search is under way when play again comes.
  s().supply.int_population_position = s().supply.int_word_population;
  board->maintain_sustainable_word_population(0);
  engine::Scene* old_scene = scene();
  press(again);
  press(again);
  wait(0.7);
  engine::Scene* new_scene = scene();
  EXPECT_NE(new_scene, old_scene);
  EXPECT_EQ(new_scene->children()[0]->kind(), "Discover");
  wait(1.5);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  EXPECT_EQ(scene(), new_scene);
  EXPECT_EQ(g().hangman_game_difficulty, "unset");
  EXPECT_FALSE(s().supply.population_thread_active);
  EXPECT_FALSE(s().supply.population_thread.joinable());
}

// The same with the worker truly concurrent (as with a window) and in step with the frames (the
// headless game): a new board, or leaving, while a search runs joins it before anything changes.
class DiscoverWorkerTiming : public DiscoverBoardFixture, public testing::WithParamInterface<bool> {
 protected:
  void start_searching() {
    show_board({1280, 720}, Words::FromWorker);
    engine::BackgroundWork::instance().set_frame_synchronous(GetParam());
    press(button(tags::kHard));
    ASSERT_TRUE(s().supply.population_thread_active);
  }
};

TEST_P(DiscoverWorkerTiming, ANewBoardWhileTheWorkerSearchesJoinsItFirst) {
  start_searching();
  const std::shared_ptr<discover::WordSupply> old = s().shared_supply;
  auto next = discover::Discover::create_scene();
  EXPECT_FALSE(old->population_thread.joinable());
  // The new scene's game is its own and has not started.
  EXPECT_EQ(dynamic_cast<discover::Discover*>(next->get_child_by_tag(tags::kBoard))
                ->game()
                .hangman_game_difficulty,
            "unset");
  const int found = old->int_word_population;
  engine::Director::instance().replace_scene(next, 0.6f);
  wait(1.0);
  // The old board searched no more through its fade; the new one has a supply of its own.
  EXPECT_EQ(old->int_word_population, found);
  EXPECT_FALSE(old->population_thread_active);
  EXPECT_NE(&s().supply, old.get());
  EXPECT_EQ(s().supply.int_word_population, 0);
  EXPECT_FALSE(s().supply.population_thread_active);
  // The new board starts its own game and search.
  board = dynamic_cast<discover::Discover*>(next->get_child_by_tag(tags::kBoard));
  press(button(tags::kEasy));
  EXPECT_TRUE(s().supply.population_thread_active);
}

TEST_P(DiscoverWorkerTiming, LeavingWhileTheWorkerSearchesJoinsItWhenTheBoardLeaves) {
  start_searching();
  // Held beyond the board, which goes with its scene.
  const std::shared_ptr<discover::WordSupply> supply = s().shared_supply;
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::MainMenu),
                                             1.0f);
  wait(1.1);
  EXPECT_EQ(scene()->children()[0]->kind(), "MainMenu");
  EXPECT_FALSE(supply->population_thread.joinable());
  EXPECT_FALSE(supply->population_thread_active);
}

INSTANTIATE_TEST_SUITE_P(Discover, DiscoverWorkerTiming, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "InStepWithFrames" : "Concurrent";
                         });

}  // namespace
