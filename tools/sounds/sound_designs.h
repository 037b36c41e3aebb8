#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace sounds {

struct SoundDesign {
  std::string file;  // path under the asset folder, e.g. "sounds/pause.ogg"
  Samples (*make)();
};

// Every effect the game plays, in the order they are written.
const std::vector<SoundDesign>& sound_designs();

}  // namespace sounds
