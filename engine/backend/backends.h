#pragma once
// Factories of the two backends. Only the shell (the platform side) creates a backend.
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"

namespace engine {

// How a window draws. Software: the processor paints the window's own pixels, only where the
// picture changed. Gpu: the renderer redraws whole frames (cheap on a graphics card, dear on a
// renderer that itself runs on the processor). Auto: software when the renderer SDL picks is no
// graphics card (it says it draws in software, or OpenGL names a software rasterizer).
enum class WindowDrawing { Auto, Software, Gpu };

// How the window opens: where the player left it (fitted to the screen: a size larger than the
// screen is clamped, a place on a screen no longer there is dropped), and its icon.
struct WindowSetup {
  WindowDrawing drawing = WindowDrawing::Auto;
  std::optional<WindowPlacement> placement;
  // A PNG file; empty or unreadable: the desktop's default icon (one log line when unreadable).
  std::string icon_png;
};

// A desktop window showing a frame of `frame_px`, scaled to fit the window and keeping its shape,
// with audio through SDL2_mixer when a device exists. nullptr (and *error) when no window can be
// made.
std::unique_ptr<Backend> create_sdl_backend(const std::string& title, Size frame_px,
                                            std::string* error, const WindowSetup& setup = {});
// No window and no audio device; draws into an off-screen frame of `frame_px` that can be saved as
// PNG.
std::unique_ptr<Backend> create_headless_backend(Size frame_px);

}  // namespace engine
