#include "classic/classic_hint_source.h"

#include <array>
#include <optional>
#include <string>

#include "dictionary/hint_candidates.h"
#include "dictionary/search_connection.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"

namespace classic {

namespace {

int hint_row(void* hint, int columns, char** texts, char**) {
  *static_cast<std::string*>(hint) = dictionary::column_text(columns, texts, 0);
  return 0;
}

// The four lists the statement excludes, in its order: the words played, the current hint, the
// bad hints and the rejected hints.
std::array<dictionary::WordList, 4> excluded_lists(const ClassicGame& g) {
  return {dictionary::WordList(g.list_words_played.data(), g.int_key_list_words_played),
          dictionary::WordList(&g.str_hint, g.str_hint.empty() ? 0 : 1),
          dictionary::WordList(g.str_bad_hints.data(), g.bad_hints_index),
          dictionary::WordList(g.str_rejected_hints.data(), g.rejected_hints_index)};
}

std::string hint_statement(const ClassicGame& g, const std::string& letter_class, int length) {
  std::string sql =
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
  for (int i = 0; i < length; ++i) sql += letter_class;
  const auto lists = excluded_lists(g);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    sql += i == 0 ? "' AND word NOT IN (" : ") AND word NOT IN (";
    sql += dictionary::quoted_list(lists[i].data(), static_cast<int>(lists[i].size()));
  }
  sql += ") LIMIT 1;";
  return sql;
}

}  // namespace

// With the index on, it answers with the row the statement would return when it can, and tells
// when the statement cannot return one (the search is then skipped and finds nothing); otherwise
// (index off, another connection, rows it cannot vouch for) the statement runs.
std::string ClassicHintSource::first_hint(const ClassicGame& game, const std::string& letter_class,
                                          int length) {
  const ClassicState& s = state_;
  const bool prefilter = classic_process().bool_hint_prefilter;
  const auto lists = excluded_lists(game);
  std::optional<std::string> row;
  if (prefilter)
    row = s.hint_candidates.first_match(s.pdb, length, dictionary::letter_mask(letter_class), lists);
  if (row) return std::move(*row);
  const bool worth_searching =
      !prefilter ||
      s.hint_candidates.may_find(s.pdb, length, dictionary::letter_mask(letter_class), lists);
  if (!worth_searching) return {};
  std::string hint;
  dictionary::run_statement_with(s.pdb.get(), hint_statement(game, letter_class, length), hint_row,
                                 &hint);
  return hint;
}

}  // namespace classic
