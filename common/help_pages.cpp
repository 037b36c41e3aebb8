/*
 * Keeps the installed help source and writes numbers as text for the pages.
 */
#include "common/help_pages.h"

#include <cstdio>
#include <utility>

namespace common {

namespace {
HelpSource& installed() {
  static HelpSource source;
  return source;
}
}  // namespace

HelpPage help_page(const GameKind& kind) {
  if (installed()) return installed()(kind);
  return {kind.label, {}, {}};
}

HelpSource set_help_source(HelpSource source) {
  return std::exchange(installed(), std::move(source));
}

std::string grouped_number(int value) {
  // Widened before it is negated, since the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // 5000 gets its comma at i = 1, where three digits are left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string seconds_text(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", seconds);
  return buffer;
}

}  // namespace common
