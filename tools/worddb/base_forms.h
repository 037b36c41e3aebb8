#pragma once

#include <string>
#include <vector>

#include "wordnet.h"

namespace worddb {

// The lemmas WordNet files an inflected `word` under for one part of speech, as its own morphy
// does: the forms its exception list gives ("mice": "mouse"), or else the forms its suffix rules
// make ("dishes": "dish", "filmed": "film"), keeping only those the part's index defines. Two
// rules morphy leaves to its lists are added, since our word list holds many forms those lists
// lack: a doubled last consonant ("slimmed": "slim") and -ier, -iest ("frillier": "frilly").
// A rule's base must explain the spelling: -es follows only s, x, z, ch, sh or o ("bees" is no
// "be"); a one-syllable stem doubles its consonant before -ed, -ing, -er, -est ("sloping" is no
// "slop"); -ed after a stem whose -e form is a lemma is that form ("singed": "singe"); a base of
// one or two letters only as the plural of a lemma WordNet's texts meet ("ads": "ad", but "his"
// is no "hi"); and a word that is a noun met in WordNet's texts is no comparative ("stranger").
// The word itself is not among them.
std::vector<std::string> base_forms(const WordNet& net, const std::string& word,
                                    PartOfSpeech part);

struct BaseForm {
  std::string lemma;
  PartOfSpeech part;
};

// The last resort for a word that neither it nor its base forms define: a verb's or a noun's
// inflection of a lemma WordNet has under another part ("vectored": the noun "vector",
// "doming": the noun "dome"). Verb rules first, then noun, then adjective rules.
std::vector<BaseForm> other_part_forms(const WordNet& net, const std::string& word);

}  // namespace worddb
