/*
 * Reduces a word's list flags to one label; no flags gives "british".
 */
#include "word_entry.h"

namespace worddb {

const char* spelling_of(const WordEntry& entry) {
  if (entry.common || (entry.american && entry.british)) {
    return "common";
  }
  return entry.american ? "american" : "british";
}

}  // namespace worddb
