// Popup alerts: slots, the leftward shift, eviction of the fourth-newest, kinds and the fade.
#include "common/popup_alert.h"
#include "support/classic_overlay_fixture.h"
#include "engine/sprite.h"

// Finds popups by tag: slot n has its plate at 9900 + 10n and its text at 9901 + 10n, so slot 3
// uses 9930 and 9931. The lookups return null for a free slot, which the tests use to see
// evictions.
class PopupAlertTest : public ClassicOverlayFixture {
 protected:
  void SetUp() override {
    start();
    show_overlay();
    // The width is measured once per process; start this test from a process that has shown none.
    common::kept_plate_width(common::GameMode::Classic) = 0;
    centre_x = origin().x + visible().width / 2;
  }
  engine::Sprite* plate(int slot) const {
    return dynamic_cast<engine::Sprite*>(child(9900 + 10 * slot));
  }
  engine::Label* text(int slot) const {
    return dynamic_cast<engine::Label*>(child(9901 + 10 * slot));
  }
  // Counts nodes, not popups: each popup adds two, a plate and a text.
  int popups_in_layer() const {
    int n = 0;
    for (engine::Node* c : overlay->children()) n += c->tag() >= 9900 && c->tag() <= 9931;
    return n;
  }
  // The plate and the text of a slot sit `steps` shifts left of the centre.
  void expect_at(int slot, int steps, float y) {
    SCOPED_TRACE(testing::Message() << "slot " << slot);
    ASSERT_NE(plate(slot), nullptr);
    ASSERT_NE(text(slot), nullptr);
    // One shift is the kept plate width plus a gap of 5, so with a width of 123 a popup two steps
    // back sits 256 left of the centre.
    const float x = centre_x - steps * (common::kept_plate_width(common::GameMode::Classic) + 5);
    EXPECT_FLOAT_EQ(plate(slot)->position().x, x);
    EXPECT_FLOAT_EQ(plate(slot)->position().y, y);
    EXPECT_FLOAT_EQ(text(slot)->position().x, x);
    // The plate is anchored at the middle of its bottom edge, so its y is its lower side and the
    // text goes half a plate height higher.
    EXPECT_FLOAT_EQ(text(slot)->position().y, y + plate(slot)->content_size().height / 2);
  }
  float centre_x = 0;
};

