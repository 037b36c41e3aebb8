#include "monkey/invariants.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "classic/classic.h"
#include "common/game_overlay.h"
#include "common/settings_keys.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/settings_store.h"

namespace monkey {

namespace {

// The Classic board of the observed scene, nullptr when it has none.
const classic::Classic* board_of(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* board = dynamic_cast<const classic::Classic*>(child)) return board;
  return nullptr;
}

// The game overlay of the observed scene, nullptr when it has none.
const common::GameOverlay* overlay_of(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* overlay = dynamic_cast<const common::GameOverlay*>(child)) return overlay;
  return nullptr;
}

// The scene's Discover board, nullptr when it has none.
const discover::Discover* discover_board_of(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* board = dynamic_cast<const discover::Discover*>(child)) return board;
  return nullptr;
}

std::string str(int v) { return std::to_string(v); }

// Rack positions 1..16 of the sixteen tiles: each exactly once.
std::string permutation_fault(const std::array<int, 16>& positions, const char* what) {
  std::array<bool, 17> seen{};
  for (int i = 0; i < 16; ++i) {
    const int p = positions[i];
    if (p < 1 || p > 16) return std::string(what) + ": tile " + str(i) + " at position " + str(p);
    if (seen[p]) return std::string(what) + ": position " + str(p) + " holds two tiles";
    seen[p] = true;
  }
  return {};
}

// The running scene as first seen: a scene made later at a freed one's address is another scene,
// whose game must not be taken for the old one's.
class SceneSeen {
 public:
  bool is(engine::Scene* scene) const {
    return scene && !seen_.expired() && seen_.lock().get() == scene;
  }
  void remember(engine::Scene* scene) {
    seen_ = scene ? scene->weak_from_this() : std::weak_ptr<engine::Node>();
  }

 private:
  std::weak_ptr<engine::Node> seen_;
};

// The clock of an overlay: it never runs while a menu shows. The one frame that closes the pause
// menu, ticks the last hundredth and opens the game-over menu shows a menu before and after it.
struct ClockWatch {
  bool valid = false;
  SceneSeen scene;
  int games = 0;
  bool menu = false;
  bool over = false;
  int remaining = 0, played = 0;

  std::string step(engine::Scene* now_scene, int now_games, bool now_menu, bool now_over,
                   int now_remaining, int now_played) {
    std::string fault;
    const bool same_game = valid && scene.is(now_scene) && games == now_games;
    const bool last_tick = now_over && !over;
    if (same_game && menu && now_menu && !last_tick &&
        (remaining != now_remaining || played != now_played))
      fault = "the clock ran while a menu showed (" + str(remaining) + " -> " + str(now_remaining) +
              " left, " + str(played) + " -> " + str(now_played) + " played)";
    if (same_game && now_played < played)
      fault = "the time played went back from " + str(played) + " to " + str(now_played);
    valid = true;
    scene.remember(now_scene);
    games = now_games;
    menu = now_menu;
    over = now_over;
    remaining = now_remaining;
    played = now_played;
    return fault;
  }
};

class SceneAlive : public Invariant {
 public:
  const char* name() const override { return "scene"; }
  std::string after_event(const Observation& o) override {
    if (!o.scene) return "no scene is running";
    return {};
  }
};

// Counts and records: never negative; records and the games counter never go backwards.
class StoredCounts : public Invariant {
 public:
  const char* name() const override { return "settings"; }
  std::string after_event(const Observation&) override {
    namespace k = common::keys;
    const auto& store = engine::SettingsStore::instance();
    for (const char* key : k::special_counts) {
      if (store.get_int(key, 0) < 0) return std::string(key) + " is negative";
    }
    // The games counter, then every record of the game kinds.
    std::array<const char*, kRising> rising{k::games_counter};
    const auto records = common::all_record_keys();
    std::copy(records.begin(), records.end(), rising.begin() + 1);
    std::string fault;
    for (size_t i = 0; i < rising.size(); ++i) {
      const int value = store.get_int(rising[i], 0);
      if (value < 0 && fault.empty()) fault = std::string(rising[i]) + " is negative";
      if (value < last_[i] && fault.empty())
        fault = std::string(rising[i]) + " went back from " + str(last_[i]) + " to " + str(value);
      last_[i] = value;
    }
    return fault;
  }

 private:
  static constexpr size_t kRising = 1 + common::kRecordKeyCount;
  std::array<int, kRising> last_{};
};

