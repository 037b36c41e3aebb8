/*
 * Fills the engine's name record with this game's fixed strings, returned by value.
 */
#include "app/game_names.h"

namespace app {

engine::AppNames game_names() {
  engine::AppNames names;
  names.data_folder = "quibloftly";
  names.data_dir_variable = "QUIBLOFTLY_DATA_DIR";
  names.settings_header = "quibloftly-settings 1";
  return names;
}

}  // namespace app
