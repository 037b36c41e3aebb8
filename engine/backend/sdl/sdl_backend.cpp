// The desktop window: each new frame is drawn straight into the window, the renderer scaling it to
// fit and keeping its shape (drawing it into a texture of the frame's size first and copying that
// scaled costs nearly twice the processor time on a software renderer). The engine hands over a
// frame only when the picture changed; when the window needs painting again in between (exposed,
// resized), the last frame is drawn again. Its events are turned into platform events by
// SdlEventTranslator.
//
// Without a graphics card the window draws in software instead (SurfacePainter): into the
// window's own pixels, kept between frames, only where the picture changed, and only those
// rectangles are sent to the display. A renderer on the processor redrawing whole frames costs
// a core or more for a clock that ticks.
#include <algorithm>
#include <cmath>

#include "engine/backend/backends.h"
#include "engine/backend/sdl/renderer_kind.h"
#include "engine/backend/sdl/sdl_event_translator.h"
#include "engine/backend/sdl/surface_painter.h"
#include "engine/backend/sdl/window_manager.h"
#include "engine/backend/sdl_common/png_io.h"
#include "engine/backend/sdl_common/sdl_backend_base.h"
#include "engine/backend/window_fit.h"
#include "engine/file_utils.h"
#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// In a browser the window is the page's canvas: its own pixels are always the frame's, and the
// page scales its box. SDL would otherwise size the canvas to its box at every resize (a rotation,
// a browser bar coming or going), and the game would be drawn small and scaled up, blurred.
constexpr const char* kCanvas = "#canvas";

// True when the canvas had lost the frame's size (setting it clears what it showed).
bool keep_canvas_at(Size frame) {
  int w = 0, h = 0;
  const int fw = static_cast<int>(frame.width), fh = static_cast<int>(frame.height);
  if (emscripten_get_canvas_element_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS ||
      (w == fw && h == fh))
    return false;
  emscripten_set_canvas_element_size(kCanvas, fw, fh);
  return true;
}
#endif

// The window's first size: the frame, shrunk to fit the screen when it is larger (a browser's
// canvas is the frame itself).
SDL_Point initial_window_size(Size frame) {
#ifdef __EMSCRIPTEN__
  return {static_cast<int>(frame.width), static_cast<int>(frame.height)};
#else
  SDL_Rect usable{0, 0, 0, 0};
  float fit = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    fit = std::min({1.0f, 0.9f * usable.w / frame.width, 0.9f * usable.h / frame.height});
  }
  return {std::max(1, static_cast<int>(frame.width * fit)),
          std::max(1, static_cast<int>(frame.height * fit))};
#endif
}

// The usable part of the display the window's centre lies on (the first display when it lies on
// none, or has no position); empty when SDL cannot tell.
ScreenArea screen_for(const WindowPlacement& p) {
  const int displays = SDL_GetNumVideoDisplays();
  int chosen = 0;
  if (p.has_position) {
    const SDL_Point centre{p.x + p.width / 2, p.y + p.height / 2};
    for (int d = 0; d < displays; ++d) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) chosen = d;
    }
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(chosen, &usable) != 0) return {};
  return {usable.x, usable.y, usable.w, usable.h};
}

class SdlWindowBackend final : public sdl::SdlBackendBase {
 public:
  explicit SdlWindowBackend(Size frame_px) : SdlBackendBase(frame_px), events_(frame_px) {}

  bool start(const std::string& title, const WindowSetup& setup, std::string* error) {
    // Asked before this process opens the display: a window that will paint in software then
    // never loads the OpenGL driver at all.
    if (setup.drawing == WindowDrawing::Auto) probe_ = std::make_unique<sdl::RendererProbe>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video", error);
    video_.flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point first = initial_window_size(frame_size());
    WindowPlacement place{first.x, first.y, false, 0, 0, false};
    if (setup.placement) place = fit_to_screen(*setup.placement, screen_for(*setup.placement));
    const int x = place.has_position ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.has_position ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
#ifdef __EMSCRIPTEN__
    // Not resizable: the page sizes the canvas's box, the canvas keeps the frame's pixels.
    const Uint32 flags = 0;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
#endif
    window_.reset(SDL_CreateWindow(title.c_str(), x, y, place.width, place.height, flags));
    if (!window_) return fail("the window", error);
    set_icon(setup.icon_png);
    remember_windowed();
    sdl::RendererPtr renderer = make_renderer(setup.drawing);
    if (!renderer) return fail("a renderer", error);
    if (software_) {
      // The painter scales the frame into the window itself; poll_events maps the mouse back.
      painter_ = std::make_unique<sdl::SurfacePainter>(
          renderer.get(),
          [this](uint32_t id) {
            sdl::SurfacePainter::TextureInfo info;
            info.texture = canvas().texture(id, &info.width, &info.height, &info.opaque);
            info.generation = canvas().generation(id);
            return info;
          },
          [this](uint32_t id, int sx, int sy, int sw, int sh) {
            return canvas().kept_rect(id, sx, sy, sw, sh);
          });
    } else {
      const int w = static_cast<int>(frame_size().width), h = static_cast<int>(frame_size().height);
      // The renderer scales the frame into the window and maps mouse positions back into frame
      // pixels.
      SDL_RenderSetLogicalSize(renderer.get(), w, h);
    }
    attach(std::move(renderer));
    canvas().keep_pictures_at_window_size(true);
    if (painter_) {
      canvas().track_opacity(true);
      // As the painter's own scaled copies: copied onto the window without reordering channels.
      canvas().set_kept_format(SDL_PIXELFORMAT_ARGB8888);
      place_painter();
    }
    fit_pictures();
    sound_ = sdl::SoundPlayer::open();
    if (place.fullscreen) set_fullscreen(true);
    // Making the renderer may hide and show the window again; that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
  }

