#pragma once
// Popup alerts: short messages on a coloured plate, stacked leftwards, shown for 3.5 s and faded.
// Both overlays use this code; each keeps its slots in a PopupStack and hands them in, with its
// mode's plate width, through a PopupState.
#include <array>
#include <string>

#include "common/game_kinds.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace common {

inline constexpr int kPopupSlots = 4;

// The stack's slots, kept by the overlay that shows them.
struct PopupStack {
  std::array<bool, kPopupSlots> popped{};
  std::array<int, kPopupSlots> sprite_tags{9900, 9910, 9920, 9930};
  std::array<int, kPopupSlots> label_tags{9901, 9911, 9921, 9931};
  int cursor = 0;
  int newest = 0;
};

// The stack's variables, bound by reference: the slots of one overlay and the plate width, which
// each mode keeps for the life of the process.
struct PopupState {
  std::array<bool, kPopupSlots>& popped;      // slot holds a popup that is still in the layer
  std::array<int, kPopupSlots>& sprite_tags;  // 9900, 9910, 9920, 9930
  std::array<int, kPopupSlots>& label_tags;   // 9901, 9911, 9921, 9931
  float& width;                               // first plate ever shown; 0 until then
  int& cursor;                                // slot being examined
  int& newest;                                // slot of the newest popup

  static PopupState of(PopupStack& stack, float& width) {
    return {stack.popped, stack.sprite_tags, stack.label_tags, width, stack.cursor, stack.newest};
  }
};

// The plate width a mode's overlays shift their popups by: that of the first plate any of them
// showed (0 until then), kept for the life of the process.
float& kept_plate_width(GameMode mode);

// Plate picture and text colour of a popup kind; unknown kinds look like "default".
struct PopupLook {
  const char* plate;
  engine::Color4B text_colour;
};
PopupLook popup_look(const std::string& kind);

class PopupAlerts {
 public:
  explicit PopupAlerts(PopupState state) : state_(state) {}

  // Binds the stack to its layer and the visible area recorded by the overlay's creation.
  void attach(engine::Node* layer, engine::Vec2 origin, engine::Size visible);
  // The creation reset: every slot free, the tag tables filled, cursor and newest slot 0. The
  // plate width is kept for the life of the process.
  void reset();

  // Shows `text` on a plate whose bottom edge sits at height y, centred; earlier popups move left.
  void alert(const std::string& text, const std::string& kind, float y);
  // Fades the popup of one slot after a further 3.5 s; no slot flag changes.
  void close(int index);

  engine::Sprite* sprite(int slot) const { return sprites_[slot]; }
  engine::Label* label(int slot) const { return labels_[slot]; }

 private:
  void shift_left(int slot);
  void take(int slot, const std::string& text, const std::string& kind, float y);
  void evict(int slot);

  PopupState state_;
  engine::Node* layer_ = nullptr;
  engine::Vec2 origin_{};
  engine::Size visible_{};
  // Non-owning: the layer owns plates and texts; a slot's entries are valid while its flag is set.
  std::array<engine::Sprite*, kPopupSlots> sprites_{};
  std::array<engine::Label*, kPopupSlots> labels_{};
};

}  // namespace common
