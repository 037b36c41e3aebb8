/*
 * Converts between key codes, letters and printable names. Letters are worked out as an offset
 * from KeyCode::A, so A to Z must stay contiguous and in order in the enum; the other keys share
 * one table searched in both directions. A name from key_name leads back to its key through
 * key_from_name, except for Other.
 */
#include "engine/keyboard.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr int kLetters = 26;

struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// A new key needs a row and a larger count. A count above the number of rows would add entries of
// Back with an empty name, and "" would then parse as Back.
constexpr std::array<NamedKey, 15> kNamedKeys{{
    {KeyCode::Back, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Space, "Space"},
    {KeyCode::F11, "F11"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::BackTab, "Shift+Tab"},
    {KeyCode::Other, "Other"},
}};

constexpr std::string_view kLetterNames = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// C has offset 2 and gives 'C'; Back lies below A and Return is at 26, so both give 0.
char key_letter(KeyCode key) {
  const int offset = static_cast<int>(key) - static_cast<int>(KeyCode::A);
  return offset >= 0 && offset < kLetters ? kLetterNames[static_cast<size_t>(offset)] : '\0';
}

std::optional<KeyCode> letter_key(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (upper - 'A'));
}

bool is_focus_key(KeyCode key) {
  switch (key) {
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Tab:
    case KeyCode::BackTab:
      return true;
    default:
      return false;
  }
}

std::string_view key_name(KeyCode key) {
  if (key_letter(key)) {
    const size_t offset = static_cast<size_t>(static_cast<int>(key) - static_cast<int>(KeyCode::A));
    return kLetterNames.substr(offset, 1);
  }
  for (const NamedKey& k : kNamedKeys) {
    if (k.key == key) return k.name;
  }
  return "Other";
}

std::optional<KeyCode> key_from_name(std::string_view name) {
  // No table name is one character long, so "1" can be refused without a search.
  if (name.size() == 1) return letter_key(name[0]);
  for (const NamedKey& k : kNamedKeys) {
    if (k.key != KeyCode::Other && same_ignoring_case(name, k.name)) return k.key;
  }
  return std::nullopt;
}

}  // namespace engine
