#pragma once
// The director: runs scenes, replaces them through fades and drives every frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace engine {

class Backend;

class Director {
 public:
  static Director& instance();

  // --- view and projection ---------------------------------------------------------------------
  void set_view(ViewPtr view);
  View* view() const { return view_.get(); }
  // Shorthands for the view's visible size and origin (zero without a view).
  Size visible_size() const;
  Vec2 visible_origin() const;
  Size design_size() const;
  void set_projection_2d() {}
  void set_display_stats(bool) {}
  // Pixels of a picture per design unit: a picture's content size is its pixel size divided by it.
  void set_content_scale_factor(float f) { content_scale_factor_ = f; }
  float content_scale_factor() const { return content_scale_factor_; }
  void set_animation_interval(float seconds) { animation_interval_ = seconds; }
  float animation_interval() const { return animation_interval_; }

  // --- scenes ----------------------------------------------------------------------------------
  // Runs the first scene (it enters the stage at once).
  void run_with_scene(ScenePtr scene);
  // Replaces the running scene through a fade lasting `fade_seconds` (0: at once). The caller has
  // created the new scene. When the fade starts the new scene enters the stage; the old one stays
  // on stage, its actions and steps still running, until the fade ends; then it leaves the stage
  // (its layers' on_exit run) and is destroyed. No touch or key reaches either scene during the
  // fade. The picture goes from the old scene to black, then from black to the new scene.
  // A replacement asked for during a fade starts when that fade has ended.
  void replace_scene(ScenePtr scene, float fade_seconds);
  // Asked as each fade starts: when it answers true, the fade is a cut in the picture only (the
  // new scene shows at once) and lasts as long in every other way. Empty: every fade shows.
  void set_fade_cut_rule(std::function<bool()> rule) { fade_cut_rule_ = std::move(rule); }
  // The scene that receives input: the new scene as soon as a fade starts.
  Scene* running_scene() const;
  bool in_transition() const;

  // --- the frame -------------------------------------------------------------------------------
  // Input, queued by the shell or a test, in design units; delivered at the next step().
  void queue_touch_began(Vec2 p);
  void queue_touch_moved(Vec2 p);
  void queue_touch_ended(Vec2 p);
  void queue_touch_cancelled(Vec2 p);
  void queue_key_pressed(KeyCode key);
  void queue_key_released(KeyCode key);
  // A turn of the mouse wheel, `lines` positive away from the player.
  void queue_scrolled(float lines);
  // The pointer moved with no button held (a desktop mouse); the window lost the keyboard focus.
  void queue_pointer_moved(Vec2 p);
  void queue_focus_lost();
  // One frame: deliver queued input, advance scheduled steps and actions by dt seconds, move the
  // fade along, and draw through the backend when one is set and the picture has changed since
  // the last one drawn (a still screen costs no drawing). Does nothing after end().
  void step(float dt);
  // Draws the current picture through the backend, changed or not (step() does this itself).
  void draw();
  // True when the picture differs from the last one drawn (step() draws it unless it holds it).
  bool picture_changed() const;
  // A frame whose only changes are low-rate content (Node::set_low_rate_content, a clock's
  // digits) is drawn at most once every `seconds` of the time step() counts; meanwhile that
  // content waits. Any other change draws at once, the held content with it as it is by then.
  // 0, the default (and after reset()), draws every change at once. For where presenting a frame
  // costs much more than stepping one (a browser's canvas).
  void set_low_rate_interval(double seconds) {
    low_rate_interval_ = seconds > 0 ? seconds : 0;
  }
  double low_rate_interval() const { return low_rate_interval_; }
  // True while step() holds back a changed picture: only low-rate content has changed since the
  // last one, drawn less than the low-rate interval ago.
  bool holding_picture() const;
  // Seconds of time that step() can be given in one go with nothing happening sooner than at its
  // end: 0 while anything moves, input or an idle job waits, or the picture is yet to be drawn;
  // else the time to the next scheduled step (infinity: none). A window may sleep that long,
  // waking for input.
  double seconds_until_due() const;
  // Total virtual time advanced by step() since the process started or reset().
  double total_time() const { return total_time_; }
  uint64_t frame_count() const { return frames_; }
  // Frames whose picture was handed to the backend.
  uint64_t drawn_count() const { return drawn_; }

  // Work that can wait for a still picture (loading what a later screen needs): one job runs
  // after each frame that drew nothing, in the order queued. Nothing moves on such a frame, so a
  // longer one shows nothing late. reset() drops the jobs still waiting.
  void queue_idle_job(std::function<void()> job);
  size_t idle_jobs_waiting() const;
  // Draws `node` and its children as a frame would, where nothing shows (no frame changes), so
  // that what their first drawing makes is made now: a label's font opened and its glyphs loaded
  // at the frame's scale (no texture is kept), a window's copy of a large picture scaled to its
  // size on screen. What a later
  // frame draws alike (the same picture at the same place and size, the same font and size)
  // finds it made. For an idle job; does nothing without a backend.
  void prepare_drawing(Node& node);

  // Frame loop control (the application going to the background and back).
  void stop_animation() { animating_ = false; }
  void start_animation() { animating_ = true; }
  bool is_animating() const { return animating_; }

  // Ends the application: the shell's loop stops after the current frame.
  void end() { ended_ = true; }
  bool has_ended() const { return ended_; }

  // The backend used to load pictures, measure and draw text and draw frames (not owned).
  void set_backend(Backend* backend) {
    backend_ = backend;
    note_picture_change();
  }
  Backend* backend() const { return backend_; }

  // Drops every scene (running ones leave the stage), queued input, listeners and caches, and
  // clears the ended flag: a fresh start for the next test. Keeps the backend and the view.
  void reset();

 private:
  Director() = default;
  ViewPtr view_;
  Backend* backend_ = nullptr;
  std::function<bool()> fade_cut_rule_;
  float content_scale_factor_ = 1;
  float animation_interval_ = 1.0f / 60;
  bool animating_ = true;
  bool ended_ = false;
  double total_time_ = 0;
  uint64_t frames_ = 0;
  uint64_t drawn_ = 0;
  // picture_generation() and prompt_picture_generation() when the last picture was drawn, and
  // total_time() then.
  uint64_t drawn_generation_ = 0;
  uint64_t drawn_prompt_generation_ = 0;
  double drawn_at_ = 0;
  double low_rate_interval_ = 0;
  struct State;
  std::shared_ptr<State> state_;
  State& state();
};

}  // namespace engine
