// The options and high-scores submenus: switches, flushing, the records shown and their layout.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "menu/submenus.h"
#include "support/menu_test_fixture.h"

namespace {

using engine::Rect;
namespace tags = menu_tags;

const char* const kOn = "switch_on_position.png";
const char* const kOff = "switch_off_position.png";

// Fixture for the two submenus of the title screen. The tests open a submenu by tapping its item
// and read the store, the labels and the tagged nodes; expect_closed then checks what closing must
// restore, and expect_tidy checks the layout while a submenu is open.
class MenuSubmenusTest : public MenuFixture {
 protected:
  // The middle four fifths of the visible area, a tenth in from each edge. With an origin of (0,
  // 0) and 1000x600 visible, it starts at (100, 60) and measures 800x480.
  Rect panel() const {
    return {origin().x + 0.1f * visible().width, origin().y + 0.1f * visible().height,
            0.8f * visible().width, 0.8f * visible().height};
  }
  // Closing removes the submenu's labels and polygons altogether, but its tagged items stay alive:
  // each must be back at parking(), at z-order 104, still to be found by its tag. The title tiles
  // must take touches again.
  void expect_closed() {
    EXPECT_TRUE(labels().empty());
    EXPECT_TRUE(polygons().empty());
    EXPECT_TRUE(state().bool_title_tiles_touchable);
    for (int tag : {tags::ok_options, tags::ok_high_scores, tags::sound_effects_switch,
                    tags::disable_timer_switch, tags::reduce_motion_switch, tags::high_score_heading, tags::best_time_heading,
                    tags::most_words_heading, tags::category_classic, tags::category_discover}) {
      SCOPED_TRACE(testing::Message() << "item " << tag);
      EXPECT_EQ(node(tag)->position(), parking());
      EXPECT_EQ(node(tag)->local_z_order(), 104);
    }
  }
  // A label's line box carries the font's leading above and below the ink: a fifth of its height
  // may overlap a neighbour vertically without the text touching it.
  static bool clash(const engine::Node* a, const engine::Node* b) {
    // Boxes that don't overlap never clash. For those that do, only the vertical depth of the
    // overlap is weighed against the allowance, however far they overlap sideways.
    const Rect ra = a->bounding_box(), rb = b->bounding_box();
    if (!overlaps(ra, rb)) return false;
    float leading = 0;
    // Only labels earn an allowance, and the taller label of a pair sets it. A label 40 high gives
    // 8, so an overlap 8 deep passes and one 9 deep clashes; between two pictures the allowance
    // stays 0.
    for (const engine::Node* n : {a, b})
      if (dynamic_cast<const engine::Label*>(n))
        leading = std::max(leading, 0.2f * n->bounding_box().size.height);
    const float depth = std::min(ra.max_y(), rb.max_y()) - std::max(ra.min_y(), rb.min_y());
    return depth > leading;
  }
  // Every submenu element that is open: inside the panel and clear of the others.
  void expect_tidy(const std::vector<const engine::Node*>& elements) {
    // Starting j after i compares each pair once, which is enough because clash() gives the same
    // answer for either order.
    for (size_t i = 0; i < elements.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "element " << i << " " << elements[i]->kind() << " tag "
                                      << elements[i]->tag());
      EXPECT_TRUE(inside(elements[i]->bounding_box(), panel())) << "outside the panel";
      for (size_t j = i + 1; j < elements.size(); ++j)
        EXPECT_FALSE(clash(elements[i], elements[j])) << "overlaps element " << j;
    }
  }
};

