// The Discover title card, the per-difficulty records and the scenes a Discover game leads to.
// The pause and game-over menus themselves are shared (common/overlay_menus.cpp).
#include "common/daily_puzzle.h"
#include "common/scene_factory.h"
#include "common/game_kinds.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"

namespace discover {

// --- title card --------------------------------------------------------------------------------

void DiscoverOverlay::create_title_card() {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  engine::SpritePtr card = menus_.make_title_card("quibloftly_title_card_discover.png");
  const float c = card->bounding_box().size.height;
  // Centred on the panel's top edge while the board shows its difficulty menu.
  title_band_position = {o.x + v.width / 2,
                         o.y + v.height - (v.height * 2 * v_.panel_margin - c) / 2};
  menus_.add_title_card(card, title_band_position);
}

void DiscoverOverlay::show_difficulty_title_card(const std::string& difficulty) {
  engine::Node* old_card = get_child_by_tag(common::OverlayMenus::kTitleCardTag);
  if (!old_card) return;
  const common::GameKind* kind = common::find_game_kind(difficulty);
  if (!kind || kind->mode != common::GameMode::Discover) return;
  auto card = engine::Sprite::create(kind->title_card);
  card->set_anchor_point(old_card->anchor_point());
  card->set_scale(old_card->scale());
  const engine::Vec2 at = old_card->position();
  old_card->remove_from_parent(true);
  menus_.add_title_card(card, at);
}

void DiscoverOverlay::scaleAndMoveLogoHangman(const std::string& where) {
  menus_.move_title_card(where);
}

// --- records -----------------------------------------------------------------------------------

std::string DiscoverOverlay::history_kind() const {
  const common::GameKind* kind = common::find_game_kind(str_dc_difficulty);
  return kind && kind->mode == common::GameMode::Discover ? kind->name : "";
}

common::RecordKeys DiscoverOverlay::record_keys() const {
  const common::GameKind* kind = common::find_game_kind(str_dc_difficulty);
  if (kind && kind->mode == common::GameMode::Discover) return kind->records;
  // Any other difficulty compares with 0 and stores nothing.
  return {};
}

// --- the ways out ----------------------------------------------------------------------------

engine::ScenePtr DiscoverOverlay::create_main_menu_scene() {
  return common::create_scene(common::SceneKind::MainMenu);
}

engine::ScenePtr DiscoverOverlay::create_same_mode_scene() {
  // A daily puzzle played again is the same day's, as practice.
  if (const auto date = common::DailyDate::parse(daily_))
    return Discover::create_daily_scene(*date, str_dc_difficulty);
  // Play Again starts on the level just played.
  return Discover::create_scene(str_dc_difficulty);
}

}  // namespace discover
