// Creating the Classic scene and board: screen shapes, layout, dealing and the slide-out.
#include <random>

#include "support/classic_board_fixture.h"
#include "dictionary/word_database.h"
#include "engine/audio.h"
#include "engine/file_utils.h"
#include "engine/touch.h"

namespace {

using engine::Vec2;

// One screen size and the scales the board must choose for it. The tests fill it by position, so
// the order of the fields matters.
struct Shape {
  engine::Size frame;
  float tile, area, special_y, special_normal, special_pressed;
};
// The notes give height divided by width, as in 720 / 1280 = 0.5625. The scales don't simply
// follow that ratio: 0.5208 has the smallest tiles (0.5), while the flatter 0.4615 goes back to
// 0.8.
const Shape kShapes[] = {
    {{1280, 720}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},   // exactly 0.5625
    {{1280, 800}, 0.6f, 0.9f, 1.3f, 0.65f, 0.55f},   // 0.625
    {{2048, 1536}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},  // exactly 0.75
    {{1920, 1000}, 0.5f, 0.8f, 1.0f, 0.55f, 0.45f},  // 0.5208
    {{2340, 1080}, 0.8f, 1.0f, 1.3f, 0.85f, 0.75f},  // 0.4615, at or below 0.462
};

// The fit test looks up these seven tags on the board, so a button left out of this list is not
// checked for leaving the screen or overlapping.
const int kButtonTags[] = {classic_tags::kSubmit,  classic_tags::kClear, classic_tags::kHint,
                           classic_tags::kAddTime, classic_tags::kTrash, classic_tags::kShuffle,
                           classic_tags::kSort};

// The comparisons are strict, so boxes that only share an edge count as apart: with a ending at x
// = 10 and b starting at x = 10, 10 < 10 is false.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

class ClassicBoard : public ClassicBoardFixture {};

TEST_F(ClassicBoard, ScreenShapeChoosesScalesAndPlayAreaHeight) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    // Each shape gets a reset runtime before its board is shown, so that the state read below
    // belongs to this frame size and not to the previous one.
    runtime.reset();
    show_board(c.frame);
    EXPECT_FLOAT_EQ(s().scales.tile, c.tile);
    EXPECT_FLOAT_EQ(s().scales.area, c.area);
    EXPECT_FLOAT_EQ(s().scales.special_y, c.special_y);
    EXPECT_FLOAT_EQ(s().scales.special_normal, c.special_normal);
    EXPECT_FLOAT_EQ(s().scales.special_pressed, c.special_pressed);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(tile(i)->scale(), c.tile);

    const Vec2 o = s().classic_origin;
    const engine::Size v = s().classic_visible_size;
    const float ch = engine::Sprite::create("play_area_bg.png")->content_size().height;
    // 0.75 is exact in binary, so plain equality is enough to pick out a 4:3 visible size. There
    // the play area's centre sits half a background height above the middle of the screen,
    // elsewhere a third.
    const bool four_three = v.height / v.width == 0.75f;
    EXPECT_FLOAT_EQ(s().vec_away_area_center.x, o.x + v.width / 2);
    EXPECT_NEAR(s().vec_away_area_center.y, o.y + v.height / 2 + (four_three ? ch / 2 : ch / 3),
                1e-3);
    EXPECT_NEAR(s().vec_home_area_center.y, v.height * 0.3 + o.y, 1e-3);
    // The popup follows the scaled background height and the border the unscaled one. With an area
    // scale of 0.8 the popup is 0.4 background heights above the centre, the border 0.5 below it.
    EXPECT_NEAR(s().popup_position, s().vec_away_area_center.y + ch * 0.5 * c.area, 1e-3);
    EXPECT_NEAR(s().play_area_border, s().vec_away_area_center.y - ch * 0.5, 1e-3);
    EXPECT_NEAR(s().float_tile_padding, v.width * 0.0085, 1e-4);
  }
}

