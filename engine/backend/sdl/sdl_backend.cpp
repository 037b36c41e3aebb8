// The desktop window: each new frame is drawn straight into the window, the renderer scaling it to
// fit and keeping its shape (drawing it into a texture of the frame's size first and copying that
// scaled costs nearly twice the processor time on a software renderer). The engine hands over a
// frame only when the picture changed; when the window needs painting again in between (exposed,
// resized), the last frame is drawn again. Its events are turned into platform events by
// SdlEventTranslator.
#include <algorithm>

#include "engine/backend/backends.h"
#include "engine/backend/sdl/sdl_event_translator.h"
#include "engine/backend/sdl_common/png_io.h"
#include "engine/backend/sdl_common/sdl_backend_base.h"
#include "engine/log.h"

namespace engine {
namespace {

// The window's first size: the frame, shrunk to fit the screen when it is larger.
SDL_Point initial_window_size(Size frame) {
  SDL_Rect usable{0, 0, 0, 0};
  float fit = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    fit = std::min({1.0f, 0.9f * usable.w / frame.width, 0.9f * usable.h / frame.height});
  }
  return {std::max(1, static_cast<int>(frame.width * fit)),
          std::max(1, static_cast<int>(frame.height * fit))};
}

class SdlWindowBackend final : public sdl::SdlBackendBase {
 public:
  explicit SdlWindowBackend(Size frame_px) : SdlBackendBase(frame_px) {}

  bool start(const std::string& title, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video", error);
    video_.flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point size = initial_window_size(frame_size());
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, SDL_WINDOW_RESIZABLE));
    if (!window_) return fail("the window", error);
    // No vsync: the shell paces the frames itself.
    sdl::RendererPtr renderer(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return fail("a renderer", error);
    const int w = static_cast<int>(frame_size().width), h = static_cast<int>(frame_size().height);
    // The renderer scales the frame into the window and maps mouse positions back into frame
    // pixels.
    SDL_RenderSetLogicalSize(renderer.get(), w, h);
    attach(std::move(renderer));
    sound_ = sdl::SoundPlayer::open();
    // Making the renderer may hide and show the window again; that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
  }

  void end_frame() override {
    canvas().end_frame();
    present();
  }

  // Only a saved frame needs a picture of the frame's own size: it is drawn again into a texture
  // made the first time one is asked for.
  bool save_frame_png(const std::string& path) override {
    const int w = static_cast<int>(frame_size().width), h = static_cast<int>(frame_size().height);
    if (!frame_texture_) {
      frame_texture_.reset(
          SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
    }
    if (!frame_texture_ || SDL_SetRenderTarget(renderer(), frame_texture_.get()) != 0) {
      logf("cannot save the frame to %s: no frame texture (%s)", path.c_str(), SDL_GetError());
      return false;
    }
    canvas().replay_finished_frame();
    sdl::SurfacePtr frame = canvas().read_pixels();
    SDL_SetRenderTarget(renderer(), nullptr);
    return frame && sdl::save_png(frame.get(), path);
  }

  void poll_events(std::vector<PlatformEvent>& out) override {
    SDL_Event e;
    bool repaint = false;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        repaint = true;
      } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        repaint = true;
      }
      events_.translate(e, out);
    }
    // Nothing new may come for a while on a still screen: paint what is there now.
    if (repaint) present();
  }

 private:
  bool fail(const char* what, std::string* error) {
    const std::string reason = std::string("cannot create ") + what + ": " + SDL_GetError();
    if (error) *error = reason;
    return false;
  }

  // The last finished frame, drawn scaled into the window.
  void present() {
    canvas().replay_finished_frame();
    SDL_RenderPresent(renderer());
  }

  // Made for the first saved frame only.
  sdl::SdlTexturePtr frame_texture_;
  sdl::SdlEventTranslator events_;
};

}  // namespace

std::unique_ptr<Backend> create_sdl_backend(const std::string& title, Size frame_px,
                                            std::string* error) {
  if (frame_px.width < 1 || frame_px.height < 1) {
    if (error) *error = "the frame size must be at least 1x1";
    return nullptr;
  }
  auto backend = std::make_unique<SdlWindowBackend>(frame_px);
  if (!backend->start(title, error)) return nullptr;
  return backend;
}

}  // namespace engine
