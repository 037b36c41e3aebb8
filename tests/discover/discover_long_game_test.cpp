// A long untimed Discover game through real taps, on the packaged database with the real worker:
// hidden words solved or passed one after another, racks spent and dealt again, with the game's
// invariants checked at every word. A rack of the packaged database rarely runs out (one soft
// restart in 500 words on easy, none on medium and hard), so every 25th word the rack is declared
// spent, as five failed searches would: the words already found are played, then the rack is
// dealt again. The default run plays a short game; scripts/long_discover_game.sh plays 500 hidden
// words (QUIB_LONG_GAME_WORDS) and reports its wall time and peak memory.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/running_overlay.h"
#include "support/discover_board_fixture.h"
#include "engine/background_work.h"

namespace {

namespace tags = discover::tags;

constexpr int kWordsPerRack = 25;

int words_to_play() {
  const char* text = std::getenv("QUIB_LONG_GAME_WORDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 30;
}

const char* difficulty_to_play() {
  const char* text = std::getenv("QUIB_LONG_GAME_DIFFICULTY");
  return text && *text ? text : "medium";
}

class DiscoverLongGame : public DiscoverBoardFixture {
 protected:
  // The running scene's Discover overlay.
  const discover::DiscoverOverlay& hud() {
    discover::DiscoverOverlay* shown = running_discover_overlay();
    if (!shown) ADD_FAILURE() << "no Discover overlay in the running scene";
    return shown ? *shown : *overlay;
  }

  // A word is open: its placeholders are all in and nothing clears, restarts or waits.
  bool word_open() {
    return !s().placeholders_being_cleared && !s().bool_dc_soft_restart &&
           !s().bool_dc_waiting_for_word && !board->is_scheduled(discover::steps::kTileDrop) &&
           !board->is_scheduled(discover::steps::kPlaceholderDrop) && placeholder(0) != nullptr;
  }

  // Runs frames until a word is open; false after a minute of game time.
  bool wait_for_open_word() {
    for (int frame = 0; frame < 3600; ++frame) {
      if (word_open()) return true;
      wait(1.0 / 60);
    }
    return word_open();
  }

  // The first unplaced tile (by rack position) with this lowercase letter, -1 when none.
  int free_tile(char letter) {
    int best = -1;
    for (int k = 0; k < 16; ++k) {
      if (s().tile_played_hm[k] || s().tile_letter_hm[k][0] != std::toupper(letter)) continue;
      if (best < 0 || s().tile_position_hm[k] < s().tile_position_hm[best]) best = k;
    }
    return best;
  }

  // The invariants of an open word.
  void check_open_word(const std::string& word) {
    // The rack: tags 100 to 115, positions a permutation of 1 to 16, nothing placed.
    std::vector<int> positions(s().tile_position_hm.begin(), s().tile_position_hm.end());
    std::sort(positions.begin(), positions.end());
    for (int k = 0; k < 16; ++k) {
      ASSERT_NE(tile(k), nullptr) << k;
      EXPECT_EQ(positions[static_cast<size_t>(k)], k + 1);
      EXPECT_GT(tile(k)->opacity(), 0);  // the last ones may still be fading in
    }
    EXPECT_EQ(board->get_child_by_tag(116), nullptr);
    EXPECT_EQ(s().int_played_tiles_hm, 0);
    // One placeholder per letter; the blanks can all be filled from the rack.
    ASSERT_GE(word.size(), 3u);
    ASSERT_LE(word.size(), 9u);
    EXPECT_EQ(placeholder_pictures().size(), word.size());
    std::string rack = discover::rack_letters(s());
    int blanks = 0;
    for (size_t i = 0; i < word.size(); ++i) {
      if (s().bool_hm_word_letter_revealed[i]) continue;
      ++blanks;
      const auto at = rack.find(word[i]);
      ASSERT_NE(at, std::string::npos) << word << " on " << discover::rack_letters(s());
      rack.erase(at, 1);
    }
    EXPECT_EQ(blanks, s().int_hm_available_spaces);
    const int least = word.size() <= 5 ? 1 : word.size() <= 7 ? 2 : 3;
    EXPECT_GE(static_cast<int>(word.size()) - blanks,
              std::min(least, static_cast<int>(word.size())));
    // The clock is not held by the board.
    EXPECT_FALSE(hud().timer_held_by_board());
    EXPECT_FALSE(s().bool_dc_touch_disabled);
    EXPECT_FALSE(running_round().game_over);
    EXPECT_LE(s().supply.int_population_position, s().supply.int_word_population - 1);
  }
};

TEST_F(DiscoverLongGame, AnUntimedGameOfManyHiddenWordsKeepsEveryInvariant) {
  const int target = words_to_play();
  const std::string difficulty = difficulty_to_play();
  show_board({1280, 720}, Words::FromWorker,
             [&] { store().set_bool(common::keys::options_disable_timer, true); });
  press(button(difficulty == "easy"     ? tags::kEasy
               : difficulty == "medium" ? tags::kMedium
                                        : tags::kHard));
  std::map<std::string, int> hidden;  // word -> when it was last hidden
  int repeats = 0;
  int solved = 0, passed = 0, restarts = 0, refused_passes = 0;
  std::weak_ptr<engine::Node> rack_mark;
  int expected_score = 0;
  for (int n = 0; n < target; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(wait_for_open_word());
    const std::string word = discover::current_hidden_word(s());
    // Never hidden before in this game, or (past the exclusion list's 2000 words) not for the last
    // 2000 words found.
    if (const auto before = hidden.find(word); before != hidden.end()) {
      ASSERT_GE(n - before->second, discover::kWordsAlreadyFoundCapacity - discover::kWordsAhead)
          << word << " was hidden at word " << before->second;
      ++repeats;
    }
    hidden[word] = n;
    if (rack_mark.expired()) {
      if (n > 0) ++restarts;
      rack_mark = tile(0)->weak_from_this();
    }
    ASSERT_NO_FATAL_FAILURE(check_open_word(word));
    EXPECT_EQ(running_round().current_score, expected_score);
    discover::WordSupply& supply = s().supply;
    if (n % kWordsPerRack == kWordsPerRack - 1 &&
        engine::BackgroundWork::instance().running_jobs() == 0 &&
        supply.bool_dc_population_search_finished)
      supply.bool_dc_max_population_for_current_letters = true;

    // Two words in three are solved, the third passed (free without the clock); a pass the
    // board refuses (the next word not found yet) is pressed again a little later.
    if (n % 3 != 2) {
      for (size_t i = 0; i < word.size(); ++i) {
        if (s().bool_hm_word_letter_revealed[i]) continue;
        const int k = free_tile(word[i]);
        ASSERT_GE(k, 0) << word;
        press(tile(k));
      }
      press(button(tags::kSubmit));
      const int length = static_cast<int>(word.size());
      expected_score += 10 * length * length;
      ++solved;
    } else {
      press(button(tags::kPass));
      for (int tries = 0; tries < 100 && !s().placeholders_being_cleared; ++tries) {
        ++refused_passes;
        wait(0.2);
        press(button(tags::kPass));
      }
      ASSERT_TRUE(s().placeholders_being_cleared) << "pass refused on " << word;
      ++passed;
    }
    EXPECT_TRUE(s().placeholders_being_cleared) << word;
    EXPECT_EQ(running_round().word_count, solved);
  }
  ASSERT_TRUE(wait_for_open_word());
  EXPECT_EQ(running_round().current_score, expected_score);
  EXPECT_EQ(std::min(g().int_hm_key_list_words_played, discover::kWordsPlayedCapacity),
            std::min(solved, discover::kWordsPlayedCapacity));
  RecordProperty("solved", solved);
  RecordProperty("passed", passed);
  RecordProperty("soft_restarts", restarts);
  std::printf(
      "%d hidden words on %s: %d solved, %d passed, %d soft restarts, %d passes retried, "
      "%d hidden again after 2000 others, score %d\n",
      target, difficulty.c_str(), solved, passed, restarts, refused_passes, repeats,
      running_round().current_score);
}

}  // namespace
