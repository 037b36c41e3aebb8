#pragma once
// A page of information over whatever screen is showing (the title, a start card): the veil, the
// cream panel and its heading bar with a title, like the title's submenus, and an OK button. It
// takes every touch and key while it is up; OK, Return, Space or the back key close it. Subclasses
// fill the panel between the heading and OK. Added to the running scene above everything; it
// removes itself when closed, after telling `on_closed`.
#include <functional>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/keyboard.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace common {

class InfoPanel : public engine::Layer {
 public:
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;
  };
  static constexpr int kZOrder = 500;
  static constexpr int kOkTag = 501;

  // Runs once, when the panel closes (before it leaves its parent).
  std::function<void()> on_closed;
  void close();
  bool closed() const { return closed_; }
  engine::Sprite* ok_button() const { return ok_; }

 protected:
  // Draws the panel with its title and OK, and starts taking touches and keys.
  bool init_panel(const std::string& title);
  // The panel's inside, between the heading bar and the OK button.
  Box content_rect() const { return content_; }
  engine::Label* add_text(const std::string& text, const std::string& font, float size,
                          engine::Color4B colour, engine::Vec2 at, engine::Vec2 anchor,
                          float max_width = 0,
                          engine::TextHAlign align = engine::TextHAlign::Left);
  engine::PolygonNode* add_box(Box box, engine::Color4F fill, int z = 2);
  // A key other than the closing ones (arrows turn pages); a tap not on OK, in this layer's space.
  virtual void on_key(engine::KeyCode) {}
  virtual void on_tap(engine::Vec2) {}

  engine::Size visible_{};
  engine::Vec2 origin_{};

 private:
  Box content_{};
  engine::Sprite* ok_ = nullptr;
  std::unique_ptr<engine::Button> ok_button_;
  bool closed_ = false;
  engine::TouchListenerPtr touches_;
  engine::KeyListenerPtr keys_;
};

}  // namespace common
