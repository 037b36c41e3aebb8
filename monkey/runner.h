#pragma once
// The monkey: a seeded stream of taps, drags, back keys, typed keys and waits played against the headless
// game, weighted to reach every mode and stay a while in each, with the invariants checked after
// every frame and every event. The events are the game's own script commands, so a failing run
// can be repeated with `quibloftly --headless --seed N --frame WxH --script FILE`.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "engine/geometry.h"

namespace monkey {

struct RunOptions {
  uint32_t seed = 1;
  uint64_t events = 2000;
  engine::Size frame{1280, 720};
  // Where the events are written as a script ("" for nowhere).
  std::string script_out;
  // Writes the scene graph as JSON at the end here ("" for nowhere): a replay of the script by the
  // game must give the same.
  std::string dump_out;
};

struct RunResult {
  bool ok = true;
  // The event at which an invariant failed (counting from 1), and what failed.
  uint64_t failed_event = 0;
  std::string failure;
  uint64_t events = 0;
  uint64_t frames = 0;
  // Starts of the game: the first, and one after each back key that closed the title screen.
  uint64_t launches = 0;
  double seconds = 0;
  // Events played in each mode ("MainMenu", "Classic", "Discover").
  std::map<std::string, uint64_t> events_in_mode;
  // Presses held across the end of a timed game, by mode; and Discover hints that locked a slot
  // under a tile lying in it.
  std::map<std::string, uint64_t> presses_across_the_end;
  uint64_t locks_in_the_way = 0;
};

// Plays one run on a fresh data folder; progress and the failure go to `log`.
RunResult run(const RunOptions& options, std::ostream& log);

// How to repeat a failed run, as lines to print: the monkey's own command, which repeats it
// exactly (same events, same checks, the same restarts), and, when the failure came before the
// first restart, the game's replay of the events on a fresh data folder as the monkey's was.
std::string repeat_text(const RunOptions& options, const RunResult& result);

}  // namespace monkey
