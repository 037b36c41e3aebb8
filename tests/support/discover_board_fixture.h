#pragma once
// A Discover board on stage, driven by raw touches on the virtual clock. The word supply is either
// filled by the real worker or, for tests that pin the hidden words, by the test itself: then no
// worker thread can start and `supply_words` stores the words as the worker would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "board_fixture_helpers.h"
#include "discover_running.h"
#include "common/game_kinds.h"
#include "common/settings_keys.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

class DiscoverBoardFixture : public TouchFixture {
 protected:
  enum class Words { FromWorker, FromTest };

  void TearDown() override {
    // Each board's supply joins its worker when the board goes, with the runtime.
    GameFixture::TearDown();
  }

  // Starts the game on `frame` and puts a new Discover scene (board and overlay) on stage, with
  // the difficulty menu showing. Settings written by `before_board` are what the board reads.
  discover::Discover* show_board(engine::Size frame = {1280, 720}, Words words = Words::FromTest,
                                 const std::function<void()>& before_board = {}) {
    start(frame);
    if (before_board) before_board();
    words_ = words;
    auto new_scene = discover::Discover::create_scene();
    board = dynamic_cast<discover::Discover*>(new_scene->get_child_by_tag(discover::tags::kBoard));
    overlay = dynamic_cast<discover::DiscoverOverlay*>(
        new_scene->get_child_by_tag(discover::tags::kOverlay));
    pin_words(board);
    show(new_scene);
    return board;
  }

  // A board made by the game (play again) gets the same supply of words as the first.
  void pin_words(discover::Discover* b) {
    if (!b || words_ != Words::FromTest) return;
    // Every attempt to start a worker fails, so only the test stores hidden words.
    b->state().supply.start_thread = [](std::function<void()>) -> std::thread {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
  }

  // Stores hidden words after those already found, as the worker does.
  void supply_words(const std::vector<std::string>& words) {
    discover::WordSupply& supply = s().supply;
    for (const std::string& word : words) {
      const int n = supply.int_word_population;
      supply.str_word_population[static_cast<size_t>(n % supply.population_capacity())] = word;
      supply.int_word_population = n + 1;
    }
  }

  // Gives the rack these sixteen letters (tile order) with their pictures.
  void set_rack(const std::string& letters) {
    ASSERT_EQ(letters.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      s().tile_letter_hm[i] = std::string(1, letters[i]);
      tile(i)->set_sprite_frame(s().tile_letter_hm[i] + ".png");
    }
  }

  // Taps a difficulty button, pins the rack and the hidden words, and lets the game start and the
  // rack and the first word's placeholders drop in.
  void start_game(const std::string& difficulty, const std::string& rack,
                  const std::vector<std::string>& words) {
    press(button(difficulty_tag(difficulty)));
    ASSERT_EQ(g().hangman_game_difficulty, difficulty);
    set_rack(rack);
    supply_words(words);
    wait(0.25);                         // the start step sees the first word
    wait(0.05 * 16 + 0.05 * 10 + 0.4);  // tiles, then placeholders, drop in
  }

  // The difficulty menu's button of a Discover row of the game kinds (the last row's for a name
  // none has).
  static int difficulty_tag(const std::string& difficulty) {
    const size_t rows = common::count_of(common::GameMode::Discover);
    size_t n = 0;
    while (n + 1 < rows && common::nth_of(common::GameMode::Discover, n)->name != difficulty) ++n;
    return discover::tags::kFirstDifficulty + static_cast<int>(n);
  }

  // The state of the running scene's board (of `board` while no board runs).
  discover::DiscoverState& s() {
    if (discover::Discover* on_stage = running_discover_board()) return on_stage->state();
    return board->state();
  }
  // The game of the running scene's board (of `board` while a fade runs).
  discover::DiscoverGame& g() {
    if (engine::Scene* running = scene()) {
      if (auto* on_stage =
              dynamic_cast<discover::Discover*>(running->get_child_by_tag(discover::tags::kBoard)))
        return on_stage->game();
    }
    return board->game();
  }
  using TouchFixture::press;
  void press(engine::Node* node) { press(node->position()); }

  engine::Node* button(int tag) const { return board->get_child_by_tag(tag); }
  engine::Sprite* tile(int index) const { return board->tile_sprite(index); }
  engine::Sprite* placeholder(int slot) const { return board->slots().placeholder_sprite(slot); }
  engine::Vec2 centre() {
    return {s().discover_origin.x + s().discover_visible_size.width / 2,
            s().discover_origin.y + s().discover_visible_size.height / 2};
  }

  // For each slot of the current word: the picture it shows ("tile_blank.png" or "X_locked.png").
  std::vector<std::string> placeholder_pictures() const {
    std::vector<std::string> pictures;
    for (int i = 0; i < 16; ++i) {
      if (engine::Sprite* p = placeholder(i)) pictures.push_back(p->image_name());
    }
    return pictures;
  }

  // Texts of the overlay's popups, oldest first.
  std::vector<std::string> popups() const { return popup_texts(overlay); }

  discover::Discover* board = nullptr;
  discover::DiscoverOverlay* overlay = nullptr;
  Words words_ = Words::FromTest;
};
