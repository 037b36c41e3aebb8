/*
 * Passes the calls it overrides to a wrapped backend with arguments and results unchanged, and
 * adds to a counter when a text is rendered, a texture released or a sound played. A test installs
 * it in the Director, lets the engine work and then reads the counters. They start at zero and
 * nothing here resets them, so a test with several phases compares differences.
 */
#pragma once
// A backend that forwards to another and counts what the engine asked of it.
#include <memory>

#include "engine/backend/backend.h"

namespace engine_test {

class CountingBackend : public engine::Backend {
 public:
  // Keeps a reference and owns nothing, so the inner backend must outlive this one.
  explicit CountingBackend(engine::Backend& inner) : inner_(inner) {}

  int texts_rendered = 0;
  int textures_released = 0;
  int sounds_played = 0;

  std::optional<engine::LoadedTexture> load_texture(const std::vector<uint8_t>& png) override {
    return inner_.load_texture(png);
  }
  std::optional<engine::LoadedTexture> load_picture(
      const std::vector<uint8_t>& png, const engine::PictureKeeping& keeping) override {
    // Goes to the inner load_picture and not to load_texture, so that `keeping` is not lost on the
    // way.
    return inner_.load_picture(png, keeping);
  }
  void set_picture_regions(uint32_t id,
                           const std::vector<engine::PictureRegion>& regions) override {
    inner_.set_picture_regions(id, regions);
  }
  std::optional<engine::PixelSize> kept_size(uint32_t id) const override {
    return inner_.kept_size(id);
  }
  void release_texture(uint32_t id) override {
    // Counts requests, not textures: releasing the same id twice adds two.
    ++textures_released;
    inner_.release_texture(id);
  }
  std::optional<engine::Size> measure_text(const engine::TextRequest& r) override {
    return inner_.measure_text(r);
  }
  std::optional<engine::LoadedTexture> render_text(const engine::TextRequest& r) override {
    // Counted before the inner backend answers, so a text that fails to render counts too.
    ++texts_rendered;
    return inner_.render_text(r);
  }
  engine::Size frame_size() const override { return inner_.frame_size(); }
  void begin_frame() override { inner_.begin_frame(); }
  void draw_quad(uint32_t t, int x, int y, int w, int h, const engine::Vec2 c[4],
                 engine::Color4B tint) override {
    inner_.draw_quad(t, x, y, w, h, c, tint);
  }
  void fill_polygon(const std::vector<engine::Vec2>& p, engine::Color4B c) override {
    inner_.fill_polygon(p, c);
  }
  void stroke_polygon(const std::vector<engine::Vec2>& p, float w, engine::Color4B c) override {
    inner_.stroke_polygon(p, w, c);
  }
  void end_frame() override { inner_.end_frame(); }
  bool save_frame_png(const std::string& path) override { return inner_.save_frame_png(path); }
  bool audio_available() const override { return inner_.audio_available(); }
  // Not counted, so preloading leaves sounds_played alone.
  void preload_sound(const std::string& p) override { inner_.preload_sound(p); }
  unsigned play_sound(const std::string& p, bool loop, float pitch, float pan,
                      float gain) override {
    // Rises even when the inner backend has no device and returns 0; a count of zero therefore
    // means that no play reached the backend at all.
    ++sounds_played;
    return inner_.play_sound(p, loop, pitch, pan, gain);
  }
  void set_effects_volume(float v) override { inner_.set_effects_volume(v); }
  void pause_all_sounds() override { inner_.pause_all_sounds(); }
  void resume_all_sounds() override { inner_.resume_all_sounds(); }
  void pause_music() override { inner_.pause_music(); }
  void resume_music() override { inner_.resume_music(); }
  void shutdown_audio() override { inner_.shutdown_audio(); }
  void poll_events(std::vector<engine::PlatformEvent>& out) override { inner_.poll_events(out); }

 private:
  engine::Backend& inner_;
};

}  // namespace engine_test
