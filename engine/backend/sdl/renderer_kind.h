#pragma once
// Whether a renderer SDL made draws on a graphics card or on the processor.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine::sdl {

// True when `renderer` rasterizes on the processor: SDL's software renderer, or OpenGL on a
// software rasterizer (Mesa's llvmpipe or softpipe, SwiftShader, Microsoft's GDI). *described
// names it ("opengl: llvmpipe (LLVM 15.0.6, 256 bits)").
bool rasterizes_in_software(SDL_Renderer* renderer, std::string* described);

// What rasterizes_in_software() says of the renderer SDL would make for a window, asked in a
// short-lived child process, so that a window that then paints in software never loads the
// OpenGL driver (Mesa's, with LLVM, stays in memory once loaded). Start it before SDL's video is
// started in this process (the child opens the display on its own); the answer waits for the
// child. nullopt when it cannot be asked that way (no child process on this platform or under a
// thread checker, or the child failed): then make the renderer here.
struct RendererKind {
  bool software = false;
  std::string described;
};
class RendererProbe {
 public:
  RendererProbe();
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;
  std::optional<RendererKind> answer();

 private:
  int pid_ = -1;
  int fd_ = -1;
};

}  // namespace engine::sdl
