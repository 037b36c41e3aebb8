// The high-scores submenu: the Classic records, or those of one Discover difficulty at a time.
#include <array>
#include <string>

#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/time_text.h"
#include "engine/settings_store.h"
#include "menu/main_menu.h"
#include "menu/submenus.h"
#include "menu/title_menu.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"

namespace menu {

namespace {

const common::GameKind& kClassic = *common::nth_of(common::GameMode::Classic, 0);

int record(const char* key) { return engine::SettingsStore::instance().get_int(key, 0); }

// High score, best time and most words as the submenu shows them; absent keys read 0.
std::array<std::string, 3> record_texts(const common::RecordKeys& records) {
  return {std::to_string(record(records.high_score)),
          common::format_time_text(record(records.best_time)),
          std::to_string(record(records.most_words))};
}

}  // namespace

void Submenus::show_high_scores_submenu() {
  const auto& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;
  open_submenu_background();
  high_scores_title = add_submenu_title("HIGH SCORES");

  // 4:3 screens get more room between the records.
  const double g = double(H / W) == 0.75 ? 3.0 : 2.5;
  // Categories on the left, records on the right.
  const double xa = ox + 0.375 * double(W), xb = ox + 0.625 * double(W);
  const auto top = float(oy + 0.6875 * double(H));

  category_classic->set_position(float(xa), top);
  category_discover->set_position(float(xa), top - category_discover->content_size().height - 5);

  auto below = [](const engine::Node* above, const engine::Node* measured, double times) {
    return float(above->position().y - times * measured->content_size().height);
  };
  // A record's value stands its own height under its heading.
  auto add_value = [&](const engine::Node* heading, const std::string& text) {
    engine::Label* value =
        add_label(text, "Inconsolata-Bold.ttf", 0.065f * H, engine::TextHAlign::Center,
                  {0.5f, 0.5f}, common::game_colours::black, {float(xb), 0});
    value->set_position(float(xb), below(heading, value, 1));
    return value;
  };
  const std::array<std::string, 3> texts = record_texts(kClassic.records);
  high_score_heading->set_position(float(xb), top);
  high_score_value = add_value(high_score_heading, texts[0]);
  best_time_heading->set_position(float(xb), below(high_score_value, best_time_heading, g));
  best_time_value = add_value(best_time_heading, texts[1]);
  most_words_heading->set_position(float(xb), below(best_time_value, most_words_heading, g));
  most_words_value = add_value(most_words_heading, texts[2]);
  ok_high_scores->set_position(ok_button_position(ok_high_scores));
  // Nothing else says that the Discover button turns through the difficulties.
  difficulty_hint = add_label(kDifficultyHint, "OpenSans-Semibold.ttf", 0.034f * H,
                              engine::TextHAlign::Center, {0.5f, 1.0f}, common::game_colours::hud,
                              {float(xa), category_discover->position().y -
                                              category_discover->content_size().height / 2 - 4});
}

void Submenus::hide_high_scores_submenu() {
  state_.tracker_menu_location = kTopMenu;
  menu_.title_menu().focus_page(TitlePage::Top, TitleAction::OpenHighScores);
  close_submenu_background();
  remove_node(high_scores_title);
  remove_node(high_score_value);
  remove_node(best_time_value);
  remove_node(most_words_value);
  remove_node(difficulty_hint);
  for (engine::Sprite* item : {ok_high_scores, category_classic, category_discover,
                               high_score_heading, best_time_heading, most_words_heading})
    park(item);
  // The next opening shows the Classic records; the Discover cycle goes on where it stopped.
  category_classic->set_sprite_frame(menu_assets::category_classic_on);
  category_discover->set_sprite_frame(menu_assets::category_discover_off);
}

void Submenus::show_records(const common::RecordKeys& records) {
  if (!high_score_value) return;
  const std::array<std::string, 3> texts = record_texts(records);
  high_score_value->set_string(texts[0]);
  best_time_value->set_string(texts[1]);
  most_words_value->set_string(texts[2]);
}

void Submenus::show_classic_category() {
  category_classic->set_sprite_frame(menu_assets::category_classic_on);
  state_.int_high_scores_difficulty_discover = 0;
  category_discover->set_sprite_frame(menu_assets::category_discover_off);
  show_records(kClassic.records);
}

void Submenus::show_next_discover_difficulty() {
  auto& difficulty = state_.int_high_scores_difficulty_discover;
  category_classic->set_sprite_frame(menu_assets::category_classic_off);
  // The Discover rows of the game kinds in turn.
  const size_t rows = common::count_of(common::GameMode::Discover);
  const common::GameKind& shown =
      *common::nth_of(common::GameMode::Discover, static_cast<size_t>(difficulty) % rows);
  category_discover->set_sprite_frame(shown.records_category);
  show_records(shown.records);
  difficulty = static_cast<int>((static_cast<size_t>(difficulty) + 1) % rows);
}

}  // namespace menu