  // Desktop fullscreen: the window covers the screen at the screen's own resolution and the
  // renderer scales the frame to fit it, keeping its shape (bars fill the rest).
  void toggle_fullscreen() override { set_fullscreen(!is_fullscreen()); }

  bool offer_text(const std::string& text) override {
    Backend::offer_text(text);
#ifdef __EMSCRIPTEN__
    // The page's share sheet where there is one (phones), else its clipboard.
    return EM_ASM_INT(
               {
                 var text = UTF8ToString($0);
                 if (navigator.share) {
                   navigator.share({text : text}).catch(function() {});
                   return 1;
                 }
                 if (navigator.clipboard) {
                   navigator.clipboard.writeText(text).catch(function() {});
                   return 1;
                 }
                 return 0;
               },
               text.c_str()) != 0;
#else
    return SDL_SetClipboardText(text.c_str()) == 0;
#endif
  }

  bool is_fullscreen() const override {
    if (!window_) return false;
    return covers_screen_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  // The place kept is the frame's, title bar included: that is where a window manager puts the
  // frame of a window opened at that place, so the window comes back where it was.
  std::optional<WindowPlacement> window_placement() const override {
    if (!window_) return std::nullopt;
    WindowPlacement p = windowed_;
    p.fullscreen = is_fullscreen();
    // A fullscreen window has no frame: the one it had as a window is the one to take off.
    SDL_Point frame = windowed_frame_;
    if (!p.fullscreen) {
      SDL_GetWindowSize(window_.get(), &p.width, &p.height);
      SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
      p.has_position = true;
      frame = frame_offset();
    }
    if (p.has_position) {
      p.x -= frame.x;
      p.y -= frame.y;
    }
    return p;
  }

  std::string drawing_path() const override {
    return (software_ ? "software, changed rectangles only (" : "whole frames on the renderer (") +
           renderer_name_ + ")";
  }

  void begin_frame() override {
    SdlBackendBase::begin_frame();
    damage_.reset();
    under_cover_ = false;
    if (painter_) painter_->begin_frame();
  }
  void draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                 const Vec2 corners[4], Color4B tint) override {
    SdlBackendBase::draw_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
    if (painter_) painter_->draw_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
  }
  void fill_polygon(const std::vector<Vec2>& points, Color4B colour) override {
    SdlBackendBase::fill_polygon(points, colour);
    if (painter_) painter_->fill_polygon(points, colour);
  }
  void stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour) override {
    SdlBackendBase::stroke_polygon(points, width_px, colour);
    if (painter_) painter_->stroke_polygon(points, width_px, colour);
  }
  void set_frame_damage(const std::vector<Rect>& rects) override {
    damage_ = rects;
    under_cover_ = false;
  }
  void set_frame_damage_under_cover(const std::vector<Rect>& rects) override {
    damage_ = rects;
    under_cover_ = true;
  }
  void prepare_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                    const Vec2 corners[4], Color4B tint) override {
    // Placed as the last paint placed the frame: a window resized since paints everything anew.
    canvas().fit_picture(texture);
    if (painter_) painter_->prepare_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
  }

  void end_frame() override {
    if (painter_) {
      // Painted before the frame's released textures go.
      std::vector<SDL_Rect> rects = paint_pixels(damage_, under_cover_);
      canvas().end_frame();
      if (hold_) {
        // Painting the window's own pixels shows nothing until they are sent.
        held_rects_.insert(held_rects_.end(), rects.begin(), rects.end());
        held_ = true;
      } else {
        send(rects);
      }
      return;
    }
    canvas().end_frame();
    if (hold_) {
      // Drawn into the renderer's back buffer, shown by the present.
      canvas().replay_finished_frame();
      held_ = true;
      return;
    }
    present();
  }

  void hold_frames(bool hold) override {
    if (!hold) show_held_frame();
    hold_ = hold;
  }

  bool show_held_frame() override {
    if (!held_) return false;
    held_ = false;
    if (painter_) {
      send(held_rects_);
      held_rects_.clear();
    } else {
      SDL_RenderPresent(renderer());
    }
    return true;
  }

  // The same picture again, with the textures drawn unseen over it, and shown: a frame shown
  // with only them would be blank where the browser clears the canvas between frames. The
  // software painter has nothing to set up.
  void warm_up(const std::vector<uint32_t>& textures) override {
    if (painter_) return;
    canvas().replay_finished_frame();
    SdlBackendBase::warm_up(textures);
    SDL_RenderPresent(renderer());
  }

  // Only a saved frame needs a picture of the frame's own size: it is drawn again into a texture
  // made the first time one is asked for.
  bool save_frame_png(const std::string& path) override {
    // Drawing into the saved copy may leave the renderer's back buffer as it likes.
    show_held_frame();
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

  void wait_for_event(double seconds) override {
    if (!(seconds > 0)) return;
    // Whole milliseconds, rounded up: a step due then is due when this returns.
    const double ms = std::ceil(std::min(seconds, 3600.0) * 1000);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }

  void poll_events(std::vector<PlatformEvent>& out) override {
    SDL_Event e;
    bool repaint = false;
    const size_t first_new = out.size();
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        repaint = true;
      } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        repaint = true;
      }
      events_.translate(e, out);
    }
