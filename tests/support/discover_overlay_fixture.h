#pragma once
// A Discover overlay on stage above a probe layer (standing in for the board) that counts the
// touches the overlay lets through. Play again and the menu button go through the game's scene
// factory; the fixture's factory stands in for a Discover scene only where the game makes none.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board_fixture_helpers.h"
#include "running_overlay.h"
#include "common/scene_factory.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/polygon_node.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

using namespace discover;

class DiscoverOverlayFixture : public TouchFixture {
 protected:
  static constexpr int kBoardTag = 10001;

  void TearDown() override {
    engine::set_log_sink(nullptr);
    if (factory_installed) common::set_scene_factory(previous_factory);
    GameFixture::TearDown();
  }

  // Starts the game with fresh data, then shows a probe and a new overlay. Settings written
  // between start() and this call are what the overlay reads.
  void start_overlay(engine::Size frame = {1280, 720}) {
    start(frame);
    install_factory();
    show_overlay();
  }
  DiscoverOverlay* show_overlay() {
    show(probe_scene());
    overlay = dynamic_cast<DiscoverOverlay*>(running_layer(DiscoverOverlay::kTag));
    engine::Audio::instance().clear_history();
    capture_log();
    return overlay;
  }
  // The board's scene stand-in: the probe at z 0, the overlay at z 2.
  engine::ScenePtr probe_scene() {
    auto scene = engine::Scene::create();
    auto probe = engine::create_layer<engine::Layer>();
    auto listener = engine::TouchListener::create();
    listener->on_began = [this](const engine::Touch&, engine::Node*) {
      ++probe_touches;
      return true;
    };
    engine::EventDispatcher::instance().add_listener(listener, probe.get());
    probe_listeners.push_back(listener);
    scene->add_child(probe, 0, kBoardTag);
    scene->add_child(engine::create_layer<DiscoverOverlay>(), DiscoverOverlay::kZOrder,
                     DiscoverOverlay::kTag);
    return scene;
  }
  void install_factory() {
    previous_factory = common::set_scene_factory([this](common::SceneKind kind) {
      engine::ScenePtr scene = previous_factory ? previous_factory(kind) : nullptr;
      if (!scene && kind == common::SceneKind::Discover) scene = probe_scene();
      return scene;
    });
    factory_installed = true;
  }

  void capture_log() {
    log_lines.clear();
    engine::set_log_sink([this](std::string_view line) { log_lines.emplace_back(line); });
  }

  // What outlives an overlay: the last game's starting seconds, the popup width.
  DiscoverProcess& process() { return discover_process(); }
  engine::Vec2 origin() { return running_overlay_state().origin; }
  engine::Size visible() { return running_overlay_state().visible_size; }

  // Advances the clock until exactly one more tick has fired.
  void tick_once() {
    const int before = running_round().total_time_played;
    for (int i = 0; i < 10 && running_round().total_time_played == before; ++i) step(0.004f);
    ASSERT_EQ(running_round().total_time_played, before + 1);
  }
  bool ticking() const { return overlay->is_scheduled("run_game_timer"); }

  engine::Node* child(int tag) const { return overlay->get_child_by_tag(tag); }
  engine::Sprite* title_card() const {
    return dynamic_cast<engine::Sprite*>(child(common::OverlayMenus::kTitleCardTag));
  }
  engine::PolygonNode* panel() const {
    for (engine::Node* n : overlay->children())
      if (auto* p = dynamic_cast<engine::PolygonNode*>(n)) return p;
    return nullptr;
  }
  void press_button(int tag) { press(child(tag)->position()); }
  engine::Vec2 parked() { return {origin().x - 1000, origin().y - 1000}; }
  // Just inside the pause symbol's tap area.
  engine::Vec2 pause_point() const {
    const engine::Vec2 at = overlay->hud().pause_glyph->position();
    return {at.x + 4, at.y - 4};
  }
  engine::Vec2 middle() {
    return {origin().x + visible().width / 2, origin().y + visible().height / 2};
  }
  void start_playing(const std::string& difficulty = "easy") {
    overlay->start_game(difficulty);
    step(0.1f);
  }
  // Ends the game through the clock.
  void run_out_of_time() {
    running_round().time_remaining = 1;
    tick_once();
    ASSERT_TRUE(running_round().game_over);
  }

  std::vector<engine::Label*> labels(const std::string& text) const {
    return labels_in(overlay, text);
  }
  engine::Label* label(const std::string& text) const {
    auto found = labels(text);
    return found.size() == 1 ? found[0] : nullptr;
  }

  DiscoverOverlay* overlay = nullptr;
  std::vector<engine::TouchListenerPtr> probe_listeners;
  int probe_touches = 0;
  std::vector<std::string> log_lines;
  common::SceneFactory previous_factory;
  bool factory_installed = false;
};