// Every tile, the specials, the commands, submit and clear are on screen and apart.
class ClassicBoardFit : public ClassicBoardFixture {
 protected:
  // Gathers the boxes of all tiles and buttons first, then tests each one against the screen and
  // against the boxes after it. Names travel with the boxes so that a failure says which piece is
  // at fault.
  void expect_fits(engine::Size frame) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    show_board(frame);
    // The visible area can start above zero, so the screen is measured from its origin and not
    // from (0, 0).
    const engine::Rect screen{s().classic_origin.x, s().classic_origin.y,
                              s().classic_visible_size.width, s().classic_visible_size.height};
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (int i = 0; i < 16; ++i)
      boxes.emplace_back("tile " + std::to_string(i), tile(i)->bounding_box());
    for (int tag : kButtonTags)
      boxes.emplace_back("button " + std::to_string(tag),
                         board->get_child_by_tag(tag)->bounding_box());
    for (size_t i = 0; i < boxes.size(); ++i) {
      const engine::Rect& r = boxes[i].second;
      // A piece without a picture would have an empty box, which could lie in a free spot and pass
      // both checks below.
      EXPECT_TRUE(r.size.width > 0 && r.size.height > 0) << boxes[i].first << " has no picture";
      EXPECT_TRUE(r.min_x() >= screen.min_x() && r.max_x() <= screen.max_x() &&
                  r.min_y() >= screen.min_y() && r.max_y() <= screen.max_y())
          << boxes[i].first << " leaves the screen";
      // Starting at i + 1 compares each pair once and no box with itself: 16 tiles and 7 buttons
      // make 23 boxes and 253 pairs.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(r, boxes[j].second))
            << boxes[i].first << " overlaps " << boxes[j].first;
      }
    }
  }
};

TEST_F(ClassicBoardFit, EveryTileAndButtonFitsTheScreenWithoutOverlap) {
  // 2340x1080 and 1920x1000 have a visible origin above 0: the specials' row must count it once.
  for (const Shape& c : kShapes) expect_fits(c.frame);
}

