// quibloftly in a web browser: the platform side. The page passes the desktop's options as
// arguments (from its address: ?seed=1&frame=1280x720), the data folder is read back from the
// browser's storage, and then the browser calls one frame at a time; nothing here sleeps.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_names.h"
#include "app/motion_preference.h"
#include "app/words_wait.h"
#include "engine/backend/backend.h"
#include "engine/announcer.h"
#include "engine/director.h"
#include "engine/app_names.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "shell/options.h"
#include "shell/runtime.h"
#include "shell/script_runner.h"
#include "web/persistent_storage.h"

namespace {

constexpr double kLowRateSeconds = 0.1;

struct Page {
  shell::ShellOptions options;
  std::unique_ptr<shell::Runtime> runtime;
  int saved_flushes = 0;
  bool first_picture_told = false;
  // The game waits in the background while the page is hidden or covered by the portrait notice.
  bool hidden = false;
  bool covered = false;
  bool in_background = false;
};

Page& page() {
  static auto* p = new Page;
  return *p;
}

// clang-format off
EM_JS(void, quib_page_status, (const char* text), {
  if (Module.quibStatus) Module.quibStatus(UTF8ToString(text));
});
EM_JS(void, quib_page_first_picture, (), {
  Module.quibFirstPictureMs = performance.now();
  if (Module.quibFirstPicture) Module.quibFirstPicture();
});
EM_JS(void, quib_page_announce, (const char* text), {
  if (Module.quibAnnounce) Module.quibAnnounce(UTF8ToString(text));
});
EM_JS(void, quib_page_board_waiting, (int waiting), {
  if (Module.quibBoardWaiting) Module.quibBoardWaiting(waiting);
});
EM_JS(int, quib_page_flag, (const char* name), {
  return Module[UTF8ToString(name)] ? 1 : 0;
});
// The browser's "reduce motion" wish: the game's option follows it until the player sets it.
EM_JS(int, quib_page_prefers_reduced_motion, (), {
  return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches
             ? 1 : 0;
});
// clang-format on

// One place decides, so a page shown again behind the notice does not wake the game.
void update_background() {
  Page& p = page();
  const bool background = p.hidden || p.covered;
  if (!p.runtime || background == p.in_background) return;
  p.in_background = background;
  using Kind = engine::PlatformEvent::Kind;
  p.runtime->handle({background ? Kind::EnteredBackground : Kind::EnteringForeground, {}});
}

EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  page().hidden = event->hidden != 0;
  update_background();
  return EM_FALSE;
}

// The window's own notice of the page being hidden gives way to the page's, which also knows of
// the portrait notice.
void watch_visibility() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
  EmscriptenVisibilityChangeEvent now{};
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS)
    page().hidden = now.hidden != 0;
  update_background();
}

void end_of_game() {
  emscripten_cancel_main_loop();
  // What the game saved is on its way to storage; nothing else runs now.
  const int flushes = engine::SettingsStore::instance().flush_count();
  if (flushes != page().saved_flushes) {
    page().saved_flushes = flushes;
    web::save_persistent_storage(flushes);
  }
  quib_page_status("The game has ended. Reload the page to play again.");
}

void frame() {
  Page& p = page();
  p.runtime->frame();
  // Every flush of the settings store reaches the browser's storage, with whatever else the data
  // folder holds by then (the installed word database).
  const int flushes = engine::SettingsStore::instance().flush_count();
  if (flushes != p.saved_flushes) {
    p.saved_flushes = flushes;
    web::save_persistent_storage(flushes);
  }
  if (!p.first_picture_told && p.runtime->frame_stats().summary().first_picture_ms > 0) {
    p.first_picture_told = true;
    quib_page_first_picture();
  }
  if (p.runtime->ended()) end_of_game();
}

int run_script(const std::string& path, shell::Runtime& runtime) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << "quibloftly: cannot open the script " << path << '\n';
    return 2;
  }
  return shell::run_script(file, runtime, std::cout, std::cerr);
}

