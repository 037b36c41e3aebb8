#include "dictionary/definitions.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/log.h"

namespace dictionary {
namespace {

std::string column(sqlite3_stmt* statement, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return text ? text : "";
}

// The words as a JSON array of strings, for json_each.
std::string json_array(std::span<const std::string> words) {
  std::string json = "[";
  for (const std::string& word : words) {
    if (json.size() > 1) json += ',';
    json += '"';
    for (unsigned char c : word) {
      if (c == '"' || c == '\\') {
        json += '\\';
        json += static_cast<char>(c);
      } else if (c < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        json += escaped;
      } else {
        json += static_cast<char>(c);
      }
    }
    json += '"';
  }
  return json + "]";
}

}  // namespace

std::vector<WordMeaning> read_meanings(const WordDatabase& db,
                                       std::span<const std::string> words) {
  std::vector<WordMeaning> meanings(words.size());
  if (words.empty()) return meanings;
  // One statement for the whole list: one read transaction instead of a lock, a file check and
  // an unlock for each word (ten times slower with a full review).
  sqlite3_stmt* statement = nullptr;
  if (!db || sqlite3_prepare_v2(db.get(),
                                "SELECT j.key, d.base, d.part, d.meaning FROM json_each(?1) AS j "
                                "JOIN definitions AS d ON d.word = j.value",
                                -1, &statement, nullptr) != SQLITE_OK) {
    engine::logf("word meanings: %s; the words are shown without them",
                 db ? sqlite3_errmsg(db.get()) : "no word database");
    sqlite3_finalize(statement);
    return meanings;
  }
  const std::string list = json_array(words);
  sqlite3_bind_text(statement, 1, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const sqlite3_int64 index = sqlite3_column_int64(statement, 0);
    if (index < 0 || index >= static_cast<sqlite3_int64>(meanings.size())) continue;
    meanings[static_cast<std::size_t>(index)] = {column(statement, 1), column(statement, 2),
                                                 column(statement, 3)};
  }
  sqlite3_finalize(statement);
  return meanings;
}

}  // namespace dictionary
