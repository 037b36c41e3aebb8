/*
 * Sound requests pass through the director's current backend, which is looked up anew on each call
 * and may be absent. A play or preload is recorded first, then dropped if there is no backend or
 * audio device, and only then is its name resolved to a full path. Volume and the paused flag are
 * kept here, so they hold whatever the backend; the volume is handed over again before each sound
 * that is played.
 */
#include "engine/audio.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/backend/backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace {

Backend* player() { return Director::instance().backend(); }

// Where the game keeps its sound effects, in the asset folder.
constexpr const char* kSoundFolder = "sounds";

// Sounds already reported missing: a sound played every second would fill the log otherwise.
std::set<std::string>& reported_missing() {
  static std::set<std::string> names;
  return names;
}

// The full path of a sound, or "" (logged the first time) when it is found nowhere.
std::string sound_path(const std::string& file) {
  std::string path = FileUtils::instance().full_path_for(file);
  // insert().second is true only the first time a name is added, so a repeated miss stays silent
  // until clear_history empties the set.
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
  if (!backend || !backend->audio_available()) return;
  if (const std::string path = sound_path(file); !path.empty()) backend->preload_sound(path);
}

void Audio::decode_ahead(const std::string& file) {
  Backend* backend = player();
  if (!backend || !backend->audio_available()) return;
  if (const std::string path = sound_path(file); !path.empty()) backend->preload_sound(path);
}

std::vector<std::string> Audio::effects_in_assets() {
  namespace fs = std::filesystem;
  const FileUtils& files = FileUtils::instance();
  std::vector<fs::path> folders;
  // Relative search paths are taken from the asset root; the empty() test must come first, as
  // front() on an empty string is undefined.
  for (const std::string& folder : files.search_paths())
    folders.push_back((!folder.empty() && folder.front() == '/')
                          ? fs::path(folder)
                          : fs::path(files.asset_root()) / folder);
  folders.push_back(fs::path(files.asset_root()));
  std::vector<std::string> names;
  for (const fs::path& folder : folders) {
    std::error_code error;
    // The error_code forms keep a folder without sounds from throwing: the error is set and the
    // loop is skipped for that folder.
    for (fs::directory_iterator it(folder / kSoundFolder, error), end; !error && it != end;
         it.increment(error)) {
      const fs::path& p = it->path();
      if (it->is_regular_file(error) && (p.extension() == ".ogg" || p.extension() == ".wav"))
        names.push_back(std::string(kSoundFolder) + "/" + p.filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  // unique drops only neighbouring duplicates, so the sort must come first. Names leave out the
  // search folder, so sounds/a.ogg present in two folders is listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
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
  // Out-of-range values are pulled to the nearest end, so 1.5 is kept as 1 and -0.2 as 0.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Backend* backend = player()) backend->set_effects_volume(volume_);
}

void Audio::pause_all_effects() {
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
  // With the reported names gone, a sound still missing is logged once more in the next run.
  // Volume and the paused flag are left as they are.
  reported_missing().clear();
}

}  // namespace engine
