/*
 * Turns a message into a single line and hands it, under one mutex, to the installed sink or else
 * to standard error. The plain and printf-style entry points all end in write_line, where a sink
 * gets trace lines too and the verbose switch holds them back from standard error only.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The Discover worker may log while the main thread does.
std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

std::atomic<bool>& verbose_flag() {
  static std::atomic<bool> on{false};
  return on;
}

LogSink& current_sink() {
  static LogSink sink;
  return sink;
}

// A message is one line: a trailing newline is dropped, inner ones become spaces.
std::string one_line(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// Counting reads the va_list to its end, so the first pass works on a copy. "%d of %d" with 3 and
// 10 counts 7: the buffer takes 8 for the terminator and 7 characters are kept. An encoding error
// gives an empty string.
std::string formatted(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(needed));
  }
  return text;
}

void write_line(std::string_view text, bool trace) {
  const std::string line = one_line(text);
  std::lock_guard<std::mutex> lock(log_mutex());
  // The sink runs with the mutex held, and the mutex is not recursive: a sink must not log or call
  // set_log_sink.
  if (current_sink()) {
    current_sink()(line);
    return;
  }
  if (trace && !verbose_flag().load(std::memory_order_relaxed)) return;
  // One write per line, so lines of two threads never interleave.
  const std::string out = line + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void log(std::string_view text) { write_line(text, false); }

void logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  write_line(text, false);
}

void debug(std::string_view text) { write_line(text, true); }

void debugf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  write_line(text, true);
}

void set_verbose(bool on) { verbose_flag().store(on, std::memory_order_relaxed); }

bool verbose() { return verbose_flag().load(std::memory_order_relaxed); }

LogSink set_log_sink(LogSink sink) {
  // Waits for a line in progress, so the old sink is no longer running on another thread once this
  // returns.
  std::lock_guard<std::mutex> lock(log_mutex());
  return std::exchange(current_sink(), std::move(sink));
}

}  // namespace engine
