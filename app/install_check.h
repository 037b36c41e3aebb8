#pragma once
// The check at start that the game's assets are all there.
#include <string>
#include <vector>

namespace app {

// What of the asset manifest cannot be found or read through the engine's current search paths
// and asset root, one phrase each: a missing file, a sheet that cannot be read, a sheet's missing
// atlas or frame ("letter_tiles/letter_tiles.plist: frame Q.png"). Empty for a sound install.
std::vector<std::string> missing_assets();

// Checks the install for the art folder of this frame: true when nothing is missing. Otherwise
// logs one line naming what is missing (the first few, and how many more). A packaged word
// database that is there but unusable is reported in one line too, but the game still starts.
// With `database_later` (the browser fetches the word database after the first picture) a
// missing database is no broken install: a board installs it once it is there.
bool check_install(const std::string& art_folder, bool database_later = false);

}  // namespace app
