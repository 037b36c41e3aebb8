// Once the game is over the Discover board acts no more: a press that began before the end and
// ends after it spends nothing, awards nothing, stores nothing and shows no popup.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/overlay_buttons.h"
#include "common/review_entry.h"
#include "discover/discover_process.h"
#include "support/discover_play_fixture.h"

namespace {

namespace tags = discover::tags;

class DiscoverGameOver : public DiscoverPlayFixture {
 protected:
  struct Counts {
    int time, hint, pass;
    bool operator==(const Counts&) const = default;
  };
  Counts stored() {
    const discover::SpecialKeys* keys = discover::special_keys_for("easy");
    return {store().get_int(keys->time), store().get_int(keys->hint), store().get_int(keys->pass)};
  }
  Counts held() {
    return {g().int_hm_special_amount_time, g().int_hm_special_amount_hint,
            g().int_hm_special_amount_pass};
  }
  Counts on_labels() {
    return {std::stoi(board->specials().label_time_count->string()),
            std::stoi(board->specials().label_hint_count->string()),
            std::stoi(board->specials().label_pass_count->string())};
  }
};

TEST_F(DiscoverGameOver, APressAcrossTheEndOfTheClockDoesNothing) {
  struct Button {
    const char* name;
    int tag;
    // Letters placed first (the word is b???, its B locked).
    const char* letters;
    // Other words accepted before, so that this one would bring a special.
    int other_words_before;
  };
  const Button buttons[] = {{"+Time", tags::kTime, "", 0},
                            {"Hint", tags::kHint, "", 0},
                            {"Pass", tags::kPass, "", 0},
                            {"Submit, the hidden word", tags::kSubmit, "EAD", 0},
                            {"Submit, another word", tags::kSubmit, "EAN", 1},
                            {"Submit, not a word", tags::kSubmit, "EDA", 0}};
  for (const Button& b : buttons) {
    int released_after_end = 0, released_before_end = 0;
    // The press begins 4 hundredths before the end (the clock runs out in the third frame) and
    // is let go 1 to 4 frames later: twice in play, then at and after the end.
    for (int frames = 1; frames <= 4; ++frames) {
      SCOPED_TRACE(std::string(b.name) + ", released after " + std::to_string(frames) +
                   " frames");
      Game game;
      game.time = game.hint = game.pass = 2;
      play(game);
      spell(b.letters);
      g().int_dc_wrong_word_count = b.other_words_before;
      const Counts counts = stored();
      const int words = g().int_hm_key_list_words_played;
      const int position = s().supply.int_population_position;
      running_round().time_remaining = 4;
      const engine::Vec2 at = button(b.tag)->position();
      began(at);
      for (int f = 0; f < frames; ++f) wait(1.0 / 60);
      const bool over = running_round().game_over;
      engine::Label* mark = newest_popup_mark();
      const int score = running_round().current_score;
      const int word_count = running_round().word_count;
      ended(at);
      wait(0.6);
      if (!over) {
        ++released_before_end;
        // Still in play: the button acts as always.
        EXPECT_FALSE(popups_since(mark).empty());
        continue;
      }
      ++released_after_end;
      EXPECT_EQ(popups_since(mark), std::vector<Popup>{}) << "no popup over GAME OVER";
      EXPECT_EQ(stored(), counts) << "no stored count changes";
      EXPECT_EQ(held(), counts);
      EXPECT_EQ(on_labels(), counts);
      EXPECT_EQ(g().int_hm_key_list_words_played, words) << "no word is taken";
      EXPECT_EQ(s().supply.int_population_position, position) << "the word stays";
      EXPECT_EQ(running_round().current_score, score);
      EXPECT_EQ(running_round().word_count, word_count);
      EXPECT_FALSE(s().placeholders_being_cleared);
    }
    SCOPED_TRACE(b.name);
    EXPECT_GT(released_before_end, 0);
    EXPECT_GT(released_after_end, 0);
  }
}

// The game knows on its own that it is over: every operation is refused, with nothing to show.
TEST_F(DiscoverGameOver, TheGameRefusesEveryOperationOnceOver) {
  Game game;
  game.time = game.hint = game.pass = 2;
  play(game);
  running_round().game_over = true;
  struct NoWords : discover::WordLookup {
    bool is_word(std::string_view) const override { return true; }
  } every_word;
  for (const discover::Outcome& out :
       {g().submit("bead", "bead", every_word), g().submit("bean", "bead", every_word),
        g().use_time(), g().use_hint(3), g().use_pass(true, "bead"),
        g().award_random_special(1), g().award_time_bonus()}) {
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.verdict, discover::Verdict::Ignored);
    EXPECT_TRUE(out.effects.empty());
  }
  EXPECT_EQ(held(), (Counts{2, 2, 2}));
  EXPECT_EQ(g().int_hm_key_list_words_played, 0);
}

