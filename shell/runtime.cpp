#include "shell/runtime.h"

#include <stdlib.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/design_resolution.h"
#include "app/game_app.h"
#include "app/game_names.h"
#include "app/install_check.h"
#include "engine/app_names.h"
#include "engine/audio.h"
#include "engine/backend/backends.h"
#include "engine/background_work.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random_source.h"
#include "engine/scene_dump.h"
#include "engine/settings_store.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "shell/hangup.h"
#include "shell/window_state.h"

namespace shell {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kLongestSleepSeconds = 1.0;
constexpr uint64_t kShortestPaceNs = 2'000'000;
// Drawn by the art tool with the launcher's icons.
constexpr const char* kWindowIcon = "icons/quibloftly-128.png";

// An installed game keeps its assets in share/games/quibloftly beside the folder of its
// executable (bin/ or games/), wherever the tree was installed or unpacked; empty when there is
// none.
std::string installed_asset_dir() {
#ifdef QUIB_INSTALLED_ASSET_DIR
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  const std::filesystem::path dir = exe.parent_path().parent_path() / QUIB_INSTALLED_ASSET_DIR;
  if (!std::filesystem::is_regular_file(dir / "quibloftly.db", error)) return {};
  return dir.string() + "/";
#else
  return {};
#endif
}

std::string resolve_asset_dir(const RuntimeOptions& options) {
  if (const char* env = std::getenv("QUIBLOFTLY_ASSET_DIR"); env && *env) return env;
  if (!options.asset_dir.empty()) return options.asset_dir;
  if (std::string installed = installed_asset_dir(); !installed.empty()) return installed;
#ifdef QUIB_DEFAULT_ASSET_DIR
  return QUIB_DEFAULT_ASSET_DIR;
#else
  return {};
#endif
}

// The option, else the environment (one line when it holds no known way), else auto.
engine::WindowDrawing resolve_drawing(const RuntimeOptions& options) {
  std::string how = options.drawing;
  if (how.empty()) {
    const char* env = std::getenv("QUIBLOFTLY_RENDERER");
    if (env && *env) {
      how = parse_drawing(env);
      if (how.empty())
        engine::logf(
            "QUIBLOFTLY_RENDERER=%s is not auto, software or gpu; choosing by the renderer", env);
    }
  }
  if (how == "software") return engine::WindowDrawing::Software;
  if (how == "gpu") return engine::WindowDrawing::Gpu;
  return engine::WindowDrawing::Auto;
}

int frames_for(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

// Asks the kernel to run this thread soon after it wakes, in shorter turns: among busy programs a
// loop that sleeps until a picture's time otherwise wakes milliseconds late (measured: half the
// late wakes go). Its share of the processor stays the same, its niceness and policy as they were;
// a kernel that does not know the hint ignores it.
void ask_for_short_turns() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_sched_setattr) && \
    defined(SYS_sched_getattr)
  struct Attributes {
    uint32_t size, policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime, deadline, period;
  } attributes{};
  constexpr uint64_t kTurnNs = 500'000;
  if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 ||
      attributes.policy != SCHED_OTHER)
    return;
  attributes.size = sizeof attributes;
  attributes.runtime = kTurnNs;
  syscall(SYS_sched_setattr, 0, &attributes, 0);
#endif
}

uint64_t now_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  stats_.start(steady_now_ns());
}

Runtime::~Runtime() {
  // The window opens next time as the player leaves it now; a copy that may not save (it does not
  // hold the data folder) leaves that to the one that does.
  if (backend_ && !options_.headless && !engine::SettingsStore::instance().saves_forbidden()) {
    if (const auto placement = backend_->window_placement())
      save_window_state(engine::FileUtils::instance().writable_path() + kWindowStateFile,
                        *placement);
  }
  auto& director = engine::Director::instance();
  // Scenes leave the stage first (their exit hooks may still use sound, settings and files).
  // That also drops every listener and cached picture, while the backend that made them is alive.
  director.reset();
  app_.reset();
  // The scenes joined their jobs on leaving; a job left over is let go rather than held.
  engine::BackgroundWork::instance().set_frame_synchronous(false);
  director.set_view(nullptr);
  director.set_backend(nullptr);
  engine::SettingsStore::instance().reset();
  engine::Audio::instance().clear_history();
  engine::FileUtils::instance().set_search_paths({});
  engine::FileUtils::instance().set_writable_path("");
  engine::RandomSource::instance().set_seed(std::nullopt);
  backend_.reset();
}

