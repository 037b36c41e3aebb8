#pragma once
// The names under which the game keeps its files. The engine has none of its own: the platform
// sets the game's once at start-up, before the settings store or the writable folder is first
// used. The defaults only keep an unnamed program (a test) off any game's files.
#include <string>
#include <vector>

namespace engine {

struct AppNames {
  // The data folder under $XDG_DATA_HOME or ~/.local/share.
  std::string data_folder = "engine-app";
  // The environment variable that names another data folder; "" for none.
  std::string data_dir_variable;
  // The first line of the settings store file.
  std::string settings_header = "engine-app-settings 1";
  // The keys the game itself writes begin with one of these. A settings file larger or with more
  // keys than any the game writes keeps only those; empty: every key counts as the game's.
  std::vector<std::string> settings_key_prefixes;
};

void set_app_names(AppNames names);
const AppNames& app_names();

}  // namespace engine
