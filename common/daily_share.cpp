/*
 * Builds the text shared after a daily puzzle: a headline, then a row of coloured squares when
 * there are any. One form colours by word length, the other by what became of each hidden word.
 * Both cut the row at kMostSquares and write the remainder as a number.
 */
#include "common/daily_share.h"

#include "common/help_pages.h"

namespace common {

namespace {
// Short words pale, long words bright.
const char* square_for(size_t letters) {
  if (letters <= 3) return "\u2B1C";          // white
  if (letters == 4) return "\U0001F7E8";      // yellow
  if (letters == 5) return "\U0001F7E9";      // green
  if (letters == 6) return "\U0001F7E6";      // blue
  return "\U0001F7EA";                        // purple
}
// Counts squares, not bytes: each one takes several bytes in UTF-8.
constexpr size_t kMostSquares = 30;

std::string first_line(const std::string& date, const std::string& kind_label, int score,
                       size_t words) {
  return "Quibloftly! daily " + date + ", " + kind_label + ": " + grouped_number(score) +
         (score == 1 ? " point, " : " points, ") + std::to_string(words) +
         (words == 1 ? " word" : " words");
}

// The squares in order, at most kMostSquares of them, then how many more.
std::string squares_line(const std::vector<const char*>& squares) {
  std::string text;
  for (size_t i = 0; i < squares.size() && i < kMostSquares; ++i) text += squares[i];
  // 34 squares give 30 of them and then " +4".
  if (squares.size() > kMostSquares) text += " +" + std::to_string(squares.size() - kMostSquares);
  return text;
}
}  // namespace

std::string daily_share_text(const std::string& date, const std::string& kind_label, int score,
                             const std::vector<ScoredWord>& words) {
  std::string text = first_line(date, kind_label, score, words.size());
  // Returns before the line break, so a game without words shares the headline alone.
  if (words.empty()) return text;
  text += "\n";
  for (size_t i = 0; i < words.size() && i < kMostSquares; ++i) text += square_for(words[i].word.size());
  if (words.size() > kMostSquares) text += " +" + std::to_string(words.size() - kMostSquares);
  return text;
}

std::string daily_discover_share_text(const std::string& date, const std::string& kind_label,
                                      int score, const std::vector<HiddenWord>& hidden,
                                      size_t other_words) {
  // The pointers are to string literals, so they stay valid for as long as the list is used.
  std::vector<const char*> squares;
  size_t found = 0;
  // A hidden word that is neither found nor passed gets no square and is not counted.
  for (const HiddenWord& w : hidden) {
    if (w.outcome == HiddenWord::Outcome::Found) {
      ++found;
      squares.push_back("\U0001F7E9");  // green
    } else if (w.outcome == HiddenWord::Outcome::Passed) {
      squares.push_back("\U0001F7E5");  // red
    }
  }
  for (size_t i = 0; i < other_words; ++i) squares.push_back("\U0001F7E8");  // yellow
  // Passed words get a square but do not count as words: 3 found, 2 passed and 4 others read "7
  // words" above nine squares.
  std::string text = first_line(date, kind_label, score, found + other_words);
  // Tests the squares rather than the word count, since a game of passed words only has 0 words
  // but still a row to show.
  if (squares.empty()) return text;
  return text + "\n" + squares_line(squares);
}

}  // namespace common
