#pragma once
// A Classic overlay on stage above a probe layer that counts the touches the overlay lets through.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board_fixture_helpers.h"
#include "running_overlay.h"
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/polygon_node.h"
#include "engine/settings_store.h"

using namespace classic;

class ClassicOverlayFixture : public TouchFixture {
 protected:
  void TearDown() override {
    engine::set_log_sink(nullptr);
    GameFixture::TearDown();
  }

  // Starts the game, then puts a scene with the probe (z 0) and a new overlay (z 2, tag 1000) on
  // stage. Settings written between start() and this call are what the overlay reads.
  ClassicOverlay* show_overlay() {
    auto scene = engine::Scene::create();
    auto probe = engine::create_layer<engine::Layer>();
    probe_listener = engine::TouchListener::create();
    probe_listener->on_began = [this](const engine::Touch&, engine::Node*) {
      ++probe_touches;
      return true;
    };
    engine::EventDispatcher::instance().add_listener(probe_listener, probe.get());
    scene->add_child(probe, 0, 1001);
    auto layer = engine::create_layer<ClassicOverlay>();
    overlay = layer.get();
    scene->add_child(layer, 2, 1000);
    show(scene);
    preloaded_at_creation = engine::Audio::instance().preloaded();
    engine::Audio::instance().clear_history();
    capture_log();
    return overlay;
  }

  // The real Classic scene: the board below, the overlay above.
  ClassicOverlay* show_classic_scene() {
    show(Classic::create_scene());
    overlay = dynamic_cast<ClassicOverlay*>(running_layer(1000));
    engine::Audio::instance().clear_history();
    capture_log();
    return overlay;
  }

  void capture_log() {
    log_lines.clear();
    engine::set_log_sink([this](std::string_view line) { log_lines.emplace_back(line); });
  }

  engine::Vec2 origin() { return running_overlay_state().origin; }
  engine::Size visible() { return running_overlay_state().visible_size; }

  // Advances the clock until exactly one more tick has fired.
  void tick_once() {
    const int before = running_round().total_time_played;
    for (int i = 0; i < 10 && running_round().total_time_played == before; ++i) step(0.004f);
    ASSERT_EQ(running_round().total_time_played, before + 1);
  }

  engine::Node* child(int tag) const { return overlay->get_child_by_tag(tag); }
  // The information panel of the menu on screen, or nullptr.
  engine::PolygonNode* panel() const {
    for (engine::Node* n : overlay->children())
      if (auto* p = dynamic_cast<engine::PolygonNode*>(n)) return p;
    return nullptr;
  }
  engine::Vec2 button_centre(int tag) const { return child(tag)->position(); }
  void press_button(int tag) { press(button_centre(tag)); }
  void start_playing() {
    press_button(common::OverlayButtons::kButtonPlayTag);
    ASSERT_TRUE(running_round().game_has_started);
  }
  // Just inside the pause symbol's tap area.
  engine::Vec2 pause_point() const {
    const engine::Vec2 at = overlay->hud().pause_glyph->position();
    return {at.x + 4, at.y - 4};
  }
  // Ends the game through the clock's last tick.
  void run_out_of_time() {
    running_round().time_remaining = 1;
    tick_once();
    ASSERT_TRUE(running_round().game_over);
  }

  // Labels of the overlay whose text is exactly `text`.
  std::vector<engine::Label*> labels(const std::string& text) const {
    return labels_in(overlay, text);
  }
  engine::Label* label(const std::string& text) const {
    auto found = labels(text);
    return found.size() == 1 ? found[0] : nullptr;
  }
  int log_count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log_lines) n += l == line;
    return n;
  }

  ClassicOverlay* overlay = nullptr;
  engine::TouchListenerPtr probe_listener;
  int probe_touches = 0;
  std::vector<std::string> log_lines;
  std::vector<std::string> preloaded_at_creation;
};
