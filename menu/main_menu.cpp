#include "menu/main_menu.h"

#include "common/screen_shape.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"
#include "menu/menu_tags.h"

namespace menu {

float sprite_size_modifier_for(float ratio) {
  return common::by_screen_shape(ratio, 1.0f, 0.75f, 0.6f, 1.0f);
}

engine::ScenePtr MainMenu::create_scene() {
  auto scene = engine::Scene::create();
  if (auto layer = engine::create_layer<MainMenu>()) scene->add_child(layer);
  return scene;
}

MainMenu::~MainMenu() = default;

void MainMenu::on_exit() { engine::Layer::on_exit(); }

bool MainMenu::init() {
  if (!engine::Layer::init()) return false;
  auto& s = menu_state();
  s.tracker_menu_location = kTopMenu;
  listen_for_back_key();

  const auto& director = engine::Director::instance();
  s.visibleSize = director.visible_size();
  s.origin = director.visible_origin();
  s.int_high_scores_difficulty_discover = 0;
  s.menuActionActive = false;

  create_logo_and_background();
  s.spriteSizeModifier = sprite_size_modifier_for(s.visibleSize.height / s.visibleSize.width);

  engine::Audio::instance().preload_effect(menu_assets::button_beep);
  engine::Audio::instance().set_effects_volume(1.0f);

  compute_corner_sets();
  load_sprite_sheets();
  create_drop_zone();
  create_segments();
  create_title_tiles();
  place_title_tiles_hidden();
  create_menu_items();
  title_tiles_touchable(true);
  create_submenu_items();
  focus.attach(this);
  focus_top_menu();
  s.quit_warned = false;
  popups.attach(this, s.origin, s.visibleSize);
  popups.reset();

  menuSegmentsAnimation("in");
  menuTitleAnimation("in", 0.8f);
  menuItemsAnimation("in");
  return true;
}

void MainMenu::create_logo_and_background() {
  const auto& s = menu_state();
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;

  auto logo_sprite = engine::Sprite::create("morvantix_logo.png");
  logo_sprite->set_anchor_point({1, 0});
  logo_sprite->set_position(ox + W - 10, oy + 10);
  add_child(logo_sprite, 99);
  logo = logo_sprite.get();

  auto background = engine::Sprite::create("background_blank.png");
  background->set_position(ox + W / 2, oy + H / 2);
  add_child(background, 0);
}

void MainMenu::compute_corner_sets() {
  const auto& s = menu_state();
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;
  panel_corners = {
      engine::Vec2{ox + 0.1f * W, oy + 0.9f * H}, engine::Vec2{ox + 0.9f * W, oy + 0.9f * H},
      engine::Vec2{ox + 0.9f * W, oy + 0.1f * H}, engine::Vec2{ox + 0.1f * W, oy + 0.1f * H}};
  screen_corners = {engine::Vec2{ox, oy + H}, engine::Vec2{ox + W, oy + H},
                    engine::Vec2{ox + W, oy}, engine::Vec2{ox, oy}};
  heading_corners = {engine::Vec2{ox + 0.1f * W + 5, oy + 0.9f * H - 5},
                     engine::Vec2{ox + 0.9f * W - 5, oy + 0.9f * H - 5},
                     engine::Vec2{ox + 0.9f * W - 5, oy + 0.8f * H - 5},
                     engine::Vec2{ox + 0.1f * W + 5, oy + 0.8f * H - 5}};
}

void MainMenu::load_sprite_sheets() {
  auto& frames = engine::SpriteFrameCache::instance();
  for (const char* sheet : {"main_menu/background_segments/background_segments.plist",
                            "main_menu/menu_items/menu_items.plist",
                            "main_menu/logo_letter_tiles/logo_letter_tiles.plist",
                            "options_switch.plist", "high_scores_sprites.plist"})
    frames.add_sprite_frames_with_file(sheet);
}

void MainMenu::create_drop_zone() {
  auto& s = menu_state();
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;

  auto zone = engine::Sprite::create("main_menu/drop_zone.png");
  zone->set_position(ox + W / 3, oy + H / 2);
  zone->set_opacity(0);
  add_child(zone, 5, menu_tags::drop_zone);
  drop_zone = zone.get();

  const float x = zone->position().x, y = zone->position().y;
  const float w = zone->content_size().width, h = zone->content_size().height;
  s.drop_zone_corners = {int(x - w / 2), int(y + h / 2), int(x + w / 2), int(y + h / 2),
                         int(x + w / 2), int(y - h / 2), int(x - w / 2), int(y - h / 2)};
  drop_zone_rect = centred_rect(zone.get());
}

void MainMenu::title_tiles_touchable(bool flag) { menu_state().bool_title_tiles_touchable = flag; }

engine::Rect MainMenu::centred_rect(const engine::Node* node) {
  const engine::Vec2 p = node->position();
  const engine::Size size = node->content_size();
  return {p.x - size.width / 2, p.y - size.height / 2, size.width, size.height};
}

bool MainMenu::touch_is_inside(const engine::Touch& touch, const engine::Node* node) {
  // A node shrunk to nothing (a dropped tile flying off) covers no point of the screen; its space
  // has no inverse, and the conversion below would put every touch at its origin.
  if (node->scale_x() == 0 || node->scale_y() == 0) return false;
  const engine::Vec2 p = node->convert_to_node_space(touch.location);
  const engine::Size size = node->content_size();
  // Right and top edges excluded: an item waiting off screen ends exactly on the left edge of the
  // screen, and must not take a touch there from the item shown beside it.
  return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

}  // namespace menu
