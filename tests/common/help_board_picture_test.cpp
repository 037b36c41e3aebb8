// Each How to Play page shows a small picture of its board, built from the board's own pictures:
// its rack's tiles, word row, specials, Clear and Submit, and its clock as the rules start it,
// with a caption for each part. On every screen shape it fits the page (inside the panel, under
// the lines, above OK, overlapping none of them) and its captions are large enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/game_kinds.h"
#include "common/help_board_picture.h"
#include "common/help_pages.h"
#include "common/help_screen.h"
#include "common/time_text.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "support/game_fixture.h"

namespace {

// A node's rectangle in world space.
engine::Rect world_rect(const engine::Node* node) {
  const engine::Size s = node->content_size();
  const engine::Vec2 a = node->convert_to_world_space({0, 0});
  const engine::Vec2 b = node->convert_to_world_space({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

// Every sprite's picture in the board, and every text.
void walk(const engine::Node* node, std::multiset<std::string>& pictures,
          std::vector<std::string>& texts) {
  for (const engine::Node* child : node->children()) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(child))
      pictures.insert(sprite->image_name());
    if (auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->string());
    walk(child, pictures, texts);
  }
}

class HelpBoardPicture : public GameFixture {};

TEST_F(HelpBoardPicture, EachPageShowsItsBoardLabelledAndFittingEveryScreen) {
  for (const engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536},
                                   engine::Size{2340, 1080}, engine::Size{1280, 800}}) {
    start(frame);
    for (size_t i = 0; i < common::kGameKinds.size(); ++i) {
      const common::GameKind& kind = common::kGameKinds[i];
      SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" +
                   std::to_string(static_cast<int>(frame.height)) + " " + kind.name);
      auto help = std::make_shared<common::HelpScreen>(i);
      ASSERT_TRUE(help->init());
      scene()->add_child(help, common::InfoPanel::kZOrder);
      runtime->frame();
      const common::HelpPage page = common::help_page(kind);
      common::HelpBoardPictureNode* picture = help->picture();
      ASSERT_NE(picture, nullptr);

      // The board's own pictures: every rack tile, the word row, the specials, Clear, Submit.
      std::multiset<std::string> pictures;
      std::vector<std::string> texts;
      walk(picture->board(), pictures, texts);
      for (char letter : page.picture.rack) {
        if (letter == ' ') continue;
        EXPECT_GE(pictures.count(std::string(1, letter) + ".png"), 1u);
      }
      for (const std::string& tile : page.picture.word) EXPECT_GE(pictures.count(tile), 1u);
      for (const std::string& special : page.picture.specials)
        EXPECT_EQ(pictures.count(special), 1u) << special;
      for (const char* part : {"play_area_bg.png", "command_clear.png", "command_submit.png",
                               "special_sort.png", "special_shuffle.png"})
        EXPECT_EQ(pictures.count(part), 1u) << part;
      // The clock as the kind's game starts.
      EXPECT_EQ(page.picture.clock, common::format_time_text(kind.start_seconds * 100));
      EXPECT_NE(std::find(texts.begin(), texts.end(), page.picture.clock), texts.end());

      std::vector<std::string> captions;
      for (const engine::Label* c : picture->captions()) captions.push_back(c->string());
      const std::string word =
          kind.mode == common::GameMode::Classic ? "Word row" : "Hidden word";
      EXPECT_EQ(captions, (std::vector<std::string>{"Clock", word, "Clear", "Specials", "Score",
                                                    "Rack", "Submit"}));

      // It fits: inside the panel, clear of every line of text and of OK, and so do its
      // captions, which overlap neither each other nor the board.
      const engine::Vec2 o = engine::Director::instance().visible_origin();
      const engine::Size v = engine::Director::instance().visible_size();
      const engine::Rect panel{o.x + 0.05f * v.width, o.y + 0.05f * v.height, 0.9f * v.width,
                               0.9f * v.height};
      const engine::Rect board = world_rect(picture->board());
      std::vector<engine::Rect> parts = {board};
      for (const engine::Label* c : picture->captions()) parts.push_back(world_rect(c));
      for (size_t a = 0; a < parts.size(); ++a) {
        EXPECT_GE(parts[a].min_x(), panel.min_x());
        EXPECT_LE(parts[a].max_x(), panel.max_x());
        EXPECT_GE(parts[a].min_y(), world_rect(help->ok_button()).max_y());
        for (const engine::Label* text : help->text_labels())
          EXPECT_FALSE(overlap(parts[a], world_rect(text))) << text->string();
        for (size_t b = a + 1; b < parts.size(); ++b)
          EXPECT_FALSE(overlap(parts[a], parts[b]))
              << (a ? captions[a - 1] : "board") << " / " << captions[b - 1];
      }
      // Readable: the captions at least 16 pixels tall on the frame; the board small, but not
      // a speck.
      const float to_pixels = engine::Director::instance().view()->scale();
      EXPECT_GE(world_rect(picture->captions().front()).size.height * to_pixels, 16.0f);
      EXPECT_GE(board.size.height, 0.15f * v.height);
      EXPECT_GE(board.size.width, 0.15f * v.width);
      help->close();
      runtime->frame();
    }
  }
}

// Turning the page rebuilds the picture for the new kind; the last one goes.
TEST_F(HelpBoardPicture, TurningThePageShowsTheNextKindsBoard) {
  start({1280, 720});
  auto help = std::make_shared<common::HelpScreen>(0);
  ASSERT_TRUE(help->init());
  scene()->add_child(help, common::InfoPanel::kZOrder);
  for (size_t i = 0; i < common::kGameKinds.size() + 1; ++i) {
    const common::GameKind& kind = common::kGameKinds[i % common::kGameKinds.size()];
    SCOPED_TRACE(kind.name);
    help->show_page(i);
    int pictures = 0;
    for (const engine::Node* child : help->children())
      pictures += dynamic_cast<const common::HelpBoardPictureNode*>(child) != nullptr;
    EXPECT_EQ(pictures, 1);
    std::multiset<std::string> names;
    std::vector<std::string> texts;
    walk(help->picture()->board(), names, texts);
    EXPECT_EQ(names.count(kind.mode == common::GameMode::Classic ? "special_trash.png"
                                                                : "special_pass.png"),
              1u);
  }
}

}  // namespace
