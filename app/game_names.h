#pragma once
// The game's names in its files. Players' data folders and settings stores carry them: changing
// one would lose every player's records.
#include "engine/app_names.h"

namespace app {

// "quibloftly" data folder, QUIBLOFTLY_DATA_DIR, and the "quibloftly-settings 1" store header.
engine::AppNames game_names();

}  // namespace app
