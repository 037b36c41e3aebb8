#pragma once
// Key strokes as the window reports them: SDL key events through the window's event translator,
// handed to the runtime as its window loop would hand them.
#include <SDL.h>

#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_event_translator.h"
#include "shell/runtime.h"

class KeyStrokes {
 public:
  // A key going down and coming up again; delivered at the runtime's next frame.
  void send(shell::Runtime& runtime, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    std::vector<engine::PlatformEvent> events;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = sym;
      e.key.keysym.mod = mod;
      translator_.translate(e, events);
    }
    for (const engine::PlatformEvent& e : events) runtime.handle(e);
  }
  // A stroke and the frame that delivers it.
  void type(shell::Runtime& runtime, SDL_Keycode sym) {
    send(runtime, sym);
    runtime.frame();
  }

 private:
  engine::sdl::SdlEventTranslator translator_;
};