TEST_F(ClassicBoard, CreationBuildsTheBoardWithItsTagsAndCountLabels) {
  // Three different counts show whether a label is wired to the wrong special, and the zero shows
  // that a used-up special still displays "0" and does not lose its label.
  show_board({1280, 720}, With::BoardOnly, [this] {
    store().set_int(common::keys::classic_special_freeze_count, 3);
    store().set_int(common::keys::classic_special_hint_count, 0);
    store().set_int(common::keys::classic_special_trash_count, 7);
  });
  engine::Node* scene_node = scene();
  EXPECT_EQ(scene_node->get_child_by_tag(classic_tags::kScene), board);
  EXPECT_EQ(board->local_z_order(), 0);
  struct Button {
    int tag;
    const char* picture;
  };
  // The tags are written as numbers here, so renumbering the constants in classic_tags makes this
  // test fail even if the board stays consistent with itself.
  const Button buttons[] = {{2000, "command_submit.png"}, {2001, "command_clear.png"},
                            {2002, "special_hint.png"},   {2003, "special_freeze.png"},
                            {2004, "special_trash.png"},  {2005, "special_shuffle.png"},
                            {2006, "special_sort.png"}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.picture);
    auto* sprite = dynamic_cast<engine::Sprite*>(board->get_child_by_tag(b.tag));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image_name(), b.picture);
    EXPECT_EQ(sprite->local_z_order(), 1);
    EXPECT_FLOAT_EQ(sprite->scale(), s().scales.special_normal);
    // Exactly one listener per button: with none a press would do nothing, and a second could
    // handle the same press again.
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(sprite), 1u);
  }
  // The specials share one height under the second, third and fourth rack columns.
  const float y_s = board->get_child_by_tag(2004)->position().y;
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2002)->position().y, y_s);
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2006)->position().y, y_s);
  // home() counts rack places from 1 while tile() counts from 0, so home(2) is the second column,
  // where tile(1) is dealt.
  EXPECT_NEAR(board->get_child_by_tag(2003)->position().x, home(2).x, 1e-3);
  EXPECT_NEAR(board->get_child_by_tag(2002)->position().x, home(3).x, 1e-3);
  EXPECT_NEAR(board->get_child_by_tag(2004)->position().x, home(4).x, 1e-3);
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2000)->position().y, s().vec_home_area_center.y);
  EXPECT_FLOAT_EQ(board->get_child_by_tag(2001)->position().y, s().vec_home_area_center.y);
  // The commands line up with the rack: sort starts where a trash-sized button under column 5
  // would, shuffle ends where one under column 7 would, and submit and clear stand two gaps
  // beyond the rack's ends.
  auto box = [&](int tag) { return board->get_child_by_tag(tag)->bounding_box(); };
  // Bounding boxes include the sprite's scale, so edges can be compared directly. A visible width
  // of 1280 gives a padding of 10.88, which puts submit's left edge 21.76 beyond the right edge of
  // the tile in column 8.
  const float t = s().float_tile_size, pad = s().float_tile_padding, w_trash = box(2004).size.width;
  EXPECT_NEAR(box(2006).min_x(), home(5).x - w_trash / 2, 1e-2);
  EXPECT_NEAR(box(2005).max_x(), home(7).x + w_trash / 2, 1e-2);
  EXPECT_NEAR(box(2000).min_x(), home(8).x + t / 2 + 2 * pad, 1e-2);
  EXPECT_NEAR(box(2001).max_x(), home(1).x - t / 2 - 2 * pad, 1e-2);

  struct Count {
    engine::Label* label;
    int special_tag;
    const char* text;
  };
  for (const Count& c :
       {Count{board->specials().freeze_count_label, 2003, "3"}, Count{board->specials().hint_count_label, 2002, "0"},
        Count{board->specials().trash_count_label, 2004, "7"}}) {
    SCOPED_TRACE(c.text);
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(c.label->string(), c.text);
    EXPECT_EQ(c.label->font_file(), "SourceCodePro-Semibold.ttf");
    // The font grows with the button: at 1280x720 the normal scale is 0.85, which gives a size of
    // 68.
    EXPECT_FLOAT_EQ(c.label->font_size(), s().scales.special_normal * 80);
    EXPECT_EQ(c.label->text_color(), (engine::Color4B{22, 53, 73, 255}));
    // Readable: 4.5:1 or more on the button.
    EXPECT_EQ(c.label->opacity(), 255);
    const Vec2 at = board->get_child_by_tag(c.special_tag)->position();
    EXPECT_FLOAT_EQ(c.label->position().x, at.x);
    EXPECT_FLOAT_EQ(c.label->position().y, at.y + 2.5f);
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(i)), 1u)
        << "tile " << i;
  }
}

TEST_F(ClassicBoard, WithTheTimerDisabledTheSpecialsCarryNoCounts) {
  show_board({1280, 720}, With::BoardOnly,
             [this] { store().set_bool(common::keys::options_disable_timer, true); });
  EXPECT_TRUE(game().bool_cl_timer_is_disabled);
  EXPECT_EQ(board->specials().freeze_count_label, nullptr);
  EXPECT_EQ(board->specials().hint_count_label, nullptr);
  EXPECT_EQ(board->specials().trash_count_label, nullptr);
  // The null pointers above only show that no label was recorded. Walking the children also
  // catches one that was added to the board without being stored.
  for (engine::Node* child : board->children())
    EXPECT_EQ(dynamic_cast<engine::Label*>(child), nullptr);
}

