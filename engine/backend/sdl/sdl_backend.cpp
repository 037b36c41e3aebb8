// The desktop window: the frame is drawn into a texture of the frame's size and shown scaled to
// fit the window, keeping its shape. The mouse is the one touch; Escape, Backspace and the
// Android back key are the back key.
#include <algorithm>

#include "engine/backend/backends.h"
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
  return {std::max(1, static_cast<int>(frame.width * fit)), std::max(1, static_cast<int>(frame.height * fit))};
}

bool is_back_key(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

class SdlWindowBackend final : public sdl::SdlBackendBase {
 public:
  explicit SdlWindowBackend(Size frame_px) : SdlBackendBase(frame_px) {}

  bool start(const std::string& title, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video", error);
    video_.flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point size = initial_window_size(frame_size());
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) return fail("the window", error);
    // No vsync: the shell paces the frames itself.
    sdl::RendererPtr renderer(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return fail("a renderer", error);
    const int w = static_cast<int>(frame_size().width), h = static_cast<int>(frame_size().height);
    // The renderer scales the frame into the window and maps mouse positions back into frame pixels.
    SDL_RenderSetLogicalSize(renderer.get(), w, h);
    frame_texture_.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!frame_texture_) logf("no frame texture (%s): frames are drawn straight to the window", SDL_GetError());
    attach(std::move(renderer));
    sound_ = sdl::SoundPlayer::open();
    // Making the renderer may hide and show the window again; that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
  }

  void end_frame() override {
    canvas().end_frame();
    if (frame_texture_) {
      SDL_SetRenderTarget(renderer(), frame_texture_.get());
      canvas().replay_finished_frame();
      SDL_SetRenderTarget(renderer(), nullptr);
      SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
      SDL_RenderClear(renderer());
      SDL_RenderCopy(renderer(), frame_texture_.get(), nullptr, nullptr);
    } else {
      canvas().replay_finished_frame();
    }
    SDL_RenderPresent(renderer());
  }

  bool save_frame_png(const std::string& path) override {
    if (!frame_texture_) {
      logf("cannot save the frame to %s: this renderer keeps no frame texture", path.c_str());
      return false;
    }
    SDL_SetRenderTarget(renderer(), frame_texture_.get());
    sdl::SurfacePtr frame = canvas().read_pixels();
    SDL_SetRenderTarget(renderer(), nullptr);
    return frame && sdl::save_png(frame.get(), path);
  }

  void poll_events(std::vector<PlatformEvent>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
  }

 private:
  bool fail(const char* what, std::string* error) {
    const std::string reason = std::string("cannot create ") + what + ": " + SDL_GetError();
    if (error) *error = reason;
    return false;
  }

  void translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    switch (e.type) {
      case SDL_QUIT: out.push_back({Kind::Quit, {}}); break;
      case SDL_APP_WILLENTERBACKGROUND: to_background(out); break;
      case SDL_APP_WILLENTERFOREGROUND: to_foreground(out); break;
      case SDL_WINDOWEVENT: window_event(e.window, out); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
          pressed_ = true;
          out.push_back({Kind::TouchBegan, mouse_point(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed_) out.push_back({Kind::TouchMoved, mouse_point(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
          pressed_ = false;
          out.push_back({Kind::TouchEnded, mouse_point(e.button.x, e.button.y)});
        }
        break;
      case SDL_KEYUP:
        if (!e.key.repeat && is_back_key(e.key.keysym.sym)) out.push_back({Kind::KeyBack, {}});
        break;
      default: break;
    }
  }

  void window_event(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE: out.push_back({PlatformEvent::Kind::Quit, {}}); break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: to_background(out); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED: to_foreground(out); break;
      default: break;
    }
  }

  // Each change is reported once, however many window events announce it.
  void to_background(std::vector<PlatformEvent>& out) {
    if (background_) return;
    background_ = true;
    out.push_back({PlatformEvent::Kind::EnteredBackground, {}});
  }
  void to_foreground(std::vector<PlatformEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({PlatformEvent::Kind::EnteringForeground, {}});
  }

  static Vec2 mouse_point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

  sdl::SdlTexturePtr frame_texture_;
  bool pressed_ = false;
  bool background_ = false;
};

}  // namespace

std::unique_ptr<Backend> create_sdl_backend(const std::string& title, Size frame_px, std::string* error) {
  if (frame_px.width < 1 || frame_px.height < 1) {
    if (error) *error = "the frame size must be at least 1x1";
    return nullptr;
  }
  auto backend = std::make_unique<SdlWindowBackend>(frame_px);
  if (!backend->start(title, error)) return nullptr;
  return backend;
}

}  // namespace engine
