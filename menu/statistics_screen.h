#pragma once
// The Statistics screen: for each game kind, the games played, the average and best score, a
// chart of the last games' scores (bars the engine draws), and the best words ever with their
// meanings, read from the player's history of games. Left and Right (or a tap on the kind's
// name) turn to the next kind.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/info_panel.h"
#include "engine/polygon_node.h"
#include "history/game_record.h"

namespace menu {

class StatisticsScreen : public common::InfoPanel {
 public:
  static constexpr const char* kTitle = "STATISTICS";
  // How many of the last games the chart shows.
  static constexpr size_t kChartGames = 20;
  static constexpr int kKindTag = 510;

  // Opens on the kind at `kind_index` of the game kinds.
  explicit StatisticsScreen(size_t kind_index = 0) : kind_index_(kind_index) {}
  bool init() override;
  std::string kind() const override { return "StatisticsScreen"; }

  void show_kind(size_t index);
  size_t kind_index() const { return kind_index_; }
  // The chart's bars, oldest game first, and their heights.
  const std::vector<engine::PolygonNode*>& bars() const { return bars_; }
  const std::vector<float>& bar_heights() const { return bar_heights_; }
  // Every text shown for the kind, top to bottom (tests).
  std::vector<std::string> texts() const;

 private:
  void on_key(engine::KeyCode key) override;
  void on_tap(engine::Vec2 at) override;
  void clear_kind();

  size_t kind_index_ = 0;
  std::vector<history::GameRecord> games_;
  engine::Label* kind_label_ = nullptr;
  std::vector<engine::Node*> kind_nodes_;
  std::vector<engine::Label*> kind_texts_;
  std::vector<engine::PolygonNode*> bars_;
  std::vector<float> bar_heights_;
};

}  // namespace menu
