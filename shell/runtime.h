#pragma once
// Sets up the engine on a backend, launches the game and drives frames: used by main(), the
// script runner, the tests and the benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "shell/frame_stats.h"
#include "shell/present_schedule.h"

namespace engine {
class Backend;
class Application;
struct PlatformEvent;
struct WindowPlacement;
}  // namespace engine

namespace shell {

struct RuntimeOptions {
  engine::Size frame{1280, 720};
  bool headless = true;
  std::optional<uint32_t> seed;
  // A date ("2027-01-05"): the game opens on that day's Classic daily puzzle.
  std::string daily;
  // With `daily`: the game kind of that day's puzzle ("classic", "easy", ...); empty: Classic.
  std::string daily_kind;
  // Empty: QUIBLOFTLY_ASSET_DIR, else the build's asset folder.
  std::string asset_dir;
  // Empty: QUIBLOFTLY_DATA_DIR, else $XDG_DATA_HOME/quibloftly/ or ~/.local/share/quibloftly/.
  std::string data_dir;
  // Headless only: background jobs run between frames and each frame waits for them, so a seeded
  // run repeats exactly. Tests of true concurrency turn it off. The window never waits.
  bool wait_for_background_work = true;
  // With a window: every frame counts exactly 1/60 s, as headless (the browser's repeatable test
  // runs).
  bool fixed_step = false;
  // The word database is on its way (the browser fetches it after the first picture): the check
  // at start does not count it missing, and a board installs it once it is there.
  bool database_later = false;
  // How the window draws (--renderer): "auto", "software" or "gpu"; empty: QUIBLOFTLY_RENDERER,
  // else auto (chosen by the renderer).
  std::string drawing;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  // Shuts the game down and resets the engine's singletons (director, listeners, caches, settings
  // store, audio history), so another Runtime can start in the same process.
  ~Runtime();

  // Creates the backend and the one GameApp and runs its launch; false when the backend cannot
  // start (the reason is logged).
  bool launch();
  // One frame: 1/60 s in headless mode, the real elapsed time with a window (paced at the
  // director's animation interval; the first frame after the loop starts or restarts counts no
  // time; each picture is shown at its planned time, see PresentSchedule). While the frame loop is
  // stopped (the game is in the background) a frame only handles platform events.
  void frame();
  // Called after every frame (the monkey runner checks its invariants there); empty for none.
  void set_frame_observer(std::function<void()> observer) { frame_observer_ = std::move(observer); }
  // Frames of 1/60 s for `seconds` (rounded to the nearest whole frame); with a window, frames
  // for `seconds` of real time.
  void wait(double seconds);
  // A touch that begins at p (design units) and ends there one frame later.
  void tap(engine::Vec2 p);
  // Begins at a, moves along the straight line once a frame for `seconds`, ends at b.
  void drag(engine::Vec2 a, engine::Vec2 b, double seconds);
  void back();
  // A key as the window reports it, then one frame: a typing key is pressed, Back (Escape) is the
  // back key, F11 switches the window to fullscreen and back.
  void key(engine::KeyCode key);
  bool screenshot(const std::string& png_path);
  // The running scene as JSON (one line).
  std::string dump() const;
  engine::Scene* scene() const;
  bool ended() const;
  // Ends the game (the script's quit): ended() is true afterwards.
  void quit();
  // Runs the window's loop until the game ends (interactive play).
  int run_interactive();
  const RuntimeOptions& options() const { return options_; }
  // One event as the window reports it (poll_events hands each one here); delivered at the next
  // frame.
  void handle(const engine::PlatformEvent& event);
  // The window's size, place and fullscreen state; nullopt headless.
  std::optional<engine::WindowPlacement> window_placement() const;
  // The one GameApp (null before launch): tests send it to the background and back.
  engine::Application* application() const;
  // How the frames reach the screen, and the textures made and warmed up so far (what --stats
  // prints; empty and 0 before launch).
  std::string drawing_path() const;
  uint64_t textures_created() const;
  uint64_t textures_warmed() const;
  // Timings of every frame since launch (what --stats prints).
  const FrameStats& frame_stats() const { return stats_; }

 private:
  // Touches, keys, background and foreground, and the window closing, reported by the backend.
  void handle_platform_events();
  // With a window: waits until the next frame is due (its picture's planned time less the present
  // phase, else the animation interval after the last), or longer while the screen stands still,
  // waking for the player's input or at wake_by_ns (0: no limit).
  void pace(uint64_t wake_by_ns);
  // With a window: waits for the time planned for the picture just drawn and shows it; returns
  // when it was shown.
  uint64_t show_held_frame();
  // The time the next step counts: 1/60 s headless, else the real time since the last frame.
  float next_frame_seconds();
  void frame_until(uint64_t wake_by_ns);
  RuntimeOptions options_;
  std::unique_ptr<engine::Backend> backend_;
  std::unique_ptr<engine::Application> app_;
  uint64_t last_ticks_ = 0;
  // A window holds each picture drawn until its time in schedule_.
  bool holds_frames_ = false;
  PresentSchedule schedule_;
  std::function<void()> frame_observer_;
  FrameStats stats_;
};

// "auto", "software" or "gpu" in any case, as --renderer keeps it (lower case); empty for
// anything else.
std::string parse_drawing(const std::string& text);

// A new empty directory under the system's temporary folder, ending in "/".
std::string make_temp_dir(const std::string& prefix);

}  // namespace shell
