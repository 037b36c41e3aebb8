// quibloftly: the desktop platform. Creates the one GameApp and drives it from a window, or
// headless from a script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "shell/options.h"
#include "shell/runtime.h"
#include "shell/script_runner.h"

namespace {

// Without a script a headless run is a smoke test: this much game time, then exit.
constexpr double kUnscriptedHeadlessSeconds = 10;

// Every stored key as "KEY TYPE VALUE", without starting the game (nothing is seeded or written).
int print_settings(const shell::ShellOptions& options) {
  auto& files = engine::FileUtils::instance();
  files.set_writable_path(options.runtime.data_dir);
  auto& store = engine::SettingsStore::instance();
  store.load_from(store.file_path());
  for (const auto& [key, value] : store.entries())
    std::cout << engine::settings_line(key, value) << '\n';
  return std::cout.flush() ? 0 : 1;
}

int run_script_from(const std::string& source, shell::Runtime& runtime) {
  if (source == "-") return shell::run_script(std::cin, runtime, std::cout, std::cerr);
  std::ifstream file(source);
  if (!file) {
    std::cerr << "quibloftly: cannot open the script " << source << '\n';
    return 2;
  }
  return shell::run_script(file, runtime, std::cout, std::cerr);
}

int run_game(const shell::ShellOptions& options, shell::Runtime& runtime) {
  if (!runtime.launch()) {
    std::cerr << "quibloftly: the game could not start\n";
    return 1;
  }
  if (options.script) {
    const int status = run_script_from(*options.script, runtime);
    // A window stays open for play once its script has run out (but not after quit or an error).
    if (status != 0 || options.runtime.headless || runtime.ended()) return status;
    return runtime.run_interactive();
  }
  if (options.runtime.headless) {
    runtime.wait(kUnscriptedHeadlessSeconds);
    return 0;
  }
  return runtime.run_interactive();
}

}  // namespace

int main(int argc, char** argv) {
  const shell::ParsedOptions parsed =
      shell::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "quibloftly: " << parsed.error << "\n(quibloftly --help lists the options)\n";
    return 2;
  }
  const shell::ShellOptions& options = parsed.options;
  if (options.help) {
    std::cout << shell::usage_text();
    return 0;
  }
  if (options.print_settings) return print_settings(options);

  if (options.runtime.headless) {
    // No sound device is wanted (and without one ALSA fills standard error), nor a display.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  shell::Runtime runtime(options.runtime);
  const int status = run_game(options, runtime);
  if (options.stats)
    std::cerr << shell::FrameStats::format(runtime.frame_stats().summary()) << std::flush;
  return status;
}
