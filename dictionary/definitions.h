#pragma once
// Reading the short meanings the word database keeps for its words (table `definitions`: the
// lemma a word is explained by, its part of speech and one line of meaning).
#include <span>
#include <string>
#include <vector>

#include "dictionary/word_database.h"

namespace dictionary {

// Where a build that ships the meanings apart from the words keeps them (the browser's: its first
// board needs only the words), found through the asset search paths like the word database.
inline constexpr const char* kMeaningsFileName = "quibloftly-meanings.db";

struct WordMeaning {
  std::string base;     // the lemma, "film" for "filmed"; empty when the word has no meaning
  std::string part;     // "noun", "verb", "adjective" or "adverb"
  std::string meaning;  // one line; empty when the word has no meaning
};

// The meanings of `words`, one per word in the same order, read with one prepared statement for
// the whole list. A word without a meaning gets an empty one. A word database without the table
// reads them from the meanings file instead; when that is not there either (or there is no
// connection) every word gets an empty meaning, with one log line saying so.
std::vector<WordMeaning> read_meanings(const WordDatabase& db, std::span<const std::string> words);

// The lemma each of `words` is explained by, in the same order, read with one statement; "" for a
// word without a meaning, and for every word when the meanings cannot be read (read_meanings
// tells that).
std::vector<std::string> read_bases(const WordDatabase& db, std::span<const std::string> words);

}  // namespace dictionary
