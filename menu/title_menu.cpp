// The title menu's items: their places page by page, their slides, their touches and focus, and
// what each row of the item table does.
#include "menu/title_menu.h"

#include <optional>
#include <vector>

#include "common/help_screen.h"
#include "common/info_panel.h"
#include "common/menu_focus.h"
#include "common/reduced_motion.h"
#include "common/scene_factory.h"
#include "engine/director.h"
#include "engine/wall_clock.h"
#include "menu/daily_choice.h"
#include "menu/main_menu.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"
#include "menu/statistics_screen.h"
#include "menu/submenus.h"

namespace menu {

namespace {
constexpr int kItemZ = 2;
constexpr float kSlideSeconds = 0.25f;
// Between the slides of two items of a page, in its order.
constexpr double kSlideStep = 0.15;
// When the top items start to arrive on a new title screen (after the title's tiles).
constexpr double kTopItemsArrive = 1.8;

// Which of a page's arriving items clear the menu's block: the mode choice's last; the top
// menu's every one after the first.
bool last_one(size_t place, size_t count) { return place + 1 == count; }
bool after_the_first(size_t place, size_t) { return place >= 1; }
bool none(size_t, size_t) { return false; }

}  // namespace

engine::Sprite* TitleMenu::item(TitleAction action) const {
  for (size_t i = 0; i < kTitleMenuItems.size(); ++i)
    if (kTitleMenuItems[i].action == action) return items_[i];
  return nullptr;
}

// The menus' default focus: the page's first item; back at the top, the item the player came
// back from.
void TitleMenu::focus_page(TitlePage page, std::optional<TitleAction> from) {
  std::vector<common::FocusItem> focus;
  size_t first = 0;
  // The corner's buttons follow the top items.
  for (size_t i = 0; i < kTitleMenuItems.size(); ++i) {
    const TitlePage row_page = kTitleMenuItems[i].page;
    if (row_page != page && !(page == TitlePage::Top && row_page == TitlePage::Corner)) continue;
    if (kTitleMenuItems[i].action == from) first = focus.size();
    // The items rest against the screen's left edge; the corner's buttons make one row under
    // them, side by side, the first near that edge.
    if (row_page == TitlePage::Corner) {
      focus.push_back({items_[i], static_cast<int>(page_size(page)),
                       static_cast<int>(place_on_page(i)), nullptr, place_on_page(i) == 0});
    } else {
      focus.push_back({items_[i], static_cast<int>(focus.size()), 0, nullptr, true});
    }
  }
  menu_.focus().set_items(std::move(focus), first);
}

void TitleMenu::create_menu_items() {
  MenuState& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height, oy = s.origin.y;
  const float k = 0.01953125f * W;
  // Each page's first item stands under the title (a fixed share of the height on 4:3 screens,
  // else by the first title tile and the first item's height), the others each under the item
  // above it: its own height plus k lower.
  float first_y = 0;
  std::map<TitlePage, float> above_y;
  for (size_t i = 0; i < kTitleMenuItems.size(); ++i) {
    const TitleMenuItem& row = kTitleMenuItems[i];
    auto sprite = engine::Sprite::create_with_sprite_frame_name(row.picture);
    if (i == 0) {
      const float h0 = float(s.title_tile_size[0].second);
      first_y = double(H / W) == 0.75
                    ? float(double(oy + H) - 0.45 * double(H))
                    : (oy + H - h0) - 0.5f * sprite->content_size().height - 2 * k;
    }
    if (row.page == TitlePage::Corner) {
      // Side by side from the bottom-left corner, each hidden off the left edge at its height.
      const engine::Size size = sprite->content_size();
      corner_shown_x_[i] = s.origin.x + 0.5f * k + float(place_on_page(i)) * (size.width + 0.4f * k) +
                           size.width / 2;
      sprite->set_position(s.origin.x - size.width / 2, oy + 0.5f * k + size.height / 2);
      menu_.add_child(sprite, kItemZ, row.tag);
      items_[i] = sprite.get();
      continue;
    }
    const auto above = above_y.find(row.page);
    const float y =
        above == above_y.end() ? first_y : above->second - sprite->content_size().height - k;
    above_y[row.page] = y;
    sprite->set_position(s.origin.x - sprite->content_size().width / 2, y);
    menu_.add_child(sprite, kItemZ, row.tag);
    items_[i] = sprite.get();
  }

  // The items take no touch while a menu action is under way; a press clicks, a release inside
  // does what the row says.
  for (size_t i = 0; i < items_.size(); ++i) {
    auto button =
        std::make_unique<engine::Button>(items_[i], engine::ButtonLook{1.0f, 1.05f, 0.05f, ""});
    button->enabled = [this, item = items_[i]] { return !state_.menuActionActive && answers(item); };
    button->on_press = [this] { menu_.play_sound(menu_assets::button_beep); };
    button->on_click = [this, action = kTitleMenuItems[i].action] {
      state_.menuActionActive = true;
      menu_.forget_quit_warning();
      act(action);
    };
    buttons_[i] = std::move(button);
  }
}

engine::Vec2 TitleMenu::item_shown_position(const engine::Node* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item && kTitleMenuItems[i].page == TitlePage::Corner)
      return {corner_shown_x_[i], item->position().y};
  return {state_.origin.x + item->content_size().width / 2, item->position().y};
}

