/*
 * Holds finished games in memory until a save job has written them to the history file. add()
 * drops what earlier jobs reported kept, appends the new game and passes the whole list to save(),
 * whose job writes its own copy and enters the keys in the shared Outcome under its mutex. Readers
 * subtract those keys from pending_, and games() appends what remains to the games read from the
 * file.
 */
#include "history/game_history.h"

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "history/history_file.h"

namespace history {

struct GameHistory::Outcome {
  std::mutex mutex;
  // Keys of the games a save has kept.
  std::set<std::string> kept;
  int saves = 0;
  // Whether the current run of failing saves has been reported.
  bool failure_reported = false;
};

GameHistory& GameHistory::instance() {
  static GameHistory history;
  return history;
}

void GameHistory::set_path(const std::string& path) {
  // Waits before anything is dropped, so a job still writing the old file finishes before path_
  // and outcome_ change.
  engine::SettingsStore::instance().wait_for_saves();
  path_ = path;
  pending_.clear();
  outcome_.reset();
  read_problem_reported_ = false;
}

std::string GameHistory::path() const {
  if (!path_.empty()) return path_;
  return engine::FileUtils::instance().writable_path() + kHistoryFileName;
}

void GameHistory::reset() { set_path(""); }

std::vector<GameRecord> GameHistory::pending_games() const {
  // No outcome means no save was handed over since the last set_path(), so nothing can be kept
  // yet.
  if (!outcome_) return pending_;
  std::vector<GameRecord> left;
  std::lock_guard<std::mutex> lock(outcome_->mutex);
  for (const GameRecord& g : pending_)
    if (!outcome_->kept.count(g.key)) left.push_back(g);
  return left;
}

void GameHistory::add(GameRecord game) {
  // With A kept and B's save failed, adding C leaves B and C pending, and the new job carries
  // both.
  pending_ = pending_games();
  pending_.push_back(std::move(game));
  save(pending_);
}

void GameHistory::save(std::vector<GameRecord> games) {
  if (!outcome_) outcome_ = std::make_shared<Outcome>();
  // The job holds its own copy of the games and of the outcome: nothing of the main thread's.
  auto job = [outcome = outcome_, file = path(), games = std::move(games)] {
    // Writes before taking the lock, so pending_games() and saves() need not wait for the disk.
    const WriteOutcome written = write_history(file, games);
    std::lock_guard<std::mutex> lock(outcome->mutex);
    if (!written.kept_aside.empty())
      engine::logf("history: %s could not be read as a history of games; kept it as %s and "
                   "started a new one",
                   file.c_str(), written.kept_aside.c_str());
    if (!written.ok) {
      if (!outcome->failure_reported)
        engine::logf("history: cannot keep the last game in %s (%s); it is kept in memory and "
                     "saved with the next one",
                     file.c_str(), written.problem.c_str());
      outcome->failure_reported = true;
      return;
    }
    outcome->failure_reported = false;
    ++outcome->saves;
    for (const GameRecord& g : games) outcome->kept.insert(g.key);
  };
  engine::SettingsStore::instance().save_file(path(), std::move(job));
}

std::vector<GameRecord> GameHistory::games() const {
  // What a save on its way is writing would otherwise be read twice or not at all.
  ReadHistory read = read_history(path());
  if (!read.problem.empty() && !read_problem_reported_) {
    read_problem_reported_ = true;
    engine::logf("history: cannot read %s (%s); showing the games of this run only",
                 path().c_str(), read.problem.c_str());
  }
  // A game already written whose job has not yet reported is in both lists; its key stops a second
  // entry.
  std::set<std::string> keys;
  for (const GameRecord& g : read.games) keys.insert(g.key);
  for (const GameRecord& g : pending_games())
    if (!keys.count(g.key)) read.games.push_back(g);
  return read.games;
}

size_t GameHistory::unsaved() const {
  engine::SettingsStore::instance().wait_for_saves();
  // After the wait, a game still pending is one whose save failed.
  return pending_games().size();
}

int GameHistory::saves() const {
  if (!outcome_) return 0;
  std::lock_guard<std::mutex> lock(outcome_->mutex);
  return outcome_->saves;
}

}  // namespace history
