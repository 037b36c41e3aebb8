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

// What the build reads of WordNet 3.0 (Debian's wordnet-base): for each part of speech the lemmas
// of its index with their senses, the glosses of those senses, the exception lists of irregular
// forms and how often each lemma was met in WordNet's tagged texts. Only single words of letters a
// to z are kept; collocations ("ice_cream") never match a tile word.
class WordNet {
 public:
  // Reads index.*, data.*, *.exc and cntlist.rev from dir. Throws std::runtime_error when a file
  // is missing or unreadable.
  static WordNet read(const std::filesystem::path& dir);

  bool defines(const std::string& lemma, PartOfSpeech part) const;
  // The base forms an exception list gives for an irregular form ("geese": "goose"), or none.
  const std::vector<std::string>& exceptions(const std::string& word, PartOfSpeech part) const;
  // Times the lemma's senses of this part were tagged in WordNet's texts; 0 when never.
  int tag_count(const std::string& lemma, PartOfSpeech part) const;
  // The definitions of the lemma's first `count` senses, most frequent first, without examples.
  std::vector<std::string> glosses(const std::string& lemma, PartOfSpeech part, int count) const;

 private:
  struct Part {
    std::map<std::string, std::vector<long>> senses;  // lemma: synset offsets in data.*
    std::map<std::string, std::vector<std::string>> exceptions;
    std::map<std::string, int> tag_counts;
    std::string data;  // data.* whole: a synset offset is its line's byte offset
  };
  const Part& part(PartOfSpeech p) const { return parts_[static_cast<int>(p)]; }

  Part parts_[4];
};

}  // namespace worddb
