#pragma once
// The main menu on a headless game: finds its children, touches them and reads the menu state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game_fixture.h"
#include "menu/main_menu.h"
#include "menu/menu_state.h"
#include "menu/menu_tags.h"

using namespace menu;

class MenuFixture : public GameFixture {
 protected:
  // Time for the segments, the title and the top items to arrive.
  static constexpr double kFlyIn = 2.5;

  // A fresh game with fresh player data, the title settled. The drop count carries over from one
  // title screen to the next, so each test starts it from 0.
  void start_menu(engine::Size frame = {1280, 720}, bool settle = true) {
    runtime.reset();
    data_dir.clear();
    title_drops_carried() = 0;
    start(frame);
    if (settle) wait(kFlyIn);
  }

  MainMenu* menu() const {
    for (engine::Node* child : scene()->children()) {
      if (auto* m = dynamic_cast<MainMenu*>(child)) {
        last_menu_ = std::static_pointer_cast<MainMenu>(m->shared_from_this());
        return m;
      }
    }
    return nullptr;
  }
  engine::Node* node(int tag) const {
    MainMenu* m = menu();
    return m ? m->get_child_by_tag(tag) : nullptr;
  }
  engine::Sprite* sprite(int tag) const { return dynamic_cast<engine::Sprite*>(node(tag)); }
  std::string frame_of(int tag) const {
    engine::Sprite* s = sprite(tag);
    return s ? s->image_name() : "";
  }

  // The centre of a child in design units.
  static engine::Vec2 centre_of(const engine::Node* n) {
    const engine::Size size = n->content_size();
    return n->convert_to_world_space({size.width / 2, size.height / 2});
  }
  void tap_node(int tag) {
    engine::Node* n = node(tag);
    ASSERT_NE(n, nullptr) << "no child with tag " << tag;
    const engine::Vec2 p = centre_of(n);
    tap(p.x, p.y);
  }
  void back_key() {
    runtime->back();
    runtime->frame();
  }

  // A touch in three frames, so a move carries exactly the delta from where it began.
  void press(engine::Vec2 p) {
    engine::Director::instance().queue_touch_began(p);
    runtime->frame();
  }
  void move_to(engine::Vec2 p) {
    engine::Director::instance().queue_touch_moved(p);
    runtime->frame();
  }
  void release(engine::Vec2 p) {
    engine::Director::instance().queue_touch_ended(p);
    runtime->frame();
  }
  // Drags title tile `tile` by its centre so that its centre lands on `to`.
  void drag_tile(int tile, engine::Vec2 to) {
    const engine::Vec2 from = node(tile)->position();
    press(from);
    move_to(to);
    release(to);
  }

  std::vector<engine::Label*> labels() const {
    std::vector<engine::Label*> out;
    for (engine::Node* child : menu()->children())
      if (auto* l = dynamic_cast<engine::Label*>(child)) out.push_back(l);
    return out;
  }
  engine::Label* label_with_text(const std::string& text) const {
    for (engine::Label* l : labels())
      if (l->string() == text) return l;
    return nullptr;
  }
  // The record values of the open high-scores submenu, top to bottom: high score, best time,
  // most words.
  std::vector<std::string> record_texts() const {
    std::vector<engine::Label*> values;
    for (engine::Label* l : labels())
      if (l->font_file() == "Inconsolata-Bold.ttf") values.push_back(l);
    std::sort(values.begin(), values.end(), [](const engine::Label* a, const engine::Label* b) {
      return a->position().y > b->position().y;
    });
    std::vector<std::string> texts;
    for (const engine::Label* l : values) texts.push_back(l->string());
    return texts;
  }
  std::vector<engine::PolygonNode*> polygons() const {
    std::vector<engine::PolygonNode*> out;
    for (engine::Node* child : menu()->children())
      if (auto* p = dynamic_cast<engine::PolygonNode*>(child)) out.push_back(p);
    return out;
  }

  engine::Size visible() const { return engine::Director::instance().visible_size(); }
  engine::Vec2 origin() const { return engine::Director::instance().visible_origin(); }
  engine::Vec2 parking() const { return origin() - engine::Vec2{1000, 1000}; }

  static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
  static const std::vector<engine::Audio::Play>& played() {
    return engine::Audio::instance().played();
  }
  // The state of the title screen showing, or of the last one seen while it fades out.
  MenuState& state() const {
    if (MainMenu* m = menu()) return m->state();
    std::shared_ptr<MainMenu> fading = last_menu_.lock();
    if (!fading) throw std::logic_error("no title screen to read the state of");
    return fading->state();
  }
  mutable std::weak_ptr<MainMenu> last_menu_;
};

// Rectangles that share more than an edge.
inline bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

// a lies inside b (edges may touch), with a small tolerance for rounding.
inline bool inside(const engine::Rect& a, const engine::Rect& b, float slack = 0.01f) {
  return a.min_x() >= b.min_x() - slack && a.max_x() <= b.max_x() + slack &&
         a.min_y() >= b.min_y() - slack && a.max_y() <= b.max_y() + slack;
}
