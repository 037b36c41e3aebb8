/*
 * Plays sound effects through SDL2_mixer, keeping each loaded file in a cache by path. open starts
 * SDL audio and then the mixer before it builds a player, and the destructor undoes both in
 * reverse. play and preload share one loading method, so preloading only moves the file read ahead
 * of the first play.
 */
#include "engine/backend/sdl_common/sound_player.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/log.h"

namespace engine::sdl {
namespace {

#ifndef __EMSCRIPTEN__
// ALSA prints a dozen lines of its own on a machine without a sound card, before SDL tells us
// the same in one: they become trace lines, seen with --verbose.
void alsa_to_trace(const char* file, int line, const char* function, int err, const char* format,
                   ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  debugf("ALSA %s:%d (%s): %s%s%s", file ? file : "?", line, function ? function : "?", text,
         err ? ": " : "", err ? snd_strerror(err) : "");
}
#endif

void quiet_sound_library() {
#ifndef __EMSCRIPTEN__
  snd_lib_error_set_handler(alsa_to_trace);
#endif
}

}  // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::open() {
  // Must precede the SDL start, which is when ALSA may probe devices and print.
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logf("no sound device, the game plays without sound (%s)", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logf("no sound device, the game plays without sound (%s)", Mix_GetError());
    // No player will exist to do this in its destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);
  return std::unique_ptr<SoundPlayer>(new SoundPlayer());
}

SoundPlayer::~SoundPlayer() {
  // Channels stop before their chunks are freed, and the chunks go while the mixer is still open.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::chunk(const std::string& full_path) {
  if (auto it = chunks_.find(full_path); it != chunks_.end()) return it->second.get();
  Mix_Chunk* loaded = Mix_LoadWAV(full_path.c_str());
  if (!loaded) {
    logf("cannot load the sound %s: %s", full_path.c_str(), Mix_GetError());
    return nullptr;
  }
  // Only successes are stored, so a file that fails to load is tried and logged again on each
  // request.
  chunks_[full_path].reset(loaded);
  return loaded;
}

void SoundPlayer::preload(const std::string& full_path) { chunk(full_path); }

unsigned SoundPlayer::play(const std::string& full_path, bool loop, float pitch, float pan,
                           float gain) {
  Mix_Chunk* c = chunk(full_path);
  if (!c) return 0;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // With all 16 channels busy no free one is found, and the sound is dropped.
  if (channel < 0) return 0;
  Mix_Volume(channel, static_cast<int>(
                          std::lround(std::clamp(gain * volume_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Pan -1 (left) .. 1 (right); the centre keeps both sides at full strength.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Pan 0.5 gives left 128 and right 255.
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);
  // Counts from 1, so 0 stays free to mean failure; it is not the channel number.
  return ++plays_;
}

// Applies to later plays; channels already playing keep the volume set when they started.
void SoundPlayer::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void SoundPlayer::pause_all() { Mix_Pause(-1); }
void SoundPlayer::resume_all() { Mix_Resume(-1); }
void SoundPlayer::pause_music() { Mix_PauseMusic(); }
void SoundPlayer::resume_music() { Mix_ResumeMusic(); }

}  // namespace engine::sdl
