#pragma once
// Game time in hundredths of a second, shown as minutes:seconds:hundredths.
#include <cstdio>
#include <string>

namespace common {

inline std::string format_time_text(int hundredths) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02i:%02i:%02i", hundredths / 6000, (hundredths % 6000) / 100,
                hundredths % 100);
  return buf;
}

}  // namespace common
