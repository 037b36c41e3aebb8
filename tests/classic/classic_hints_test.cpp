// Hints: what the search may offer, how it is highlighted, and what happens when nothing is left.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "support/classic_board_fixture.h"
#include "support/planted_database.h"

namespace {

// The rack holds every letter of the word, as often as the word has it: the sorted word is a
// sub-multiset of the sorted rack.
bool spellable(std::string word, std::string rack) {
  std::sort(word.begin(), word.end());
  std::sort(rack.begin(), rack.end());
  return std::includes(rack.begin(), rack.end(), word.begin(), word.end());
}

// Counts the statements run on a connection, and the rows they return, while it lives.
class StatementCounter {
 public:
  explicit StatementCounter(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &count, this);
  }
  ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  StatementCounter(const StatementCounter&) = delete;
  StatementCounter& operator=(const StatementCounter&) = delete;
  int statements = 0;
  int rows = 0;

 private:
  static int count(unsigned event, void* self, void*, void*) {
    auto* counter = static_cast<StatementCounter*>(self);
    ++(event == SQLITE_TRACE_ROW ? counter->rows : counter->statements);
    return 0;
  }
  sqlite3* db_;
};

struct SearchCount {
  int statements = 0;
  int rows = 0;
};

// Sixteen uppercase letters drawn from `distinct` letters of the alphabet.
std::string random_rack(std::mt19937& rng, int distinct) {
  std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::shuffle(alphabet.begin(), alphabet.end(), rng);
  std::string rack;
  for (int i = 0; i < 16; ++i) rack += alphabet[rng() % distinct];
  return rack;
}

class ClassicHints : public ClassicBoardFixture {
 protected:
  void unlimited_hints(const std::function<void()>& before = {}) {
    show_board({1280, 720}, With::BoardOnly, [&] {
      store().set_bool(common::keys::options_disable_timer, true);
      if (before) before();
    });
  }
  std::vector<int> highlighted() {
    std::vector<int> tiles;
    for (int i = 0; i < 16; ++i) {
      if (game().tile_highlighted[i]) tiles.push_back(i);
    }
    return tiles;
  }
  // Everything a hint request leaves behind, as one line.
  std::string hint_outcome() {
    std::ostringstream line;
    line << "hint '" << game().str_hint << "' unavailable " << game().hint_4_unavailable
         << game().hint_5_unavailable << game().hint_6_unavailable << " bad";
    for (int i = 0; i < game().bad_hints_index; ++i) line << ' ' << game().str_bad_hints[i];
    line << " rejected";
    for (int i = 0; i < game().rejected_hints_index; ++i) line << ' ' << game().str_rejected_hints[i];
    line << " lit";
    for (int i : highlighted()) line << ' ' << i;
    return line.str();
  }
  // A fixed script of hint requests over several games, on racks that spell much, little or
  // nothing, changing as a trash changes them, with some hints played. Returns what every request
  // left behind and the generator's state at the end.
  std::vector<std::string> play_hint_script(bool prefilter, SearchCount& searches) {
    classic_process().bool_hint_prefilter = prefilter;
    classic_process().rng.seed(99);
    std::mt19937 script(5);
    std::vector<std::string> outcomes;
    StatementCounter counter(s().pdb.get());
    for (int distinct : {4, 5, 26, 3, 6, 8, 5, 4, 7, 26}) {
      // What a new board resets.
      game().str_hint.clear();
      game().rejected_hints_index = game().bad_hints_index = game().int_key_list_words_played = 0;
      game().hint_4_unavailable = game().hint_5_unavailable = game().hint_6_unavailable = false;
      for (int request = 0; request < 12; ++request) {
        if (request % 4 == 0) set_rack(random_rack(script, distinct));
        if (script() % 4 == 0 && !game().str_hint.empty()) game().record_played_word(game().str_hint);
        board->lets_get_that_hint();
        outcomes.push_back(hint_outcome());
      }
    }
    std::ostringstream generator;
    generator << classic_process().rng;
    outcomes.push_back(generator.str());
    searches = {counter.statements, counter.rows};
    classic_process().bool_hint_prefilter = true;
    return outcomes;
  }
};

