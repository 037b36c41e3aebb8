#pragma once
// Whether a renderer SDL made draws on a graphics card or on the processor.
#include <SDL.h>

#include <string>

namespace engine::sdl {

// True when `renderer` rasterizes on the processor: SDL's software renderer, or OpenGL on a
// software rasterizer (Mesa's llvmpipe or softpipe, SwiftShader, Microsoft's GDI). *described
// names it ("opengl: llvmpipe (LLVM 15.0.6, 256 bits)").
bool rasterizes_in_software(SDL_Renderer* renderer, std::string* described);

}  // namespace engine::sdl
