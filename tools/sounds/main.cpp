// Synthesises the game's sound effects into Ogg Vorbis files under the given asset folder.
//
//   quib_sounds ASSET_DIR
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "ogg_vorbis.h"
#include "sound_designs.h"

namespace {

// About -14 dBFS RMS, never above -1 dBFS peak before encoding; lossy coding can overshoot, so
// the decoded peak is checked too.
constexpr double kTargetRms = 0.2;
constexpr double kMaxPeak = 0.891;
constexpr double kClipPeak = 0.999;
constexpr int kMaxAttempts = 8;
constexpr int kSerialBase = 0x51554942;  // "QUIB"

void build_sound(const std::filesystem::path& dir, const sounds::SoundDesign& design, int serial) {
  const auto file = dir / design.file;
  sounds::Samples samples = design.make();
  double max_peak = kMaxPeak;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    sounds::set_level(samples, kTargetRms, max_peak);
    sounds::write_ogg_vorbis(file, samples, serial, file.stem().string());
    const sounds::DecodedSound decoded = sounds::decode_ogg_vorbis(file);
    if (decoded.peak < kClipPeak) {
      std::printf("%s: %.3f s, peak %.1f dBFS, rms %.1f dBFS\n", design.file.c_str(),
                  decoded.seconds, 20.0 * std::log10(decoded.peak),
                  20.0 * std::log10(sounds::rms_of(samples)));
      return;
    }
    max_peak *= 0.95;  // the encoder overshot: back off and encode again
  }
  throw std::runtime_error(design.file + " still clips after encoding");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quib_sounds ASSET_DIR\n");
    return 2;
  }
  try {
    int serial = kSerialBase;
    for (const sounds::SoundDesign& design : sounds::sound_designs()) {
      build_sound(argv[1], design, serial++);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quib_sounds: %s\n", e.what());
    return 1;
  }
}