// Each call puts its popup in the centre and moves the others one step left. The fourth call fills
// slot 3 and removes slot 0, leaving slots 1, 2 and 3 at two, one and no steps. The different
// heights show that a shift changes x only.
TEST_F(PopupAlertTest, FirstSecondAndFourthCallsStackToTheLeftAndEvictTheOldest) {
  overlay->popup_alert("One", "default", 300);
  ASSERT_NE(plate(0), nullptr);
  EXPECT_FLOAT_EQ(common::kept_plate_width(common::GameMode::Classic), plate(0)->content_size().width);
  EXPECT_GT(common::kept_plate_width(common::GameMode::Classic), 0);
  expect_at(0, 0, 300);
  EXPECT_EQ(plate(0)->anchor_point(), (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(plate(0)->local_z_order(), 2);
  EXPECT_EQ(plate(0)->opacity(), 255);
  EXPECT_EQ(text(0)->string(), "One");
  EXPECT_EQ(text(0)->font_file(), "Inconsolata-Bold.ttf");
  EXPECT_FLOAT_EQ(text(0)->font_size(), 20);
  EXPECT_EQ(text(0)->local_z_order(), 3);
  EXPECT_EQ(overlay->popup_stack().popped, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(overlay->popup_stack().newest, 0);

  overlay->popup_alert("Two", "default", 310);
  expect_at(0, 1, 300);
  expect_at(1, 0, 310);

  overlay->popup_alert("Three", "default", 320);
  overlay->popup_alert("Four", "default", 330);
  // No frame runs between the call and this check, so the evicted nodes must be gone as soon as
  // popup_alert returns.
  EXPECT_EQ(plate(0), nullptr);
  EXPECT_EQ(text(0), nullptr);
  expect_at(1, 2, 310);
  expect_at(2, 1, 320);
  expect_at(3, 0, 330);
  EXPECT_EQ(text(3)->string(), "Four");
  EXPECT_EQ(overlay->popup_stack().popped, (std::array<bool, 4>{false, true, true, true}));
  EXPECT_EQ(overlay->popup_stack().newest, 3);
}

TEST_F(PopupAlertTest, SlotsCycleWithAtMostThreePopupsInTheLayer) {
  for (int call = 1; call <= 10; ++call) {
    SCOPED_TRACE(testing::Message() << "call " << call);
    overlay->popup_alert(std::to_string(call), "default", 300);
    // Four slots serve at most three popups. Call 4 takes slot 3 and frees slot 0, then call 5
    // takes slot 0 and frees slot 1, so the next call has an empty slot waiting.
    const int newest = (call - 1) % 4;
    EXPECT_EQ(overlay->popup_stack().newest, newest);
    EXPECT_EQ(text(newest)->string(), std::to_string(call));
    expect_at(newest, 0, 300);
    EXPECT_EQ(popups_in_layer(), 2 * std::min(call, 3));
    EXPECT_EQ(plate((newest + 1) % 4), nullptr) << "the slot after the newest is always free";
  }
}

// Only "special", "bonus" and "error" have plates of their own; any other kind, "warning"
// included, falls back to the default plate with white text.
TEST_F(PopupAlertTest, KindChoosesPlateAndTextColour) {
  struct Case {
    const char* kind;
    const char* plate;
    engine::Color4B colour;
  };
  const Case cases[] = {
      {"special", "popup_bg_special.png", {22, 53, 73, 255}},
      {"bonus", "popup_bg_bonus.png", {255, 255, 255, 255}},
      {"error", "popup_bg_error.png", {255, 255, 255, 255}},
      {"default", "popup_bg_default.png", {255, 255, 255, 255}},
      {"warning", "popup_bg_default.png", {255, 255, 255, 255}},
      {"no such kind", "popup_bg_default.png", {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    overlay->popup_alert(c.kind, c.kind, 250);
    // Six alerts go round four slots, the last two landing in slots 0 and 1 again, so the slot is
    // read from the stack instead of the loop's position.
    const int slot = overlay->popup_stack().newest;
    EXPECT_EQ(plate(slot)->image_name(), c.plate);
    EXPECT_EQ(text(slot)->text_color(), c.colour);
  }
}

// The popup is still opaque after 3.4 seconds and fully faded by 4.1. Fading only changes the
// opacity: after six more seconds the slot is still taken, so the next popup goes to slot 1 and
// the invisible one moves left like any other. Eviction, not time, removes it.
TEST_F(PopupAlertTest, FadedPopupKeepsItsSlotAndStillMovesLeft) {
  overlay->popup_alert("Early", "bonus", 300);
  wait(3.4);
  EXPECT_EQ(plate(0)->opacity(), 255);
  EXPECT_EQ(text(0)->opacity(), 255);
  wait(0.7);
  EXPECT_EQ(plate(0)->opacity(), 0);
  EXPECT_EQ(text(0)->opacity(), 0);
  wait(6.0);
  ASSERT_TRUE(overlay->popup_stack().popped[0]);
  overlay->popup_alert("Late", "bonus", 300);
  expect_at(0, 1, 300);
  expect_at(1, 0, 300);
}

TEST_F(PopupAlertTest, ShiftStaysThatOfTheFirstPlateEverMeasured) {
  // A width other than zero counts as already measured, so the real plate's size is not used: the
  // shift becomes 123 + 5 = 128.
  common::kept_plate_width(common::GameMode::Classic) = 123;
  overlay->popup_alert("a", "special", 300);
  overlay->popup_alert("b", "error", 300);
  EXPECT_FLOAT_EQ(plate(0)->position().x, centre_x - 128);

  // A new overlay starts with an empty stack and the standard tags, while the width lives outside
  // the overlay and survives.
  show_overlay();
  EXPECT_FLOAT_EQ(common::kept_plate_width(common::GameMode::Classic), 123) << "a new overlay keeps the width";
  EXPECT_EQ(overlay->popup_stack().popped, (std::array<bool, 4>{}));
  EXPECT_EQ(overlay->popup_stack().sprite_tags, (std::array<int, 4>{9900, 9910, 9920, 9930}));
  EXPECT_EQ(overlay->popup_stack().label_tags, (std::array<int, 4>{9901, 9911, 9921, 9931}));
  EXPECT_EQ(overlay->popup_stack().newest, 0);
}

// Closing adds a fade beside the actions already running and leaves the slot marked as taken. Slot
// 2 is empty and slot 7 is out of range; closing either one must do nothing.
TEST_F(PopupAlertTest, CloseRunsAnotherFadeOnAnOccupiedSlotOnly) {
  overlay->popup_alert("One", "default", 300);
  const size_t plate_actions = plate(0)->number_of_running_actions();
  overlay->popup_alert_close(0);
  EXPECT_EQ(plate(0)->number_of_running_actions(), plate_actions + 1);
  overlay->popup_alert_close(2);
  overlay->popup_alert_close(7);
  EXPECT_TRUE(overlay->popup_stack().popped[0]);
  EXPECT_FALSE(overlay->popup_stack().popped[2]);
}

// PopupAlerts works on state owned by its caller: the local arrays and counters change as alerts
// are shown, so they must outlive it. Both layers can use the same tags, because each lookup asks
// one layer only.
TEST_F(PopupAlertTest, AnotherOverlaysStackKeepsItsOwnState) {
  std::array<bool, common::kPopupSlots> popped{};
  std::array<int, common::kPopupSlots> sprite_tags{}, label_tags{};
  float width = 0;
  int cursor = 0, newest = 0;
  auto layer = engine::create_layer<engine::Layer>();
  scene()->add_child(layer, 3);
  // The tag arrays go in as zeros, and attach() and reset() run before the first alert. The second
  // plate is then found under 9910, as in the Classic overlay.
  common::PopupAlerts other({popped, sprite_tags, label_tags, width, cursor, newest});
  other.attach(layer.get(), origin(), visible());
  other.reset();

  other.alert("Elsewhere", "error", 200);
  other.alert("Again", "error", 200);
  EXPECT_EQ(popped, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(newest, 1);
  ASSERT_NE(layer->get_child_by_tag(9910), nullptr);
  EXPECT_EQ(overlay->popup_stack().popped, (std::array<bool, 4>{}))
      << "the Classic stack is untouched";
  EXPECT_EQ(overlay->get_child_by_tag(9900), nullptr);
}
