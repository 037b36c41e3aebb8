#pragma once
// The history's SQLite file: one row per finished game, the schema's version in the file's
// user_version and the game's mark in its application_id. Each call opens the file, does its
// work and closes it again, so the writer thread and the main thread never share a connection.
#include <string>
#include <vector>

#include "history/game_record.h"

namespace history {

inline constexpr int kHistorySchemaVersion = 1;
// "QUIB": a file of this game.
inline constexpr int kHistoryApplicationId = 0x51554942;

struct ReadHistory {
  std::vector<GameRecord> games;
  // Empty when the file was read (or is not there yet); else why it was not.
  std::string problem;
};

struct WriteOutcome {
  bool ok = false;
  // Why the games were not kept, for the log.
  std::string problem;
  // A damaged file was moved aside under this name before a new one was made.
  std::string kept_aside;
};

// Every game of the file, oldest first. A missing file reads as no games; the file is never
// changed by reading.
ReadHistory read_history(const std::string& path);

// Adds the games the file does not hold yet (by key), in one transaction: all of them or none.
// Makes the file when it is missing; a file that is not a history of this game (damaged, or
// another program's) is moved aside as PATH.corrupt-N first; one made by a newer version of the
// game is left as it is and nothing is written.
WriteOutcome write_history(const std::string& path, const std::vector<GameRecord>& games);

}  // namespace history