engine::Vec2 TitleMenu::item_hidden_position(const engine::Node* item) const {
  return {state_.origin.x - item->content_size().width / 2, item->position().y};
}

void TitleMenu::run_tracked(std::map<const engine::Node*, engine::ActionPtr>& running,
                            engine::Node* item, engine::ActionPtr action) {
  if (auto previous = running[item]; previous && !previous->is_done())
    item->stop_action(previous.get());
  running[item] = action;
  item->run_action(std::move(action));
}

void TitleMenu::slide_item(engine::Sprite* item, float wait, engine::Vec2 to,
                           bool finishes_action) {
  using namespace engine::act;
  // With reduced motion every item of a page stands in its place at once; the page's time passes
  // all the same.
  std::vector<engine::ActionPtr> steps = {common::travel(wait, {{kSlideSeconds, to}})};
  if (finishes_action) steps.push_back(call([this](engine::Node* n) { menuActionFinished(n); }));
  run_tracked(item_slides, item, sequence(std::move(steps)));
}

void TitleMenu::slide_page(TitlePage page, bool shown, double wait, size_t steps_before,
                           bool (*finishes)(size_t, size_t)) {
  const size_t count = page_size(page);
  for (size_t i = 0; i < kTitleMenuItems.size(); ++i) {
    if (kTitleMenuItems[i].page != page) continue;
    const size_t place = place_on_page(i);
    engine::Sprite* sprite = items_[i];
    slide_item(sprite, float(wait + kSlideStep * double(steps_before + place)),
               shown ? item_shown_position(sprite) : item_hidden_position(sprite),
               finishes(place, count));
  }
}

void TitleMenu::menuItemsAnimation(const std::string& direction) {
  if (direction == "in") {
    slide_page(TitlePage::Top, true, kTopItemsArrive, 0, none);
    slide_page(TitlePage::Corner, true, kTopItemsArrive, 0, none);
  } else if (direction == "out") {
    slide_page(TitlePage::ModeChoice, false, 0, 0, none);
  }
}

void TitleMenu::menuActionFinished(engine::Node*) { state_.menuActionActive = false; }

bool TitleMenu::answers(const engine::Node* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item && kTitleMenuItems[i].page == TitlePage::Corner)
      return state_.tracker_menu_location == kTopMenu;
  return true;
}

void TitleMenu::act(TitleAction action) {
  switch (action) {
    case TitleAction::StartClassic:
      menu_.start_game(common::SceneKind::Classic);
      break;
    case TitleAction::StartDiscover:
      menu_.start_game(common::SceneKind::Discover);
      break;
    case TitleAction::OpenHighScores:
      menu_.submenus().show_high_scores_submenu();
      state_.tracker_menu_location = kHighScoresSubmenu;
      menu_.submenus().focus_high_scores();
      break;
    case TitleAction::OpenOptions:
      menu_.submenus().show_options_submenu();
      state_.tracker_menu_location = kOptionsSubmenu;
      menu_.submenus().focus_options();
      break;
    case TitleAction::ShowModeChoice:
      show_mode_choice();
      break;
    case TitleAction::BackToTop:
      move_menu_back();
      break;
    case TitleAction::OpenHelp:
      open_panel(std::make_shared<common::HelpScreen>(), kHelpScreen, action);
      break;
    case TitleAction::OpenStatistics:
      open_panel(std::make_shared<StatisticsScreen>(), kStatisticsScreen, action);
      break;
    case TitleAction::StartDaily: {
      // The page of today's puzzles: Classic and each Discover difficulty.
      auto page = std::make_shared<DailyChoice>(
          common::DailyDate::local(engine::WallClock::instance().now()));
      page->on_chosen = [this](const std::string& kind) {
        return menu_.start_scene(common::create_daily_scene(kind));
      };
      open_panel(page, kDailyScreen, action);
      break;
    }
  }
}

void TitleMenu::open_panel(std::shared_ptr<common::InfoPanel> panel, int location,
                           TitleAction from) {
  if (!panel->init()) {
    state_.menuActionActive = false;
    return;
  }
  state_.tracker_menu_location = location;
  state_.bool_title_tiles_touchable = false;
  menu_.focus().set_items({}, 0);
  panel->on_closed = [this, from] {
    state_.tracker_menu_location = kTopMenu;
    state_.bool_title_tiles_touchable = true;
    state_.menuActionActive = false;
    focus_page(TitlePage::Top, from);
  };
  menu_.add_child(panel, common::InfoPanel::kZOrder);
}

void TitleMenu::show_mode_choice() {
  state_.tracker_menu_location = kModeChoice;
  focus_page(TitlePage::ModeChoice);
  // The mode choice comes in once the top items have started to leave, one step each.
  slide_page(TitlePage::Top, false, 0, 0, none);
  slide_page(TitlePage::ModeChoice, true, 0, page_size(TitlePage::Top), last_one);
}

void TitleMenu::move_menu_back() {
  menuItemsAnimation("out");
  state_.tracker_menu_location = kTopMenu;
  focus_page(TitlePage::Top);
  slide_page(TitlePage::Top, true, 0, page_size(TitlePage::ModeChoice), after_the_first);
}

}  // namespace menu
