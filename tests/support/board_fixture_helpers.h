#pragma once
// What the board and overlay fixtures share: input delivered on the virtual clock and lookups in
// the scene graph that do not depend on the mode.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "game_fixture.h"

class TouchFixture : public GameFixture {
 protected:
  engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

  // --- input: each event is delivered by a step that lets no time pass ---
  // One virtual-clock step without the fixture's frame length (0 delivers queued input only).
  void step(float dt) { engine::Director::instance().step(dt); }
  void began(engine::Vec2 p) {
    engine::Director::instance().queue_touch_began(p);
    step(0);
  }
  void moved(engine::Vec2 p) {
    engine::Director::instance().queue_touch_moved(p);
    step(0);
  }
  void ended(engine::Vec2 p) {
    engine::Director::instance().queue_touch_ended(p);
    step(0);
  }
  void cancelled(engine::Vec2 p) {
    engine::Director::instance().queue_touch_cancelled(p);
    step(0);
  }
  // A touch that begins and ends at p with no time passing in between.
  void press(engine::Vec2 p) {
    began(p);
    ended(p);
  }
  // The back key.
  void back_key() {
    engine::Director::instance().queue_key_released(engine::KeyCode::Back);
    step(0);
  }

  // Labels among the children of `parent` whose text is exactly `text`.
  static std::vector<engine::Label*> labels_in(engine::Node* parent, const std::string& text) {
    std::vector<engine::Label*> found;
    for (engine::Node* node : parent->children()) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->string() == text) found.push_back(label);
    }
    return found;
  }
  // Texts of the popups in an overlay, oldest first (the newest is centred, older ones further
  // left); none without an overlay.
  static std::vector<std::string> popup_texts(engine::Node* overlay) {
    std::vector<engine::Label*> found;
    if (!overlay) return {};
    for (engine::Node* node : overlay->children()) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->tag() >= 9901 && label->tag() <= 9931 && label->tag() % 10 == 1)
        found.push_back(label);
    }
    std::sort(found.begin(), found.end(),
              [](engine::Label* a, engine::Label* b) { return a->position().x < b->position().x; });
    std::vector<std::string> texts;
    for (engine::Label* label : found) texts.push_back(label->string());
    return texts;
  }
  // How often the sound in `file` has been played since the history was last cleared.
  static int plays_of(const std::string& file) {
    int n = 0;
    for (const auto& play : engine::Audio::instance().played()) n += play.file == file;
    return n;
  }
  // Kind of the running scene's first layer ("MainMenu", "Classic", ...), "" when none.
  static std::string running_kind() {
    engine::Scene* s = engine::Director::instance().running_scene();
    if (!s || s->child_count() == 0) return "";
    return s->children().front()->kind();
  }
  // The layer of the running scene with this tag, or nullptr.
  static engine::Node* running_layer(int tag) {
    engine::Scene* s = engine::Director::instance().running_scene();
    return s ? s->get_child_by_tag(tag) : nullptr;
  }
};
