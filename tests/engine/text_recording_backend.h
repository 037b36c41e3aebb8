#pragma once
// A backend that forwards to another and remembers which texts each finished frame showed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "counting_backend.h"

namespace engine_test {

class TextRecordingBackend : public CountingBackend {
 public:
  using CountingBackend::CountingBackend;

  std::optional<engine::LoadedTexture> render_text(const engine::TextRequest& r) override {
    auto made = CountingBackend::render_text(r);
    if (made) texts_[made->id] = r.text;
    return made;
  }
  void begin_frame() override {
    drawing_.clear();
    CountingBackend::begin_frame();
  }
  void draw_quad(uint32_t t, int x, int y, int w, int h, const engine::Vec2 c[4],
                 engine::Color4B tint) override {
    if (auto it = texts_.find(t); it != texts_.end()) drawing_.push_back(it->second);
    CountingBackend::draw_quad(t, x, y, w, h, c, tint);
  }
  void end_frame() override {
    shown = drawing_;
    ++frames_ended;
    CountingBackend::end_frame();
  }
  bool shows(const std::string& text) const {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }

  // The texts of the last finished frame, in drawing order: what the window shows.
  std::vector<std::string> shown;
  int frames_ended = 0;

 private:
  std::map<uint32_t, std::string> texts_;
  std::vector<std::string> drawing_;
};

}  // namespace engine_test
