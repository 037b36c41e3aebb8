#include "app/idle_prefetch.h"

#include <string>

#include "classic/classic_state.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/texture.h"

namespace app {

void queue_idle_prefetch() {
  auto& director = engine::Director::instance();
  // The copy a first game would make (and the check a later one makes), at the path it opens.
  const std::string database =
      engine::FileUtils::instance().writable_path() + dictionary::kDatabaseFileName;
  director.queue_idle_job([database] { dictionary::install_word_database(database); });
  // The words Classic's hints search, read from that copy (about half a frame's time).
  director.queue_idle_job([database] {
    dictionary::HintCandidates::load_ahead(database, classic::kShortestCandidate,
                                           classic::kLongestCandidate);
  });
  // A sound each: the boards and overlays preload theirs as they open; decoding takes a few
  // milliseconds each.
  for (const std::string& sound : engine::Audio::effects_in_assets())
    director.queue_idle_job([sound] { engine::Audio::instance().decode_ahead(sound); });
  // A picture each: the largest takes about one frame's time.
  for (const std::string& picture : engine::TextureCache::pictures_in_search_paths()) {
    director.queue_idle_job(
        [picture] { engine::TextureCache::instance().preload_full_path(picture); });
  }
}

}  // namespace app
