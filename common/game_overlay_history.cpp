// A finished round goes into the player's history of games.
#include <string>
#include <utility>

#include "common/game_overlay.h"
#include "engine/wall_clock.h"
#include "history/game_history.h"

namespace common {

void GameOverlay::note_game_started() { started_at_ = engine::WallClock::instance().now(); }

void GameOverlay::keep_in_history(bool gave_up) {
  if (kept_in_history_ || !round_->game_has_started) return;
  const std::string kind = history_kind();
  if (kind.empty()) return;
  kept_in_history_ = true;
  const RoundSummary summary = summary_source_ ? summary_source_() : RoundSummary{};
  history::GameRecord game;
  game.kind = kind;
  game.daily = summary.daily;
  game.ended_at = engine::WallClock::instance().now();
  game.started_at = started_at_ ? started_at_ : game.ended_at;
  // The start and the games counter name the game: a second copy's games, or a replayed run's,
  // never take its place.
  game.key = std::to_string(game.started_at) + "-" + std::to_string(v_.games_count) + "-" + kind;
  game.time_played = round_->total_time_played;
  game.score = round_->current_score;
  game.words = round_->word_count;
  for (const ScoredWord& w : summary.words) {
    if (w.word.size() > game.longest_word.size()) game.longest_word = w.word;
    if (w.points > game.best_word_score) {
      game.best_word = w.word;
      game.best_word_score = w.points;
    }
  }
  game.specials_used = summary.specials_used;
  game.seed = summary.seed;
  game.gave_up = gave_up;
  history::GameHistory::instance().add(std::move(game));
}

}  // namespace common
