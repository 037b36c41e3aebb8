#pragma once
// Short lines about the game for a screen reader (a word's score, time running out, the end of a
// game). A platform that has a way to say them installs a sink; without one they go nowhere.
#include <functional>
#include <string>

namespace engine {

void announce(const std::string& line);
// Replaces the sink (nullptr: lines go nowhere). Returns the previous sink.
using AnnounceSink = std::function<void(const std::string&)>;
AnnounceSink set_announce_sink(AnnounceSink sink);

}  // namespace engine
