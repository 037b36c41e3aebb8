#pragma once
// Whether a window manager looks after the window. Fullscreen and decorations are its work on X11:
// without one a fullscreen request changes nothing on the screen while SDL believes the window
// covers it, and the picture comes out magnified and cut off.
#include <SDL.h>

namespace engine::sdl {

// False only on an X11 display that no window manager owns (ICCCM's WM_S<screen> selection has no
// owner); true everywhere else, and whenever it cannot tell.
bool has_window_manager(SDL_Window* window);

}  // namespace engine::sdl
