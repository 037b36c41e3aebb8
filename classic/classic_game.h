#pragma once
// The rules of one Classic game: the rack and the word on it, the words played, the score the
// awards follow, the specials and the hints. Every operation returns what came of it (popups,
// points, seconds, counts to store) and the board shows that. The round's figures (clock, score
// shown, words, whether it is over) are the scene's RoundStats, which this only reads.
// Plain C++: no engine header, the word database reached through the two small interfaces below.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "classic/classic_rules.h"
#include "common/popup_kind.h"
#include "common/review_entry.h"
#include "common/round_stats.h"
#include "common/word_lookup.h"

namespace classic {

inline constexpr int kClassicMaxTiles = 16;
// Capacity of the played-word list and of the two hint lists.
inline constexpr int kClassicWordListCapacity = 2000;
// Tile sprites carry the tag 100 + tile index; 9999 passed as a tag names no tile.
inline constexpr int kTileTagBase = 100;
inline constexpr int kNoTileTag = 9999;
inline constexpr int kShortestHint = rules::kShortestHint;
inline constexpr int kLongestHint = rules::kLongestHint;

class ClassicGame;

// Whether a word is in the game's word list.
using common::WordLookup;

// The first hint the word list offers for `length` letters, each one of `letter_class`
// ("[abc]"), none of them among the game's played words, current hint, bad and rejected hints;
// empty for none.
class HintSource {
 public:
  virtual ~HintSource() = default;
  virtual std::string first_hint(const ClassicGame& game, const std::string& letter_class,
                                 int length) = 0;
};

enum class Special { AddTime, Hint, Trash };

struct Popup {
  std::string text;
  common::PopupKind kind = common::PopupKind::Default;
  bool operator==(const Popup&) const = default;
};

// A special's new count and the key it is stored under.
struct StoredCount {
  Special special = Special::Hint;
  const char* key = nullptr;
  int count = 0;
};

struct SubmitOutcome {
  bool accepted = false;
  // A refused word sounds the "invalid" sound.
  bool refused = false;
  // The word was the hint: its highlight goes.
  bool was_hint = false;
  int score = 0;
  float letter_seconds = 0;
  std::optional<StoredCount> award;
  int bonus_seconds = 0;
  std::vector<Popup> popups;
};

struct SpecialOutcome {
  std::optional<StoredCount> spent;
  int added_seconds = 0;
  // A hint was searched: the tiles of `str_hint` are highlighted (none when it is empty).
  bool highlight = false;
  bool start_trash = false;
  std::vector<Popup> popups;
};

class ClassicGame {
 public:
  using Uniform = std::function<int(int low, int high)>;

  // `round` is the scene's (null: a game on its own, never over); `uniform` draws the awards, the
  // bonus seconds and the hint lengths.
  ClassicGame(std::shared_ptr<const common::RoundStats> round, Uniform uniform);

  // Once the round is over every operation below that would change the game refuses and returns
  // an empty outcome.
  bool over() const { return round_ && round_->game_over; }
  const common::RoundStats* round() const { return round_.get(); }

  // --- the rack ---
  // Tile `index` shows `letter` ("A".."Z"), rests in home slot index + 1 and is in no word.
  void deal_tile(int index, const std::string& letter);
  // Puts the tile at the word's end; false when it is already in the word or the word is full.
  bool place(int index);
  // Takes the tile out of the word; its place in the word, or -1 when it was not in it.
  int take_back(int index);
  // Moves the tag at word position `from` to `to`; the entries between shift towards `from`.
  void move_in_word(int from, int to);
  // Every tile back on the rack.
  void clear_word();
  // The free tiles change slots among themselves (std::rand, as the board seeds it).
  void shuffle();
  // The tiles take the slots in alphabetical order.
  void sort();
  // Tile index of the tile resting in (or reserving) home slot `slot` (1..16), -1 when none.
  int tile_in_slot(int slot) const;
  // Word position of the tile with this tag, -1 when it is not in the word.
  int played_index_of(int tag) const;
  // The leftmost free rack tile showing `letter` (slots 1 to 16 in order), or -1.
  int free_tile_showing(char letter) const;
  // The rack's letters, all tiles in tile order, in lowercase.
  std::string rack_letters() const;
  // The word in the play area, in word order and lowercase.
  std::string word() const;
  bool is_highlighted(int index) const { return tile_highlighted[index]; }

  // --- words ---
  SubmitOutcome submit(const WordLookup& lookup);
  bool word_already_played(const std::string& word) const;
  void record_played_word(const std::string& word);

  // --- specials ---
  void set_specials(int add_time, int hint, int trash);
  SpecialOutcome use_add_time();
  SpecialOutcome use_hint(HintSource& hints);
  // `trash_running`: the tiles of the last trash are still on their way.
  SpecialOutcome use_trash(bool trash_running);
  // The special earned by points: a draw picks which.
  std::pair<StoredCount, Popup> award_special();

  // --- hints ---
  // Searches a hint into `str_hint`; a popup when no length has one.
  std::optional<Popup> search_hint(HintSource& hints);
  void record_rejected_hint(const std::string& word);
  bool record_bad_hint(const std::string& word);

  // --- the game's values, named as the rules name them ---
  int int_current_playable_tiles = kClassicMaxTiles;
  std::array<std::string, kClassicMaxTiles> tile_letter;
  std::array<int, kClassicMaxTiles> tile_tag{};
  // Home slot 1..16 of each tile; always a permutation of 1..16.
  std::array<int, kClassicMaxTiles> tile_position{};
  std::array<int, kClassicMaxTiles> tile_position_copy{};
  std::array<bool, kClassicMaxTiles> tile_played{};
  std::array<bool, kClassicMaxTiles> tile_highlighted{};
  // Tags of the tiles in the word, in word order; one spare entry so a 0 always ends the list.
  std::array<int, kClassicMaxTiles + 1> played_tags{};
  int int_played_tiles = 0;

  int board_score = 0;
  int board_word_count = 0;
  int next_special_step = 1;
  int next_time_bonus_step = 1;
  bool short_words_unlocked = false;
  int int_min_length = rules::kMinimumLength;
  std::array<std::string, kClassicWordListCapacity> list_words_played;
  int int_key_list_words_played = 0;
  // Words accepted after the list above filled up; the repeat check and the hint search consult
  // them too, so a very long game never accepts a word twice nor hints a played word.
  std::unordered_set<std::string> words_played_beyond_list;
  // Every accepted word in order with its points, for the review of the round's words.
  std::vector<common::ScoredWord> words_scored;
  // Specials that went through (spent, or free in an untimed game), for the history.
  int specials_used = 0;

  std::string str_hint;
  std::array<std::string, kClassicWordListCapacity> str_rejected_hints;
  int rejected_hints_index = 0;
  std::array<std::string, kClassicWordListCapacity> str_bad_hints;
  int bad_hints_index = 0;
  bool hint_4_unavailable = false;
  bool hint_5_unavailable = false;
  bool hint_6_unavailable = false;

  int special_amount_freeze = 0;
  int special_amount_hint = 0;
  int special_amount_trash = 0;
  bool bool_cl_timer_is_disabled = false;

 private:
  StoredCount change_special(Special special, int delta);
  bool& unavailable_flag(int length);
  bool all_lengths_given_up() const;
  // "[" + the rack's distinct letters in alphabetical order + "]", lowercase; empty when a tile
  // holds anything but a letter.
  std::string letter_class() const;

  std::shared_ptr<const common::RoundStats> round_;
  Uniform uniform_;
};

// True when the word is one of the game's own words, which the word list need not hold.
bool custom_word_list(std::string_view word);

}  // namespace classic