bool Runtime::launch() {
  engine::set_app_names(app::game_names());
  auto& files = engine::FileUtils::instance();
  files.set_asset_root(resolve_asset_dir(options_));
  files.set_search_paths({});
  files.set_writable_path(options_.data_dir);
  auto& settings = engine::SettingsStore::instance();
  settings.reset();
  settings.load_from(settings.file_path());
  // Said once here, rather than the game announcing records it then cannot keep.
  settings.check_writable();
  engine::RandomSource::instance().set_seed(options_.seed);
  // A broken install stops here, in one line naming what is missing, rather than showing a title
  // without a menu or tiles without faces.
  if (!app::check_install(app::design_resolution_for(options_.frame).art_folder,
                          options_.database_later))
    return false;
  engine::BackgroundWork::instance().set_frame_synchronous(options_.headless &&
                                                           options_.wait_for_background_work);
#ifndef __EMSCRIPTEN__
  // Saves go to the writer thread, so no touch waits for the disk; a headless run in step with
  // its frames writes them at once, so that its files repeat exactly.
  settings.set_background_saves(!engine::BackgroundWork::instance().frame_synchronous());
#endif

  if (options_.headless) {
    // Logs its own reason when it fails.
    backend_ = engine::create_headless_backend(options_.frame);
  } else {
    std::string error;
    engine::WindowSetup window;
    window.placement = load_window_state(files.writable_path() + kWindowStateFile);
    window.icon_png = files.full_path_for(kWindowIcon);
    window.drawing = resolve_drawing(options_);
    backend_ = engine::create_sdl_backend(app::kGameTitle, options_.frame, &error, window);
    if (!backend_) engine::logf("cannot open the game window: %s", error.c_str());
  }
  if (!backend_) return false;
#ifndef __EMSCRIPTEN__  // the browser shows each frame when its call returns
  // A window paced on the real clock shows each picture at its planned time.
  holds_frames_ = !options_.headless && !options_.fixed_step;
  backend_->hold_frames(holds_frames_);
  if (holds_frames_) ask_for_short_turns();
#endif
  schedule_.reset();

  auto& director = engine::Director::instance();
  director.reset();
  director.set_backend(backend_.get());
  auto game = std::make_unique<app::GameApp>();
  game->set_daily_date(options_.daily);
  game->set_daily_kind(options_.daily_kind);
  app_ = std::move(game);
  app_->init_surface_attributes();
  director.set_view(engine::View::create(app::kGameTitle, options_.frame));
  last_ticks_ = 0;
  return app_->application_did_finish_launching();
}

void Runtime::handle_platform_events() {
  if (!backend_) return;
  std::vector<engine::PlatformEvent> events;
  backend_->poll_events(events);
  for (const engine::PlatformEvent& e : events) handle(e);
}

void Runtime::handle(const engine::PlatformEvent& e) {
  auto& director = engine::Director::instance();
  engine::View* view = director.view();
  const engine::Vec2 p = view ? view->frame_to_design(e.frame_px) : e.frame_px;
  switch (e.kind) {
    case engine::PlatformEvent::Kind::TouchBegan:
      director.queue_touch_began(p);
      break;
    case engine::PlatformEvent::Kind::TouchMoved:
      director.queue_touch_moved(p);
      break;
    case engine::PlatformEvent::Kind::TouchEnded:
      director.queue_touch_ended(p);
      break;
    case engine::PlatformEvent::Kind::TouchCancelled:
      director.queue_touch_cancelled(p);
      break;
    case engine::PlatformEvent::Kind::KeyPressed:
      director.queue_key_pressed(e.key);
      break;
    case engine::PlatformEvent::Kind::KeyReleased:
      director.queue_key_released(e.key);
      break;
    case engine::PlatformEvent::Kind::Scrolled:
      director.queue_scrolled(e.scroll_lines);
      break;
    case engine::PlatformEvent::Kind::PointerMoved:
      director.queue_pointer_moved(p);
      break;
    case engine::PlatformEvent::Kind::FocusLost:
      director.queue_focus_lost();
      break;
    case engine::PlatformEvent::Kind::ToggleFullscreen:
      if (backend_) backend_->toggle_fullscreen();
      break;
    case engine::PlatformEvent::Kind::EnteredBackground:
      if (app_) app_->application_did_enter_background();
      break;
    case engine::PlatformEvent::Kind::EnteringForeground:
      if (app_) app_->application_will_enter_foreground();
      break;
    case engine::PlatformEvent::Kind::Quit:
      director.end();
      break;
  }
}

