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
constexpr size_t kMostSquares = 30;
}  // namespace

std::string daily_share_text(const std::string& date, const std::string& kind_label, int score,
                             const std::vector<ScoredWord>& words) {
  std::string text = "Quibloftly! daily " + date + ", " + kind_label + ": " +
                     grouped_number(score) + (score == 1 ? " point, " : " points, ") +
                     std::to_string(words.size()) + (words.size() == 1 ? " word" : " words");
  if (words.empty()) return text;
  text += "\n";
  for (size_t i = 0; i < words.size() && i < kMostSquares; ++i) text += square_for(words[i].word.size());
  if (words.size() > kMostSquares) text += " +" + std::to_string(words.size() - kMostSquares);
  return text;
}

}  // namespace common
