#include "dictionary/hint_candidates.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "dictionary/statement_values.h"

namespace dictionary {
namespace {

// The hint statement's conditions, without its pattern and its exclusions.
constexpr const char* kCandidateQuery =
    "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40";

// A hint statement as the game builds it, with lists in every NOT IN, for asking SQLite how it
// reads the table.
constexpr const char* kSampleHintStatement =
    "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB "
    "'[aeirst][aeirst][aeirst][aeirst]' AND word NOT IN ('tear', 'rate') AND word NOT IN ('sire') "
    "AND word NOT IN ('tier', 'seat', 'east') AND word NOT IN ('rise', 'tire') LIMIT 1;";

// How SQLite walks the tables for `sql`: the loops of its query plan, in order; empty when the
// plan cannot be read.
std::vector<std::string> table_walk(sqlite3* db, const std::string& sql) {
  std::vector<std::string> loops;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return {};
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    const std::string_view text = detail ? detail : "";
    if (text.starts_with("SCAN") || text.starts_with("SEARCH")) loops.emplace_back(text);
  }
  sqlite3_finalize(stmt);
  return loops;
}

// True when the hint statement meets the rows in the order the candidate query reads them: both
// walk the one table in the same single loop.
bool same_walk(sqlite3* db) {
  const auto candidates = table_walk(db, kCandidateQuery);
  return candidates.size() == 1 && table_walk(db, kSampleHintStatement) == candidates;
}

// The candidates of one length, while they are read.
using Words = std::vector<std::string>;

// Reads every row of the candidate query into `by_length` (index 0 holds `shortest` letters).
// Returns false when the statement fails; `exact` is cleared by a kept word that is not stored as
// plain text, which NOT IN would not compare byte by byte.
bool read_candidates(sqlite3* db, int shortest, std::vector<Words>& by_length, bool& exact) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, kCandidateQuery, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  // Held for the whole read, so the calls below do not each take it again from scratch.
  sqlite3_mutex_enter(sqlite3_db_mutex(db));
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Asked first: reading the text may convert the value.
    const int type = sqlite3_column_type(stmt, 0);
    // GLOB reads the text up to its first 0 byte, and so does this.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!text) continue;
    const std::string_view word(text);
    const int slot = static_cast<int>(word.size()) - shortest;
    if (slot < 0 || slot >= static_cast<int>(by_length.size()) || !is_plain_word(word)) continue;
    if (type != SQLITE_TEXT || sqlite3_column_bytes(stmt, 0) != static_cast<int>(word.size())) {
      exact = false;
    }
    by_length[slot].emplace_back(word);
  }
  sqlite3_mutex_leave(sqlite3_db_mutex(db));
  sqlite3_finalize(stmt);
  note_statement_result(db, rc);
  return rc == SQLITE_DONE;
}

// A database file as it stands: a replaced or rewritten file has another identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t changed_ns = 0;
  int64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identity_of(sqlite3* db) {
  const char* path = db ? sqlite3_db_filename(db, "main") : nullptr;
  struct stat st {};
  if (!path || !*path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                      int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec,
                      int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The last index read, and the file and lengths it was read for.
struct Kept {
  FileIdentity file;
  int shortest = 0, longest = 0;
  std::shared_ptr<const HintCandidates> index;
};

std::mutex& kept_mutex() {
  static std::mutex m;
  return m;
}

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

std::uint32_t letter_mask(std::string_view letters) {
  std::uint32_t mask = 0;
  for (char c : letters) {
    if (c >= 'a' && c <= 'z') mask |= std::uint32_t{1} << (c - 'a');
  }
  return mask;
}

HintCandidates HintCandidates::load(const WordDatabase& db, int shortest, int longest) {
  const std::optional<FileIdentity> file = identity_of(db.get());
  if (file) {
    std::lock_guard<std::mutex> lock(kept_mutex());
    const Kept& k = kept();
    if (k.index && k.file == *file && k.shortest == shortest && k.longest == longest) {
      HintCandidates copy = *k.index;
      copy.source_ = db;
      return copy;
    }
  }
  HintCandidates index = read(db, shortest, longest);
  if (file && index.loaded_) {
    std::lock_guard<std::mutex> lock(kept_mutex());
    kept() = Kept{*file, shortest, longest, std::make_shared<const HintCandidates>(index)};
  }
  return index;
}

bool HintCandidates::load_ahead(const std::string& path, int shortest, int longest) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    return false;
  }
  const WordDatabase db(raw, sqlite3_close);
  return load(db, shortest, longest).loaded_;
}

