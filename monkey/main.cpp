// quib_monkey: random play against the headless game with the invariants checked throughout.
//
//   quib_monkey [--seed N] [--events N] [--frame WxH] [--script-out FILE] [--dump-out FILE]
//
// Exit status 0 when every invariant held, 1 when one failed (the seed, the event and a command
// that repeats the run are printed), 2 for a bad command line.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "monkey/runner.h"
#include "shell/options.h"

namespace {

// Only digits pass, so the signs and leading spaces that std::stoull accepts are refused. The
// limit of 19 characters keeps std::stoull from throwing, since the largest 19-digit number still
// fits in 64 bits.
bool parse_unsigned(const std::string& text, uint64_t max, uint64_t* out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19)
    return false;
  *out = std::stoull(text);
  // A number above max has already been written to out, so callers must use it only when the
  // result is true.
  return *out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  monkey::RunOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Every option takes a value, so a name in last place is rejected before it is even looked up.
    if (i + 1 >= args.size()) {
      std::cerr << "quib_monkey: " << name << " needs a value\n";
      return 2;
    }
    // Steps over the value, so the loop's own increment lands on the next option name.
    const std::string& value = args[++i];
    uint64_t number = 0;
    // A malformed or too large number makes this condition false and falls through to the last
    // branch: "--seed x" is reported as a bad option.
    if (name == "--seed" && parse_unsigned(value, UINT32_MAX, &number)) {
      options.seed = static_cast<uint32_t>(number);
    } else if (name == "--events" && parse_unsigned(value, UINT64_MAX / 2, &number)) {
      options.events = number;
    } else if (name == "--frame") {
      // The game's own rule for frames.
      const shell::ParsedOptions parsed = shell::parse_options({"--frame", value});
      if (!parsed.ok()) {
        std::cerr << "quib_monkey: " << parsed.error << '\n';
        return 2;
      }
      options.frame = parsed.options.runtime.frame;
    } else if (name == "--script-out") {
      options.script_out = value;
    } else if (name == "--dump-out") {
      options.dump_out = value;
    } else {
      std::cerr << "quib_monkey: bad option " << name << ' ' << value.substr(0, 32)
                << "\nusage: quib_monkey [--seed N] [--events N] [--frame WxH] [--script-out "
                   "FILE]\n";
      return 2;
    }
  }
  // The final 0 keeps a driver the caller has already set in the environment. Both must be in
  // place before the run starts the game.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);

  // Progress and the game's log lines go to standard error, which leaves standard output to the
  // summary below.
  const monkey::RunResult r = monkey::run(options, std::cerr);
  const std::string frame = std::to_string(static_cast<int>(options.frame.width)) + "x" +
                            std::to_string(static_cast<int>(options.frame.height));
  // The rate is given as 0 when no time was measured, which avoids a division by zero; 5000 events
  // in 2 s print as 2500.
  std::cout << "monkey: seed " << options.seed << ", " << r.events << " events, " << r.frames
            << " frames on " << frame << " in " << r.seconds << " s ("
            << static_cast<long>(r.seconds > 0 ? r.events / r.seconds : 0) << " events/s), "
            << r.launches << " launches;";
  for (const auto& [mode, count] : r.events_in_mode) std::cout << ' ' << mode << ' ' << count;
  std::cout << "; presses across the end:";
  for (const auto& [mode, count] : r.presses_across_the_end) std::cout << ' ' << mode << ' ' << count;
  std::cout << "; locks in the way " << r.locks_in_the_way << '\n';
  if (r.ok) {
    std::cout << "monkey: every invariant held\n";
    return 0;
  }
  // The repeat command uses the failed event as its event count: a failure at event 120 is
  // repeated with --events 120, on the same seed and frame.
  std::cout << "monkey: FAILED at event " << r.failed_event << " (seed " << options.seed
            << ", frame " << frame << "): " << r.failure << '\n'
            << monkey::repeat_text(options, r);
  return 1;
}
