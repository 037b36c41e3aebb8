#include "vulgar_marking.h"

#include <map>

#include "base_forms.h"
#include "word_definitions.h"

namespace worddb {

namespace {

// Two-letter terms ("ho") would grow far too many innocent forms.
constexpr size_t kMinInflectedStem = 3;

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

void append_all(std::vector<std::string>& out, const std::string& base,
                std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    out.push_back(base + suffix);
  }
}

// "shit" -> "shitt...": consonant, vowel, consonant at the end (not w, x or y).
bool doubles_last_consonant(const std::string& stem) {
  const size_t n = stem.size();
  if (n < 3) {
    return false;
  }
  const char last = stem[n - 1];
  return !is_vowel(last) && last != 'w' && last != 'x' && last != 'y' && is_vowel(stem[n - 2]) &&
         !is_vowel(stem[n - 3]);
}

}  // namespace

std::vector<std::string> inflected_forms(const std::string& stem) {
  std::vector<std::string> forms;
  append_all(forms, stem,
             {"s", "es", "ed", "ing", "ings", "er", "ers", "est", "ish", "ly", "ness"});
  const char last = stem.empty() ? '\0' : stem.back();
  const std::string without_last = stem.empty() ? stem : stem.substr(0, stem.size() - 1);
  if (last == 'e') {
    append_all(forms, stem, {"d", "r", "rs", "st"});
    append_all(forms, without_last, {"ing", "ings", "ish"});
  }
  if (last == 'y' && stem.size() > 1 && !is_vowel(stem[stem.size() - 2])) {
    append_all(forms, without_last, {"ies", "ied", "ier", "iest", "ily", "iness"});
  }
  if (doubles_last_consonant(stem)) {
    append_all(forms, stem + last,
               {"ed", "ing", "ings", "er", "ers", "ish", "y", "ier", "iest", "iness"});
  }
  return forms;
}

bool reduces_to(const WordNet& net, const std::string& form, const std::string& stem) {
  for (PartOfSpeech part : kParts) {
    for (const std::string& base : base_forms(net, form, part)) {
      if (base == stem) return true;
    }
  }
  return false;
}

namespace {

// A form grown from a stem offensive in itself is vulgar as an inflection of it ("bitchier",
// "rapes"), or when WordNet knows nothing of the form. Any other form is judged by its own
// reading: a lemma of its own ("prickly", "luster", "whitish"), an inflection of another
// ("butters"), or an inflection of an ordinary listed word ("trapped", "devils").
bool grown_form_is_vulgar(const WordNet& net, const std::string& form, const std::string& stem,
                          bool offensive_stem) {
  const WordReading reading = word_reading(net, form);
  if (reading == WordReading::unknown) return true;
  if (offensive_stem && reduces_to(net, form, stem)) return true;
  return reading != WordReading::common;
}

}  // namespace

VulgarWords find_vulgar_words(const WordMap& words, const std::vector<OffensiveTerm>& terms,
                              const WordNet& net) {
  // Each listed dictionary word: whether a core list names it, and which lists do.
  struct Listed {
    bool core = false;
    std::set<int> lists;
  };
  std::map<std::string, Listed> listed;
  for (const OffensiveTerm& term : terms) {
    // Lists also carry spelling tricks and fragments ("pric"); only real words count.
    if (!words.count(term.word)) continue;
    Listed& entry = listed[term.word];
    entry.core = entry.core || term.core;
    entry.lists.insert(term.list);
  }
  VulgarWords found;
  std::set<std::string>& vulgar = found.words;
  std::set<std::string> ordinary;
  for (const auto& [word, entry] : listed) {
    vulgar.insert(word);
    // Offensive in itself when a core list or two lists name it, or WordNet has no common sense
    // of it; otherwise an ordinary word a broad list names ("swallow", "devil").
    const bool offensive = entry.core || entry.lists.size() >= 2 ||
                           word_reading(net, word) != WordReading::common;
    if (!offensive) ordinary.insert(word);
    if (word.size() < kMinInflectedStem) continue;
    const int difficulty = words.at(word).difficulty;
    for (const std::string& form : inflected_forms(word)) {
      const auto form_entry = words.find(form);
      // A real inflection is never more common than its stem: "butter" is no form of "butt".
      if (form_entry != words.end() && form_entry->second.difficulty >= difficulty &&
          grown_form_is_vulgar(net, form, word, offensive)) {
        vulgar.insert(form);
      }
    }
  }
  // Words no list names that WordNet knows only as slurs, obscenities or disparagements.
  for (const auto& [word, entry] : words) {
    if (!vulgar.count(word) && word_reading(net, word) == WordReading::offensive) {
      vulgar.insert(word);
    }
  }
  for (const std::string& word : vulgar) {
    if (!ordinary.count(word)) found.lemmas.insert(word);
  }
  return found;
}

}  // namespace worddb
