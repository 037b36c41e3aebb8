/*
 * Asks the X server who owns the screen's window manager selection; a check that cannot be made
 * ends in true, and builds without X11 support answer true at once.
 */
#include "engine/backend/sdl/window_manager.h"

#include <SDL_syswm.h>

#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace engine::sdl {

bool has_window_manager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL compares this version before it fills the rest of info, so it must be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return true;
  // SDL opened libX11 itself; this borrows the same copy rather than linking another.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using SelectionOwner = Window (*)(Display*, Atom);
  using DefaultScreenOf = int (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto owner = reinterpret_cast<SelectionOwner>(dlsym(x11, "XGetSelectionOwner"));
  auto screen = reinterpret_cast<DefaultScreenOf>(dlsym(x11, "XDefaultScreen"));
  bool managed = true;
  if (intern && owner && screen) {
    Display* display = info.info.x11.display;
    const std::string name = "WM_S" + std::to_string(screen(display));
    // False has the atom made when nobody has named it yet; it then simply has no owner.
    const Atom selection = intern(display, name.c_str(), False);
    managed = selection == None || owner(display, selection) != None;
  }
  // Gives back only the reference taken here.
  dlclose(x11);
  return managed;
#else
  (void)window;
  return true;
#endif
}

}  // namespace engine::sdl