// A Pass just before the end: the passed word's placeholders fade, but no next word is laid
// behind GAME OVER, and the review names the passed word and no other.
TEST_F(DiscoverGameOver, APassJustBeforeTheEndLaysNoWordAfterIt) {
  Game game;
  game.pass = 2;
  play(game);
  running_round().time_remaining = 8;
  press(button(tags::kPass));
  ASSERT_TRUE(s().placeholders_being_cleared) << "the pass went through";
  wait(1.5);
  ASSERT_TRUE(running_round().game_over);
  EXPECT_EQ(s().supply.int_population_position, 0) << "no next word";
  EXPECT_EQ(discover::current_hidden_word(s()), "bead");
  EXPECT_TRUE(placeholder_pictures().empty()) << "no placeholder is laid";
  for (const char* step : {discover::steps::kUpkeep, discover::steps::kTileDrop,
                           discover::steps::kPlaceholderDrop, discover::steps::kWaitForWord})
    EXPECT_FALSE(board->is_scheduled(step)) << step;

  std::vector<std::string> marked;
  for (const common::ReviewEntry& e : board->review_entries({true, 20}))
    if (e.kind == common::ReviewEntry::Kind::Word) marked.push_back(e.word + " " + e.mark);
  EXPECT_EQ(marked, std::vector<std::string>{"bead passed"});
}

// A tile pressed before the end and let go after it over a blank slot stays out of the word; one
// dragged there before the end stays in it.
TEST_F(DiscoverGameOver, ATileLetGoAfterTheEndMovesNothing) {
  for (bool dragged_in_before_end : {false, true}) {
    SCOPED_TRACE(dragged_in_before_end ? "in a slot before the end" : "over a slot after the end");
    play(Game{});
    const int k = free_tile('E');
    const engine::Vec2 from = tile(k)->position();
    const engine::Vec2 slot = s().tile_away_coordinates_hangman[1];
    running_round().time_remaining = dragged_in_before_end ? 20 : 3;
    began(from);
    for (int i = 1; i <= 8; ++i) {
      moved(from + (slot - from) * (i / 8.0f));
      wait(1.0 / 60);
    }
    const bool placed = s().tile_played_hm[k];
    wait(0.3);
    ASSERT_TRUE(running_round().game_over);
    ended(slot);
    wait(0.6);
    EXPECT_EQ(placed, dragged_in_before_end);
    EXPECT_EQ(s().tile_played_hm[k], placed);
    EXPECT_EQ(s().int_played_tiles_hm, placed ? 1 : 0);
    EXPECT_EQ(s().tile_position_play_area[1], placed ? discover::kTileTagBase + k : 0);
    const engine::Vec2 rest =
        placed ? slot : s().tile_home_coordinates_hangman[s().tile_position_hm[k] - 1];
    EXPECT_EQ(tile(k)->position(), rest);
  }
}

// A seeded game played again is the same whatever the pause before Play Again: the ended game
// draws nothing more from the generators the next one uses.
TEST_F(DiscoverGameOver, PlayAgainAfterAnyPauseGivesTheSameGame) {
  struct NextGame {
    std::string rack, word;
    std::vector<std::string> pictures;
  };
  auto wait_for_word = [&] {
    for (int f = 0; f < 900 && !placeholder(0); ++f) wait(1.0 / 60);
    wait(1.0);
  };
  std::vector<NextGame> games;
  for (int frames_after_end : {1, 7, 20}) {
    SCOPED_TRACE(std::to_string(frames_after_end) + " frames after the end");
    runtime.reset();
    show_board({1280, 720}, Words::FromWorker, [&] {
      store().set_int(discover::special_keys_for("easy")->pass, 3);
    });
    discover::discover_rng().seed(2024);
    std::srand(2024);
    press(button(tags::kEasy));
    wait_for_word();
    running_round().time_remaining = 500;
    wait(1.0);
    ASSERT_GE(s().supply.int_word_population - s().supply.int_population_position, 2);
    running_round().time_remaining = 8;
    press(button(tags::kPass));
    ASSERT_TRUE(s().placeholders_being_cleared);
    while (!running_round().game_over) wait(1.0 / 60);
    for (int f = 0; f < frames_after_end; ++f) wait(1.0 / 60);
    press(running_overlay()->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag)->position());
    wait(1.0);
    board = running_discover_board();
    ASSERT_NE(board, nullptr);
    overlay = running_discover_overlay();
    press(button(tags::kEasy));
    wait_for_word();
    std::string rack;
    for (int i = 0; i < 16; ++i) rack += s().tile_letter_hm[i];
    games.push_back({rack, discover::current_hidden_word(s()), placeholder_pictures()});
    ASSERT_FALSE(games.back().word.empty());
  }
  for (size_t i = 1; i < games.size(); ++i) {
    EXPECT_EQ(games[i].rack, games[0].rack);
    EXPECT_EQ(games[i].word, games[0].word);
    EXPECT_EQ(games[i].pictures, games[0].pictures);
  }
}

}  // namespace
