#pragma once
// A rectangle filled with a translucent colour straight into a surface's pixels: exactly the
// pixels SDL's software renderer blends for a filled rectangle, a few times faster (the fade
// between screens covers the whole window with one every frame).
#include <SDL2/SDL.h>

namespace engine::sdl {

// Blends `colour` over `rect` of `surface` (clipped to the surface) as SDL_RenderFillRect does in
// SDL_BLENDMODE_BLEND. False, and nothing changed, for a surface not in ARGB8888 or RGB888 or one
// that must be locked.
bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);
// The same blend laid over `from`'s pixels, written to the same place in `to` (`from` unchanged):
// `to` gets exactly what blend_fill would make of a copy of `from` there. Both surfaces must be of
// one size and format.
bool blend_copy(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& rect, SDL_Color colour);

}  // namespace engine::sdl