void start_game() {
  Page& p = page();
  shell::RuntimeOptions options = p.options.runtime;
  options.headless = false;
  options.data_dir = web::kDataDir;
  // A test page counts exactly 1/60 s a frame, so a seeded run repeats.
  options.fixed_step = quib_page_flag("quibFixedStep") != 0;
  // The page fetches the words after the first picture, unless they are in already.
  options.database_later = quib_page_flag("quibWordsIn") == 0;
  // The menus answer while the words come; a board waits for them, and the page says so.
  app::set_words_come_later(options.database_later);
  app::set_words_wait_observer([](bool waiting) { quib_page_board_waiting(waiting ? 1 : 0); });
  engine::set_announce_sink([](const std::string& line) { quib_page_announce(line.c_str()); });
  app::set_platform_prefers_reduced_motion(quib_page_prefers_reduced_motion() != 0);
  p.runtime = std::make_unique<shell::Runtime>(options);
  if (!p.runtime->launch()) {
    std::cerr << "quibloftly: the game could not start\n";
    quib_page_status("The game could not start (the browser's console says why).");
    return;
  }
  // A canvas picture costs the browser far more than the game's step: a frame where only the
  // clock's digits changed is drawn at most ten times a second (the hundredths still move).
  engine::Director::instance().set_low_rate_interval(kLowRateSeconds);
  p.saved_flushes = engine::SettingsStore::instance().flush_count();
  web::save_persistent_storage(p.saved_flushes);
  watch_visibility();
  if (p.options.script) {
    const int status = run_script(*p.options.script, *p.runtime);
    std::cout << "quibloftly: script finished with status " << status << std::endl;
    if (status != 0 || p.runtime->ended()) {
      end_of_game();
      return;
    }
  }
  // Held: the page shows the script's last frame and nothing moves (screenshots of a test run).
  if (quib_page_flag("quibHold")) {
    if (engine::SettingsStore::instance().flush_count() != p.saved_flushes) {
      p.saved_flushes = engine::SettingsStore::instance().flush_count();
      web::save_persistent_storage(p.saved_flushes);
    }
    quib_page_status("held");
    return;
  }
  quib_page_status("");
  // 0: at the browser's own rate; the game counts the real time between frames.
  emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

// The page's test hook: runs script commands (the desktop's --script language) at once. Returns
// the exit status the desktop would give on the first line, then what the commands printed
// (dump -).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quib_run_script_text(const char* text) {
  static std::string result;
  Page& p = page();
  if (!p.runtime) return "1\nthe game has not started\n";
  std::istringstream in(text ? text : "");
  std::ostringstream out;
  const int status = shell::run_script(in, *p.runtime, out, out);
  if (engine::SettingsStore::instance().flush_count() != p.saved_flushes) {
    p.saved_flushes = engine::SettingsStore::instance().flush_count();
    web::save_persistent_storage(p.saved_flushes);
  }
  result = std::to_string(status) + "\n" + out.str();
  return result.c_str();
}

// The page's portrait notice is up (1) or gone (0). Covered, a game pauses as when the window
// loses focus, so turned back it waits for the player as a page shown again does.
extern "C" EMSCRIPTEN_KEEPALIVE void quib_page_covered(int covered) {
  Page& p = page();
  // The game takes it at its first frame back, before its clock counts again.
  if (covered && !p.covered && p.runtime)
    p.runtime->handle({engine::PlatformEvent::Kind::FocusLost, {}});
  p.covered = covered != 0;
  update_background();
}

// Frame timings so far, as the desktop's --stats prints them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quib_frame_stats() {
  static std::string text;
  Page& p = page();
  text = p.runtime ? shell::FrameStats::format(p.runtime->frame_stats().summary()) : "";
  return text.c_str();
}

// Pictures drawn once unseen while the title stood still (the web check asks).
extern "C" EMSCRIPTEN_KEEPALIVE int quib_textures_warmed() {
  Page& p = page();
  return p.runtime ? static_cast<int>(p.runtime->textures_warmed()) : 0;
}

int main(int argc, char** argv) {
  engine::set_app_names(app::game_names());
  const shell::ParsedOptions parsed =
      shell::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "quibloftly: " << parsed.error << '\n';
    quib_page_status("The page's address has options the game does not know.");
    return 2;
  }
  page().options = parsed.options;
  web::open_persistent_storage(start_game);
  return 0;
}
