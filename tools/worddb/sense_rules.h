#pragma once

#include <string>
#include <vector>

#include "wordnet.h"

namespace worddb {

// What a sense is to a player reading the review.
enum class SenseKind {
  common,       // an ordinary sense: the ones shown
  proper_name,  // a person, people, place or work: shown only when the lemma has no common sense
  sexual,       // about sex or the genitals: shown only when the lemma has no other sense
  offensive,    // a slur, an obscenity or a disparagement: never shown
};

// The kind of `lemma`'s sense `synset`:
// - offensive when WordNet files it under the usage domain of ethnic slurs, obscenities or
//   disparagements, or its gloss calls it so ("(ethnic slur)", "offensive term for",
//   "obscene terms for", "a disparaging term");
// - sexual when its gloss is about sex or the genitals ("have sexual intercourse with");
// - a proper name when the lemma is capitalised in that synset ("Ewe") or the synset is an
//   instance of another (a particular person or place: "Ford"), unless the synset also writes
//   the lemma in lower case ("Moon", "moon");
// - common otherwise.
SenseKind sense_kind(const Synset& synset, const std::string& lemma);

// The senses of a lemma in one part that a player may read, in WordNet's order (most frequent
// first): every common one; failing those the proper names; failing those too, the sexual ones.
// Offensive senses never.
struct ShownSenses {
  std::vector<std::string> glosses;
  int tag_count = 0;           // times those senses were tagged in WordNet's texts
  bool common = false;         // the senses are common ones
  bool offensive_only = false;  // the lemma has senses of this part and every one is offensive
};
ShownSenses shown_senses(const WordNet& net, const std::string& lemma, PartOfSpeech part);

}  // namespace worddb
