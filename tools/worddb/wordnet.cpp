#include "wordnet.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace worddb {

namespace {

const char* const kFileSuffix[] = {"noun", "verb", "adj", "adv"};

std::string read_whole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string() +
                             " (is the wordnet-base package installed?)");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool plain_letters(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// Every line of a file that is not part of the licence header (those start with two spaces).
template <typename Fn>
void for_each_entry(const std::string& text, Fn fn) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    fn(line);
  }
}

// An index line: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
void read_index(const std::string& text, std::map<std::string, std::vector<long>>& senses) {
  for_each_entry(text, [&](const std::string& line) {
    std::istringstream fields(line);
    std::string lemma, pos;
    int synsets = 0, pointers = 0;
    fields >> lemma >> pos >> synsets >> pointers;
    if (!plain_letters(lemma)) return;
    std::string skip;
    for (int i = 0; i < pointers; ++i) fields >> skip;
    fields >> skip >> skip;  // sense_cnt, tagsense_cnt
    std::vector<long> offsets;
    long offset = 0;
    for (int i = 0; i < synsets && fields >> offset; ++i) offsets.push_back(offset);
    if (!offsets.empty()) senses[lemma] = std::move(offsets);
  });
}

void read_exceptions(const std::string& text,
                     std::map<std::string, std::vector<std::string>>& exceptions) {
  for_each_entry(text, [&](const std::string& line) {
    std::istringstream fields(line);
    std::string form, base;
    fields >> form;
    if (!plain_letters(form)) return;
    while (fields >> base) {
      if (plain_letters(base)) exceptions[form].push_back(base);
    }
  });
}

}  // namespace

const char* part_name(PartOfSpeech part) {
  switch (part) {
    case PartOfSpeech::noun: return "noun";
    case PartOfSpeech::verb: return "verb";
    case PartOfSpeech::adjective: return "adjective";
    case PartOfSpeech::adverb: return "adverb";
  }
  return "";
}

WordNet WordNet::read(const std::filesystem::path& dir) {
  WordNet net;
  for (int p = 0; p < 4; ++p) {
    Part& part = net.parts_[p];
    read_index(read_whole(dir / (std::string("index.") + kFileSuffix[p])), part.senses);
    read_exceptions(read_whole(dir / (std::string(kFileSuffix[p]) + ".exc")), part.exceptions);
    part.data = read_whole(dir / (std::string("data.") + kFileSuffix[p]));
  }
  // cntlist.rev: sense_key sense_number tag_cnt, the key starting lemma%ss_type.
  for_each_entry(read_whole(dir / "cntlist.rev"), [&](const std::string& line) {
    const auto percent = line.find('%');
    if (percent == std::string::npos || percent + 1 >= line.size()) return;
    const std::string lemma = line.substr(0, percent);
    if (!plain_letters(lemma)) return;
    // ss_type 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
    int type = line[percent + 1] - '0';
    if (type == 5) type = 3;
    if (type < 1 || type > 4) return;
    std::istringstream fields(line.substr(line.find(' ') + 1));
    int number = 0, count = 0;
    if (fields >> number >> count) net.parts_[type - 1].tag_counts[lemma] += count;
  });
  return net;
}

bool WordNet::defines(const std::string& lemma, PartOfSpeech p) const {
  return part(p).senses.count(lemma) != 0;
}

const std::vector<std::string>& WordNet::exceptions(const std::string& word,
                                                    PartOfSpeech p) const {
  static const std::vector<std::string> none;
  const auto& exceptions = part(p).exceptions;
  const auto it = exceptions.find(word);
  return it == exceptions.end() ? none : it->second;
}

int WordNet::tag_count(const std::string& lemma, PartOfSpeech p) const {
  const auto& counts = part(p).tag_counts;
  const auto it = counts.find(lemma);
  return it == counts.end() ? 0 : it->second;
}

std::vector<std::string> WordNet::glosses(const std::string& lemma, PartOfSpeech p,
                                          int count) const {
  std::vector<std::string> out;
  const Part& in = part(p);
  const auto it = in.senses.find(lemma);
  if (it == in.senses.end()) return out;
  for (long offset : it->second) {
    if (static_cast<int>(out.size()) >= count) break;
    if (offset < 0 || static_cast<size_t>(offset) >= in.data.size()) continue;
    const auto end = in.data.find('\n', offset);
    const std::string line = in.data.substr(offset, end - offset);
    const auto bar = line.find(" | ");
    if (bar == std::string::npos) continue;
    std::string gloss = line.substr(bar + 3);
    // The definition comes first; examples follow in double quotes after a semicolon.
    const auto examples = gloss.find("; \"");
    if (examples != std::string::npos) gloss.erase(examples);
    if (!gloss.empty() && gloss[0] == '"') gloss.clear();
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    if (!gloss.empty()) out.push_back(gloss);
  }
  return out;
}

}  // namespace worddb
