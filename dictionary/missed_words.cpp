/*
 * Collects the unplayed words a rack can spell, longest first, in two layers. The first overload
 * walks the pool by length and drops a word by its letter mask, then its letter counts, then the
 * played words. The second calls it with a growing limit and keeps one word per base; it relies on
 * a longer result starting with the words of the shorter one.
 */
#include "dictionary/missed_words.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "dictionary/definitions.h"

namespace dictionary {

std::vector<std::string> missed_words(const HintCandidates& pool, std::string_view rack,
                                      std::span<const std::string> played, int shortest,
                                      std::size_t limit) {
  std::vector<std::string> missed;
  if (limit == 0) return missed;
  std::array<int, 26> on_rack{};
  std::string letters;
  for (char c : rack) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') continue;
    ++on_rack[c - 'a'];
    letters += c;
  }
  // For the rack "tea" a word with an 's' is dropped by this mask alone, while "tee" passes it and
  // fails the counts below on its second 'e'.
  const std::uint32_t others = ~letter_mask(letters);
  // A pool that was never loaded gives -1 here, so the loop does not run.
  const int longest = std::min(pool.longest(), static_cast<int>(letters.size()));
  // Built lazily: most racks spell no word of the longest lengths at all.
  std::unordered_set<std::string_view> seen_played;
  bool played_indexed = false;

  for (int length = longest; length >= std::max(shortest, pool.shortest()); --length) {
    const std::string_view words = pool.words_of_length(length);
    const auto masks = pool.masks_of_length(length);
    for (std::size_t i = 0; i < masks.size(); ++i) {
      if (masks[i] & others) continue;
      const std::string_view word = words.substr(i * static_cast<std::size_t>(length), length);
      std::array<int, 26> used{};
      bool fits = true;
      for (char c : word) {
        if (++used[c - 'a'] > on_rack[c - 'a']) {
          fits = false;
          break;
        }
      }
      if (!fits) continue;
      if (!played_indexed) {
        seen_played.reserve(played.size());
        for (const std::string& p : played) seen_played.insert(p);
        played_indexed = true;
      }
      if (seen_played.count(word)) continue;
      missed.emplace_back(word);
      if (missed.size() >= limit) return missed;
    }
  }
  return missed;
}

std::vector<std::string> missed_words(const WordDatabase& db, const HintCandidates& pool,
                                      std::string_view rack, std::span<const std::string> played,
                                      int shortest, std::size_t limit) {
  std::vector<std::string> missed;
  std::unordered_set<std::string> bases;
  // Forms are read in growing batches: most lists fill from the first.
  std::size_t read = 0;
  // With a limit of 10 the first pass asks for 28 words and the next for 28 + 56 = 84, of which at
  // most the last 56 are new.
  for (std::size_t batch = 2 * limit + 8; missed.size() < limit; batch *= 2) {
    const auto words = missed_words(pool, rack, played, shortest, read + batch);
    // No new words means the pool has run out; without this check the loop would not end.
    if (words.size() <= read) break;
    const std::span<const std::string> fresh(words.data() + read, words.size() - read);
    const auto lemmas = read_bases(db, fresh);
    for (std::size_t i = 0; i < fresh.size() && missed.size() < limit; ++i) {
      if (bases.insert(lemmas[i].empty() ? fresh[i] : lemmas[i]).second) {
        missed.push_back(fresh[i]);
      }
    }
    read = words.size();
  }
  return missed;
}

}  // namespace dictionary
