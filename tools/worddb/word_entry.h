#pragma once

#include <map>
#include <string>

namespace worddb {

// What the lists say about one word before it is written to the database.
struct WordEntry {
  int difficulty = 0;  // smallest list size the word appears in
  bool common = false;
  bool american = false;
  bool british = false;
};

// Sorted by word, so everything built from it comes out in the same order.
using WordMap = std::map<std::string, WordEntry>;

// The value of the spelling column: words shared by both spellings are 'common'.
const char* spelling_of(const WordEntry& entry);

}  // namespace worddb
