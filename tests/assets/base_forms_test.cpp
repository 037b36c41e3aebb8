// The word-database tool's reduction of inflected words to the lemmas WordNet defines, and the
// short meanings it keeps, on the WordNet the build reads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/worddb/base_forms.h"
#include "tools/worddb/word_definitions.h"
#include "tools/worddb/wordnet.h"

namespace {

using worddb::PartOfSpeech;

class BaseForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { net_ = new worddb::WordNet(worddb::WordNet::read(QUIB_WORDNET_DIR)); }
  static void TearDownTestSuite() {
    delete net_;
    net_ = nullptr;
  }
  static inline worddb::WordNet* net_ = nullptr;
};

TEST_F(BaseForms, InflectionsAreExplainedByTheirLemma) {
  struct Case {
    const char* word;
    const char* base;
    PartOfSpeech part;
  };
  const Case cases[] = {
      // plurals
      {"dishes", "dish", PartOfSpeech::noun},
      {"boxes", "box", PartOfSpeech::noun},
      {"churches", "church", PartOfSpeech::noun},
      {"cities", "city", PartOfSpeech::noun},
      {"stones", "stone", PartOfSpeech::noun},
      // -ed, -ing, with a final e dropped, a y turned into i or the last consonant doubled
      {"filmed", "film", PartOfSpeech::verb},
      {"baked", "bake", PartOfSpeech::verb},
      {"carried", "carry", PartOfSpeech::verb},
      {"slimmed", "slim", PartOfSpeech::verb},
      {"walking", "walk", PartOfSpeech::verb},
      {"baking", "bake", PartOfSpeech::verb},
      {"running", "run", PartOfSpeech::verb},
      // -er, -est
      {"bigger", "big", PartOfSpeech::adjective},
      {"nicest", "nice", PartOfSpeech::adjective},
      {"happier", "happy", PartOfSpeech::adjective},
      {"frillier", "frilly", PartOfSpeech::adjective},
      // irregular forms from the exception lists
      {"geese", "goose", PartOfSpeech::noun},
      {"mice", "mouse", PartOfSpeech::noun},
      {"children", "child", PartOfSpeech::noun},
      {"ran", "run", PartOfSpeech::verb},
      {"went", "go", PartOfSpeech::verb},
      {"taken", "take", PartOfSpeech::verb},
      {"better", "good", PartOfSpeech::adjective},
      // the word itself, when it is the lemma players mean
      {"stone", "stone", PartOfSpeech::noun},
      {"glass", "glass", PartOfSpeech::noun},
      {"annals", "annals", PartOfSpeech::noun},
      // an inflection of a lemma of another part, found only as a last resort
      {"vectored", "vector", PartOfSpeech::noun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto definition = worddb::choose_lemma(*net_, c.word);
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->base, c.base);
    EXPECT_EQ(worddb::part_name(definition->part), std::string(worddb::part_name(c.part)));
  }
}

TEST_F(BaseForms, RulesMakeOnlyLemmasTheIndexHolds) {
  // "glass" is no plural of "glas", and "thing" no -ing form of "th".
  EXPECT_TRUE(worddb::base_forms(*net_, "glass", PartOfSpeech::noun).empty());
  EXPECT_TRUE(worddb::base_forms(*net_, "thing", PartOfSpeech::verb).empty());
  // An irregular form is reduced by its list alone, not by the rules as well.
  EXPECT_EQ(worddb::base_forms(*net_, "geese", PartOfSpeech::noun),
            (std::vector<std::string>{"goose"}));
}

TEST_F(BaseForms, WordsWordNetDoesNotKnowStayUndefined) {
  for (const char* word : {"whose", "ourselves", "whereas", "qzxv", "underwhelmings"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(worddb::choose_lemma(*net_, word).has_value());
  }
}

TEST_F(BaseForms, VulgarWordsAndWordsOfVulgarLemmasGetNoDefinition) {
  worddb::WordMap words;
  for (const char* word : {"stone", "stones", "bitch", "bitches", "film"}) words[word].difficulty = 10;
  words["quibble"].difficulty = 70;  // beyond the difficulty the filter wants
  const std::set<std::string> vulgar = {"bitch"};
  const auto definitions = worddb::define_words(
      *net_, words, vulgar, vulgar, [](const worddb::WordEntry& e) { return e.difficulty <= 55; });
  std::set<std::string> defined;
  for (const auto& [word, definition] : definitions) defined.insert(word);
  EXPECT_EQ(defined, (std::set<std::string>{"film", "stone", "stones"}));
  EXPECT_EQ(definitions.at("stones").base, "stone");
}

TEST(ShortMeaning, KeepsOneLineThePanelCanShow) {
  struct Case {
    std::vector<std::string> senses;
    std::string meaning;
  };
  const std::string long_sense(150, 'x');
  const std::string words_sense =
      "any of numerous small rodents typically resembling diminutive rats having pointed snouts "
      "and small ears on elongated bodies with slender usually hairless tails";
  const Case cases[] = {
      {{}, ""},
      {{"a lump of rock"}, "a lump of rock"},
      {{"a lump of rock", "a gem"}, "a lump of rock; a gem"},
      // the second sense only when both fit
      {{"a lump of rock", long_sense}, "a lump of rock"},
      // a long first sense is cut after a whole phrase
      {{words_sense},
       "any of numerous small rodents typically resembling diminutive rats having pointed snouts "
       "and small ears\u2026"},
      // one long word is cut where it must
      {{long_sense}, std::string(117, 'x') + "\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    const std::string meaning = worddb::short_meaning(c.senses);
    EXPECT_EQ(meaning, c.meaning);
    EXPECT_LE(meaning.size(), worddb::kMeaningLimit);
  }
}

}  // namespace
