#include "base_forms.h"

#include <algorithm>

namespace worddb {

namespace {

struct Rule {
  const char* suffix;
  const char* ending;
};

// WordNet's detachment rules, in its order.
const std::vector<Rule>& rules(PartOfSpeech part) {
  static const std::vector<Rule> noun = {{"s", ""},     {"ses", "s"},  {"xes", "x"},
                                         {"zes", "z"},  {"ches", "ch"}, {"shes", "sh"},
                                         {"men", "man"}, {"ies", "y"}};
  static const std::vector<Rule> verb = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                         {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
  static const std::vector<Rule> adjective = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"},
                                              {"ier", "y"}, {"iest", "y"}};
  static const std::vector<Rule> none;
  switch (part) {
    case PartOfSpeech::noun: return noun;
    case PartOfSpeech::verb: return verb;
    case PartOfSpeech::adjective: return adjective;
    case PartOfSpeech::adverb: return none;
  }
  return none;
}

bool ends_with(const std::string& word, const std::string& suffix) {
  return word.size() > suffix.size() &&
         word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void add(std::vector<std::string>& forms, const std::string& form, const std::string& word) {
  if (form != word && std::find(forms.begin(), forms.end(), form) == forms.end()) {
    forms.push_back(form);
  }
}

}  // namespace

namespace {

bool is_vowel(char c) { return std::string("aeiou").find(c) != std::string::npos; }

// Groups of vowels, y counting as one after a consonant: "slop" 1, "visit" 2, "play" 1.
int syllables(const std::string& stem) {
  int groups = 0;
  bool in_group = false;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const bool vowel = is_vowel(stem[i]) || (stem[i] == 'y' && i > 0 && !in_group);
    if (vowel && !in_group) ++groups;
    in_group = vowel;
  }
  return groups;
}

// A one-syllable stem that doubles its last consonant before -ed, -ing, -er, -est: "slop" makes
// "slopping", so "sloping" is no form of it.
bool doubles_before_suffix(const std::string& stem) {
  const std::size_t n = stem.size();
  if (n < 3 || syllables(stem) != 1) return false;
  const char last = stem[n - 1];
  // c is never doubled ("chicer"); w, x and y end a vowel.
  return !is_vowel(last) && std::string("cwxy").find(last) == std::string::npos &&
         is_vowel(stem[n - 2]) && !is_vowel(stem[n - 3]) && stem[n - 3] != 'y';
}

// Whether a stem the rule left could have been spelled `word` by the rule: "bees" is no "be" +
// "es" (only s, x, z, ch, sh and o take -es), "sites" no "sit" + "es", "sloping" no "slop" +
// "ing", "singed" no "sing" + "ed", and "per" no "p" + "er". A base of one or two letters explains a longer word only as
// the plural of a lemma WordNet's texts meet in that part ("ads": "ad"; "his" is no plural of
// "hi", nor "its" of "it").
bool explains_spelling(const WordNet& net, const std::string& word, const Rule& rule,
                       const std::string& form, PartOfSpeech part) {
  const std::string suffix = rule.suffix;
  if (form.size() <= 2 && word.size() > 2 &&
      (suffix != "s" || *rule.ending != '\0' || net.tag_count(form, part) < 2)) {
    return false;
  }
  if (*rule.ending != '\0') return true;
  if (suffix == "es") {
    for (const char* end : {"s", "x", "z", "ch", "sh", "o"}) {
      if (ends_with(" " + form, end)) return true;
    }
    return false;
  }
  // "singed" is "singe" + "d", not "sing" + "ed"; -ing keeps both readings ("singing",
  // "bathing"), since "singeing" keeps its e.
  if (suffix == "ed" && net.defines(form + "e", part)) return false;
  if (suffix == "ed" || suffix == "ing" || suffix == "er" || suffix == "est") {
    return !doubles_before_suffix(form);
  }
  return true;
}

// "broker", "stranger": a comparative reading loses to the word's own noun, when WordNet's texts
// meet that noun at all ("faster", a rare noun, stays the comparative of "fast").
bool own_noun_explains(const WordNet& net, const std::string& word, PartOfSpeech rules_of,
                       const Rule& rule) {
  const std::string suffix = rule.suffix;
  return rules_of == PartOfSpeech::adjective &&
         (suffix == "er" || suffix == "est" || suffix == "ier" || suffix == "iest") &&
         net.defines(word, PartOfSpeech::noun) && net.tag_count(word, PartOfSpeech::noun) > 0;
}

// The forms `part`'s rules make of `word` that `defined_in` defines and that explain its spelling.
void apply_rules(const WordNet& net, const std::string& word, PartOfSpeech part,
                 PartOfSpeech defined_in, std::vector<std::string>& forms) {
  for (const Rule& rule : rules(part)) {
    const std::string suffix = rule.suffix;
    if (!ends_with(word, suffix) || own_noun_explains(net, word, part, rule)) continue;
    const std::string form = word.substr(0, word.size() - suffix.size()) + rule.ending;
    if (net.defines(form, defined_in) && explains_spelling(net, word, rule, form, defined_in)) {
      add(forms, form, word);
    }
    // A doubled last consonant ("slimmed", "chagrinning", "biggest") that the exception lists
    // do not name: the rules leave "slimm", the lemma is "slim". Only a suffix of a vowel
    // doubles it: "putts" is "putt", never "put".
    const std::size_t n = form.size();
    if (*rule.ending == '\0' && is_vowel(*rule.suffix) && n >= 3 && form[n - 1] == form[n - 2] &&
        std::string("aeiouy").find(form[n - 1]) == std::string::npos) {
      const std::string single = form.substr(0, n - 1);
      if (net.defines(single, defined_in) && (single.size() > 2 || word.size() <= 2)) {
        add(forms, single, word);
      }
    }
  }
}

}  // namespace

std::vector<std::string> base_forms(const WordNet& net, const std::string& word,
                                    PartOfSpeech part) {
  std::vector<std::string> forms;
  const auto& irregular = net.exceptions(word, part);
  if (!irregular.empty()) {
    for (const std::string& form : irregular) {
      if (net.defines(form, part)) add(forms, form, word);
    }
    return forms;
  }
  // Like morphy: "glass" is no plural, and two letters are too short to carry a suffix.
  if (part == PartOfSpeech::noun && (ends_with(word, "ss") || word.size() <= 2)) return forms;
  apply_rules(net, word, part, part, forms);
  return forms;
}

std::vector<BaseForm> other_part_forms(const WordNet& net, const std::string& word) {
  std::vector<BaseForm> found;
  for (PartOfSpeech rules_of : {PartOfSpeech::verb, PartOfSpeech::noun, PartOfSpeech::adjective}) {
    for (PartOfSpeech defined_in : kParts) {
      if (defined_in == rules_of) continue;
      std::vector<std::string> forms;
      apply_rules(net, word, rules_of, defined_in, forms);
      for (std::string& form : forms) found.push_back({std::move(form), defined_in});
    }
  }
  return found;
}

}  // namespace worddb
