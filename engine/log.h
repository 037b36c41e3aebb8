#pragma once
// One line per message to standard error; tests can capture the lines.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(std::string_view line);
// printf-style.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces the sink (nullptr restores standard error). Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink set_log_sink(LogSink sink);

}  // namespace engine
