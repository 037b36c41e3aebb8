#pragma once
// One line per message to standard error; tests can capture the lines.
// Trace lines (debug, debugf) say what the game is doing step by step: standard error shows them
// only when verbose (--verbose); a sink always receives them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(std::string_view line);
// printf-style.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debug(std::string_view line);
void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void set_verbose(bool on);
bool verbose();
// Replaces the sink (nullptr restores standard error). Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink set_log_sink(LogSink sink);

}  // namespace engine
