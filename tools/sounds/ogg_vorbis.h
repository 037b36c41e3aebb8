#pragma once

#include <filesystem>
#include <string>

#include "synth.h"

namespace sounds {

// Encodes mono samples as Ogg Vorbis. The stream serial is fixed by the caller, so the same
// samples always give the same file. Throws std::runtime_error on failure.
void write_ogg_vorbis(const std::filesystem::path& file, const Samples& samples, int serial,
                      const std::string& title);

struct DecodedSound {
  double seconds = 0.0;
  double peak = 0.0;  // largest decoded sample magnitude; 1.0 or more would clip
};

// Decodes a file again, to check what players will actually hear.
DecodedSound decode_ogg_vorbis(const std::filesystem::path& file);

}  // namespace sounds
