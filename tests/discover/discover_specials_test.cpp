// The five buttons below the Discover play area: time, hint and pass with and without the timer,
// what they spend and store, the hint's choice of slot, the pass rules, the press feedback, and
// Shuffle and Sort.
#include <algorithm>
#include <cctype>

#include "support/discover_play_fixture.h"

namespace {

namespace tags = discover::tags;
using Popup = DiscoverPlayFixture::Popup;

class DiscoverSpecials : public DiscoverPlayFixture {
 protected:
  // Presses a special button; returns the popups it brought.
  std::vector<Popup> press_special(int tag) {
    engine::Label* mark = newest_popup_mark();
    press(button(tag));
    return popups_since(mark);
  }
  int locked_slots() {
    int n = 0;
    for (const std::string& p : placeholder_pictures()) n += p != "tile_blank.png";
    return n;
  }
  const discover::SpecialKeys* keys(const std::string& difficulty = "easy") {
    return discover::special_keys_for(difficulty);
  }
};

TEST_F(DiscoverSpecials, EachSpecialWithTheTimerOnAndOffAtEveryAmount) {
  struct Case {
    const char* name;
    bool timer;
    int time, hint, pass;
    // "bead" leaves three blank slots, "bye" one.
    const char* word;
    int button;
    std::vector<Popup> popups;
    int time_after, hint_after, pass_after;
    int hundredths, spaces_after;
    bool next_word;  // the word was passed
  };
  const std::vector<Popup> none;
  const Case cases[] = {
      {"hint, none held",
       true,
       0,
       0,
       0,
       "bead",
       tags::kHint,
       {{"Nothing there!", "error"}},
       0,
       0,
       0,
       0,
       3,
       false},
      // The amount is tested before the blank slots.
      {"hint, none held, one blank",
       true,
       0,
       0,
       0,
       "bye",
       tags::kHint,
       {{"Nothing there!", "error"}},
       0,
       0,
       0,
       0,
       1,
       false},
      {"hint, one blank",
       true,
       0,
       2,
       0,
       "bye",
       tags::kHint,
       {{"Take a guess!", "default"}},
       0,
       2,
       0,
       0,
       1,
       false},
      {"hint",
       true,
       0,
       2,
       0,
       "bead",
       tags::kHint,
       {{"Letter revealed!", "special"}},
       0,
       1,
       0,
       0,
       2,
       false},
      {"hint, no timer, one blank",
       false,
       0,
       0,
       0,
       "bye",
       tags::kHint,
       {{"Take a guess!", "default"}},
       0,
       0,
       0,
       0,
       1,
       false},
      {"hint, no timer",
       false,
       0,
       0,
       0,
       "bead",
       tags::kHint,
       {{"Letter revealed!", "special"}},
       0,
       0,
       0,
       0,
       2,
       false},
      {"time, no timer",
       false,
       3,
       0,
       0,
       "bead",
       tags::kTime,
       {{"Time is unlimited!", "error"}},
       0,
       0,
       0,
       0,
       3,
       false},
      {"time, none held",
       true,
       0,
       0,
       0,
       "bead",
       tags::kTime,
       {{"Not available!", "error"}},
       0,
       0,
       0,
       0,
       3,
       false},
      {"time",
       true,
       2,
       0,
       0,
       "bead",
       tags::kTime,
       {{"Added 5 seconds!", "special"}},
       1,
       0,
       0,
       500,
       3,
       false},
      {"pass, none held",
       true,
       0,
       0,
       0,
       "bead",
       tags::kPass,
       {{"Not available!", "error"}},
       0,
       0,
       0,
       0,
       3,
       false},
      {"pass",
       true,
       0,
       0,
       1,
       "bead",
       tags::kPass,
       {{"Passed on bead!", "special"}},
       0,
       0,
       0,
       0,
       0,
       true},
      {"pass, no timer",
       false,
       0,
       0,
       0,
       "bead",
       tags::kPass,
       {{"Passed on bead!", "special"}},
       0,
       0,
       0,
       0,
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.timer = c.timer;
    game.time = c.time;
    game.hint = c.hint;
    game.pass = c.pass;
    game.hidden = {c.word, "bean", "bear"};
    // The rack has neither B nor Y: bye shows B and Y locked.
    play(game);
    ASSERT_EQ(s().int_hm_available_spaces, std::string(c.word) == "bye" ? 1 : 3);
    const int time = time_left(), locked = locked_slots(), flushes = store().flush_count();
    EXPECT_EQ(press_special(c.button), c.popups);
    EXPECT_EQ(time_left() - time, c.hundredths);
    EXPECT_EQ(s().int_hm_available_spaces, c.spaces_after);
    EXPECT_EQ(g().int_hm_special_amount_time, c.time_after);
    EXPECT_EQ(g().int_hm_special_amount_hint, c.hint_after);
    EXPECT_EQ(g().int_hm_special_amount_pass, c.pass_after);
    const bool spent =
        c.timer && (c.time_after != c.time || c.hint_after != c.hint || c.pass_after != c.pass);
    if (c.timer) {
      // Stored for the difficulty, flushed, and shown.
      EXPECT_EQ(store().get_int(keys()->time), c.time_after);
      EXPECT_EQ(store().get_int(keys()->hint), c.hint_after);
      EXPECT_EQ(store().get_int(keys()->pass), c.pass_after);
      EXPECT_EQ(board->specials().label_time_count->string(), std::to_string(c.time_after));
      EXPECT_EQ(board->specials().label_hint_count->string(), std::to_string(c.hint_after));
      EXPECT_EQ(board->specials().label_pass_count->string(), std::to_string(c.pass_after));
    } else {
      // Without the timer nothing is read or stored.
      EXPECT_EQ(store().get_int(keys()->time), c.time);
      EXPECT_EQ(store().get_int(keys()->hint), c.hint);
      EXPECT_EQ(store().get_int(keys()->pass), c.pass);
    }
    EXPECT_EQ(store().flush_count() > flushes, spent);
    if (c.button == tags::kHint && c.spaces_after == 2) {
      EXPECT_EQ(locked_slots(), locked + 1);
    }
    wait(1.0);
    EXPECT_EQ(discover::current_hidden_word(s()), c.next_word ? "bean" : c.word);
  }
}

TEST_F(DiscoverSpecials, SpendingIsStoredForThePlayedDifficultyOnly) {
  Game game;
  game.difficulty = "hard";
  game.time = 1;
  game.hint = 1;
  game.pass = 1;
  play(game);
  const int easy = store().get_int(keys("easy")->time) + store().get_int(keys("easy")->hint) +
                   store().get_int(keys("easy")->pass);
  const int medium = store().get_int(keys("medium")->time) + store().get_int(keys("medium")->hint) +
                     store().get_int(keys("medium")->pass);
  press_special(tags::kTime);
  press_special(tags::kHint);
  press_special(tags::kPass);
  EXPECT_EQ(store().get_int(keys("hard")->time), 0);
  EXPECT_EQ(store().get_int(keys("hard")->hint), 0);
  EXPECT_EQ(store().get_int(keys("hard")->pass), 0);
  EXPECT_EQ(store().get_int(keys("easy")->time) + store().get_int(keys("easy")->hint) +
                store().get_int(keys("easy")->pass),
            easy);
  EXPECT_EQ(store().get_int(keys("medium")->time) + store().get_int(keys("medium")->hint) +
                store().get_int(keys("medium")->pass),
            medium);
  // The next game of the difficulty starts with what is left.
  restart();
  ASSERT_EQ(store().get_int(keys("hard")->pass), 0);
}

TEST_F(DiscoverSpecials, HintsRevealBlankSlotsWithTheirLettersButNeverTheLast) {
  Game game;
  game.hint = 5;
  play(game);
  EXPECT_EQ(press_special(tags::kHint), (std::vector<Popup>{{"Letter revealed!", "special"}}));
  EXPECT_EQ(press_special(tags::kHint), (std::vector<Popup>{{"Letter revealed!", "special"}}));
  EXPECT_EQ(press_special(tags::kHint), (std::vector<Popup>{{"Take a guess!", "default"}}));
  EXPECT_EQ(g().int_hm_special_amount_hint, 3);
  EXPECT_EQ(s().int_hm_available_spaces, 1);
  // Every locked slot shows the hidden word's own letter.
  const std::vector<std::string> pictures = placeholder_pictures();
  ASSERT_EQ(pictures.size(), 4u);
  int blank = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool locked = s().bool_hm_word_letter_revealed[static_cast<size_t>(i)];
    EXPECT_EQ(pictures[static_cast<size_t>(i)],
              locked ? std::string(1, static_cast<char>(std::toupper("bead"[i]))) + "_locked.png"
                     : "tile_blank.png");
    blank += !locked;
  }
  EXPECT_EQ(blank, 1);
  // The last blank is the player's: filled, the word is solved.
  const int last = blank_slots().front();
  spell(std::string(1, static_cast<char>(std::toupper("bead"[last]))));
  engine::Label* mark = newest_popup_mark();
  submit();
  EXPECT_EQ(popups_since(mark).front(), (Popup{"Bead x160", "default"}));
}

TEST_F(DiscoverSpecials, AHintOnAFilledSlotLeavesTheTileAndTheSlotCountsWithItsOwnLetter) {
  Game game;
  game.hint = 1;
  play(game);
  spell("EAN");  // bean: slot 3 wrong
  const auto placed = s().tile_position_play_area;
  press_special(tags::kHint);
  EXPECT_EQ(s().tile_position_play_area, placed);
  EXPECT_EQ(s().int_played_tiles_hm, 3);
  EXPECT_EQ(s().int_hm_available_spaces, 2);
  // Slot 3 revealed makes the word bead; slot 1 or 2 revealed leaves bean. Either way every slot
  // is filled: the word is judged, not called incomplete.
  const bool solved = s().bool_hm_word_letter_revealed[3];
  engine::Label* mark = newest_popup_mark();
  submit();
  const Popup expected =
      solved ? Popup{"Bead x160", "default"} : Popup{"Wrong word! x160", "bonus"};
  EXPECT_EQ(popups_since(mark).front(), expected);
}

TEST_F(DiscoverSpecials, PassWaitsForTheNextWordAndIsRefusedDuringAClear) {
  Game game;
  game.pass = 3;
  game.hidden = {"bead"};
  play(game);
  // The next word is still being searched (the rack is not spent): nothing happens.
  ASSERT_FALSE(s().supply.bool_dc_max_population_for_current_letters);
  EXPECT_TRUE(press_special(tags::kPass).empty());
  EXPECT_EQ(g().int_hm_special_amount_pass, 3);
  EXPECT_FALSE(s().placeholders_being_cleared);

  supply_words({"bean"});
  EXPECT_EQ(press_special(tags::kPass), (std::vector<Popup>{{"Passed on bead!", "special"}}));
  ASSERT_TRUE(s().placeholders_being_cleared);
  // A second pass while the placeholders fade: refused, nothing spent.
  supply_words({"bear"});
  EXPECT_TRUE(press_special(tags::kPass).empty());
  EXPECT_EQ(g().int_hm_special_amount_pass, 2);
  wait(1.0);
  EXPECT_EQ(discover::current_hidden_word(s()), "bean");
  EXPECT_EQ(s().supply.int_population_position, 1);
  EXPECT_FALSE(s().placeholders_being_cleared);
}

TEST_F(DiscoverSpecials, PassOnTheLastWordOfASpentRackStartsTheSoftRestartOnce) {
  Game game;
  game.pass = 3;
  game.hidden = {"bead"};
  play(game);
  s().supply.bool_dc_max_population_for_current_letters = true;
  EXPECT_EQ(press_special(tags::kPass), (std::vector<Popup>{{"Passed on bead!", "special"}}));
  EXPECT_TRUE(s().bool_dc_soft_restart);
  EXPECT_TRUE(press_special(tags::kPass).empty());
  EXPECT_EQ(g().int_hm_special_amount_pass, 2);
  EXPECT_EQ(store().get_int(keys()->pass), 2);
  // The fade ends in the soft restart, not in a wait for a word of this rack: the buttons take
  // no touches until the new rack's first word is in.
  wait(1.0);
  EXPECT_TRUE(s().bool_dc_soft_restart);
  EXPECT_TRUE(s().bool_dc_touch_disabled);
  EXPECT_FALSE(s().bool_dc_waiting_for_word);
  EXPECT_TRUE(press_special(tags::kPass).empty());
  EXPECT_EQ(g().int_hm_special_amount_pass, 2);
  // The new rack's first word arrives; the tiles and its placeholders drop in and play goes on.
  supply_words({"bean"});
  wait(0.5 + 0.05 * 16 + 0.05 * 4 + 0.6);
  EXPECT_FALSE(s().bool_dc_soft_restart);
  EXPECT_FALSE(s().bool_dc_touch_disabled);
  EXPECT_EQ(discover::current_hidden_word(s()), "bean");
  for (int k = 0; k < 16; ++k) EXPECT_NE(tile(k), nullptr) << k;
  EXPECT_EQ(g().int_hm_special_amount_pass, 2);
  EXPECT_EQ(store().get_int(keys()->pass), 2);
}

TEST_F(DiscoverSpecials, ButtonsAndCountsShrinkWhilePressedAndAReleaseOutsideDoesNothing) {
  Game game;
  game.hint = 2;
  play(game);
  const float normal = s().scales.special_normal, pressed = s().scales.special_pressed;
  engine::Node* hint = button(tags::kHint);
  began(hint->position());
  wait(0.2);
  EXPECT_FLOAT_EQ(hint->scale(), pressed);
  EXPECT_FLOAT_EQ(board->specials().label_hint_count->scale(), 0.875f);
  EXPECT_FLOAT_EQ(board->specials().label_time_count->scale(), 1.0f);
  // Released away from the button: no hint, both back to size.
  ended(hint->position() + engine::Vec2(0, 300));
  wait(0.2);
  EXPECT_FLOAT_EQ(hint->scale(), normal);
  EXPECT_FLOAT_EQ(board->specials().label_hint_count->scale(), 1.0f);
  EXPECT_EQ(g().int_hm_special_amount_hint, 2);
  EXPECT_EQ(s().int_hm_available_spaces, 3);

  // Sort has no count; its press shrinks only the button.
  engine::Node* sort = button(tags::kSort);
  began(sort->position());
  wait(0.2);
  EXPECT_FLOAT_EQ(sort->scale(), pressed);
  for (engine::Label* label :
       {board->specials().label_time_count, board->specials().label_hint_count, board->specials().label_pass_count})
    EXPECT_FLOAT_EQ(label->scale(), 1.0f);
  ended(sort->position());
  wait(0.2);
  EXPECT_FLOAT_EQ(sort->scale(), normal);

  // A cancelled touch (the window lost it) only restores the sizes.
  began(hint->position());
  wait(0.2);
  engine::Director::instance().queue_touch_cancelled(hint->position());
  step(0);
  wait(0.2);
  EXPECT_FLOAT_EQ(hint->scale(), normal);
  EXPECT_FLOAT_EQ(board->specials().label_hint_count->scale(), 1.0f);
  EXPECT_EQ(g().int_hm_special_amount_hint, 2);
}

TEST_F(DiscoverSpecials, WhileTouchesAreDisabledTheButtonsDoNothing) {
  Game game;
  game.hint = 2;
  game.time = 2;
  play(game);
  const float normal = s().scales.special_normal;
  s().bool_dc_touch_disabled = true;
  for (int tag : {tags::kHint, tags::kTime, tags::kPass, tags::kSort}) {
    SCOPED_TRACE(tag);
    const auto positions = s().tile_position_hm;
    EXPECT_TRUE(press_special(tag).empty());
    wait(0.2);
    EXPECT_FLOAT_EQ(button(tag)->scale(), normal);
    EXPECT_EQ(s().tile_position_hm, positions);
  }
  EXPECT_EQ(g().int_hm_special_amount_hint, 2);
  EXPECT_EQ(g().int_hm_special_amount_time, 2);

  // Disabled between the press and the release (a soft restart began): nothing happens, but the
  // button and its count do not stay shrunk.
  s().bool_dc_touch_disabled = false;
  began(button(tags::kHint)->position());
  wait(0.2);
  s().bool_dc_touch_disabled = true;
  ended(button(tags::kHint)->position());
  wait(0.2);
  EXPECT_EQ(g().int_hm_special_amount_hint, 2);
  EXPECT_FLOAT_EQ(button(tags::kHint)->scale(), normal);
  EXPECT_FLOAT_EQ(board->specials().label_hint_count->scale(), 1.0f);
}

TEST_F(DiscoverSpecials, SortAndShuffleReorderTheRackWithAndWithoutTheTimer) {
  for (bool timer : {true, false}) {
    SCOPED_TRACE(timer);
    Game game;
    game.timer = timer;
    play(game);
    spell("E");  // one tile placed: Sort moves its home too, Shuffle leaves it
    const int placed = s().tile_position_play_area[1] - 100;
    press(button(tags::kSort));
    wait(0.5);
    std::string by_position(16, ' ');
    for (int k = 0; k < 16; ++k)
      by_position[static_cast<size_t>(s().tile_position_hm[k] - 1)] = s().tile_letter_hm[k][0];
    EXPECT_TRUE(std::is_sorted(by_position.begin(), by_position.end())) << by_position;
    const int placed_position = s().tile_position_hm[placed];
    EXPECT_EQ(by_position[static_cast<size_t>(placed_position - 1)], 'E');

    const auto before = s().tile_position_hm;
    bool moved = false;
    for (int i = 0; i < 5 && !moved; ++i) {
      press(button(tags::kShuffle));
      wait(0.5);
      moved = s().tile_position_hm != before;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(s().tile_position_hm[placed], placed_position);
    EXPECT_TRUE(s().tile_played_hm[placed]);
  }
}

}  // namespace
