#pragma once
// The player's history of finished games: its own SQLite file in the data folder ("history.db"),
// written where the settings are written (the writer thread, or at once in a run that must
// repeat exactly). A game handed over stays in memory until a save has kept it, so a save that
// fails (a full disk, a folder taken away) loses nothing: the next game's save carries it too.
// Reading shows what the file holds and what is still on its way.
// Main thread only; the saves' outcome is shared with the writer thread under a lock.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "history/game_record.h"

namespace history {

inline constexpr const char* kHistoryFileName = "history.db";

class GameHistory {
 public:
  static GameHistory& instance();

  // The history file: "history.db" in the writable directory unless set here (tests; the shell
  // at start). Forgets games not yet kept of another file.
  void set_path(const std::string& path);
  std::string path() const;
  // Forgets the path and every game not yet kept (tests).
  void reset();

  // Keeps a finished game. The save is handed over with every game not yet kept.
  void add(GameRecord game);
  // Every game, oldest first. The first read that finds the file unusable logs one line.
  std::vector<GameRecord> games() const;
  // Games handed over that no save has kept yet (waits for the writer first).
  size_t unsaved() const;
  // Saves that kept their games since start (the browser copies the folder after each).
  int saves() const;

 private:
  struct Outcome;
  std::vector<GameRecord> pending_games() const;
  void save(std::vector<GameRecord> games);

  std::string path_;
  // Main thread: the games handed over, until a save reports them kept.
  std::vector<GameRecord> pending_;
  // Shared with the writer thread; a new path gets a new one, so a save of the old file still
  // on its way reports there.
  std::shared_ptr<Outcome> outcome_;
  mutable bool read_problem_reported_ = false;
};

}  // namespace history
