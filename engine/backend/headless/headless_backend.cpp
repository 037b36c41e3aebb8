// The backend without a window or an audio device: frames are recorded, and drawn in software
// onto an off-screen picture only when one is saved.
#include "engine/backend/backends.h"
#include "engine/backend/sdl_common/png_io.h"
#include "engine/backend/sdl_common/sdl_backend_base.h"
#include "engine/log.h"

namespace engine {
namespace {

class HeadlessBackend final : public sdl::SdlBackendBase {
 public:
  explicit HeadlessBackend(Size frame_px) : SdlBackendBase(frame_px) {}

  // Has to succeed before any drawing, since it gives the base class its renderer. The surface is
  // kept in a member because the software renderer draws into it without owning it, so it must
  // outlive the renderer.
  bool start() {
    const int w = static_cast<int>(frame_size().width), h = static_cast<int>(frame_size().height);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) return false;
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer) return false;
    attach(std::move(renderer));
    return true;
  }

  void end_frame() override { canvas().end_frame(); }

  bool save_frame_png(const std::string& path) override {
    // The replay has to come before the read, as end_frame() alone puts no pixels on the surface.
    // A failed read gives a null frame, and the result is false without calling save_png().
    canvas().replay_finished_frame();
    sdl::SurfacePtr frame = canvas().read_pixels();
    return frame && sdl::save_png(frame.get(), path);
  }

  void poll_events(std::vector<PlatformEvent>&) override {}
};

}  // namespace

std::unique_ptr<Backend> create_headless_backend(Size frame_px) {
  auto backend = std::make_unique<HeadlessBackend>(frame_px);
  // The size is tested first, so start() never asks for a surface smaller than 1x1.
  if (frame_px.width < 1 || frame_px.height < 1 || !backend->start()) {
    logf("cannot set up an off-screen frame of %gx%g pixels: %s", frame_px.width, frame_px.height,
         SDL_GetError());
    return nullptr;
  }
  return backend;
}

}  // namespace engine
