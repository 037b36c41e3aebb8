#pragma once
// The title menu: one sprite for each row of title_menu_items.h, laid out page by page, their
// slides between the pages, their touches and keyboard focus, and what each row does. The menu
// owns one, made with it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/info_panel.h"
#include "engine/action.h"
#include "engine/button.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "menu/title_menu_items.h"

namespace menu {

class MainMenu;
struct MenuState;

class TitleMenu {
 public:
  TitleMenu(MainMenu& menu, MenuState& state) : menu_(menu), state_(state) {}

  void create_menu_items();
  // "in": the top items arrive after the title; "out": the mode choice leaves.
  void menuItemsAnimation(const std::string& direction);
  void show_mode_choice();
  void move_menu_back();
  void menuActionFinished(engine::Node* node);
  // The keyboard focus on the items of a page, first on the row doing `from` (back from a
  // submenu, the item it came from), else on the page's first.
  void focus_page(TitlePage page, std::optional<TitleAction> from = {});

  engine::Sprite* item(TitleAction action) const;

 private:
  // The corner's buttons answer only while the top items show.
  bool answers(const engine::Node* item) const;
  // Opens a page of information over the title; closing it comes back to the top items.
  void open_panel(std::shared_ptr<common::InfoPanel> panel, int location, TitleAction from);
  void act(TitleAction action);
  engine::Vec2 item_shown_position(const engine::Node* item) const;
  engine::Vec2 item_hidden_position(const engine::Node* item) const;
  // The page's items slide in (shown) or out, the n-th after `wait` + 0.15 (steps_before + n) s;
  // `finishes` says which of them clear the menu's block once arrived.
  void slide_page(TitlePage page, bool shown, double wait, size_t steps_before,
                  bool (*finishes)(size_t, size_t));
  // Waits, then slides the item in 0.25 s, optionally ending with menuActionFinished. A slide
  // still under way on the item is stopped first, so two slides never fight over one item.
  void slide_item(engine::Sprite* item, float wait, engine::Vec2 to, bool finishes_action);
  // Runs the action on the item after stopping the one last run through the same map, if still
  // going.
  void run_tracked(std::map<const engine::Node*, engine::ActionPtr>& running, engine::Node* item,
                   engine::ActionPtr action);

  MainMenu& menu_;
  MenuState& state_;
  // By row of kTitleMenuItems.
  std::array<engine::Sprite*, kTitleMenuItems.size()> items_{};
  std::array<std::unique_ptr<engine::Button>, kTitleMenuItems.size()> buttons_;
  // Where each corner button stands once shown.
  std::array<float, kTitleMenuItems.size()> corner_shown_x_{};
  // The slide running on each item (its button stops only its own press feedback).
  std::map<const engine::Node*, engine::ActionPtr> item_slides;
};

}  // namespace menu