void Runtime::pace(uint64_t wake_by_ns) {
#ifndef __EMSCRIPTEN__  // the browser calls each frame when it wants one
  if (options_.headless || options_.fixed_step || last_ticks_ == 0) return;
  // With a window the clock is real, paced at the director's animation interval.
  auto& director = engine::Director::instance();
  const double interval = director.animation_interval();
  const uint64_t interval_ns =
      static_cast<uint64_t>((interval > 0 ? interval : kFrameSeconds) * 1e9);
  schedule_.set_interval(interval_ns);
  const uint64_t before = now_ns();
  const uint64_t due = schedule_.frame_start(before);
  // Right after a picture the next frame is due within a moment: not worth waking up again for
  // (it begins at once and reads its input a little earlier).
  if (due > before + kShortestPaceNs)
    std::this_thread::sleep_for(std::chrono::nanoseconds(due - before));
  // A still screen sleeps on until a step is due or the player does something, and wakes once a
  // second all the same: a signal's note (the terminal hung up) is read between frames.
  const double idle = std::min(director.seconds_until_due(), kLongestSleepSeconds);
  if (!(idle * 1e9 > static_cast<double>(interval_ns)) || !backend_) return;
  uint64_t wake = last_ticks_ + static_cast<uint64_t>(idle * 1e9);
  if (wake_by_ns != 0) wake = std::min(wake, std::max(due, wake_by_ns));
  const uint64_t now = now_ns();
  if (wake > now) backend_->wait_for_event(static_cast<double>(wake - now) / 1e9);
#else
  (void)wake_by_ns;
#endif
}

float Runtime::next_frame_seconds() {
  if (options_.headless || options_.fixed_step) return static_cast<float>(kFrameSeconds);
  // The first frame after the loop (re)starts counts no time, so time spent in the background
  // never reaches the game.
  const uint64_t now = now_ns();
  const double dt = last_ticks_ == 0 ? 0.0 : static_cast<double>(now - last_ticks_) / 1e9;
  last_ticks_ = now;
  return static_cast<float>(dt);
}

void Runtime::frame() { frame_until(0); }

void Runtime::frame_until(uint64_t wake_by_ns) {
  // The virtual clock never outruns the background jobs: what they found is there at this frame.
  if (options_.headless && options_.wait_for_background_work)
    engine::BackgroundWork::instance().settle();
  auto& director = engine::Director::instance();
  // Waited out before the events are read, so a touch made meanwhile acts in this frame.
  if (director.is_animating()) pace(wake_by_ns);
  const uint64_t events_began = steady_now_ns();
  handle_platform_events();
  const uint64_t events_ns = steady_now_ns() - events_began;
  // As the window's close button: the game ends through its normal way out.
  if (hangup_received() && !director.has_ended()) director.end();
  if (!director.is_animating()) {
    last_ticks_ = 0;
    schedule_.reset();
    // Nothing moves in the background; do not spin the processor while waiting for the window.
#ifndef __EMSCRIPTEN__
    if (!options_.headless && backend_) backend_->wait_for_event(0.25);
#endif
    if (frame_observer_) frame_observer_();
    return;
  }
  const float dt = next_frame_seconds();
  if (holds_frames_) schedule_.began(last_ticks_);
  const uint64_t began = steady_now_ns();
  const uint64_t drawn = director.drawn_count();
  director.step(dt);
  const uint64_t ended = steady_now_ns();
  const bool drew = director.drawn_count() != drawn;
  uint64_t shown = ended;
  if (holds_frames_) {
    if (drew) {
      shown = show_held_frame();
    } else {
      // A picture drawn outside a frame's step (at launch) is not held back.
      if (backend_) backend_->show_held_frame();
      schedule_.drew_nothing();
    }
  }
  stats_.add_frame(events_ns + (ended - began), shown, drew);
  if (frame_observer_) frame_observer_();
}