// A tap on a switch writes the new value to the store at once, while the flush waits until the
// submenu closes, by OK or by the back key. Each switch is therefore run once with each way of
// closing.
TEST_F(MenuSubmenusTest, SwitchesToggleAndReachStorageWhenTheSubmenuCloses) {
  struct Case {
    const char* name;
    int tag;
    const char* key;
    bool close_by_back_key;
  };
  const Case cases[] = {
      {"sound effects, OK", tags::sound_effects_switch, common::keys::options_sound_effects, false},
      {"sound effects, back key", tags::sound_effects_switch, common::keys::options_sound_effects,
       true},
      {"disable timer, OK", tags::disable_timer_switch, common::keys::options_disable_timer, false},
      {"disable timer, back key", tags::disable_timer_switch, common::keys::options_disable_timer,
       true},
      {"reduce motion, OK", tags::reduce_motion_switch, common::keys::options_reduce_motion, false},
      {"reduce motion, back key", tags::reduce_motion_switch, common::keys::options_reduce_motion,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_menu();
    // Read rather than assumed to be off, so the case holds whichever value the store starts with;
    // everything below is stated relative to it.
    const bool before = store().get_bool(c.key, false);
    EXPECT_EQ(frame_of(c.tag), before ? kOn : kOff);
    tap_node(tags::options);
    // Taken once the submenu is open, so that the later comparisons count only the flushes made by
    // the switch taps and by closing.
    const int flushes = store().flush_count();

    tap_node(c.tag);
    EXPECT_EQ(frame_of(c.tag), before ? kOff : kOn);
    EXPECT_EQ(store().get_bool(c.key, false), !before);
    // The switches get no press feedback.
    EXPECT_FLOAT_EQ(node(c.tag)->scale(), 0.8f);
    tap_node(c.tag);
    EXPECT_EQ(frame_of(c.tag), before ? kOn : kOff);
    EXPECT_EQ(store().get_bool(c.key, false), before);
    // The third tap leaves the value flipped. After an even number of taps it would equal the
    // starting value, and the check after the restart could not tell a saved change from a lost
    // one.
    tap_node(c.tag);
    EXPECT_EQ(store().flush_count(), flushes);

    if (c.close_by_back_key)
      back_key();
    else
      tap_node(tags::ok_options);
    // Three changes, one flush: closing writes them out together.
    EXPECT_EQ(store().flush_count(), flushes + 1);
    expect_closed();

    // The change survives a restart, and the new menu's switch shows it.
    restart();
    wait(kFlyIn);
    EXPECT_EQ(store().get_bool(c.key, false), !before);
    EXPECT_EQ(frame_of(c.tag), before ? kOff : kOn);
  }
}

TEST_F(MenuSubmenusTest, SwitchPicturesComeFromTheStoreWhenTheMenuIsCreated) {
  start_menu();
  ASSERT_EQ(frame_of(tags::disable_timer_switch), kOff);
  // Writes the key behind the menu's back. The picture is chosen when the scene is created, so
  // opening Options still shows the old one, and only the scene made by create_scene() below picks
  // up the new value.
  store().set_bool(common::keys::options_disable_timer, true);
  tap_node(tags::options);
  EXPECT_EQ(frame_of(tags::disable_timer_switch), kOff);
  tap_node(tags::ok_options);
  show(MainMenu::create_scene());
  EXPECT_EQ(frame_of(tags::disable_timer_switch), kOn);
}

TEST_F(MenuSubmenusTest, OptionsSubmenuShowsItsTextsOverTheDimmedMenu) {
  start_menu();
  tap_node(tags::options);
  for (const char* text :
       {"OPTIONS", "Sound Effects", "Disable Timer", "Reduce motion", "Quibloftly! 1.0.3"})
    EXPECT_NE(label_with_text(text), nullptr) << text;
  std::vector<int> zs;
  for (const engine::PolygonNode* p : polygons()) zs.push_back(p->local_z_order());
  // Comparing the whole list fixes the number of polygons and their order as well as their depths,
  // so an extra layer fails too.
  EXPECT_EQ(zs, (std::vector<int>{99, 100, 101}));
  EXPECT_FALSE(state().bool_title_tiles_touchable);
  // Each switch hangs under its caption.
  for (auto [tag, caption] : {std::pair{tags::sound_effects_switch, "Sound Effects"},
                              std::pair{tags::disable_timer_switch, "Disable Timer"},
                              std::pair{tags::reduce_motion_switch, "Reduce motion"}}) {
    SCOPED_TRACE(caption);
    const engine::Node* s = node(tag);
    const engine::Node* l = label_with_text(caption);
    EXPECT_EQ(s->position().x, l->position().x);
    EXPECT_FALSE(overlaps(s->bounding_box(), l->bounding_box()));
  }
  back_key();
  expect_closed();
}

// Walks one menu through a chain of taps, each step starting from the state the one before it
// left.
TEST_F(MenuSubmenusTest, HighScoresCycleThroughTheDiscoverDifficulties) {
  start_menu();
  struct Records {
    const char* high;
    const char* time;
    const char* words;
    // In the order high score, best time, most words. Times are in hundredths of a second: 4500 is
    // 45 s, shown as "00:45:00", and 201 shows as "00:02:01". Every record has its own values, so
    // one read from the wrong key shows up.
    int values[3];
  };
  const Records stored[] = {
      {common::keys::classic_high_score,
       common::keys::classic_best_time,
       common::keys::classic_most_words,
       {1200, 4500, 12}},
      {common::keys::discover_high_score_easy,
       common::keys::discover_best_time_easy,
       common::keys::discover_most_words_easy,
       {100, 201, 1}},
      {common::keys::discover_high_score_medium,
       common::keys::discover_best_time_medium,
       common::keys::discover_most_words_medium,
       {300, 402, 3}},
      {common::keys::discover_high_score_hard,
       common::keys::discover_best_time_hard,
       common::keys::discover_most_words_hard,
       {500, 603, 5}},
  };
  for (const Records& r : stored) {
    store().set_int(r.high, r.values[0]);
    store().set_int(r.time, r.values[1]);
    store().set_int(r.words, r.values[2]);
  }
  using Texts = std::vector<std::string>;
  const Texts classic{"1200", "00:45:00", "12"}, easy{"100", "00:02:01", "1"},
      medium{"300", "00:04:02", "3"}, hard{"500", "00:06:03", "5"};

  struct Tap {
    std::optional<int> tag;  // none: close and reopen the submenu
    Texts shown;
    const char* classic_frame;
    const char* discover_frame;
  };
  // Repeated Discover taps go easy, medium, hard and round to easy. After a tap on Classic, the
  // next Discover tap shows easy (step 5), whereas after closing and reopening on Classic it moves
  // on from easy to medium (step 7). Reordering or dropping a row changes what the later rows must
  // expect.
  const Tap taps[] = {
      {tags::category_discover, easy, "hs_category_classic_off.png",
       "hs_category_discover_easy_on.png"},
      {tags::category_discover, medium, "hs_category_classic_off.png",
       "hs_category_discover_medium_on.png"},
      {tags::category_discover, hard, "hs_category_classic_off.png",
       "hs_category_discover_hard_on.png"},
      {tags::category_discover, easy, "hs_category_classic_off.png",
       "hs_category_discover_easy_on.png"},
      {tags::category_classic, classic, "hs_category_classic_on.png",
       "hs_category_discover_off.png"},
      {tags::category_discover, easy, "hs_category_classic_off.png",
       "hs_category_discover_easy_on.png"},
      {std::nullopt, classic, "hs_category_classic_on.png", "hs_category_discover_off.png"},
      // Reopening does not restart the cycle.
      {tags::category_discover, medium, "hs_category_classic_off.png",
       "hs_category_discover_medium_on.png"},
  };

  // The submenu opens on Classic, before any category has been tapped.
  tap_node(tags::high_scores);
  EXPECT_EQ(record_texts(), classic);
  EXPECT_EQ(frame_of(tags::category_classic), "hs_category_classic_on.png");
  EXPECT_EQ(frame_of(tags::category_discover), "hs_category_discover_off.png");
  int step = 0;
  for (const Tap& t : taps) {
    SCOPED_TRACE(testing::Message() << "step " << step++);
    if (t.tag) {
      tap_node(*t.tag);
    } else {
      tap_node(tags::ok_high_scores);
      expect_closed();
      tap_node(tags::high_scores);
    }
    EXPECT_EQ(record_texts(), t.shown);
    EXPECT_EQ(frame_of(tags::category_classic), t.classic_frame);
    EXPECT_EQ(frame_of(tags::category_discover), t.discover_frame);
  }
}

// The Discover category turns through the difficulties by taps on it again: the submenu says so
// under it, and the line goes with the submenu.
TEST_F(MenuSubmenusTest, HighScoresSayHowToChangeTheDifficulty) {
  start_menu();
  tap_node(tags::high_scores);
  const engine::Label* hint = label_with_text(kDifficultyHint);
  ASSERT_NE(hint, nullptr);
  const engine::Node* discover = node(tags::category_discover);
  EXPECT_EQ(hint->position().x, discover->position().x);
  EXPECT_LT(hint->position().y, discover->position().y);
  EXPECT_FALSE(overlaps(hint->bounding_box(), discover->bounding_box()));
  back_key();
  expect_closed();
  // Closing takes the labels away, so the text is looked up afresh instead of through the hint
  // pointer.
  EXPECT_EQ(label_with_text(kDifficultyHint), nullptr);
}

TEST_F(MenuSubmenusTest, BestTimeIsShownAsMinutesSecondsAndHundredths) {
  struct Case {
    std::optional<int> stored;
    const char* text;
  };
  // 123456 hundredths are 1234 s and 56 over, that is 20 min 34 s 56. 5999 and 6000 stand on
  // either side of the full minute, and a record that was never stored reads as zero.
  const Case cases[] = {
      {std::nullopt, "00:00:00"}, {0, "00:00:00"},    {123456, "20:34:56"},
      {6000, "01:00:00"},         {5999, "00:59:99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start_menu();
    // Stored after the menu is up and before the submenu opens: the records are read on opening,
    // unlike the switch pictures, which are set with the scene.
    if (c.stored) store().set_int(common::keys::classic_best_time, *c.stored);
    tap_node(tags::high_scores);
    const std::vector<std::string> texts = record_texts();
    // Stops the case before texts[1], the best time, is read from a list that is too short.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], c.text);
  }
}

TEST_F(MenuSubmenusTest, EachRecordStandsItsOwnHeightUnderItsHeading) {
  struct Case {
    engine::Size frame;
    float gap;  // headings this many of their own heights under the value above
  };
  const Case cases[] = {{{1280, 720}, 2.5f}, {{2048, 1536}, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    start_menu(c.frame);
    store().set_int(common::keys::classic_high_score, 4321);
    store().set_int(common::keys::classic_most_words, 17);
    tap_node(tags::high_scores);
    // Values are found by their text, so the three must differ. The best time is left unstored and
    // shows as zero.
    const std::pair<int, const char*> rows[] = {{tags::high_score_heading, "4321"},
                                                {tags::best_time_heading, "00:00:00"},
                                                {tags::most_words_heading, "17"}};
    const engine::Node* above = nullptr;
    for (auto [heading_tag, text] : rows) {
      SCOPED_TRACE(text);
      const engine::Node* heading = node(heading_tag);
      const engine::Label* value = label_with_text(text);
      ASSERT_NE(value, nullptr);
      // The first heading has no value above it to measure from. For the others, a heading 40 high
      // with a gap of 2.5 stands 100 below the value above.
      if (above) {
        EXPECT_FLOAT_EQ(heading->position().y,
                        above->position().y - c.gap * heading->content_size().height);
      }
      EXPECT_FLOAT_EQ(value->position().x, heading->position().x);
      EXPECT_FLOAT_EQ(value->position().y, heading->position().y - value->content_size().height);
      above = value;
    }
  }
}

TEST_F(MenuSubmenusTest, SubmenusFitInsideTheirPanelWithoutOverlapping) {
  const engine::Size frames[] = {{1280, 720}, {1280, 800}, {1920, 960}, {2048, 1536}, {2340, 1080}};
  for (const engine::Size& frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    start_menu(frame);
    // Long values make wide labels: 599999 hundredths show as "99:59:99", the largest time with
    // two-digit minutes.
    store().set_int(common::keys::classic_high_score, 99999);
    store().set_int(common::keys::classic_best_time, 599999);
    store().set_int(common::keys::classic_most_words, 999);

    tap_node(tags::options);
    std::vector<const engine::Node*> options;
    // The closed menu has no labels of its own, so all those found here belong to the open
    // submenu. Its title is left out of the check, and the switches and OK, which are not labels,
    // are added by tag.
    for (engine::Label* l : labels())
      if (l->string() != "OPTIONS") options.push_back(l);
    for (int tag : {tags::sound_effects_switch, tags::disable_timer_switch,
                    tags::reduce_motion_switch, tags::ok_options})
      options.push_back(node(tag));
    expect_tidy(options);
    // Must close before High Scores opens, or labels() would also return the Options texts.
    tap_node(tags::ok_options);

    tap_node(tags::high_scores);
    std::vector<const engine::Node*> high_scores;
    for (engine::Label* l : labels())
      if (l->string() != "HIGH SCORES") high_scores.push_back(l);
    for (int tag : {tags::high_score_heading, tags::best_time_heading, tags::most_words_heading,
                    tags::category_classic, tags::category_discover, tags::ok_high_scores})
      high_scores.push_back(node(tag));
    expect_tidy(high_scores);
    tap_node(tags::ok_high_scores);
  }
}

}  // namespace