TEST_F(ClassicBoard, SoundsArePreloadedAndPlayedOnceOnlyWithSoundEffectsOn) {
  struct Case {
    bool sound_on;
    std::vector<std::string> played;
  };
  // A tile touch, a word that is too short, a trash: each sound once, in that order.
  const Case cases[] = {
      {true, {"sounds/tile_action2.ogg", "sounds/invalid_word.ogg", "sounds/special_trash.ogg"}},
      {false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound_on ? "sound on" : "sound off");
    runtime.reset();
    auto& audio = engine::Audio::instance();
    show_board({1280, 720}, With::BoardOnly, [&] {
      store().set_bool(common::keys::options_sound_effects, c.sound_on);
      // Clearing inside the set-up callback keeps sounds recorded earlier out of this case's
      // history.
      audio.clear_history();
    });
    // The board preloads first; the overlay created after it adds its own.
    const std::vector<std::string> board_preloads = {
        "sounds/invalid_word.ogg", "sounds/tile_action2.ogg", "sounds/special_trash.ogg"};
    const auto& preloaded = audio.preloaded();
    // The length is capped by what was really preloaded, so a list that is too short fails the
    // comparison and is not read past its end.
    const std::vector<std::string> first(
        preloaded.begin(), preloaded.begin() + std::min(preloaded.size(), board_preloads.size()));
    if (c.sound_on) {
      EXPECT_EQ(first, board_preloads);
    } else {
      // With sound off only the board's own three files must be absent. The whole list is not
      // required to be empty, because the overlay preloads sounds as well.
      for (const std::string& file : board_preloads) {
        EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), file), 0) << file;
      }
    }
    // One tapped tile makes a one-letter word, which submit rejects as too short. The trash comes
    // last because it sends the rack away.
    tap_tile(0);
    press_button(classic_tags::kSubmit);
    press_button(classic_tags::kTrash);
    std::vector<std::string> played;
    // With sound off there are no entries, so the checks in the loop do not run and the empty list
    // itself is the result compared below.
    for (const auto& p : audio.played()) {
      played.push_back(p.file);
      EXPECT_FALSE(p.loop);
      EXPECT_EQ(p.pitch, 1.0f);
      EXPECT_EQ(p.pan, 0.0f);
      EXPECT_EQ(p.gain, 1.0f);
    }
    EXPECT_EQ(played, c.played);
    if (c.sound_on) {
      EXPECT_EQ(audio.effects_volume(), 1.0f);
    }
  }
}

TEST_F(ClassicBoard, ANewRackIsDealtInvisibleAndDropsInTileByTile) {
  start();
  // The scene is built but not shown yet, so the dealt rack can be examined before a frame has
  // moved or revealed a tile.
  auto scene = Classic::create_scene();
  board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(game().tile_position[i], i + 1);
    EXPECT_FALSE(game().tile_played[i]);
    EXPECT_FALSE(game().tile_highlighted[i]);
    EXPECT_EQ(tile(i)->opacity(), 0);
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->image_name(), game().tile_letter[i] + ".png");
  }
  show(scene);
  // Tiles start one every 0.05 s, left to right along the upper row, then the lower: tile k at
  // (k + 1) x 0.05 s, the last at 0.8 s.
  const double frame = 1.0 / 60;
  // -1 marks a tile that has not been seen to start; the first frame that shows a change is kept
  // and later ones do not overwrite it.
  std::vector<double> started_at(16, -1);
  for (int f = 1; f <= 60; ++f) {
    wait(frame);
    for (int i = 0; i < 16; ++i) {
      // Either a visible opacity or a scale other than 1 counts as started, so the test does not
      // depend on which of the two the drop-in changes first.
      const bool started = tile(i)->opacity() > 0 || tile(i)->scale() != 1.0f;
      if (started && started_at[i] < 0) started_at[i] = f * frame;
      // Tiles are visited in ascending order, so a neighbour that starts in the same frame has
      // already had its time recorded and passes.
      if (i > 0 && started) {
        EXPECT_GE(started_at[i - 1], 0) << "tile " << i << " before tile " << i - 1;
      }
    }
  }
  // At 60 frames a second tile 0 is due on frame 3 and tile 15 on frame 48. Rounding can push a
  // start into the next frame, hence the tolerance of one frame.
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(started_at[k], (k + 1) * 0.05, frame + 1e-6) << "tile " << k;
  wait(0.5);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(tile(i)->opacity(), 255);
    EXPECT_FLOAT_EQ(tile(i)->scale(), s().scales.tile);
  }
  EXPECT_EQ(s().int_count_tiles, 0);
  EXPECT_FALSE(board->is_scheduled("run_drop_animation"));
}

