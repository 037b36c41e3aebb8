#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace worddb {

enum class PartOfSpeech { noun, verb, adjective, adverb };

// The word a definition line shows for a part of speech: "noun", "verb", "adjective", "adverb".
const char* part_name(PartOfSpeech part);

// The four parts in WordNet's own order, the order ties are settled in.
inline constexpr PartOfSpeech kParts[] = {PartOfSpeech::noun, PartOfSpeech::verb,
                                          PartOfSpeech::adjective, PartOfSpeech::adverb};

// One sense of a lemma as its data line has it.
struct Synset {
  // The synset's words as written ("Ewe", "ice_cream"), adjective markers such as "(p)" dropped.
  std::vector<std::string> words;
  // The definition without its examples (see clean_gloss).
  std::string gloss;
  // Head words of the usage domains ("slang", "ethnic_slur") that tag this sense of the lemma
  // asked for: those of the whole synset and those of the lemma's own word.
  std::vector<std::string> usage_domains;
  // An instance of another synset: a particular person, place or work ("Ford", "Heron").
  bool instance = false;
};

// A gloss's definition alone: WordNet follows it with quoted examples, after "; " or not
// ("strong and sharp;\"the pungent...\"", "restrict or confine, \"I limit you...\""), and an
// example may sit in a parenthesis or follow "as in". Spaces are made single and trimmed.
std::string clean_gloss(const std::string& gloss);

// What the build reads of WordNet 3.0 (Debian's wordnet-base): for each part of speech the lemmas
// of its index with their senses, the data lines of those senses, the exception lists of irregular
// forms and how often each sense was met in WordNet's tagged texts. Only single words of letters a
// to z are kept; collocations ("ice_cream") never match a tile word.
class WordNet {
 public:
  // Reads index.*, data.*, *.exc and cntlist.rev from dir. Throws std::runtime_error when a file
  // is missing or unreadable.
  static WordNet read(const std::filesystem::path& dir);

  bool defines(const std::string& lemma, PartOfSpeech part) const;
  // True when any part defines the lemma.
  bool knows(const std::string& lemma) const;
  // The base forms an exception list gives for an irregular form ("geese": "goose"), or none.
  const std::vector<std::string>& exceptions(const std::string& word, PartOfSpeech part) const;
  // Times the lemma's senses of this part were tagged in WordNet's texts; 0 when never.
  int tag_count(const std::string& lemma, PartOfSpeech part) const;
  // Number of senses the lemma has in this part, most frequent first.
  int sense_count(const std::string& lemma, PartOfSpeech part) const;
  // Times the lemma's sense `index` (0 the first) of this part was tagged.
  int sense_tag_count(const std::string& lemma, PartOfSpeech part, int index) const;
  // The lemma's sense `index` of this part, read from its data line; empty words when out of range.
  Synset sense(const std::string& lemma, PartOfSpeech part, int index) const;

 private:
  struct Part {
    std::map<std::string, std::vector<long>> senses;  // lemma: synset offsets in data.*
    std::map<std::string, std::vector<std::string>> exceptions;
    std::map<std::string, std::vector<int>> sense_counts;  // lemma: tag count of each sense
    std::string data;  // data.* whole: a synset offset is its line's byte offset
  };
  const Part& part(PartOfSpeech p) const { return parts_[static_cast<int>(p)]; }
  // The first word of the synset at `offset` of `p`, "" when there is none.
  std::string head_word(PartOfSpeech p, long offset) const;

  Part parts_[4];
};

}  // namespace worddb
