#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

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

// Longest meaning kept, in characters: two lines of the review's definition view.
inline constexpr std::size_t kMeaningLimit = 120;

// The lemma and part a word is best explained by, among the word itself in every part WordNet
// defines it and its base forms: the one met most often in WordNet's tagged texts ("saw" as "see"
// rather than the tool); on a tie a base form before the word itself ("filmed" as "film", not
// the adjective), then noun, verb, adjective, adverb. None when WordNet knows no such lemma.
std::optional<Definition> choose_lemma(const WordNet& net, const std::string& word);

// The first sense, and the second when both fit within kMeaningLimit joined by "; "; a first
// sense longer than that is cut at a word with "...".
std::string short_meaning(const std::vector<std::string>& senses);

// The definition of every word of `words` that `wanted` accepts and WordNet defines. A vulgar word
// gets none, nor does a word whose lemma is vulgar.
using WordFilter = bool (*)(const WordEntry& entry);
std::map<std::string, Definition> define_words(const WordNet& net, const WordMap& words,
                                               const std::set<std::string>& vulgar,
                                               WordFilter wanted);

}  // namespace worddb
