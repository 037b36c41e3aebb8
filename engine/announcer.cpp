#include "engine/announcer.h"

#include <utility>

namespace engine {
namespace {

// Main thread only, like everything that announces.
AnnounceSink& sink() {
  static auto* s = new AnnounceSink();
  return *s;
}

}  // namespace

void announce(const std::string& line) {
  if (sink()) sink()(line);
}

AnnounceSink set_announce_sink(AnnounceSink next) { return std::exchange(sink(), std::move(next)); }

}  // namespace engine