class ClassicInvariants : public Invariant {
 public:
  const char* name() const override { return "classic"; }
  std::string after_frame(const Observation& o) override {
    if (o.mode != "Classic") return {};
    const common::GameOverlay* overlay = overlay_of(o.scene);
    if (!overlay) return {};
    const common::RoundStats& r = overlay->round();
    const common::OverlayState& v = overlay->overlay_state();
    std::string fault = clock_.step(o.scene, v.games_count, v.menu_is_showing, r.game_over,
                                    r.time_remaining, r.total_time_played);
    // Frame by frame, so a press held across the end is watched while it lasts.
    const classic::Classic* board = board_of(o.scene);
    if (fault.empty() && board) fault = final_watch(o.scene, board->game(), r);
    return fault;
  }
  std::string after_event(const Observation& o) override {
    if (o.mode != "Classic") return {};
    const classic::Classic* board = board_of(o.scene);
    if (!board) return {};
    const classic::ClassicGame& s = board->game();
    if (std::string f = permutation_fault(s.tile_position, "rack"); !f.empty()) return f;
    if (s.int_played_tiles < 0 || s.int_played_tiles > 16)
      return "the word holds " + str(s.int_played_tiles) + " tiles";
    // The word's tiles are the played ones, each once; the others are at home.
    std::set<int> in_word;
    for (int w = 0; w < s.int_played_tiles; ++w) {
      const int i = s.played_tags[w] - classic::kTileTagBase;
      if (i < 0 || i >= 16) return "word letter " + str(w) + " is tag " + str(s.played_tags[w]);
      if (!in_word.insert(i).second) return "tile " + str(i) + " is twice in the word";
      if (!s.tile_played[i]) return "tile " + str(i) + " is in the word but not played";
    }
    for (int i = 0; i < 16; ++i) {
      if (s.tile_played[i] && !in_word.count(i))
        return "tile " + str(i) + " is played but not in the word";
    }
    if (s.special_amount_freeze < 0 || s.special_amount_hint < 0 || s.special_amount_trash < 0)
      return "a special count is negative";
    const common::GameOverlay* overlay = overlay_of(o.scene);
    if (!overlay) return {};
    const common::RoundStats& v = overlay->round();
    if (v.current_score < 0 || v.word_count < 0 || v.time_remaining < 0)
      return "score " + str(v.current_score) + ", words " + str(v.word_count) + ", time left " +
             str(v.time_remaining);
    return final_watch(o.scene, s, v);
  }

 private:
  // Once a game is over its specials and words stay as they were: a press across the end acts
  // no more.
  std::string final_watch(engine::Scene* scene, const classic::ClassicGame& g,
                          const common::RoundStats& round) {
    if (!round.game_over) return {};
    const std::array<int, 4> counts = {g.special_amount_freeze, g.special_amount_hint,
                                       g.special_amount_trash, g.int_key_list_words_played};
    // The rack and the word as the player last saw them (no rack dealt, no word cleared).
    const Final now{counts, g.rack_letters() + "/" + g.word()};
    if (!final_scene_.is(scene)) {
      final_scene_.remember(scene);
      final_ = now;
      return {};
    }
    if (now != final_) return "the board acted after the game ended";
    return {};
  }

  struct Final {
    std::array<int, 4> counts{};
    std::string rack_and_word;
    bool operator==(const Final&) const = default;
  };
  ClockWatch clock_;
  SceneSeen final_scene_;
  Final final_;
};

