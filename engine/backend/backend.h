#pragma once
// The one contract between the engine and a platform backend (SDL window or headless).
// Backends are the only code that includes SDL. Both read the same PNG and TTF files, so every
// size the engine sees is the size a player sees.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/keyboard.h"
#include "engine/text_align.h"

namespace engine {

// Something the platform reports to the shell between frames.
struct PlatformEvent {
  // TouchCancelled: the touch was lost (focus, background, a press whose release never came);
  // nothing should act on it. KeyPressed: a typing key went down; KeyReleased: the back key came
  // up. ToggleFullscreen: the player asked the window to fill the screen or to stop filling it.
  // Scrolled: the mouse wheel turned by `scroll_lines` (positive away from the player, as a list
  // scrolls up towards its start).
  // PointerMoved: the mouse moved with no button held. FocusLost: the window lost the keyboard
  // focus (the player went elsewhere, or it was hidden).
  enum class Kind {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    KeyPressed,
    KeyReleased,
    EnteredBackground,
    EnteringForeground,
    Quit,
    TouchCancelled,
    ToggleFullscreen,
    Scrolled,
    PointerMoved,
    FocusLost
  };
  Kind kind;
  Vec2 frame_px;  // touches: position in frame pixels (top-left origin)
  KeyCode key = KeyCode::Other;
  float scroll_lines = 0;
};

// A desktop window's size and place on the screen (screen pixels) and whether it fills the screen.
// While fullscreen, the size and place are those it goes back to.
struct WindowPlacement {
  int width = 0;
  int height = 0;
  bool has_position = false;
  int x = 0;
  int y = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

struct TextRequest {
  std::string text;        // UTF-8
  std::string font_path;   // full path of the TTF file
  float size_px = 12;      // font size in pixels
  float max_width_px = 0;  // 0: no wrapping
  TextHAlign align = TextHAlign::Left;
  Color4B color{255, 255, 255, 255};
  // When set, lines break where they would at this size (with max_width_px scaled alike), so a
  // texture rendered sharper than it was measured wraps exactly like the measured text.
  float layout_size_px = 0;
};

struct LoadedTexture {
  uint32_t id = 0;
  int width_px = 0;
  int height_px = 0;
};

// A rectangle of a picture in its own pixels, from its top-left corner.
struct PictureRegion {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PictureRegion&) const = default;
};

// What a backend needs to keep a picture no larger than the window shows it.
struct PictureKeeping {
  // Frame pixels one pixel of the picture covers when it is drawn at its design size.
  float shown_scale = 1;
  // The file the picture was read from, read again when the window comes to show it larger than
  // it is kept (empty: it is kept at its own size).
  std::string source_path;
  // The rectangles drawn from it, a sprite sheet's frames (empty: the whole picture). Each is
  // scaled on its own, so a frame drawn at its kept size is copied pixel for pixel and none takes
  // in the edges of its neighbours.
  std::vector<PictureRegion> regions;
};

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class Backend {
 public:
  Backend() : serial_(next_serial()) { live()[serial_] = this; }
  virtual ~Backend() { live().erase(serial_); }
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Tells backends apart for the life of the process: a texture id of one means nothing to another,
  // so caches filled through an earlier backend know to load again.
  uint64_t serial() const { return serial_; }
  // The backend with this serial while it exists, else nullptr: whatever outlives a backend (a
  // cached texture, a label's text) releases its texture only through this.
  static Backend* find_live(uint64_t serial) {
    auto it = live().find(serial);
    return it == live().end() ? nullptr : it->second;
  }

  // Pictures: PNG bytes in, a texture id and pixel size out; nullopt when the bytes are not a
  // picture.
  virtual std::optional<LoadedTexture> load_texture(const std::vector<uint8_t>& png_bytes) = 0;
  virtual void release_texture(uint32_t id) = 0;
  // The same, for a picture the backend may keep at the size the window shows it (never larger
  // than its own), decoded again from its file when the window's size asks for another. The size
  // given back is the picture's own, and source rectangles of draw_quad stay in its own pixels.
  virtual std::optional<LoadedTexture> load_picture(const std::vector<uint8_t>& png_bytes,
                                                    const PictureKeeping& keeping) {
    (void)keeping;
    return load_texture(png_bytes);
  }
  // The rectangles drawn from a picture loaded by load_picture, told once they are known (a sheet
  // read after its atlas was loaded): one kept smaller is laid out again by them.
  virtual void set_picture_regions(uint32_t id, const std::vector<PictureRegion>& regions) {
    (void)id, (void)regions;
  }
  // The pixels a texture is kept at now (its own size unless kept smaller); nullopt for an
  // unknown id or a backend that does not tell.
  virtual std::optional<PixelSize> kept_size(uint32_t id) const {
    (void)id;
    return std::nullopt;
  }

  // Text: the size of the laid-out text in pixels (nullopt when the font cannot be opened), and
  // the text rendered into a texture of that size (id 0 when there is nothing to draw).
  virtual std::optional<Size> measure_text(const TextRequest& request) = 0;
  virtual std::optional<LoadedTexture> render_text(const TextRequest& request) = 0;
  // Renders the text into no texture: only what rendering keeps (the font opened at that size,
  // its glyphs loaded) stays, for a later render_text of the same font and size.
  virtual void prepare_text(const TextRequest& request) { (void)request; }

  // Frames. Corners and points are in frame pixels, top-left origin, y down. Corner order of a
  // quad: top-left, top-right, bottom-right, bottom-left of the source rectangle.
  virtual Size frame_size() const = 0;
  virtual void begin_frame() = 0;
  virtual void draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                         const Vec2 corners[4], Color4B tint) = 0;
  virtual void fill_polygon(const std::vector<Vec2>& points, Color4B colour) = 0;
  virtual void stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour) = 0;
  // Where this frame differs from the last one finished (frame pixels), told after the frame's
  // drawing and before end_frame(). The whole frame is always drawn; a backend that keeps the
  // composed picture may paint and show only these rectangles (none: nothing changed). A frame
  // without this call counts as changed all over.
  virtual void set_frame_damage(const std::vector<Rect>& rects) { (void)rects; }
  // Told in place of set_frame_damage() when the frame's last drawing is a fill over the whole
  // frame (a fade's cover), and the drawing below it differs from the drawing below the last
  // frame finished (covered or not) only in `rects`: a backend that keeps the picture below may
  // paint those there and lay the fill over all of it. A backend that does not use it counts the
  // frame as changed all over.
  virtual void set_frame_damage_under_cover(const std::vector<Rect>& rects) { (void)rects; }
  // A quad as draw_quad() takes it, drawn into no frame (the frame being recorded and the last
  // one finished stay as they are): whatever its first real drawing would make is made now (a
  // window painting in software keeps large pictures scaled to their size on screen). Called
  // between frames, for work done ahead.
  virtual void prepare_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                            const Vec2 corners[4], Color4B tint) {
    (void)texture, (void)src_x, (void)src_y, (void)src_w, (void)src_h, (void)corners, (void)tint;
  }
  virtual void end_frame() = 0;
  // With true, a window keeps each frame end_frame() finished unseen until show_held_frame(), so
  // the loop can show its pictures at even times whatever each frame's work. A backend without a
  // window shows nothing and holds nothing.
  virtual void hold_frames(bool hold) { (void)hold; }
  // Shows the frame held since end_frame(), if any; true when there was one.
  virtual bool show_held_frame() { return false; }
  // Fonts opened so far, one for each file and pixel size (a screen whose text was prepared opens
  // none).
  virtual uint64_t fonts_opened() const { return 0; }
  // Textures made so far (pictures and text), for the figures --stats prints.
  virtual uint64_t textures_created() const { return 0; }
  // Draws each of these textures (and a plain colour, the other way the engine draws) once where
  // nothing shows, leaving the picture on screen as it is: a renderer that sets up its shaders and
  // textures on first use (a browser's software WebGL) does it now, on a still screen, rather than
  // in the first frames of the next scene. Unknown ids are skipped.
  virtual void warm_up(const std::vector<uint32_t>& textures) { (void)textures; }
  // Textures warmed up so far (--stats prints it).
  virtual uint64_t textures_warmed() const { return 0; }
  // How frames reach the screen, in a few words (--stats prints it).
  virtual std::string drawing_path() const { return "off-screen"; }
  // Writes the last finished frame as a PNG. False when it could not.
  virtual bool save_frame_png(const std::string& path) = 0;

  // Sound effects. Without a device these do nothing and play_sound returns 0.
  virtual bool audio_available() const = 0;
  virtual void preload_sound(const std::string& full_path) = 0;
  virtual unsigned play_sound(const std::string& full_path, bool loop, float pitch, float pan,
                              float gain) = 0;
  virtual void set_effects_volume(float volume) = 0;
  virtual void pause_all_sounds() = 0;
  virtual void resume_all_sounds() = 0;
  virtual void pause_music() = 0;
  virtual void resume_music() = 0;
  virtual void shutdown_audio() = 0;

  // Platform events since the last call (the headless backend has none).
  virtual void poll_events(std::vector<PlatformEvent>& out) = 0;
  // Sleeps up to `seconds`, waking as soon as a platform event waits (at once when one already
  // does); the event stays for poll_events. A backend without events sleeps the whole time.
  virtual void wait_for_event(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  // The desktop window switches between its window and the whole screen (the picture scaled to
  // fit, its shape kept). A backend without a window does nothing.
  // A line of text offered to the player to paste or send elsewhere (a daily puzzle's result): the
  // desktop's clipboard, the browser's share sheet or clipboard. False when there is nowhere to
  // put it. Every backend keeps the last line offered, so a run without a window can tell.
  virtual bool offer_text(const std::string& text) {
    offered_text_ = text;
    return false;
  }
  const std::string& offered_text() const { return offered_text_; }

  virtual void toggle_fullscreen() {}
  virtual bool is_fullscreen() const { return false; }
  // The window as it is now, to open it the same way next time; nullopt without a window.
  virtual std::optional<WindowPlacement> window_placement() const { return std::nullopt; }

 private:
  // Never destroyed, so objects torn down at exit can still ask it.
  static std::unordered_map<uint64_t, Backend*>& live() {
    static auto* backends = new std::unordered_map<uint64_t, Backend*>();
    return *backends;
  }
  static uint64_t next_serial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  std::string offered_text_;
  const uint64_t serial_;
};

}  // namespace engine