#ifdef __EMSCRIPTEN__
    if (keep_canvas_at(frame_size())) repaint = true;
#endif
    if (painter_) {
      // The window's pixels are the frame's: a touch lands where the painter put the picture.
      for (size_t i = first_new; i < out.size(); ++i) {
        PlatformEvent& p = out[i];
        if (p.kind == PlatformEvent::Kind::TouchBegan ||
            p.kind == PlatformEvent::Kind::TouchMoved ||
            p.kind == PlatformEvent::Kind::TouchEnded ||
            p.kind == PlatformEvent::Kind::TouchCancelled)
          p.frame_px = painter_->to_frame(p.frame_px);
      }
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

  void set_fullscreen(bool on) {
    if (!window_ || on == is_fullscreen()) return;
    // The size and place to come back to.
    if (on) remember_windowed();
    if (covers_screen_ || (on && !sdl::has_window_manager(window_.get()))) {
      cover_screen(on);
      return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      logf("cannot %s fullscreen: %s", on ? "go" : "leave", SDL_GetError());
      return;
    }
    // Not every window system gives the window its old size and place back by itself.
    if (!on && windowed_.width > 0) {
      SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
      if (windowed_.has_position) SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    present();
  }

  // From the frame's top-left corner to the inside's: the decorations' left and top sizes (none
  // without a window manager, or when SDL cannot tell).
  SDL_Point frame_offset() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return {0, 0};
    return {std::max(0, left), std::max(0, top)};
  }

  // Fullscreen where no window manager would make it: a window without decorations laid over the
  // whole display, the picture letterboxed in it like in real fullscreen.
  void cover_screen(bool on) {
    SDL_Rect screen{0, 0, 0, 0};
    if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())),
                                   &screen) != 0) {
      logf("cannot go fullscreen: %s", SDL_GetError());
      return;
    }
    covers_screen_ = on;
    SDL_SetWindowBordered(window_.get(), on ? SDL_FALSE : SDL_TRUE);
    if (on) {
      SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
      SDL_SetWindowSize(window_.get(), screen.w, screen.h);
    } else if (windowed_.width > 0) {
      SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
      if (windowed_.has_position) SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    present();
  }

  void remember_windowed() {
    if (!window_ || is_fullscreen()) return;
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    windowed_.has_position = true;
    windowed_frame_ = frame_offset();
  }

  void set_icon(const std::string& png) {
    if (png.empty()) return;
    const auto bytes = FileUtils::read_file(png);
    sdl::SurfacePtr icon = bytes ? sdl::decode_picture(*bytes) : nullptr;
    if (!icon) {
      logf("no window icon: cannot read %s", png.c_str());
      return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
  }

  // The last finished frame, drawn scaled into the window (a frame held is shown with it).
  void present() {
    held_ = false;
    held_rects_.clear();
    if (painter_) {
      // The window's pixels still hold the picture unless its size changed.
      if (place_painter()) {
        paint(std::nullopt);
      } else {
        SDL_UpdateWindowSurface(window_.get());
      }
      return;
    }
    fit_pictures();
    canvas().replay_finished_frame();
    SDL_RenderPresent(renderer());
  }

  // Pictures are kept at the size the window shows them: a resize decodes again those it changes.
  void fit_pictures() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    const Size frame = frame_size();
    canvas().set_window_scale(std::min(w / frame.width, h / frame.height));
  }

  // Renderer on a graphics card unless told otherwise or it turns out to draw on the processor.
  // No vsync: the shell paces the frames itself.
  sdl::RendererPtr make_renderer(WindowDrawing drawing) {
    sdl::RendererPtr renderer;
    if (drawing == WindowDrawing::Auto && probe_) {
      const std::optional<sdl::RendererKind> probed = probe_->answer();
      probe_.reset();
      if (probed && probed->software) {
        renderer_name_ = probed->described;
        drawing = WindowDrawing::Software;
      }
    }
    if (drawing != WindowDrawing::Software) {
      renderer.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
      if (renderer) {
        const bool soft = sdl::rasterizes_in_software(renderer.get(), &renderer_name_);
        if (drawing == WindowDrawing::Gpu || !soft) return renderer;
        renderer.reset();
      }
    }
    // SDL would otherwise keep the window's pixels in an OpenGL texture, drawn by that same
    // software rasterizer each time they are shown.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      // No window pixels to paint (a window system without them): whole frames it is.
      logf("cannot draw the window in software (%s); the renderer draws whole frames",
           SDL_GetError());
      renderer.reset(SDL_CreateRenderer(window_.get(), -1, 0));
      if (renderer) sdl::rasterizes_in_software(renderer.get(), &renderer_name_);
      return renderer;
    }
    software_ = true;
    if (renderer_name_.empty()) renderer_name_ = "software";
    return renderer;
  }

  // The painter follows the window's size; true when it changed (everything must be painted).
  bool place_painter() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0 || w <= 0 || h <= 0) return false;
    const size_t before = painted_size_;
    painter_->set_placement(frame_size(), {w, h});
    painted_size_ = static_cast<size_t>(w) * 65536u + static_cast<size_t>(h);
    return before != painted_size_;
  }

  void paint(const std::optional<std::vector<Rect>>& damage, bool under_cover = false) {
    send(paint_pixels(damage, under_cover));
  }

  // Paints the window's pixels where the frame changed, and says where; nothing is shown yet.
  std::vector<SDL_Rect> paint_pixels(const std::optional<std::vector<Rect>>& damage,
                                     bool under_cover) {
    fit_pictures();
    place_painter();
    // The renderer draws on the window's own pixels (made anew when the window's size changes).
    painter_->set_target_pixels(SDL_GetWindowSurface(window_.get()));
    std::vector<SDL_Rect> rects = painter_->paint(damage, under_cover);
    SDL_RenderFlush(renderer());
    return rects;
  }

  // Sends these rectangles of the window's pixels to the display.
  void send(const std::vector<SDL_Rect>& rects) {
    if (!rects.empty())
      SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  }

  // Made for the first saved frame only.
  sdl::SdlTexturePtr frame_texture_;
  // Asks a child process which renderer SDL picks, while the window opens.
  std::unique_ptr<sdl::RendererProbe> probe_;
  // Drawing in software: the painter keeps the window's pixels, told where each frame changed.
  bool software_ = false;
  std::string renderer_name_;
  std::unique_ptr<sdl::SurfacePainter> painter_;
  std::optional<std::vector<Rect>> damage_;
  // The frame's damage lies below a fill over the whole frame that the last frame lacked.
  bool under_cover_ = false;
  // Frames are held until show_held_frame(); one is (and, painting in software, where it changed).
  bool hold_ = false;
  bool held_ = false;
  std::vector<SDL_Rect> held_rects_;
  size_t painted_size_ = 0;
  // The window's size and place (its inside's) when it last was a window, and its frame's left
  // and top then.
  WindowPlacement windowed_;
  SDL_Point windowed_frame_{0, 0};
  // Fullscreen made by cover_screen().
  bool covers_screen_ = false;
  sdl::SdlEventTranslator events_;
};

}  // namespace

std::unique_ptr<Backend> create_sdl_backend(const std::string& title, Size frame_px,
                                            std::string* error, const WindowSetup& setup) {
  if (frame_px.width < 1 || frame_px.height < 1) {
    if (error) *error = "the frame size must be at least 1x1";
    return nullptr;
  }
  auto backend = std::make_unique<SdlWindowBackend>(frame_px);
  if (!backend->start(title, setup, error)) return nullptr;
  return backend;
}

}  // namespace engine
