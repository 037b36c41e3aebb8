#include "sense_rules.h"

#include <algorithm>

namespace worddb {

namespace {

// WordNet's usage domains whose senses a player must never read as the meaning of a word.
const char* const kOffensiveDomains[] = {"ethnic_slur", "obscenity", "disparagement"};

// Glosses that say the sense is a slur, an obscenity or a disparagement. Each is matched at the
// start of a word, in lower case.
const char* const kOffensiveGlosses[] = {
    "ethnic slur",       "offensive term",     "offensive name",     "offensive word",
    "offensive slang",   "offensive british",  "(offensive",         "now considered offensive",
    "is regarded as offensive", "sometimes offensive", "disparaging term",
    "disparaging name",  "(disparaging",       "derogatory term",    "derogatory name",
    "(derogatory",       "(often derogatory",  "contemptuous term",  "insulting term",
    "term of abuse",     "terms of abuse",     "obscene term",       "obscene word",       "vulgar term",
    "vulgar slang",      "vulgar expression",  "(vulgar",
};

// Glosses about sex or the genitals.
const char* const kSexualGlosses[] = {
    "sexual intercourse", "sexual activit", "sexual relation", "sex act",   "have sex",
    "sexual pleasure",    "sexual arousal", "sexually arous",  "masturbat", "copulat",
    "fellatio",           "cunnilingus",    "orgasm",          "prostitut", "genital",
    "pubic",              "penis",          "vagina",          "vulva",     "clitoris",
    "testicle",           "scrotum",        "ejaculat",        "fornicat",  "coitus",
    "erotic",             "lovemaking",
};

std::string lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// `phrase` starting a word of `text` (both lower case).
bool says(const std::string& text, const std::string& phrase) {
  for (auto at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
    if (at == 0 || !is_letter(text[at - 1])) return true;
  }
  return false;
}

template <std::size_t N>
bool says_any(const std::string& text, const char* const (&phrases)[N]) {
  return std::any_of(std::begin(phrases), std::end(phrases),
                     [&](const char* phrase) { return says(text, phrase); });
}

}  // namespace

SenseKind sense_kind(const Synset& synset, const std::string& lemma) {
  for (const std::string& domain : synset.usage_domains) {
    if (std::find(std::begin(kOffensiveDomains), std::end(kOffensiveDomains), domain) !=
        std::end(kOffensiveDomains)) {
      return SenseKind::offensive;
    }
  }
  const std::string gloss = lowercase(synset.gloss);
  if (says_any(gloss, kOffensiveGlosses)) return SenseKind::offensive;
  if (says_any(gloss, kSexualGlosses)) return SenseKind::sexual;
  // An instance ("Ford") names the lemma only capitalised; the few that also write it in lower
  // case are things everyone has a word for ("Moon", "moon").
  bool capitalised = synset.instance;
  for (const std::string& word : synset.words) {
    if (word == lemma) return SenseKind::common;
    capitalised = capitalised || lowercase(word) == lemma;
  }
  return capitalised ? SenseKind::proper_name : SenseKind::common;
}

ShownSenses shown_senses(const WordNet& net, const std::string& lemma, PartOfSpeech part) {
  ShownSenses shown;
  const int senses = net.sense_count(lemma, part);
  if (senses == 0) return shown;
  // Kinds in the order they are given way to: common senses, else proper names, else sexual ones.
  const SenseKind preferred[] = {SenseKind::common, SenseKind::proper_name, SenseKind::sexual};
  std::vector<SenseKind> kinds;
  std::vector<Synset> synsets;
  for (int i = 0; i < senses; ++i) {
    synsets.push_back(net.sense(lemma, part, i));
    kinds.push_back(sense_kind(synsets.back(), lemma));
  }
  for (SenseKind kind : preferred) {
    for (int i = 0; i < senses; ++i) {
      if (kinds[i] != kind || synsets[i].gloss.empty()) continue;
      shown.glosses.push_back(synsets[i].gloss);
      shown.tag_count += net.sense_tag_count(lemma, part, i);
    }
    if (!shown.glosses.empty()) {
      shown.common = kind == SenseKind::common;
      return shown;
    }
  }
  shown.offensive_only = std::all_of(kinds.begin(), kinds.end(),
                                     [](SenseKind k) { return k == SenseKind::offensive; });
  return shown;
}

}  // namespace worddb
