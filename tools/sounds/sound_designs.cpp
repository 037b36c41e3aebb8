#include "sound_designs.h"

namespace sounds {

namespace {

// Partials of a soft, round tone and of a small bell (its 2.76 overtone gives the shimmer).
const std::vector<Partial> kRound = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.06}};
const std::vector<Partial> kBell = {{1.0, 1.0}, {2.0, 0.3}, {2.76, 0.18}, {5.4, 0.05}};
// Odd harmonics falling off fast: a mellow reed, clearly "wrong" without being harsh.
const std::vector<Partial> kReed = {{1.0, 1.0}, {3.0, 0.22}, {5.0, 0.08}, {7.0, 0.03}};

// Menu items: a short bright blip that rises a little.
Samples menu_beep() {
  Samples out = tone({1046.5, 1108.7, 0.12, kRound, 0.003, 0.035});
  fade_edges(out);
  return out;
}

// A refused word: two falling reed notes, "uh-oh".
Samples invalid_word() {
  Samples out;
  mix_into(out, tone({392.0, 388.0, 0.13, kReed, 0.006, 0.09}), 0.0);
  mix_into(out, tone({311.1, 300.0, 0.21, kReed, 0.006, 0.08}), 0.11);
  fade_edges(out);
  return out;
}

// A tile picked up or dropped: a small wooden pop.
Samples tile_action() {
  Samples out = tone({880.0, 520.0, 0.08, kRound, 0.001, 0.016});
  mix_into(out, noise_sweep({3000.0, 2000.0, 0.012, 1.2, 0.0005, 0.003, 7}), 0.0, 0.5);
  fade_edges(out, 0.001);
  return out;
}

// Trash: a falling whoosh as the rack is swept away.
Samples special_trash() {
  Samples out = noise_sweep({2800.0, 300.0, 0.42, 3.0, 0.08, 0.12, 11});
  fade_edges(out, 0.01);
  return out;
}

// Pause: a two-note chime stepping down.
Samples pause() {
  Samples out;
  mix_into(out, tone({659.3, 659.3, 0.12, kBell, 0.002, 0.06}), 0.0);
  mix_into(out, tone({493.9, 493.9, 0.2, kBell, 0.002, 0.07}), 0.09);
  fade_edges(out);
  return out;
}

// Give up: three sagging notes, the classic "wah wah wah".
Samples give_up() {
  Samples out;
  mix_into(out, tone({392.0, 380.0, 0.14, kReed, 0.01, 0.12}), 0.0);
  mix_into(out, tone({370.0, 358.0, 0.14, kReed, 0.01, 0.12}), 0.14);
  mix_into(out, tone({349.2, 320.0, 0.19, kReed, 0.01, 0.1}), 0.28);
  fade_edges(out);
  return out;
}

// Three, two, one seconds left: a clock tick and a high ping that rings out before the next one.
Samples time_running_out() {
  Samples out = noise_sweep({4500.0, 3500.0, 0.015, 1.5, 0.0005, 0.004, 3});
  mix_into(out, tone({1568.0, 1568.0, 0.6, kBell, 0.002, 0.12}), 0.005, 0.8);
  fade_edges(out, 0.01);
  return out;
}

}  // namespace

const std::vector<SoundDesign>& sound_designs() {
  static const std::vector<SoundDesign> designs = {
      {"sounds/main_menu_button_beep.ogg", menu_beep},
      {"sounds/invalid_word.ogg", invalid_word},
      {"sounds/tile_action2.ogg", tile_action},
      {"sounds/special_trash.ogg", special_trash},
      {"sounds/pause.ogg", pause},
      {"sounds/give_up.ogg", give_up},
      {"sounds/time_running_out.ogg", time_running_out},
  };
  return designs;
}

}  // namespace sounds
