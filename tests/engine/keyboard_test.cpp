/*
 * Takes keys to names and letters and back, and feeds in near misses that must find no key.
 * Lookups that can fail give a result that tests false, while key_letter answers '\0' for a key
 * without a letter.
 */
#include "engine/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::KeyCode;

TEST(KeyNames, EveryKeyNameLeadsBackToItsKeyInAnyCase) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const KeyCode key = *engine::letter_key(c);
    EXPECT_EQ(engine::key_letter(key), c);
    EXPECT_EQ(engine::letter_key(static_cast<char>(c - 'A' + 'a')), key);
    EXPECT_EQ(engine::key_name(key), std::string(1, c));
    EXPECT_EQ(engine::key_from_name(std::string(1, static_cast<char>(c - 'A' + 'a'))), key);
  }
  for (KeyCode key : {KeyCode::Back, KeyCode::Return, KeyCode::Backspace, KeyCode::Delete,
                      KeyCode::Space, KeyCode::F11, KeyCode::Up, KeyCode::Down,
                      KeyCode::PageUp, KeyCode::PageDown}) {
    const std::string name(engine::key_name(key));
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::key_letter(key), '\0');
    EXPECT_EQ(engine::key_from_name(name), key);
    std::string upper = name;
    // The cast to unsigned char matters because std::toupper is undefined for a negative char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(engine::key_from_name(upper), key);
  }
  EXPECT_EQ(engine::key_name(KeyCode::Back), "Escape");
}

TEST(KeyNames, NamesOfNoKeyAreRefused) {
  // '@' and '[' sit just before 'A' and just after 'Z' in ASCII; "Spac" and "Returns" catch a
  // match on part of a name.
  for (const char* name :
       {"", "Other", "other", "1", "@", "[", "F1", "Enter", "Esc", "Returns", "Spac", " A", "AA"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine::key_from_name(name));
  }
  EXPECT_FALSE(engine::letter_key('1'));
  EXPECT_FALSE(engine::letter_key('\0'));
  EXPECT_EQ(engine::key_letter(KeyCode::Other), '\0');
}

}  // namespace
