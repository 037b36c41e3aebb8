#pragma once
// The game's icon for the window and the desktop's launcher: the Q of the title, as a title tile.
#include <array>
#include <filesystem>
#include <string>

namespace art {

class Fonts;

// The pixel sizes desktops ask for, and the two a web app's launchers and splash screens want.
inline constexpr std::array<int, 10> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};
// A launcher that cuts icons to its own shape (a circle, a squircle) keeps only the middle 80%:
// this one has the tile inside that circle, on a background that fills the whole square.
inline constexpr int kMaskableIconSize = 512;
inline constexpr const char* kMaskableIconName = "quibloftly-maskable-512.png";

// Writes icons/quibloftly-N.png under `assets` for every size, and the maskable icon; false (with
// *error) when a file cannot be written.
bool write_app_icons(const Fonts& fonts, const std::filesystem::path& assets, std::string* error);

}  // namespace art
