#pragma once
// Sound effects. Without an audio device every call does nothing (but is still recorded).
#include <string>
#include <vector>

namespace engine {

// The game's one sound player, playing through the director's backend.
class Audio {
 public:
  static Audio& instance();

  // Loads a sound-effect file (found through the search paths) ahead of its first play.
  void preload_effect(const std::string& file);
  // The same, for work done ahead on an idle frame: decodes the file so that a later
  // preload_effect or play_effect of it finds it ready; not counted in preloaded().
  void decode_ahead(const std::string& file);
  // The names ("sounds/pause.ogg") of every sound effect in the "sounds" folders of the asset
  // root and the search paths, sorted.
  static std::vector<std::string> effects_in_assets();
  // Plays a sound-effect file found through the search paths; returns an id (0 when nothing plays).
  // pan runs from -1 (left) to 1 (right); gain multiplies the effects volume.
  unsigned play_effect(const std::string& file, bool loop = false, float pitch = 1.0f,
                       float pan = 0.0f, float gain = 1.0f);
  // Volume of every effect, clamped to 0..1.
  void set_effects_volume(float volume);
  float effects_volume() const { return volume_; }
  // Pause and resume every playing effect (the game going to the background and back).
  void pause_all_effects();
  void resume_all_effects();
  // Pause and resume background music, should the backend play any.
  void pause_background_music();
  void resume_background_music();
  // Releases the audio device and every loaded effect.
  void end();

  // What was asked of the player, in order (tests; also kept when no device exists).
  struct Play {
    std::string file;
    bool loop;
    float pitch, pan, gain;
  };
  const std::vector<Play>& played() const { return played_; }
  const std::vector<std::string>& preloaded() const { return preloaded_; }
  bool effects_paused() const { return paused_; }
  // Forgets what was played and preloaded (tests, a new run in the same process).
  void clear_history();

 private:
  float volume_ = 1.0f;
  bool paused_ = false;
  std::vector<Play> played_;
  std::vector<std::string> preloaded_;
};

}  // namespace engine
