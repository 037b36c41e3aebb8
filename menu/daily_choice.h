#pragma once
// The DAILY page: today's puzzle for each game kind that has one (Classic and each Discover
// difficulty), a row each saying whether today's counted try is played and how it went. A tap, a
// click, or the arrows and Return choose a row; OK or the back key go back to the title.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/daily_puzzle.h"
#include "common/game_kinds.h"
#include "common/info_panel.h"
#include "common/menu_focus.h"
#include "engine/button.h"

namespace menu {

class DailyChoice : public common::InfoPanel {
 public:
  static constexpr const char* kTitle = "DAILY PUZZLE";
  // The first row's tag; row n carries kFirstRowTag + n.
  static constexpr int kFirstRowTag = 520;

  // `today`: the day the rows are for.
  explicit DailyChoice(common::DailyDate today) : today_(today) {}
  bool init() override;
  std::string kind() const override { return "DailyChoice"; }

  // Told the game kind chosen ("classic", "easy", ...); true when its puzzle opens, after which
  // the rows take nothing more.
  std::function<bool(const std::string& kind)> on_chosen;

  // The rows' nodes, kinds and texts (tests).
  const std::vector<engine::Node*>& rows() const { return rows_; }
  const std::vector<std::string>& row_kinds() const { return kinds_; }
  std::vector<std::string> row_texts(size_t row) const;
  engine::Node* focused() const { return focus_.focused(); }
  // The status line of a kind's row for `today`: the counted try's result, or that it is still
  // to play.
  static std::string status_line(const common::GameKind& kind, const common::DailyDate& today);

 private:
  void add_row(const common::GameKind& kind, size_t index, float top, float height, float width);
  void choose(size_t row);

  common::DailyDate today_;
  std::vector<engine::Node*> rows_;
  std::vector<std::string> kinds_;
  std::vector<std::vector<engine::Label*>> texts_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
  engine::Node* focus_host_ = nullptr;
  common::MenuFocus focus_;
  bool chosen_ = false;
};

}  // namespace menu
