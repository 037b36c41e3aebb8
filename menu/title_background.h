#pragma once
// The title screen's background: the plain picture, the maker's logo, the invisible drop zone and
// the ten segments that fly in to frame it. The menu owns one, made with it.
#include <array>
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace menu {

class MainMenu;
struct MenuState;

class TitleBackground {
 public:
  TitleBackground(MainMenu& menu, MenuState& state) : menu_(menu), state_(state) {}

  void create_logo_and_background();
  void create_drop_zone();
  void create_segments();
  // "in" or "out"; other text does nothing.
  void menuSegmentsAnimation(const std::string& direction);

  const engine::Rect& drop_zone_rect() const { return drop_zone_rect_; }

 private:
  engine::Vec2 segment_start_position(int index) const;
  engine::Vec2 segment_rest_position(int index) const;

  MainMenu& menu_;
  MenuState& state_;
  engine::Sprite* logo = nullptr;
  engine::Sprite* drop_zone = nullptr;
  engine::Rect drop_zone_rect_;
  std::array<engine::Sprite*, 10> segments{};
};

}  // namespace menu
