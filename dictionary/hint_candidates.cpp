#include "dictionary/hint_candidates.h"

#include <sqlite3.h>

#include <algorithm>

#include "dictionary/statement_values.h"

namespace dictionary {
namespace {

// The hint statement's conditions, without its pattern and its exclusions.
constexpr const char* kCandidateQuery =
    "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40";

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
  return rc == SQLITE_DONE;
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
  std::vector<Words> by_length(static_cast<std::size_t>(std::max(0, longest - shortest + 1)));
  bool exact = true;
  if (db && !read_candidates(db.get(), shortest, by_length, exact)) return {};

  HintCandidates index;
  index.loaded_ = true;
  index.exclusions_exact_ = exact;
  index.source_ = db;
  index.shortest_ = shortest;
  index.buckets_.resize(by_length.size());
  for (std::size_t i = 0; i < by_length.size(); ++i) {
    Words& words = by_length[i];
    // The table's index hands them over in order already.
    if (!std::is_sorted(words.begin(), words.end())) std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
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

bool HintCandidates::may_find(const WordDatabase& db, int length, std::uint32_t letters,
                              std::span<const WordList> excluded) const {
  // Loaded from another connection (or never): it cannot speak for this one.
  if (!loaded_ || source_.owner_before(db) || db.owner_before(source_)) return true;
  const Bucket* words = bucket(length);
  if (!words) return true;
  return any_left(*words, length, letters, excluded);
}

bool HintCandidates::any_left(const Bucket& bucket, int length, std::uint32_t letters,
                              std::span<const WordList> excluded) const {
  const std::uint32_t others = ~letters;
  std::vector<std::string_view> spelled;  // sorted, as the bucket is
  for (std::size_t i = 0; i < bucket.masks.size(); ++i) {
    if (bucket.masks[i] & others) continue;
    if (!exclusions_exact_) return true;
    spelled.emplace_back(bucket.words.data() + i * length, length);
  }
  if (spelled.empty()) return false;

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

}  // namespace dictionary
