#include "app/idle_prefetch.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "common/game_overlay.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"
#include "discover/discover_difficulty_menu.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace app {
namespace {

// Each warm-up frame draws the whole picture again as well.
constexpr size_t kPicturesWarmedAFrame = 8;

// A font at a size the game screens' first frames show text in.
struct TextStyle {
  const char* font;
  float size;
};

// Every glyph the boards' and overlays' first texts use (their counts, clocks, scores and the
// start menus' lines), so each is loaded at each size.
constexpr const char* kGlyphs =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789:!?.,'-";

// The sizes as the boards and overlays work them out for this screen's shape; one they no longer
// use costs an idle frame and nothing else.
std::vector<TextStyle> game_text_styles() {
  auto& director = engine::Director::instance();
  const engine::Size visible = director.visible_size();
  const engine::Vec2 origin = director.visible_origin();
  if (visible.width <= 0 || visible.height <= 0) return {};
  const float ratio = visible.height / visible.width;
  const float modifier = common::GameOverlay::size_modifier_for(visible);
  return {
      // The clock, the score and the start menus' lines.
      {"Inconsolata-Regular.ttf", common::GameOverlay::clock_font_size(visible, origin, modifier)},
      {"Inconsolata-Bold.ttf", 40},
      {"Inconsolata-Bold.ttf", 40 * modifier},
      // The pause button.
      {"fontawesome-webfont.ttf", 33},
      // The specials' counts.
      {"SourceCodePro-Semibold.ttf", common::board_scales_for_ratio(ratio).special_normal * 80},
      // Discover's difficulty menu.
      {"Inconsolata-Bold.ttf", ratio == 0.75f ? 35.0f : 25.0f},
      {"Inconsolata-Bold.ttf", discover::help_line_font_size(ratio)},
  };
}

}  // namespace

void queue_idle_prefetch() {
  auto& director = engine::Director::instance();
  // The copy a first game would make (and the check a later one makes), at the path it opens.
  const std::string database =
      engine::FileUtils::instance().writable_path() + dictionary::kDatabaseFileName;
  director.queue_idle_job([database] { dictionary::install_word_database(database); });
  // The first board's connection (each board that takes one leaves another opened for the next).
  director.queue_idle_job([] { dictionary::open_word_database_ahead(); });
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
  // The boards' tiles (reading a sheet's frames takes a millisecond or two).
  for (const char* sheet :
       {"letter_tiles/letter_tiles.plist", "letter_tiles/letter_tiles_warning.plist"}) {
    director.queue_idle_job(
        [sheet] { engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet); });
  }
  // Both boards' background over the whole screen: a window drawing in software scales it to
  // its size there once, which would otherwise hold up the first frame that shows a board.
  director.queue_idle_job([] {
    auto& d = engine::Director::instance();
    auto background = engine::Sprite::create("background_ingame.png");
    const engine::Vec2 o = d.visible_origin();
    const engine::Size v = d.visible_size();
    background->set_position(o.x + v.width / 2, o.y + v.height / 2);
    d.prepare_drawing(*background);
  });
  // The fonts of their first texts, opened and their glyphs loaded at the sizes a label measures
  // and draws them.
  for (const TextStyle& style : game_text_styles()) {
    director.queue_idle_job([style] {
      auto label = engine::Label::create_with_ttf(kGlyphs, style.font, style.size);
      engine::Director::instance().prepare_drawing(*label);
    });
  }
}

}  // namespace app
