// Word submission: the hidden word, other valid words, rejections, flashes, penalties and awards.
#include "dictionary/word_database.h"
#include "discover/discover.h"
#include "discover/discover_state.h"

namespace discover {

bool Discover::play_word() { return true; }

int Discover::discover_lookup_row(void*, int columns, char** texts, char**) {
  discover_state().str_other_word_from_construct = dictionary::column_text(columns, texts, 0);
  return 0;
}

void Discover::flash_tile(int, const std::string&, const std::string&) {}
void Discover::award_bonus(const std::string&, int) {}

}  // namespace discover
