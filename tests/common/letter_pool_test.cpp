// The letter tables and the drawing rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "classic/classic.h"
#include "engine/director.h"
#include "common/letter_pool.h"
#include "engine/random_source.h"
#include "support/game_fixture.h"

using namespace classic;

namespace {

TEST(LetterPool, TablesHoldTheLettersTheirPicturesAndTheRunningBounds) {
  // Running sums of the letters' percentages: A ends at 8.167 and B at 9.659, so B's own share is
  // 1.492. The table has three decimals, hence the tolerance of 0.0005 below.
  const double bounds[26] = {8.167,  9.659,  12.441, 16.694, 29.396, 31.624, 33.639, 39.733, 46.699,
                             46.852, 47.624, 51.649, 54.055, 60.804, 68.311, 70.240, 70.335, 76.322,
                             82.649, 91.705, 94.463, 95.441, 97.802, 97.952, 99.926, 100.000};
  const auto& freq = common::letter_pool::letters_frequencies();
  for (int i = 0; i < 26; ++i) {
    SCOPED_TRACE(common::letter_pool::letters()[i]);
    EXPECT_EQ(common::letter_pool::letters()[i], std::string(1, char('A' + i)));
    EXPECT_EQ(common::letter_pool::tiles_frame_names()[i], std::string(1, char('A' + i)) + ".png");
    EXPECT_NEAR(freq[i], bounds[i], 0.0005);
    // Bounds must rise strictly, because a letter whose bound equals the one before it could never
    // be drawn.
    if (i > 0) {
      EXPECT_GT(freq[i], freq[i - 1]);
    }
  }
  EXPECT_EQ(freq[0], 8.167f);
  // Summed in double and stored as float, the last bound ends just above 100.
  EXPECT_GT(freq[25], 100.0f);
  // Floats just above 100 are about 0.0000076 apart, so with this tolerance only the very next
  // float after 100 passes.
  EXPECT_NEAR(freq[25], 100.0000076, 1e-6);
}

TEST(LetterPool, DrawingStopsAtTheFirstBoundNotBelowTheValue) {
  const auto& freq = common::letter_pool::letters_frequencies();
  EXPECT_EQ(common::letter_pool::letter_index_for(common::letter_pool::frequency_value(0)), 0);
  // 2147483647 is the largest 32-bit signed integer, the top of the range of raw random values
  // tried here. It must still give Z, the last index.
  EXPECT_EQ(common::letter_pool::letter_index_for(common::letter_pool::frequency_value(2147483647)),
            25);
  EXPECT_GT(common::letter_pool::frequency_value(2147483647), 99.99f);
  // A value beyond the last bound also gives 25, so the index stays inside the 26-entry tables.
  EXPECT_EQ(common::letter_pool::letter_index_for(1000.0f), 25);
  // A value equal to a bound belongs to that bound's letter, and the next float up belongs to the
  // following one: 8.167f gives A, one step more gives B. The loop leaves out Z, which has no
  // letter after it.
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(common::letter_pool::letters()[i]);
    EXPECT_EQ(common::letter_pool::letter_index_for(freq[i]), i);
    EXPECT_EQ(common::letter_pool::letter_index_for(std::nextafter(freq[i], 1000.0f)), i + 1);
  }
}

// With 200,000 draws, the standard deviation of E's share is about 0.0007, so the tolerance of
// 0.003 leaves roughly four of them for chance.
TEST(LetterPool, ManyDrawsFollowTheLetterWeights) {
  std::srand(12345);
  const int draws = 200000;
  int counts[26] = {};
  for (int i = 0; i < draws; ++i) ++counts[common::letter_pool::draw_letter()];
  struct Case {
    char letter;
    double share;
  };
  for (const Case& c :
       {Case{'E', 0.12702}, Case{'A', 0.08167}, Case{'Q', 0.00095}, Case{'Z', 0.00074}}) {
    SCOPED_TRACE(c.letter);
    EXPECT_NEAR(counts[c.letter - 'A'] / double(draws), c.share, 0.003);
  }
}

// Deals Classic boards from chosen seeds and reads back their racks. An empty rack means that no
// Classic board was found on the running scene, which is why the tests also check for 16 letters:
// two empty racks would compare equal.
class LetterPoolDeal : public GameFixture {
 protected:
  // The rack of the Classic board on stage.
  static std::string shown_rack() {
    engine::Scene* scene = engine::Director::instance().running_scene();
    auto* board = scene ? dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene))
                        : nullptr;
    return board ? board->game().rack_letters() : std::string();
  }

  void TearDown() override {
    // The random source is shared by the whole process, so the fixed clock has to be taken out or
    // it would carry over into later tests.
    engine::RandomSource::instance().set_clock({});
    GameFixture::TearDown();
  }
  // The rack of the first board of a fresh run with `seed`, the clock showing `clock` seconds.
  std::string first_rack(uint32_t seed, uint32_t clock) {
    // The clock is fixed before start() so that it is already in place when the seed is applied.
    // The lambda holds its own copy of the value, because it is kept after this function returns.
    engine::RandomSource::instance().set_clock([clock] { return clock; });
    // The old run and its data directory are dropped first, so the second rack of a comparison
    // does not depend on what the first run left behind.
    runtime.reset();
    data_dir.clear();
    start({1280, 720}, seed);
    show(Classic::create_scene());
    return shown_rack();
  }
};

// --seed reaches the letters: within one second two seeds deal different racks, and a seed deals
// its rack whatever the clock says.
TEST_F(LetterPoolDeal, ASeedDealsItsOwnRackWhateverTheTime) {
  const uint32_t noon = 1700000000;
  const std::string rack = first_rack(77, noon);
  ASSERT_EQ(rack.size(), 16u);
  EXPECT_NE(first_rack(78, noon), rack);
  EXPECT_EQ(first_rack(77, noon + 1), rack);
  EXPECT_EQ(first_rack(77, noon + 86400), rack);
}

// Unlike the test above, this one sets no clock, so the seed alone has to make the two runs agree.
TEST_F(LetterPoolDeal, TheSameSeedDealsTheSameRack) {
  std::string racks[2];
  for (std::string& rack : racks) {
    runtime.reset();
    data_dir.clear();
    start({1280, 720}, 77);
    show(Classic::create_scene());
    rack = shown_rack();
  }
  EXPECT_EQ(racks[0], racks[1]);
  EXPECT_EQ(racks[0].size(), 16u);
}

}  // namespace
