#pragma once
// The game's icon for the window and the desktop's launcher: the Q of the title, as a title tile.
#include <array>
#include <filesystem>
#include <string>

namespace art {

class Fonts;

// The pixel sizes desktops ask for.
inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Writes icons/quibloftly-N.png under `assets` for every size; false (with *error) when a file
// cannot be written.
bool write_app_icons(const Fonts& fonts, const std::filesystem::path& assets, std::string* error);

}  // namespace art