TEST_F(ClassicHints, HintsAreSpellableNewAndNeverAPlayedWord) {
  unlimited_hints();
  // One E, one of most letters: the database offers many words the rack cannot spell.
  set_rack("EBSTRALNODKUPMIC");
  spell("CATS");
  board->commands().play_word();
  settle();
  std::set<std::string> offered;
  std::string previous;
  for (int request = 0; request < 25; ++request) {
    SCOPED_TRACE(testing::Message() << "request " << request);
    press_button(classic_tags::kHint);
    const std::string hint = game().str_hint;
    ASSERT_FALSE(hint.empty());
    EXPECT_GE(hint.size(), 4u);
    EXPECT_LE(hint.size(), 6u);
    EXPECT_TRUE(spellable(hint, game().rack_letters())) << hint;
    EXPECT_NE(hint, "cats");
    EXPECT_NE(hint, previous);
    EXPECT_TRUE(offered.insert(hint).second) << hint << " offered twice";
    EXPECT_EQ(highlighted().size(), hint.size());
    previous = hint;
  }
  ASSERT_GT(game().bad_hints_index, 0);
  for (int i = 0; i < game().bad_hints_index; ++i)
    EXPECT_FALSE(spellable(game().str_bad_hints[i], game().rack_letters()));
  EXPECT_EQ(game().rejected_hints_index, 24);
}

TEST_F(ClassicHints, ARepeatedLetterLightsTwoTilesLowestFirstAndResetRestoresThePictures) {
  unlimited_hints();
  set_rack("XOZOTRQQQQQQQQQQ");
  board->tiles().highlight_hint("root");
  EXPECT_EQ(highlighted(), (std::vector<int>{1, 3, 4, 5}));
  for (int i : {1, 3, 4, 5}) EXPECT_EQ(tile(i)->image_name(), game().tile_letter[i] + "_hint.png");
  board->tiles().reset_highlighted_tiles();
  EXPECT_TRUE(highlighted().empty());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tile(i)->image_name(), game().tile_letter[i] + ".png");
}

TEST_F(ClassicHints, WhenOnlySixLetterWordsAreLeftRequestsStillSucceed) {
  unlimited_hints([this] { write_database(data_dir + "quibloftly.db", {"strain", "trains"}); });
  set_rack("STRAINQQQQQQQQQQ");
  std::set<std::string> offered;
  for (int request = 0; request < 2; ++request) {
    press_button(classic_tags::kHint);
    EXPECT_TRUE(game().str_hint == "strain" || game().str_hint == "trains") << game().str_hint;
    offered.insert(game().str_hint);
    EXPECT_FALSE(game().hint_6_unavailable);
  }
  EXPECT_EQ(offered.size(), 2u);
  press_button(classic_tags::kHint);
  EXPECT_TRUE(game().str_hint.empty());
  EXPECT_TRUE(game().hint_4_unavailable && game().hint_5_unavailable && game().hint_6_unavailable);
  EXPECT_TRUE(highlighted().empty());
}

TEST_F(ClassicHints, ALengthGivenUpEarlierIsSearchedAgainAfterNewLetters) {
  unlimited_hints([this] { write_database(data_dir + "quibloftly.db", {"strain", "cats"}); });
  // The first rack spells only "strain", so 4 letters may be given up on the way to it; after new
  // letters a later request must still be able to find "cats".
  int found_after_giving_up = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    game().str_hint.clear();
    game().rejected_hints_index = game().bad_hints_index = 0;
    game().hint_4_unavailable = game().hint_5_unavailable = game().hint_6_unavailable = false;
    classic_process().rng.seed(seed);
    set_rack("STRAINQQQQQQQQQQ");
    board->lets_get_that_hint();
    ASSERT_EQ(game().str_hint, "strain");
    if (!game().hint_4_unavailable) continue;
    set_rack("CATSQQQQQQQQQQQQ");
    board->lets_get_that_hint();
    if (game().str_hint == "cats") ++found_after_giving_up;
  }
  EXPECT_GT(found_after_giving_up, 0);
}

TEST_F(ClassicHints, ASpentHintWithNothingToFindShowsUnavailableThenHighlighted) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_int(common::keys::classic_special_hint_count, 1); });
  set_rack("QQQQQQQQQQQQQQQQ");
  press_button(classic_tags::kHint);
  auto shown = popups();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Hint unavailable!");
  EXPECT_EQ(shown.back(), "Hint highlighted!");
  EXPECT_EQ(store().get_int(common::keys::classic_special_hint_count), 0);
  EXPECT_EQ(board->specials().hint_count_label->string(), "0");
  press_button(classic_tags::kHint);
  EXPECT_EQ(newest_popup(), "Nothing there!");
  EXPECT_EQ(store().get_int(common::keys::classic_special_hint_count), 0);
}

