// quibloftly: the desktop platform. Creates the one GameApp and drives it from a window, or
// headless from a script.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_names.h"
#include "engine/app_names.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/texture.h"
#include "shell/hangup.h"
#include "shell/instance_lock.h"
#include "shell/options.h"
#include "shell/runtime.h"
#include "shell/script_runner.h"

namespace {

// Without a script a headless run is a smoke test: this much game time, then exit.
constexpr double kUnscriptedHeadlessSeconds = 10;

// Every stored key as "KEY TYPE VALUE", without starting the game. Only reads: nothing is seeded,
// created, moved aside or written, so a damaged store is still there for the game to salvage.
int print_settings(const shell::ShellOptions& options) {
  auto& files = engine::FileUtils::instance();
  files.set_writable_path(options.runtime.data_dir);
  const std::string path = files.writable_path_uncreated() + engine::kSettingsFileName;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    std::cerr << "quibloftly: no settings in " << files.writable_path_uncreated()
              << " (the game has saved none there yet)\n";
    return 1;
  }
  const auto bytes = engine::FileUtils::read_file(path);
  if (!bytes) {
    std::cerr << "quibloftly: cannot read the settings file " << path << '\n';
    return 1;
  }
  const engine::ParsedSettings parsed = engine::parse_settings(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  for (const auto& [key, value] : parsed.values)
    std::cout << engine::settings_line(key, value) << '\n';
  if (!std::cout.flush()) return 1;
  if (parsed.damaged()) {
    std::cerr << "quibloftly: the settings file " << path << " is damaged ("
              << engine::problems_text(parsed.problems)
              << "); printed what could be read. The game keeps the file aside at its next start "
                 "and goes on with those settings.\n";
    return 1;
  }
  return 0;
}

int run_script_from(const std::string& source, shell::Runtime& runtime) {
  if (source == "-") return shell::run_script(std::cin, runtime, std::cout, std::cerr);
  // A folder opens as a stream that reads nothing, which would pass for an empty script.
  if (struct stat st{}; ::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::cerr << "quibloftly: the script " << source << " is a folder, not a file\n";
    return 2;
  }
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
  // Before anything looks at the data folder or the settings.
  engine::set_app_names(app::game_names());
  const shell::ParsedOptions parsed =
      shell::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "quibloftly: " << parsed.error << "\n(quibloftly --help lists the options)\n";
    return 2;
  }
  const shell::ShellOptions& options = parsed.options;
  engine::set_verbose(options.verbose);
  if (options.help) {
    std::cout << shell::usage_text();
    return 0;
  }
  if (options.print_settings) return print_settings(options);

  // One game per data folder: a second copy would save its stale records over the first one's.
  auto& files = engine::FileUtils::instance();
  files.set_writable_path(options.runtime.data_dir);
  // The lock outlives the runtime, whose end waits for the last save.
  shell::InstanceLock lock;
  std::string lock_error;
  switch (lock.acquire(files.writable_path(), &lock_error)) {
    case shell::InstanceLock::Result::HeldByAnother:
      std::cerr << "quibloftly: " << lock_error << "; close it first\n";
      return 1;
    case shell::InstanceLock::Result::Unavailable:
      // Without the lock another copy may be running: this one saves nothing and says so.
      engine::logf("%s", lock_error.c_str());
      engine::SettingsStore::instance().forbid_saves();
      break;
    case shell::InstanceLock::Result::Acquired:
      // A lock file deleted while the game runs is made again before the next save.
      engine::SettingsStore::instance().set_save_guard([&lock] { return lock.keep_held(); });
      break;
  }
  // The guard goes before the lock does.
  struct DropGuard {
    ~DropGuard() { engine::SettingsStore::instance().set_save_guard({}); }
  } drop_guard;

  if (options.runtime.headless) {
    // No sound device is wanted (and without one ALSA fills standard error), nor a display.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  shell::end_the_game_on_hangup();
  shell::Runtime runtime(options.runtime);
  const int status = run_game(options, runtime);
  if (options.stats) {
    const auto& textures = engine::TextureCache::instance();
    std::cerr << shell::FrameStats::format(runtime.frame_stats().summary())
              << "pictures kept: " << textures.size() << " ("
              << static_cast<double>(textures.kept_bytes()) / (1024.0 * 1024.0) << " MiB; "
              << static_cast<double>(textures.pixel_bytes()) / (1024.0 * 1024.0)
              << " MiB at their own size)\n";
    std::cerr << "textures made: " << runtime.textures_created()
              << ", warmed up: " << runtime.textures_warmed() << "\n"
              << "drawing: " << runtime.drawing_path() << "\n";
    std::cerr << std::flush;
  }
  return status;
}
