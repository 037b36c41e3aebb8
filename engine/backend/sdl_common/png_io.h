#pragma once
// PNG pictures in and out through SDL2_image.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl_common/sdl_handles.h"

namespace engine::sdl {

// Decodes picture bytes into a 32-bit RGBA surface; null when the bytes are not a picture.
SurfacePtr decode_picture(const std::vector<uint8_t>& bytes);
// Writes a surface as a PNG file; false (with SDL's reason logged) when it cannot.
bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace engine::sdl
