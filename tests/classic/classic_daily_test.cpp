// The Classic daily puzzle: a date deals its own racks (the same as on every build), the first
// try of a day is the one counted, and the history keeps the game as that day's.
#include "common/daily_puzzle.h"
#include "common/daily_share.h"
#include "common/help_screen.h"
#include "engine/offered_text.h"
#include "common/game_kinds.h"
#include "history/game_history.h"
#include "support/classic_board_fixture.h"

namespace {

constexpr const common::DailyKeys& kKeys = common::game_kind("classic").daily;

class ClassicDaily : public ClassicBoardFixture {
 protected:
  // A daily board of `date` with its overlay, the play button pressed.
  void show_daily(const char* date) {
    if (!runtime) start({1280, 720});
    auto scene = Classic::create_daily_scene(*common::DailyDate::parse(date));
    board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
    show(scene);
    wait(1.2);
    start_playing();
  }
  std::string rack() {
    std::string letters;
    for (int i = 0; i < kClassicMaxTiles; ++i) letters += game().tile_letter[i];
    return letters;
  }
  void end_game() {
    round().time_remaining = 2;
    wait(0.5);
    ASSERT_TRUE(round().game_over);
  }
};

TEST_F(ClassicDaily, ADateDealsItsOwnRacksWhateverTheRunsSeed) {
  for (uint32_t seed : {1u, 99u}) {
    SCOPED_TRACE(seed);
    runtime.reset();
    start({1280, 720}, seed);
    show_daily("2027-01-05");
    EXPECT_EQ(rack(), "RAONCCWOAFHTTPDR");
    // The trash deals the day's second rack.
    common::DailyPuzzle puzzle(*common::DailyDate::parse("2027-01-05"), "classic");
    puzzle.next_rack();
    std::string second;
    for (int letter : puzzle.next_rack()) second += char('A' + letter);
    board->remove_all_tiles();
    wait(1.5);
    EXPECT_EQ(rack(), second);
  }
  show_daily("2028-02-29");
  EXPECT_EQ(rack(), "RACWGHGIVLLEYRHC");
}

TEST_F(ClassicDaily, OnlyTheFirstTryOfADayCounts) {
  show_daily("2027-01-05");
  EXPECT_EQ(store().get_int(kKeys.day), 20270105);
  set_rack("STRAINEDCHLOPUMB");
  spell("RAIN");
  submit();
  settle();
  end_game();
  EXPECT_EQ(store().get_int(kKeys.score), 160);
  EXPECT_EQ(store().get_int(kKeys.words), 1);
  // The share line, offered by C (here, with no clipboard, kept by the backend).
  ASSERT_NE(overlay->share_label(), nullptr);
  engine::Director::instance().queue_key_pressed(engine::KeyCode::C);
  wait(0.1);
  EXPECT_EQ(engine::last_offered_text(),
            "Quibloftly! daily 2027-01-05, Classic: 160 points, 1 word\n\U0001F7E8");

  // Again the same day: practice, the day's result stays.
  show_daily("2027-01-05");
  EXPECT_FALSE(overlay->daily_try_counted());
  set_rack("STRAINEDCHLOPUMB");
  spell("STRAINED");
  submit();
  settle();
  end_game();
  EXPECT_EQ(store().get_int(kKeys.score), 160);

  // The next day counts again.
  show_daily("2027-01-06");
  EXPECT_TRUE(overlay->daily_try_counted());
  EXPECT_EQ(store().get_int(kKeys.day), 20270106);
  EXPECT_EQ(store().get_int(kKeys.score), 0);

  engine::SettingsStore::instance().wait_for_saves();
  const auto games = history::GameHistory::instance().games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].daily, "2027-01-05");
  EXPECT_EQ(games[0].seed,
            std::to_string(common::DailyPuzzle(*common::DailyDate::parse("2027-01-05"), "classic")
                               .seed()));
  EXPECT_EQ(games[1].score, 640);
}

TEST(DailyShare, SaysTheDayTheScoreAndAWordsSquares) {
  using common::ScoredWord;
  EXPECT_EQ(common::daily_share_text("2027-01-05", "Classic", 0, {}),
            "Quibloftly! daily 2027-01-05, Classic: 0 points, 0 words");
  EXPECT_EQ(common::daily_share_text("2027-01-05", "Classic", 1250,
                                     {{"tea", 90}, {"rain", 160}, {"stone", 250}, {"strong", 360},
                                      {"strained", 640}}),
            "Quibloftly! daily 2027-01-05, Classic: 1,250 points, 5 words\n"
            "\u2B1C\U0001F7E8\U0001F7E9\U0001F7E6\U0001F7EA");
  std::vector<ScoredWord> many(32, ScoredWord{"rain", 160});
  const std::string text = common::daily_share_text("2027-01-05", "Classic", 5120, many);
  EXPECT_NE(text.find("32 words"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), " +2");
}

}  // namespace

namespace {

// How to Play from the start card: H or a tap on its line opens Classic's page; closing it
// leaves the start card as it was, the clock not started.
TEST_F(ClassicDaily, TheStartCardOpensHowToPlay) {
  start({1280, 720});
  auto scene = Classic::create_scene();
  board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
  show(scene);
  wait(1.2);
  overlay = dynamic_cast<ClassicOverlay*>(scene->get_child_by_tag(classic_tags::kOverlay));
  ASSERT_NE(overlay, nullptr);
  auto help_open = [&]() -> common::HelpScreen* {
    for (engine::Node* child : overlay->children())
      if (auto* h = dynamic_cast<common::HelpScreen*>(child); h && !h->closed()) return h;
    return nullptr;
  };
  engine::Director::instance().queue_key_pressed(engine::KeyCode::H);
  wait(0.2);
  ASSERT_NE(help_open(), nullptr);
  EXPECT_EQ(help_open()->texts().front(), "<  CLASSIC  >");
  runtime->back();
  wait(0.2);
  EXPECT_EQ(help_open(), nullptr);
  EXPECT_FALSE(round().game_has_started);
  EXPECT_FALSE(runtime->ended());

  engine::Node* line = nullptr;
  for (engine::Node* child : overlay->children())
    if (auto* l = dynamic_cast<engine::Label*>(child);
        l && l->string().find("How to play") != std::string::npos)
      line = l;
  ASSERT_NE(line, nullptr);
  press(line->position());
  wait(0.2);
  EXPECT_NE(help_open(), nullptr);
}

}  // namespace
