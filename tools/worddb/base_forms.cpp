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

// The forms `part`'s rules make of `word` that `defined_in` defines.
void apply_rules(const WordNet& net, const std::string& word, PartOfSpeech part,
                 PartOfSpeech defined_in, std::vector<std::string>& forms) {
  for (const Rule& rule : rules(part)) {
    const std::string suffix = rule.suffix;
    if (!ends_with(word, suffix)) continue;
    const std::string form = word.substr(0, word.size() - suffix.size()) + rule.ending;
    if (net.defines(form, defined_in)) add(forms, form, word);
    // A doubled last consonant ("slimmed", "chagrinning", "biggest") that the exception lists
    // do not name: the rules leave "slimm", the lemma is "slim".
    const std::size_t n = form.size();
    if (*rule.ending == '\0' && n >= 3 && form[n - 1] == form[n - 2] &&
        std::string("aeiouy").find(form[n - 1]) == std::string::npos) {
      const std::string single = form.substr(0, n - 1);
      if (net.defines(single, defined_in)) add(forms, single, word);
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
