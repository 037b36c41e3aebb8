/*
 * Places each new popup in a ring of four slots, moves the earlier ones aside and clears the slot
 * that comes next. An alert walks the ring once from the newest slot, shifting occupied slots and
 * filling the first free one. Fading only makes a popup transparent: its nodes and its flag stay
 * until eviction, so at most three slots are occupied between alerts. A layer must be attached
 * first, or alerts do nothing.
 */
#include "common/popup_alert.h"

#include "common/game_colours.h"
#include "engine/action.h"

namespace common {

namespace {

constexpr float kShownSeconds = 3.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kGap = 5;
constexpr float kTextSize = 20;
constexpr int kPlateZ = 2;
constexpr int kTextZ = 3;

void fade_later(engine::Node* node) {
  if (!node) return;
  node->run_action(engine::act::sequence(
      {engine::act::delay(kShownSeconds), engine::act::fade_to(kFadeSeconds, 0)}));
}

}  // namespace

// The function-local static outlives the overlays, and callers write through the returned
// reference. Modes other than Classic share the second entry.
float& kept_plate_width(GameMode mode) {
  static std::array<float, 2> widths{};
  return widths[mode == GameMode::Classic ? 0 : 1];
}

PopupLook popup_look(const std::string& kind) {
  if (kind == "special") return {"popup_bg_special.png", game_colours::hud};
  if (kind == "bonus") return {"popup_bg_bonus.png", game_colours::white};
  if (kind == "error") return {"popup_bg_error.png", game_colours::white};
  return {"popup_bg_default.png", game_colours::white};
}

void PopupAlerts::attach(engine::Node* layer, engine::Vec2 origin, engine::Size visible) {
  layer_ = layer;
  origin_ = origin;
  visible_ = visible;
}

void PopupAlerts::reset() {
  for (int i = 0; i < kPopupSlots; ++i) {
    state_.popped[i] = false;
    // Eviction finds nodes by these tags, so they must differ: slot 2 gets 9920 for its plate and
    // 9921 for its text.
    state_.sprite_tags[i] = 9900 + 10 * i;
    state_.label_tags[i] = 9901 + 10 * i;
    sprites_[i] = nullptr;
    labels_[i] = nullptr;
  }
  state_.cursor = 0;
  state_.newest = 0;
}

void PopupAlerts::alert(const std::string& text, const std::string& kind, float y) {
  if (!layer_) return;
  state_.cursor = state_.newest;
  bool taken = false;
  for (int visit = 0; visit < kPopupSlots; ++visit) {
    const int slot = state_.cursor;
    if (state_.popped[slot]) {
      shift_left(slot);
    } else if (!taken) {
      // With slots 0, 1 and 2 occupied and 2 the newest, slot 3 is taken and slot 0 evicted. The
      // walk then passes the freed slot 0, since one is already taken, and shifts slot 1.
      take(slot, text, kind, y);
      taken = true;
    }
    state_.cursor = (state_.cursor + 1) % kPopupSlots;
  }
}

void PopupAlerts::close(int index) {
  if (index < 0 || index >= kPopupSlots || !state_.popped[index]) return;
  fade_later(sprites_[index]);
  fade_later(labels_[index]);
}

void PopupAlerts::shift_left(int slot) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(sprites_[slot]), static_cast<engine::Node*>(labels_[slot])}) {
    if (node) node->set_position_x(node->position().x - state_.width - kGap);
  }
}

void PopupAlerts::take(int slot, const std::string& text, const std::string& kind, float y) {
  const PopupLook look = popup_look(kind);
  const float centre_x = origin_.x + visible_.width / 2;
  state_.popped[slot] = true;

  auto plate = engine::Sprite::create(look.plate);
  sprites_[slot] = plate.get();
  plate->set_opacity(255);
  plate->set_anchor_point({0.5f, 0});
  plate->set_position(centre_x, y);
  // Later shifts use this one width even if another kind's plate is wider or narrower.
  if (state_.width == 0) state_.width = plate->content_size().width;
  layer_->add_child(plate, kPlateZ, state_.sprite_tags[slot]);

  auto label = engine::Label::create_with_ttf(text, "Inconsolata-Bold.ttf", kTextSize);
  labels_[slot] = label.get();
  label->set_text_color(look.text_colour);
  label->set_anchor_point({0.5f, 0.5f});
  label->set_position(centre_x, y + plate->content_size().height / 2);
  layer_->add_child(label, kTextZ, state_.label_tags[slot]);

  state_.newest = slot;
  // Keeps the slot after the newest free, so the next alert finds room.
  evict((slot + 1) % kPopupSlots);

  fade_later(sprites_[slot]);
  fade_later(labels_[slot]);
}

void PopupAlerts::evict(int slot) {
  if (!state_.popped[slot]) return;
  state_.popped[slot] = false;
  layer_->remove_child_by_tag(state_.sprite_tags[slot], true);
  layer_->remove_child_by_tag(state_.label_tags[slot], true);
  // The layer owned the nodes, so these pointers must not outlive their removal.
  sprites_[slot] = nullptr;
  labels_[slot] = nullptr;
}

}  // namespace common