HintCandidates HintCandidates::read(const WordDatabase& db, int shortest, int longest) {
  std::vector<Words> by_length(static_cast<std::size_t>(std::max(0, longest - shortest + 1)));
  bool exact = true;
  if (db && !read_candidates(db.get(), shortest, by_length, exact)) return {};

  HintCandidates index;
  index.loaded_ = true;
  index.exclusions_exact_ = exact;
  index.statement_order_ = !db || same_walk(db.get());
  index.source_ = db;
  index.shortest_ = shortest;
  index.buckets_.resize(by_length.size());
  for (std::size_t i = 0; i < by_length.size(); ++i) {
    Words& words = by_length[i];
    // A word read again later changes nothing: the statement meets its first row first.
    std::unordered_set<std::string_view> seen;
    seen.reserve(words.size());
    Words distinct;
    distinct.reserve(words.size());
    for (std::string& word : words) {
      if (seen.insert(word).second) distinct.push_back(std::move(word));
    }
    words = std::move(distinct);
    Bucket& bucket = index.buckets_[i];
    bucket.words.reserve(words.size() * static_cast<std::size_t>(shortest + static_cast<int>(i)));
    bucket.masks.reserve(words.size());
    for (const std::string& word : words) {
      bucket.words += word;
      bucket.masks.push_back(letter_mask(word));
    }
  }
  return index;
}

std::size_t HintCandidates::size() const {
  std::size_t total = 0;
  for (const Bucket& bucket : buckets_) total += bucket.masks.size();
  return total;
}

const HintCandidates::Bucket* HintCandidates::bucket(int length) const {
  const int slot = length - shortest_;
  if (slot < 0 || slot >= static_cast<int>(buckets_.size())) return nullptr;
  return &buckets_[slot];
}

std::string_view HintCandidates::words_of_length(int length) const {
  const Bucket* words = bucket(length);
  return words ? std::string_view(words->words) : std::string_view();
}

std::span<const std::uint32_t> HintCandidates::masks_of_length(int length) const {
  const Bucket* words = bucket(length);
  return words ? std::span<const std::uint32_t>(words->masks) : std::span<const std::uint32_t>();
}

bool HintCandidates::answers_for(const WordDatabase& db) const {
  // Loaded from another connection (or never): it cannot speak for this one.
  return loaded_ && !source_.owner_before(db) && !db.owner_before(source_);
}

bool HintCandidates::may_find(const WordDatabase& db, int length, std::uint32_t letters,
                              std::span<const WordList> excluded) const {
  if (!answers_for(db)) return true;
  const Bucket* words = bucket(length);
  if (!words) return true;
  return any_left(*words, length, letters, excluded);
}

bool HintCandidates::any_left(const Bucket& bucket, int length, std::uint32_t letters,
                              std::span<const WordList> excluded) const {
  const std::uint32_t others = ~letters;
  std::vector<std::string_view> spelled;
  for (std::size_t i = 0; i < bucket.masks.size(); ++i) {
    if (bucket.masks[i] & others) continue;
    if (!exclusions_exact_) return true;
    spelled.emplace_back(bucket.words.data() + i * length, length);
  }
  if (spelled.empty()) return false;
  std::sort(spelled.begin(), spelled.end());

  std::size_t listed = 0;
  for (const WordList& list : excluded) listed += list.size();
  if (spelled.size() > listed) return true;  // the lists cannot hold them all

  std::vector<bool> crossed(spelled.size(), false);
  std::size_t left = spelled.size();
  for (const WordList& list : excluded) {
    for (const std::string& word : list) {
      if (static_cast<int>(word.size()) != length) continue;
      const auto at = std::lower_bound(spelled.begin(), spelled.end(), std::string_view(word));
      if (at == spelled.end() || *at != word) continue;
      const auto index = static_cast<std::size_t>(at - spelled.begin());
      if (crossed[index]) continue;
      crossed[index] = true;
      if (--left == 0) return false;
    }
  }
  return true;
}

std::optional<std::string> HintCandidates::first_match(const WordDatabase& db, int length,
                                                       std::uint32_t letters,
                                                       std::span<const WordList> excluded) const {
  if (!answers_for(db) || !exclusions_exact_ || !statement_order_) return std::nullopt;
  const Bucket* words = bucket(length);
  if (!words) return std::nullopt;
  const std::uint32_t others = ~letters;
  // Only a listed word of this length made of these letters can hide a candidate: a handful,
  // even when the lists are full.
  std::vector<std::string_view> hiding;
  for (const WordList& list : excluded) {
    for (const std::string& word : list) {
      if (static_cast<int>(word.size()) == length && !(letter_mask(word) & others))
        hiding.emplace_back(word);
    }
  }
  std::sort(hiding.begin(), hiding.end());
  for (std::size_t i = 0; i < words->masks.size(); ++i) {
    if (words->masks[i] & others) continue;
    const std::string_view word(words->words.data() + i * length, length);
    if (!std::binary_search(hiding.begin(), hiding.end(), word)) return std::string(word);
  }
  return std::string();
}

}  // namespace dictionary