class DiscoverInvariants : public Invariant {
 public:
  const char* name() const override { return "discover"; }
  std::string after_frame(const Observation& o) override {
    if (o.mode != "Discover") return {};
    const common::GameOverlay* overlay = overlay_of(o.scene);
    if (!overlay) return {};
    const common::RoundStats& r = overlay->round();
    const common::OverlayState& v = overlay->overlay_state();
    std::string fault = clock_.step(o.scene, v.games_count, v.menu_is_showing, r.game_over,
                                    r.time_remaining, r.total_time_played);
    // Frame by frame, so a press held across the end is watched while it lasts.
    const discover::Discover* board = discover_board_of(o.scene);
    if (fault.empty() && board) fault = final_watch(o.scene, board->game(), board->state(), r);
    return fault;
  }
  std::string after_event(const Observation& o) override {
    if (o.mode != "Discover") return {};
    const discover::Discover* board = discover_board_of(o.scene);
    if (!board || board->game().hangman_game_difficulty == "unset") return {};
    const discover::DiscoverGame* game = &board->game();
    const discover::DiscoverState& s = board->state();
    if (std::string f = permutation_fault(s.tile_position_hm, "rack"); !f.empty()) return f;
    // Each slot holds nothing or one played tile; each played tile sits in one slot.
    std::set<int> placed;
    for (int slot = 0; slot < 16; ++slot) {
      const int tag = s.tile_position_play_area[slot];
      if (tag == 0) continue;
      const int i = tag - discover::kTileTagBase;
      if (i < 0 || i >= 16) return "slot " + str(slot) + " holds tag " + str(tag);
      if (!placed.insert(i).second) return "tile " + str(i) + " is in two slots";
      if (!s.tile_played_hm[i]) return "tile " + str(i) + " is in a slot but not played";
    }
    for (int i = 0; i < 16; ++i) {
      if (s.tile_played_hm[i] && !placed.count(i))
        return "tile " + str(i) + " is played but in no slot";
    }
    if (game->int_hm_special_amount_time < 0 || game->int_hm_special_amount_hint < 0 ||
        game->int_hm_special_amount_pass < 0)
      return "a special count is negative";
    if (std::string f = word_fault(*board, s); !f.empty()) return f;
    const common::GameOverlay* overlay = overlay_of(o.scene);
    if (!overlay) return {};
    const common::RoundStats& v = overlay->round();
    if (v.current_score < 0 || v.word_count < 0)
      return "score " + str(v.current_score) + ", words " + str(v.word_count);
    return final_watch(o.scene, *game, s, v);
  }

 private:
  // While a word is open (its placeholders out, not clearing, no restart or wait): no tile lies
  // past its last slot, and its blanks are the slots not revealed, whatever lies in them (a hint
  // that locks a slot under a tile leaves the tile there, filling no blank).
  static std::string word_fault(const discover::Discover& board, const discover::DiscoverState& s) {
    const std::string word = discover::current_hidden_word(s);
    if (word.empty() || s.placeholders_being_cleared || s.bool_dc_soft_restart ||
        s.bool_dc_waiting_for_word || !board.slots().placeholder_sprite(0))
      return {};
    const int n = std::min(static_cast<int>(word.size()), 16);
    int blanks = 0;
    for (int slot = 0; slot < 16; ++slot) {
      if (slot >= n && s.tile_position_play_area[slot] != 0)
        return "slot " + str(slot) + " of a word of " + str(n) + " letters holds a tile";
      if (slot < n && !s.bool_hm_word_letter_revealed[slot]) ++blanks;
    }
    if (s.int_hm_available_spaces != blanks)
      return str(s.int_hm_available_spaces) + " blanks counted, " + str(blanks) + " shown";
    return {};
  }

  // Once a game is over its specials, words, hidden word and tiles stay as they were: a press
  // across the end acts no more, and no word is laid behind the menu.
  std::string final_watch(engine::Scene* scene, const discover::DiscoverGame& g,
                          const discover::DiscoverState& s, const common::RoundStats& round) {
    if (!round.game_over) return {};
    std::vector<int> now = {g.int_hm_special_amount_time, g.int_hm_special_amount_hint,
                            g.int_hm_special_amount_pass, g.int_hm_key_list_words_played,
                            s.supply.int_population_position};
    now.insert(now.end(), s.tile_position_play_area.begin(), s.tile_position_play_area.end());
    now.insert(now.end(), s.tile_played_hm.begin(), s.tile_played_hm.end());
    if (!final_scene_.is(scene)) {
      final_scene_.remember(scene);
      final_ = now;
      return {};
    }
    if (now != final_) return "the board acted after the game ended";
    return {};
  }

  ClockWatch clock_;
  SceneSeen final_scene_;
  std::vector<int> final_;
};

}  // namespace

std::string mode_of(engine::Scene* scene) {
  if (!scene) return {};
  for (engine::Node* child : scene->children()) {
    const std::string kind = child->kind();
    if (kind == "MainMenu" || kind == "Classic" || kind == "Discover") return kind;
  }
  return {};
}

std::vector<std::unique_ptr<Invariant>> default_invariants() {
  std::vector<std::unique_ptr<Invariant>> all;
  all.push_back(std::make_unique<SceneAlive>());
  all.push_back(std::make_unique<StoredCounts>());
  all.push_back(std::make_unique<ClassicInvariants>());
  all.push_back(std::make_unique<DiscoverInvariants>());
  return all;
}

}  // namespace monkey
