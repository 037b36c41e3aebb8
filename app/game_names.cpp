#include "app/game_names.h"

namespace app {

engine::AppNames game_names() {
  engine::AppNames names;
  names.data_folder = "quibloftly";
  names.data_dir_variable = "QUIBLOFTLY_DATA_DIR";
  names.settings_header = "quibloftly-settings 1";
  // Both spellings of the product's name are in use (settings_keys.h).
  names.settings_key_prefixes = {"quibloftly_", "quiboftly_"};
  return names;
}

}  // namespace app
