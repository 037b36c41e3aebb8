#pragma once
// The eleven draggable title tiles: their places, their slides in and out, and the drag that
// drops them into the drop zone. The menu owns one, made with it.
#include <string>

#include "engine/geometry.h"
#include "engine/touch.h"

namespace menu {

class MainMenu;
struct MenuState;

class TitleTiles {
 public:
  TitleTiles(MainMenu& menu, MenuState& state) : menu_(menu), state_(state) {}

  void create_title_tiles();
  void place_title_tiles_hidden();
  // "in" or "out", every tile's start delayed by `delay` more; other text does nothing.
  void menuTitleAnimation(const std::string& direction, float delay);
  void dropFinished(engine::Node* tile);

 private:
  void compute_title_tile_positions();
  engine::Vec2 title_tile_default(int index) const;
  engine::Vec2 title_tile_hidden(int index) const;
  bool on_title_tile_began(const engine::Touch& touch, engine::Node* tile);
  void on_title_tile_moved(const engine::Touch& touch, engine::Node* tile);
  void on_title_tile_ended(const engine::Touch& touch, engine::Node* tile);

  MainMenu& menu_;
  MenuState& state_;
  engine::TouchListenerPtr title_tile_listener;
};

}  // namespace menu
