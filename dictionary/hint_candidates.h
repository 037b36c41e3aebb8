#pragma once
// The words a hint search can find, held in memory so that a search which cannot return a row is
// never run. The hint statement scans every clean, easy word of the table for a pattern of one
// letter class per letter; when no word of that length is made of the class's letters (or every
// such word is excluded), SQLite reads the whole table to return nothing. Loaded once per
// connection, the index answers that question in microseconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_database.h"

namespace dictionary {

// Bit i set for each letter 'a' + i in `letters`; other characters add nothing.
std::uint32_t letter_mask(std::string_view letters);

// One list of words that a statement excludes with NOT IN.
using WordList = std::span<const std::string>;

class HintCandidates {
 public:
  // Knows nothing: every question is answered "may find".
  HintCandidates() = default;

  // Reads the words of `db` that "SELECT word FROM words WHERE vulgar = 'false' AND difficulty <
  // 40" returns, keeping those of `shortest` to `longest` letters a to z. Without a connection the
  // index is empty (no statement can return a row); a failed read leaves it knowing nothing.
  // The words read are kept for the process, by file: a later load for a connection to the same
  // file, unchanged since (same file, size and change time), copies them instead of reading the
  // table again.
  static HintCandidates load(const WordDatabase& db, int shortest, int longest);
  // Loads the index of the database file at `path` ahead (on an idle frame of the title), so that
  // the first board's load() copies it. False when the file cannot be read.
  static bool load_ahead(const std::string& path, int shortest, int longest);

  // False only when the hint statement run on `db` for words of `length` letters, each one of
  // `letters` (a letter_mask), and none in the `excluded` lists, cannot return a row. The lists
  // are only consulted where comparing words byte by byte is exactly what NOT IN does.
  bool may_find(const WordDatabase& db, int length, std::uint32_t letters,
                std::span<const WordList> excluded) const;

  // The row the hint statement run on `db` for words of `length` letters, each one of `letters`
  // (a letter_mask), none in the `excluded` lists, returns: its first such word in the order the
  // statement reads the table, or "" when it returns no row. nullopt when the index cannot answer
  // for the statement (loaded from another connection or not at all, the statement reads the
  // table in another order than the load did, or a word is not stored as plain text); the
  // statement must then be run.
  std::optional<std::string> first_match(const WordDatabase& db, int length, std::uint32_t letters,
                                         std::span<const WordList> excluded) const;

  // The kept words of `length` letters, back to back (each `length` bytes) in the order the
  // candidate query read them, and the letter mask of each; empty when none are kept.
  std::string_view words_of_length(int length) const;
  std::span<const std::uint32_t> masks_of_length(int length) const;
  // The lengths the index was loaded for.
  int shortest() const { return shortest_; }
  int longest() const { return shortest_ + static_cast<int>(buckets_.size()) - 1; }

  // True once loaded from a connection (or from none).
  bool loaded() const { return loaded_; }
  // Number of distinct words kept.
  std::size_t size() const;

 private:
  // Distinct words of one length in the order the candidate query read them, stored back to
  // back, with the letter mask of each.
  struct Bucket {
    std::string words;
    std::vector<std::uint32_t> masks;
  };

  // load() without what is kept.
  static HintCandidates read(const WordDatabase& db, int shortest, int longest);
  const Bucket* bucket(int length) const;
  bool any_left(const Bucket& bucket, int length, std::uint32_t letters,
                std::span<const WordList> excluded) const;
  bool answers_for(const WordDatabase& db) const;

  bool loaded_ = false;
  // The exclusion lists may be consulted: every word the index keeps is stored as plain text, so
  // NOT IN compares it with a list word exactly as its bytes compare.
  bool exclusions_exact_ = false;
  // The hint statement reads the table the way the candidate query did (the same index, or both
  // the whole table), so the words are kept in the order it meets them.
  bool statement_order_ = false;
  // The connection the words came from; the index answers for that one only.
  std::weak_ptr<sqlite3> source_;
  int shortest_ = 0;
  std::vector<Bucket> buckets_;
};

}  // namespace dictionary