TEST_F(ClassicBoard, SlideOutDealsTheNewRackOnlyAfterTheSixteenthTileLeft) {
  show_board();
  // One tile is in play when the rack is removed, so the check below shows that the played count
  // drops to zero at once, before any tile has left.
  tap_tile(4);
  board->remove_all_tiles();
  EXPECT_EQ(game().int_played_tiles, 0);
  wait(0.55);  // the first tiles have left, the last are still on their way
  EXPECT_GT(s().int_tiles_removed, 0);
  EXPECT_LT(s().int_tiles_removed, 16);
  int on_board = 0;
  // tile(i) is null once a tile has gone, so the tiles still present and the removal counter must
  // add up to 16 at every moment of the slide.
  for (int i = 0; i < 16; ++i) on_board += tile(i) != nullptr;
  EXPECT_EQ(on_board, 16 - s().int_tiles_removed);
  EXPECT_FALSE(board->is_scheduled("run_drop_animation"));
  // Both rows leave together, column by column 0.03 s apart: the last tile has gone at 0.71 s
  // and the sixteenth removal deals the new rack.
  wait(0.72 - 0.55);
  EXPECT_EQ(s().int_tiles_removed, 16);
  EXPECT_TRUE(board->is_scheduled("run_drop_animation"));
  wait(1.5);
  // Dealing the new rack leaves the counter at 16; it does not go back to 0 here.
  EXPECT_EQ(s().int_tiles_removed, 16);
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(tile(i), nullptr);
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->opacity(), 255);
    EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(tile(i)), 1u);
  }
  // The new tiles must answer touches too, not merely look right: the tap has to play tile 7 and
  // leave the rack consistent.
  tap_tile(7);
  EXPECT_TRUE(game().tile_played[7]);
  expect_rack_consistent();
}

// The callback below has no other place to put its count, so it is kept here and every lookup must
// set it back to zero first.
int g_rows_found = 0;
int count_row(void*, int, char**, char**) {
  ++g_rows_found;
  // As in any SQLite row callback, zero lets the statement go on; another value would abort it.
  return 0;
}
// Rows the Classic lookup finds for `word` on a board's connection.
int classic_lookup_rows(const Classic* on, const std::string& word) {
  g_rows_found = 0;
  dictionary::run_statement(
      on->state().pdb.get(),
      "select word, spelling, difficulty from words where word = '" + word + "' limit 1",
      count_row);
  // The statement's limit makes this 1 when the word is listed and 0 when it is not.
  return g_rows_found;
}

TEST_F(ClassicBoard, ASecondGameOpensAFreshConnectionAndClosesTheReplacedOne) {
  show_board();
  // A weak pointer watches the connection without holding it open. A shared one would keep it
  // alive and make the last check fail.
  std::weak_ptr<sqlite3> first = s().pdb;
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(classic_lookup_rows(board, "cats"), 1);
  // The second scene is created while the first board is still on screen, so both connections are
  // open together and can be compared.
  auto second = Classic::create_scene();
  auto* next = dynamic_cast<Classic*>(second->get_child_by_tag(classic_tags::kScene));
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->state().pdb, nullptr);
  EXPECT_NE(next->state().pdb, first.lock()) << "each board has a connection of its own";
  EXPECT_EQ(next->state().path, engine::FileUtils::instance().writable_path() + "quibloftly.db");
  // The new connection answers exactly like the first.
  EXPECT_EQ(classic_lookup_rows(next, "cats"), 1);
  EXPECT_EQ(classic_lookup_rows(next, "tsac"), 0);
  board = next;
  show(second);
  // Drops the test's own reference to the new scene, which is by now held by the running game.
  second.reset();
  wait(0.1);
  EXPECT_TRUE(first.expired()) << "the replaced board's connection closes with it";
}

