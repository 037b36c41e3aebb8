#pragma once
// Sound effects through SDL2_mixer. open() fails quietly (one log line) when there is no audio
// device; the backends then keep no player and every sound call does nothing.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class SoundPlayer {
 public:
  // nullptr when no audio device can be opened.
  static std::unique_ptr<SoundPlayer> open();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void preload(const std::string& full_path);
  // Returns an id for the playing sound, 0 when it cannot play. SDL2_mixer has no pitch control,
  // so pitch is accepted and not applied.
  unsigned play(const std::string& full_path, bool loop, float pitch, float pan, float gain);
  void set_volume(float volume);
  void pause_all();
  void resume_all();
  void pause_music();
  void resume_music();

 private:
  SoundPlayer() = default;
  Mix_Chunk* chunk(const std::string& full_path);
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  float volume_ = 1.0f;
  unsigned plays_ = 0;
};

}  // namespace engine::sdl
