#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "meaning_text.h"
#include "wordnet.h"
#include "word_entry.h"

namespace worddb {

// The short meaning a panel shows for a word: the lemma WordNet defines it under (the word itself,
// or "film" for "filmed"), its part of speech, and its first one or two senses in one line.
struct Definition {
  std::string base;
  PartOfSpeech part = PartOfSpeech::noun;
  std::string meaning;
};

// How a word is explained. The readings are the word itself in every part WordNet defines it,
// and its base forms (base_forms: only those that explain its spelling); failing all of those,
// an inflection of a lemma of another part (other_part_forms). Of each reading only the senses
// shown_senses lets a player read count. The reading chosen is, in this order:
// - one with a common sense, before one with only proper names or sexual senses;
// - the one whose shown senses were met most often in WordNet's tagged texts ("saw" as "see"
//   rather than the tool);
// - on a tie a base form before the word itself ("filmed" as "film", not the adjective), then
//   noun, verb, adjective, adverb.
// Its meaning is short_meaning of its shown senses. None when no reading has a sense to show.
std::optional<Definition> choose_lemma(const WordNet& net, const std::string& word);

// How the word reads to a player, by the reading choose_lemma picks: by a common sense; only by
// proper names or sexual senses; only by senses never shown, every one a slur, an obscenity or a
// disparagement ("coloreds": such a word is offensive in its common sense); or not at all.
enum class WordReading { common, uncommon, offensive, unknown };
WordReading word_reading(const WordNet& net, const std::string& word);

// The definition of every word of `words` that `wanted` accepts and WordNet defines. A `vulgar`
// word gets none, nor does a word whose lemma is one of `vulgar_lemmas`.
using WordFilter = bool (*)(const WordEntry& entry);
std::map<std::string, Definition> define_words(const WordNet& net, const WordMap& words,
                                               const std::set<std::string>& vulgar,
                                               const std::set<std::string>& vulgar_lemmas,
                                               WordFilter wanted);

}  // namespace worddb
