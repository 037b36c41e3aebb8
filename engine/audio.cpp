/*
 * Passes sound requests to the director's backend, which is looked up anew on each call and may be
 * absent. Plays and preloads are recorded before that lookup, so the history grows even when
 * nothing sounds. The volume is kept here as well and sent again before each play.
 */
#include "engine/audio.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/backend/backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace {

Backend* player() { return Director::instance().backend(); }

// Sounds already reported missing: a sound played every second would fill the log otherwise.
std::set<std::string>& reported_missing() {
  static std::set<std::string> names;
  return names;
}

// The full path of a sound, or "" (logged the first time) when it is found nowhere.
std::string sound_path(const std::string& file) {
  std::string path = FileUtils::instance().full_path_for(file);
  // insert() reports true only for a name not yet in the set, which limits the log to one line per
  // name until clear_history() empties it.
  if (path.empty() && reported_missing().insert(file).second)
    logf("sound not found: %s", file.c_str());
  return path;
}

}  // namespace

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

void Audio::preload_effect(const std::string& file) {
  preloaded_.push_back(file);
  Backend* backend = player();
  // Tested before the path lookup, so without a device no file is searched for or reported
  // missing.
  if (!backend || !backend->audio_available()) return;
  if (const std::string path = sound_path(file); !path.empty()) backend->preload_sound(path);
}

unsigned Audio::play_effect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
  played_.push_back(Play{file, loop, pitch, pan, gain});
  Backend* backend = player();
  if (!backend || !backend->audio_available()) return 0;
  const std::string path = sound_path(file);
  if (path.empty()) return 0;
  // The volume may have been set before this backend existed.
  backend->set_effects_volume(volume_);
  return backend->play_sound(path, loop, pitch, pan, gain);
}

void Audio::set_effects_volume(float volume) {
  // The clamped value is what gets stored, so 1.5 is kept as 1 and later plays send that.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Backend* backend = player()) backend->set_effects_volume(volume_);
}

void Audio::pause_all_effects() {
  // Only a record for effects_paused(); play_effect() does not consult it.
  paused_ = true;
  if (Backend* backend = player()) backend->pause_all_sounds();
}

void Audio::resume_all_effects() {
  paused_ = false;
  if (Backend* backend = player()) backend->resume_all_sounds();
}

void Audio::pause_background_music() {
  if (Backend* backend = player()) backend->pause_music();
}

void Audio::resume_background_music() {
  if (Backend* backend = player()) backend->resume_music();
}

void Audio::end() {
  if (Backend* backend = player()) backend->shutdown_audio();
}

void Audio::clear_history() {
  played_.clear();
  preloaded_.clear();
  // After this a sound that is still missing is logged once more.
  reported_missing().clear();
}

}  // namespace engine