uint64_t Runtime::show_held_frame() {
  const uint64_t due = schedule_.present_due();
  const uint64_t before = now_ns();
  if (due > before) std::this_thread::sleep_for(std::chrono::nanoseconds(due - before));
  // Sent late or not by this process's own doing: how long the display then takes to take it
  // (a round trip to the X server) is no reason to move the pictures after it.
  const uint64_t sent = now_ns();
  if (backend_) backend_->show_held_frame();
  schedule_.presented(sent);
  return now_ns();
}

void Runtime::wait(double seconds) {
  if (options_.headless || options_.fixed_step) {
    for (int i = frames_for(seconds); i > 0 && !ended(); --i) frame();
    return;
  }
  // Real time with a window: a still screen may sleep through many frames' worth of it.
  const uint64_t end = now_ns() + static_cast<uint64_t>(std::max(0.0, seconds) * 1e9);
  while (!ended() && now_ns() < end) frame_until(end);
}

void Runtime::tap(engine::Vec2 p) {
  auto& director = engine::Director::instance();
  director.queue_touch_began(p);
  frame();
  director.queue_touch_ended(p);
  frame();
}

void Runtime::drag(engine::Vec2 a, engine::Vec2 b, double seconds) {
  auto& director = engine::Director::instance();
  // At least one move, so even a drag of no duration reports where the finger went.
  const int moves = std::max(1, frames_for(seconds));
  director.queue_touch_began(a);
  frame();
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    director.queue_touch_moved(a + (b - a) * t);
    frame();
  }
  director.queue_touch_ended(b);
  frame();
}

void Runtime::back() {
  engine::Director::instance().queue_key_released(engine::KeyCode::Back);
  frame();
}

void Runtime::key(engine::KeyCode key) {
  switch (key) {
    case engine::KeyCode::Back:
      return back();
    case engine::KeyCode::F11:
      if (backend_) backend_->toggle_fullscreen();
      break;
    default:
      engine::Director::instance().queue_key_pressed(key);
      break;
  }
  frame();
}

bool Runtime::screenshot(const std::string& png_path) {
  if (!backend_) return false;
  engine::Director::instance().draw();
  backend_->show_held_frame();
  return backend_->save_frame_png(png_path);
}

std::string Runtime::dump() const {
  engine::Scene* s = scene();
  return s ? engine::dump_scene_json(*s) : std::string("null");
}

engine::Scene* Runtime::scene() const { return engine::Director::instance().running_scene(); }

bool Runtime::ended() const { return engine::Director::instance().has_ended(); }

void Runtime::quit() { engine::Director::instance().end(); }

int Runtime::run_interactive() {
  while (!ended()) frame();
  return 0;
}

std::optional<engine::WindowPlacement> Runtime::window_placement() const {
  return backend_ ? backend_->window_placement() : std::nullopt;
}

engine::Application* Runtime::application() const { return app_.get(); }

std::string parse_drawing(const std::string& text) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t == "auto" || t == "software" || t == "gpu" ? t : std::string();
}

std::string Runtime::drawing_path() const { return backend_ ? backend_->drawing_path() : ""; }

uint64_t Runtime::textures_created() const { return backend_ ? backend_->textures_created() : 0; }

uint64_t Runtime::textures_warmed() const { return backend_ ? backend_->textures_warmed() : 0; }

std::string make_temp_dir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) {
    engine::logf("cannot create a temporary folder from %s", pattern.c_str());
    return {};
  }
  return std::string(buffer.data()) + "/";
}

}  // namespace shell