TEST_F(ClassicHints, ARackThatSpellsNothingRunsNoSearchYetEveryLengthIsGivenUp) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_bool(common::keys::options_disable_timer, true); });
  for (const bool prefilter : {true, false}) {
    SCOPED_TRACE(prefilter ? "with the candidate index" : "running every search");
    classic_process().bool_hint_prefilter = prefilter;
    game().hint_4_unavailable = game().hint_5_unavailable = game().hint_6_unavailable = false;
    set_rack("QXZJVKWQXZJVKWQX");
    board->tiles().highlight_tile(3);
    StatementCounter counter(s().pdb.get());
    press_button(classic_tags::kHint);
    EXPECT_EQ(newest_popup(), "Hint unavailable!");
    EXPECT_TRUE(game().hint_4_unavailable && game().hint_5_unavailable && game().hint_6_unavailable);
    EXPECT_TRUE(game().str_hint.empty());
    EXPECT_TRUE(highlighted().empty());
    if (prefilter) {
      EXPECT_EQ(counter.statements, 0);
    } else {
      EXPECT_GE(counter.statements, 3);
    }
  }
}

TEST_F(ClassicHints, TheCandidateIndexChangesNoHintListOrDraw) {
  unlimited_hints();
  SearchCount with_index, without_index;
  const auto skipping = play_hint_script(true, with_index);
  const auto running_all = play_hint_script(false, without_index);
  ASSERT_EQ(skipping.size(), running_all.size());
  for (std::size_t i = 0; i < skipping.size(); ++i)
    EXPECT_EQ(skipping[i], running_all[i]) << "request " << i;
  // The script found hints, marked bad ones and gave lengths up.
  const auto seen = [&](const std::string& part) {
    return std::any_of(running_all.begin(), running_all.end() - 1, [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  };
  EXPECT_TRUE(seen("unavailable 111"));
  EXPECT_TRUE(seen("unavailable 000"));
  EXPECT_TRUE(std::any_of(running_all.begin(), running_all.end() - 1, [](const std::string& line) {
    return line.find(" bad rejected") == std::string::npos;
  }));
  // The same words came back, but with the index every search was answered from memory.
  EXPECT_EQ(with_index.statements, 0);
  EXPECT_GT(without_index.rows, 40);
  EXPECT_GT(without_index.statements, without_index.rows + 15);
}

// (An unreadable installed copy is installed again from the package, so the database that finds
// nothing is one that holds no word the rack spells.)
TEST_F(ClassicHints, ADatabaseThatFindsNothingGivesEveryLengthUp) {
  unlimited_hints([this] { write_database(data_dir + "quibloftly.db", {"zzzz"}); });
  press_button(classic_tags::kHint);
  EXPECT_TRUE(game().hint_4_unavailable && game().hint_5_unavailable && game().hint_6_unavailable);
  EXPECT_TRUE(game().str_hint.empty());
}

TEST_F(ClassicHints, FullHintListsNeitherOverflowNorStopTheSearch) {
  unlimited_hints();
  set_rack("EBSTRALNODKUPMIC");
  // Rejected hints: the oldest gives way.
  for (int i = 0; i < kClassicWordListCapacity; ++i)
    game().str_rejected_hints[i] = "old" + std::to_string(i);
  game().rejected_hints_index = kClassicWordListCapacity;
  // Bad hints: full, so a word the rack cannot spell gives its length up instead.
  for (int i = 0; i < kClassicWordListCapacity; ++i)
    game().str_bad_hints[i] = "bad" + std::to_string(i);
  game().bad_hints_index = kClassicWordListCapacity;
  game().str_hint = "newest";
  for (int request = 0; request < 5; ++request) {
    press_button(classic_tags::kHint);
    EXPECT_EQ(game().rejected_hints_index, kClassicWordListCapacity);
    EXPECT_EQ(game().bad_hints_index, kClassicWordListCapacity);
    if (!game().str_hint.empty()) {
      EXPECT_TRUE(spellable(game().str_hint, game().rack_letters())) << game().str_hint;
    }
  }
  EXPECT_NE(game().str_rejected_hints[0], "old0");
}

TEST_F(ClassicHints, WithoutTheTimerTenHintsCostNothing) {
  unlimited_hints([this] { store().set_int(common::keys::classic_special_hint_count, 0); });
  set_rack("STRAINEDCHLOPUMB");
  for (int request = 0; request < 10; ++request) {
    press_button(classic_tags::kHint);
    EXPECT_FALSE(game().str_hint.empty());
  }
  EXPECT_EQ(store().get_int(common::keys::classic_special_hint_count), 0);
}

}  // namespace
