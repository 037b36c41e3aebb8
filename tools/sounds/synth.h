#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;  // mono, nominally within [-1, 1]

// One sine component of a tone, as a multiple of the tone's frequency.
struct Partial {
  double ratio;
  double amplitude;
};

// A pitched tone whose frequency glides exponentially from start_hz to end_hz, with a linear
// attack and an exponential decay (time constant decay_s for the fundamental; higher partials
// die away sooner, as they do on real instruments).
struct Tone {
  double start_hz;
  double end_hz;
  double seconds;
  std::vector<Partial> partials;
  double attack_s = 0.004;
  double decay_s = 0.1;
};

Samples tone(const Tone& def);

// A band of noise whose centre sweeps from from_hz to to_hz, shaped like a tone's envelope.
struct NoiseSweep {
  double from_hz;
  double to_hz;
  double seconds;
  double q = 2.0;  // higher is narrower and more tonal
  double attack_s = 0.004;
  double decay_s = 0.1;
  std::uint32_t seed = 1;
};

Samples noise_sweep(const NoiseSweep& def);

// Adds src into dst from at_s seconds on, growing dst as needed.
void mix_into(Samples& dst, const Samples& src, double at_s, double gain = 1.0);

// Short fades at both ends, so playback never starts or stops with a click.
void fade_edges(Samples& samples, double seconds = 0.003);

// Scales to the given RMS level over the sound, or less where that would push the peak past
// max_peak (both linear), so effects sound about equally loud and never clip. Silence stays silent.
void set_level(Samples& samples, double rms, double max_peak);

double peak_of(const Samples& samples);
double rms_of(const Samples& samples);

}  // namespace sounds
