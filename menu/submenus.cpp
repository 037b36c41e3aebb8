// What both submenus share: their buttons and pictures, the veil, panel and heading bar, the title
// label, and the touches on their buttons.
#include "menu/submenus.h"

#include "common/game_colours.h"
#include "common/reduced_motion.h"
#include "common/settings_keys.h"
#include "engine/action.h"
#include "engine/button.h"
#include "engine/settings_store.h"
#include "menu/main_menu.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"
#include "menu/menu_tags.h"

namespace menu {

namespace {
// Items at 104 stand above the veil at 99, the panel at 100 and the heading bar and labels at 101,
// so anything added behind the buttons must stay below 104.
constexpr int kSubmenuItemZ = 104;
constexpr int kSubmenuLabelZ = 101;
constexpr engine::Color4F kDimColour{0.239f, 0.722f, 1.0f, 0.6f};
constexpr engine::Color4F kHeadingColour{0.086f, 0.208f, 0.286f, 1.0f};
}  // namespace

// Takes the pointer by reference and nulls it, so a second call removes nothing and
// fade_background_elements can tell from it whether the veil is up.
template <class T>
void Submenus::remove_node(T*& node) {
  if (node) menu_.remove_child(node);
  node = nullptr;
}
// The template's body is in this source file, so each node type that another file removes needs
// its instantiation here, or linking fails.
template void Submenus::remove_node(engine::Label*&);
template void Submenus::remove_node(engine::PolygonNode*&);

// Must run before a submenu opens, as the polygons are drawn from these corners. Each set goes
// clockwise from the top left. On a 1000 by 600 screen with its origin at 0, the panel spans x 100
// to 900 and y 60 to 540, the heading bar x 105 to 895 and y 475 to 535.
void Submenus::compute_corner_sets() {
  const auto& s = state_;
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

// The items wait here, below and left of the visible area, between showings. Moving them instead
// of removing them keeps the nodes that the buttons in buttons_ were made for.
engine::Vec2 Submenus::parking_position() const {
  const auto& s = state_;
  return {s.origin.x - 1000, s.origin.y - 1000};
}

void Submenus::park(engine::Node* node) { node->set_position(parking_position()); }

void Submenus::create_submenu_items() {
  auto& settings = engine::SettingsStore::instance();
  auto add = [this](const engine::SpritePtr& item, int tag) {
    item->set_position(parking_position());
    menu_.add_child(item, kSubmenuItemZ, tag);
    return item.get();
  };
  auto frame = [](const char* name) { return engine::Sprite::create_with_sprite_frame_name(name); };
  // absent is what counts when the key was never stored. It must match the value toggle_option
  // gets for the same key, or the first tap would set the switch to what it already shows.
  auto switch_frame = [&settings](const char* key, bool absent = false) {
    return settings.get_bool(key, absent) ? menu_assets::switch_on : menu_assets::switch_off;
  };

  ok_options = add(engine::Sprite::create("submenu_ok.png"), menu_tags::ok_options);
  ok_high_scores = add(engine::Sprite::create("submenu_ok.png"), menu_tags::ok_high_scores);
  sound_effects_switch = add(frame(switch_frame(common::keys::options_sound_effects)),
                             menu_tags::sound_effects_switch);
  sound_effects_switch->set_scale(0.8f);
  disable_timer_switch = add(frame(switch_frame(common::keys::options_disable_timer)),
                             menu_tags::disable_timer_switch);
  disable_timer_switch->set_scale(0.8f);
  reduce_motion_switch = add(frame(switch_frame(common::keys::options_reduce_motion,
                                                common::reduced_motion_by_default())),
                             menu_tags::reduce_motion_switch);
  reduce_motion_switch->set_scale(0.8f);
  high_score_heading = add(frame("hs_high_score_heading.png"), menu_tags::high_score_heading);
  best_time_heading = add(frame("hs_best_time_heading.png"), menu_tags::best_time_heading);
  most_words_heading = add(frame("hs_most_words_heading.png"), menu_tags::most_words_heading);
  category_classic = add(frame(menu_assets::category_classic_on), menu_tags::category_classic);
  category_discover = add(frame(menu_assets::category_discover_off), menu_tags::category_discover);

  // OK and the categories shrink a little while pressed; the switches show no press.
  auto button = [this](engine::Sprite* item, float pressed_scale, std::function<void()> click) {
    auto b =
        std::make_unique<engine::Button>(item, engine::ButtonLook{1.0f, pressed_scale, 0.1f, ""});
    b->on_click = std::move(click);
    buttons_.push_back(std::move(b));
  };
  button(ok_options, 0.95f, [this] {
    // Cleared first, as on_back_key does, because the menu item that opened the submenu left it
    // set and the items refuse touches until it is false.
    state_.menuActionActive = false;
    hide_options_submenu();
  });
  button(ok_high_scores, 0.95f, [this] {
    state_.menuActionActive = false;
    hide_high_scores_submenu();
  });
  button(sound_effects_switch, 1.0f,
         [this] { toggle_option(sound_effects_switch, common::keys::options_sound_effects); });
  button(disable_timer_switch, 1.0f,
         [this] { toggle_option(disable_timer_switch, common::keys::options_disable_timer); });
  button(reduce_motion_switch, 1.0f,
         [this] {
           toggle_option(reduce_motion_switch, common::keys::options_reduce_motion,
                         common::reduced_motion_by_default());
         });
  button(category_classic, 0.95f, [this] { show_classic_category(); });
  button(category_discover, 0.95f, [this] { show_next_discover_difficulty(); });
}

engine::PolygonNode* Submenus::add_polygon(const std::array<engine::Vec2, 4>& corners,
                                           engine::Color4F fill, int z) {
  auto polygon = engine::PolygonNode::create(2);
  polygon->draw_polygon({corners.begin(), corners.end()}, fill, 0, fill);
  menu_.add_child(polygon, z);
  return polygon.get();
}

void Submenus::fade_background_elements(bool on) {
  if (on) {
    // Keeps at most one veil: a second call while one is up would otherwise overwrite the pointer
    // and leave the first veil on the layer.
    if (!submenu_dim) submenu_dim = add_polygon(screen_corners, kDimColour, 99);
  } else {
    remove_node(submenu_dim);
  }
}

// Pairs with close_submenu_background: the panel and bar pointers are overwritten without a check,
// so one submenu must be closed before the next opens. The title tiles take no touches meanwhile.
void Submenus::open_submenu_background() {
  fade_background_elements(true);
  state_.bool_title_tiles_touchable = false;
  submenu_panel = add_polygon(panel_corners, common::game_colours::cream_panel, 100);
  submenu_heading_bar = add_polygon(heading_corners, kHeadingColour, 101);
}

void Submenus::close_submenu_background() {
  fade_background_elements(false);
  state_.bool_title_tiles_touchable = true;
  remove_node(submenu_panel);
  remove_node(submenu_heading_bar);
}

// Adds the label to the menu and hands back a plain pointer, which the caller keeps and gives to
// remove_node when the submenu closes.
engine::Label* Submenus::add_label(const std::string& text, const std::string& font, float size,
                                   engine::TextHAlign align, engine::Vec2 anchor,
                                   engine::Color4B colour, engine::Vec2 position) {
  auto label = engine::Label::create_with_ttf(text, font, size, 0, align);
  label->set_anchor_point(anchor);
  label->set_text_color(colour);
  label->set_position(position);
  menu_.add_child(label, kSubmenuLabelZ);
  return label.get();
}

// With H = 600 and the origin at 0, the bar runs from y 475 to 535, its middle is 505, and the
// title sits at 506.
engine::Label* Submenus::add_submenu_title(const std::string& text) {
  const auto& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height;
  // Centred on the heading bar, one unit above its middle.
  return add_label(text, "OpenSans-Semibold.ttf", 0.075f * H, engine::TextHAlign::Center,
                   {0.5f, 0.5f}, common::game_colours::white,
                   {s.origin.x + W / 2, s.origin.y + 0.85f * H - 4});
}

// Measures the bounding box, not the content size, so the button's scale counts. For a button 80
// high with H = 600, the centre is at 60 + 40 + 5 = 105.
engine::Vec2 Submenus::ok_button_position(const engine::Node* ok) const {
  const auto& s = state_;
  // Centred, resting 5 units above the panel's bottom edge.
  return {s.origin.x + s.visibleSize.width / 2,
          s.origin.y + 0.1f * s.visibleSize.height + ok->bounding_box().size.height / 2 + 5};
}

// Rows follow the screen: two switches side by side, Reduce motion below them, then OK. The
// closing 3 is OK's place in the list, counted from 0, so an entry added before OK must raise it.
void Submenus::focus_options() {
  menu_.focus().set_items({{sound_effects_switch, 0, 0},
                           {disable_timer_switch, 0, 1},
                           {reduce_motion_switch, 1, 0},
                           {ok_options, 2, 0}},
                          3);
}

void Submenus::focus_high_scores() {
  menu_.focus().set_items(
      {{category_classic, 0, 0}, {category_discover, 1, 0}, {ok_high_scores, 2, 0}}, 2);
}

}  // namespace menu
