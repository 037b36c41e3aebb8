#pragma once
// How to play: one page for each game kind, made from the rules tables (help_pages.h), with a
// small picture of the board. Left and Right (or a tap on the page's heading) turn the pages.
#include <cstddef>
#include <string>
#include <vector>

#include "common/info_panel.h"

namespace common {

class HelpBoardPictureNode;

class HelpScreen : public InfoPanel {
 public:
  static constexpr const char* kTitle = "HOW TO PLAY";
  static constexpr int kHeadingTag = 520;

  // Opens on the page of the kind at `kind_index` of the game kinds.
  explicit HelpScreen(size_t kind_index = 0) : kind_index_(kind_index) {}
  bool init() override;
  std::string kind() const override { return "HelpScreen"; }

  void show_page(size_t index);
  size_t page_index() const { return kind_index_; }
  // The page's heading and lines as shown (tests).
  std::vector<std::string> texts() const;
  const std::vector<engine::Label*>& text_labels() const { return texts_; }
  // The page's picture of the board (none on a page without one).
  HelpBoardPictureNode* picture() const { return picture_; }

 private:
  void on_key(engine::KeyCode key) override;
  void on_tap(engine::Vec2 at) override;

  size_t kind_index_ = 0;
  std::vector<engine::Label*> texts_;
  HelpBoardPictureNode* picture_ = nullptr;
};

}  // namespace common
