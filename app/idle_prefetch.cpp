#include "app/idle_prefetch.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "classic/classic_state.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/texture.h"

namespace app {
namespace {
// Each warm-up frame draws the whole picture again as well.
constexpr size_t kPicturesWarmedAFrame = 8;
}  // namespace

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
  const std::vector<std::string> pictures = engine::TextureCache::pictures_in_search_paths();
  for (const std::string& picture : pictures) {
    director.queue_idle_job(
        [picture] { engine::TextureCache::instance().preload_full_path(picture); });
  }
  // Then each drawn once unseen, a few a frame: a browser's software WebGL sets up its shaders
  // for them here rather than in the first board's frames.
  for (size_t first = 0; first < pictures.size(); first += kPicturesWarmedAFrame) {
    const size_t end = std::min(pictures.size(), first + kPicturesWarmedAFrame);
    std::vector<std::string> group(pictures.begin() + static_cast<std::ptrdiff_t>(first),
                                   pictures.begin() + static_cast<std::ptrdiff_t>(end));
    director.queue_idle_job([group] { engine::TextureCache::instance().warm_up(group); });
  }
}

}  // namespace app
