#pragma once
// What the window and the headless backend share: pictures, text, recorded drawing and sound on
// an SDL_Renderer. A backend sets up its drawing surface and renderer, then calls attach().
#include <memory>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/canvas.h"
#include "engine/backend/sdl_common/sdl_handles.h"
#include "engine/backend/sdl_common/sound_player.h"
#include "engine/backend/sdl_common/text_layout.h"

namespace engine::sdl {

class SdlBackendBase : public Backend {
 public:
  std::optional<LoadedTexture> load_texture(const std::vector<uint8_t>& png_bytes) override;
  void release_texture(uint32_t id) override;
  std::optional<LoadedTexture> load_picture(const std::vector<uint8_t>& png_bytes,
                                            const PictureKeeping& keeping) override;
  void set_picture_regions(uint32_t id, const std::vector<PictureRegion>& regions) override {
    canvas_->set_picture_regions(id, regions);
  }
  std::optional<PixelSize> kept_size(uint32_t id) const override { return canvas_->kept_size(id); }
  std::optional<Size> measure_text(const TextRequest& request) override;
  std::optional<LoadedTexture> render_text(const TextRequest& request) override;
  void prepare_text(const TextRequest& request) override;

  Size frame_size() const override { return frame_; }
  void begin_frame() override { canvas_->begin_frame(); }
  void draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                 const Vec2 corners[4], Color4B tint) override {
    canvas_->draw_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
  }
  void fill_polygon(const std::vector<Vec2>& points, Color4B colour) override {
    canvas_->fill_polygon(points, colour);
  }
  void stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour) override {
    canvas_->stroke_polygon(points, width_px, colour);
  }

  uint64_t textures_created() const override { return canvas_->textures_created(); }
  // Onto the renderer's current target, which shows nothing until a frame is drawn there.
  void warm_up(const std::vector<uint32_t>& textures) override;
  uint64_t textures_warmed() const override { return textures_warmed_; }
  uint64_t fonts_opened() const override { return fonts_.opened(); }

  bool audio_available() const override { return sound_ != nullptr; }
  void preload_sound(const std::string& full_path) override;
  unsigned play_sound(const std::string& full_path, bool loop, float pitch, float pan,
                      float gain) override;
  void set_effects_volume(float volume) override;
  void pause_all_sounds() override;
  void resume_all_sounds() override;
  void pause_music() override;
  void resume_music() override;
  void shutdown_audio() override { sound_.reset(); }

 protected:
  explicit SdlBackendBase(Size frame_px) : frame_(frame_px) {}
  // Starts drawing on `renderer`, whose target is the frame.
  void attach(RendererPtr renderer);
  Canvas& canvas() { return *canvas_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }

  // Quits an SDL subsystem when the backend has gone, after every SDL object below it.
  struct Subsystem {
    Uint32 flags = 0;
    ~Subsystem() {
      if (flags) SDL_QuitSubSystem(flags);
    }
  };
  // Declared in the order of construction, so they are destroyed in reverse.
  Subsystem video_;
  WindowPtr window_;
  SurfacePtr surface_;
  std::unique_ptr<SoundPlayer> sound_;

 private:
  Size frame_;
  RendererPtr renderer_;
  std::unique_ptr<Canvas> canvas_;
  uint64_t textures_warmed_ = 0;
  FontCache fonts_;
};

}  // namespace engine::sdl
