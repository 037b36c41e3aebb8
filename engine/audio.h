#pragma once
// Sound effects. Without an audio device every call does nothing (but is still recorded).
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  static Audio& instance();

  void preload_effect(const std::string& file);
  // Plays a sound-effect file found through the search paths; returns an id (0 when nothing plays).
  unsigned play_effect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f);
  void set_effects_volume(float volume);
  float effects_volume() const { return volume_; }
  void pause_all_effects();
  void resume_all_effects();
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
  void clear_history();

 private:
  float volume_ = 1.0f;
  bool paused_ = false;
  std::vector<Play> played_;
  std::vector<std::string> preloaded_;
};

}  // namespace engine
