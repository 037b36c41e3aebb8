#include "dictionary/definitions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace dictionary {
namespace {

// The word tool writes meanings of at most 120 characters and lemmas of a word's length; a
// database that holds longer ones was made by something else, and a megabyte of meaning would
// take seconds and gigabytes to lay out in the review. SQLite's substr counts characters, so
// a cut never splits one.
constexpr int kLongestMeaning = 200;
constexpr int kLongestBase = 32;
constexpr int kLongestPart = 16;

// The text of a column read as substr(x, 1, longest + 1): one character more than allowed means
// it was longer, and it ends in an ellipsis.
std::string column(sqlite3_stmt* statement, int index, int longest) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  if (!text) return "";
  std::string value = text;
  int characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    if (++characters > longest) {
      value.resize(i);
      value += "\u2026";
      break;
    }
  }
  return value;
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

namespace {

bool has_definitions(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                             "'definitions'", -1, &statement, nullptr) == SQLITE_OK)
    found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

// The meanings file, read-only, or nullptr (the reason in `why`).
std::shared_ptr<sqlite3> open_meanings_file(std::string& why) {
  const std::string path = engine::FileUtils::instance().full_path_for(kMeaningsFileName);
  if (path.empty()) {
    why = "no such table: definitions, and no " + std::string(kMeaningsFileName) + " beside it";
    return nullptr;
  }
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::shared_ptr<sqlite3> file(raw, sqlite3_close);
  if (opened != SQLITE_OK) {
    why = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    return nullptr;
  }
  return file;
}

}  // namespace

std::vector<WordMeaning> read_meanings(const WordDatabase& db,
                                       std::span<const std::string> words) {
  std::vector<WordMeaning> meanings(words.size());
  if (words.empty()) return meanings;
  // A word database of the words alone has its meanings in a file of their own.
  std::shared_ptr<sqlite3> source = db;
  std::string why = db ? "" : "no word database";
  if (db && !has_definitions(db.get())) source = open_meanings_file(why);
  // One statement for the whole list: one read transaction instead of a lock, a file check and
  // an unlock for each word (ten times slower with a full review).
  sqlite3_stmt* statement = nullptr;
  if (!source || sqlite3_prepare_v2(source.get(),
                                    "SELECT j.key, substr(d.base, 1, 33), substr(d.part, 1, 17), "
                                    "substr(d.meaning, 1, 201) FROM json_each(?1) AS j "
                                    "JOIN definitions AS d ON d.word = j.value",
                                    -1, &statement, nullptr) != SQLITE_OK) {
    engine::logf("word meanings: %s; the words are shown without them",
                 source ? sqlite3_errmsg(source.get()) : why.c_str());
    sqlite3_finalize(statement);
    return meanings;
  }
  // Asked in the table's order, each page of it is read once however long the list.
  std::vector<std::size_t> order(words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return words[a] < words[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(words.size());
  for (std::size_t i : order) sorted.push_back(words[i]);
  const std::string list = json_array(sorted);
  sqlite3_bind_text(statement, 1, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    const sqlite3_int64 key = sqlite3_column_int64(statement, 0);
    if (key < 0 || key >= static_cast<sqlite3_int64>(order.size())) continue;
    meanings[order[static_cast<std::size_t>(key)]] = {column(statement, 1, kLongestBase),
                                                      column(statement, 2, kLongestPart),
                                                      column(statement, 3, kLongestMeaning)};
  }
  note_statement_result(source.get(), step);
  sqlite3_finalize(statement);
  return meanings;
}

std::vector<std::string> read_bases(const WordDatabase& db, std::span<const std::string> words) {
  std::vector<std::string> bases(words.size());
  sqlite3_stmt* statement = nullptr;
  if (words.empty() || !db ||
      sqlite3_prepare_v2(db.get(),
                         "SELECT j.key, substr(d.base, 1, 33) FROM json_each(?1) AS j "
                         "JOIN definitions AS d ON d.word = j.value",
                         -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return bases;
  }
  const std::string list = json_array(words);
  sqlite3_bind_text(statement, 1, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const sqlite3_int64 key = sqlite3_column_int64(statement, 0);
    if (key >= 0 && key < static_cast<sqlite3_int64>(bases.size())) {
      bases[static_cast<std::size_t>(key)] = column(statement, 1, kLongestBase);
    }
  }
  sqlite3_finalize(statement);
  return bases;
}

}  // namespace dictionary
