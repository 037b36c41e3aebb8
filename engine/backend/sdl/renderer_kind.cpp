#include "engine/backend/sdl/renderer_kind.h"

#include <cctype>

namespace engine::sdl {
namespace {

// OpenGL's name for the string that names the rasterizer.
constexpr unsigned kGlRenderer = 0x1F01;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool rasterizes_in_software(SDL_Renderer* renderer, std::string* described) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string name = info.name ? info.name : "";
  if (described) *described = name;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  if (described) *described = name + ": " + gl;
  const std::string l = lower(gl);
  for (const char* soft :
       {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "gdi generic"}) {
    if (l.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine::sdl
