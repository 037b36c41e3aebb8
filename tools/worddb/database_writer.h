#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "word_definitions.h"
#include "word_entry.h"

namespace worddb {

// Writes the `words` table with its search indexes and the `definitions` table to a temporary
// file beside out and renames it into place, so an interrupted build never leaves a half-written
// database. Throws std::runtime_error on any SQLite failure.
void write_word_database(const std::filesystem::path& out, const WordMap& words,
                         const std::set<std::string>& vulgar,
                         const std::map<std::string, Definition>& definitions);

}  // namespace worddb
