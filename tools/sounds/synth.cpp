/*
 * Generates mono sample buffers and shapes them. tone and noise_sweep compute a buffer sample by
 * sample from a gliding frequency and a shared envelope, then close it with fade_out. The results
 * can be layered with mix_into, smoothed by fade_edges and brought to a common loudness by
 * set_level. Phases, noise state and filter memory live inside one call, so the same definition
 * gives the same samples each time.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

// Every generated piece ends with this fade, so notes that follow each other never click.
constexpr double kRelease_s = 0.01;

// Rounds to the nearest sample: 0.003 s is 132.3, so 132 samples.
size_t sample_count(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// Counts back from the last sample, which becomes 0. With n = 441 the earliest faded sample is
// scaled by 440/441, so the ramp meets the untouched part without a step. A buffer shorter than
// the fade is ramped over its whole length.
void fade_out(Samples& samples, double seconds) {
  const size_t n = std::min(sample_count(seconds), samples.size());
  for (size_t i = 0; i < n; ++i) {
    samples[samples.size() - 1 - i] *=
        static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
  }
}

// Rises linearly to 1 at attack_s, then falls by a factor of e every decay_s: with 0.004 and 0.1,
// t = 0.104 gives about 0.37. A zero attack starts at full level instead of dividing by zero;
// decay_s must be positive.
double envelope(double t, double attack_s, double decay_s) {
  const double rise = attack_s > 0.0 ? std::min(1.0, t / attack_s) : 1.0;
  return rise * std::exp(-std::max(0.0, t - attack_s) / decay_s);
}

// Interpolates by ratio, so equal times cover equal musical intervals: halfway from 880 to 520 Hz
// is about 676, not 700. Both frequencies must be positive.
double glide(double from_hz, double to_hz, double fraction) {
  return from_hz * std::pow(to_hz / from_hz, fraction);
}

// Deterministic white noise in [-1, 1], so every build writes the same sounds.
class Noise {
 public:
  // Xorshift turns 0 into 0 for ever, so a zero seed is replaced by 1.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Band-pass biquad (constant peak gain) after the usual audio-EQ cookbook formulas.
class BandPass {
 public:
  // The coefficients are worked out anew for each sample because the centre moves, while the
  // history of inputs and outputs carries over. There is no x1_ term because its coefficient is
  // zero in this filter.
  double process(double x, double centre_hz, double q) {
    const double w = 2.0 * std::numbers::pi * centre_hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0;
    const double a2 = (1.0 - alpha) / a0;
    const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

Samples tone(const Tone& def) {
  const size_t n = sample_count(def.seconds);
  Samples out(n);
  std::vector<double> phases(def.partials.size(), 0.0);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = glide(def.start_hz, def.end_hz, t / def.seconds);
    double value = 0.0;
    for (size_t p = 0; p < def.partials.size(); ++p) {
      const double partial_hz = hz * def.partials[p].ratio;
      if (partial_hz < kSampleRate / 2.0) {  // nothing above Nyquist, so no aliasing
        // A partial at ratio 4 decays twice as fast as the fundamental.
        const double decay = def.decay_s / std::sqrt(def.partials[p].ratio);
        value += def.partials[p].amplitude * std::sin(phases[p]) * envelope(t, def.attack_s, decay);
      }
      // Phase is summed step by step because hz changes; sin(2 pi hz t) would give the wrong pitch
      // during a glide. It advances for muted partials too.
      phases[p] += 2.0 * std::numbers::pi * partial_hz / kSampleRate;
    }
    out[i] = static_cast<float>(value);
  }
  fade_out(out, kRelease_s);
  return out;
}

Samples noise_sweep(const NoiseSweep& def) {
  const size_t n = sample_count(def.seconds);
  Samples out(n);
  Noise noise(def.seed);
  BandPass filter;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double centre = glide(def.from_hz, def.to_hz, t / def.seconds);
    out[i] = static_cast<float>(filter.process(noise.next(), centre, def.q) *
                                envelope(t, def.attack_s, def.decay_s));
  }
  fade_out(out, kRelease_s);
  return out;
}

// Overlapping parts add up and may exceed 1 until set_level runs. src must not be dst, since the
// resize would change it too.
void mix_into(Samples& dst, const Samples& src, double at_s, double gain) {
  const size_t offset = sample_count(at_s);
  if (dst.size() < offset + src.size()) {
    dst.resize(offset + src.size(), 0.0f);
  }
  for (size_t i = 0; i < src.size(); ++i) {
    dst[offset + i] += static_cast<float>(src[i] * gain);
  }
}

void fade_edges(Samples& samples, double seconds) {
  const size_t n = std::min(sample_count(seconds), samples.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    samples[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
  }
  fade_out(samples, seconds);
}

double peak_of(const Samples& samples) {
  double peak = 0.0;
  for (float s : samples) {
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
  }
  return peak;
}

double rms_of(const Samples& samples) {
  double sum = 0.0;
  for (float s : samples) {
    sum += static_cast<double>(s) * s;
  }
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

void set_level(Samples& samples, double rms, double max_peak) {
  const double peak = peak_of(samples);
  // Silent and empty buffers stop here, as both divisions below would be by zero.
  if (peak <= 0.0) {
    return;
  }
  // The smaller gain wins: RMS 0.1 and peak 0.6 with targets 0.2 and 0.891 allow 2.0 and 1.485, so
  // the peak decides. Levels are measured afresh, so a buffer can be levelled again with a lower
  // max_peak.
  const double gain = std::min(rms / rms_of(samples), max_peak / peak);
  for (float& s : samples) {
    s = static_cast<float>(s * gain);
  }
}

}  // namespace sounds