// A new board starts a new game from scratch; only the generator (not reseeded) and the hint index
// switch carry over.
TEST_F(ClassicBoard, ANewBoardStartsAFreshGameKeepingOnlyTheGeneratorAndTheHintSwitch) {
  show_board();
  // A game well under way.
  game().board_score = 6200;
  game().board_word_count = 12;
  game().next_special_step = 3;
  game().next_time_bonus_step = 2;
  game().short_words_unlocked = true;
  game().int_min_length = 3;
  game().record_played_word("cats");
  game().words_played_beyond_list.insert("dogs");
  game().str_hint = "rate";
  game().record_rejected_hint("tear");
  game().record_bad_hint("zzzz");
  game().hint_5_unavailable = true;
  s().drag_distance_x = 12;
  s().drag_distance_y = 7;
  s().int_tiles_removed = 9;
  s().tile_is_moving[4] = true;
  classic_process().bool_hint_prefilter = false;
  // A draw before the copy is taken moves the generator on from its starting state, so that
  // reseeding would be noticed.
  classic_uniform(1, 100);
  const std::mt19937 generator = classic_process().rng;

  auto next = Classic::create_scene();
  auto* fresh = dynamic_cast<Classic*>(next->get_child_by_tag(classic_tags::kScene));
  ASSERT_NE(fresh, nullptr);
  // The new board's game is its own; the old board's stays as it was.
  EXPECT_NE(&fresh->game(), &game());
  EXPECT_EQ(game().board_score, 6200);
  const ClassicGame& g = fresh->game();
  EXPECT_EQ(g.board_score, 0);
  EXPECT_EQ(g.board_word_count, 0);
  EXPECT_EQ(g.next_special_step, 1);
  EXPECT_EQ(g.next_time_bonus_step, 1);
  EXPECT_FALSE(g.short_words_unlocked);
  EXPECT_EQ(g.int_min_length, 4);
  EXPECT_FALSE(g.word_already_played("cats"));
  EXPECT_FALSE(g.word_already_played("dogs"));
  EXPECT_EQ(g.str_hint, "");
  EXPECT_EQ(g.rejected_hints_index, 0);
  EXPECT_EQ(g.bad_hints_index, 0);
  EXPECT_FALSE(g.hint_5_unavailable);
  const ClassicState& b = fresh->state();
  EXPECT_NE(&b, &s());
  EXPECT_EQ(b.drag_distance_x, 0);
  EXPECT_EQ(b.drag_distance_y, 0);
  EXPECT_EQ(b.int_tiles_removed, 0);
  EXPECT_FALSE(b.tile_is_moving[4]);
  EXPECT_EQ(s().drag_distance_x, 12) << "the old board keeps its own";
  EXPECT_FALSE(classic_process().bool_hint_prefilter);
  EXPECT_TRUE(classic_process().rng_seeded);
  // Comparing two generators compares their whole state, so even a single draw made while the
  // scene is created would fail here, not just a reseeding.
  EXPECT_EQ(classic_process().rng, generator) << "the generator was reseeded";
  // The switch belongs to the process and outlives the boards, so it is put back for the tests
  // that follow.
  classic_process().bool_hint_prefilter = true;
}

TEST_F(ClassicBoard, TheBoardFindsItsOwnOverlayWhileAFadeRunsToTheNextScene) {
  start();
  auto first = Classic::create_scene();
  auto* first_board = dynamic_cast<Classic*>(first->get_child_by_tag(classic_tags::kScene));
  auto* first_overlay = first->get_child_by_tag(classic_tags::kOverlay);
  show(first);
  ASSERT_NE(first_overlay, nullptr);
  EXPECT_EQ(first_board->overlay(), first_overlay);
  engine::Director::instance().replace_scene(Classic::create_scene(), 1.0f);
  wait(0.3);
  // The running scene is already the next one, so a board that looked for its overlay there would
  // get the wrong one. It has to search its own scene, which first keeps alive.
  ASSERT_NE(engine::Director::instance().running_scene(), first.get());
  EXPECT_EQ(first_board->overlay(), first_overlay);
}

}  // namespace
