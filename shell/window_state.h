#pragma once
// The window as the player left it (size, position, fullscreen), remembered across runs in a small
// file of the shell's own in the data folder. The game's settings store knows nothing of it.
#include <optional>
#include <string>

#include "engine/backend/backend.h"

namespace shell {

// "window.txt" in the data folder.
inline constexpr const char* kWindowStateFile = "window.txt";

// The text of the file, and back. Lines "width N", "height N", "x N", "y N" (both or neither) and
// "fullscreen 0|1"; width and height are required. nullopt (and *error) when the text is damaged.
std::string window_state_text(const engine::WindowPlacement& placement);
std::optional<engine::WindowPlacement> parse_window_state(const std::string& text,
                                                          std::string* error);

// nullopt when there is no file (nothing said) or it is damaged (one log line; it is ignored and
// replaced at the next save).
std::optional<engine::WindowPlacement> load_window_state(const std::string& path);
// Replaces the file atomically; false (one log line) when it cannot.
bool save_window_state(const std::string& path, const engine::WindowPlacement& placement);

}  // namespace shell
