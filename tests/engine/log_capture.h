#pragma once
// Collects the engine's log lines for the life of the object.
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine_test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::set_log_sink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::set_log_sink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  engine::LogSink previous_;
};

}  // namespace engine_test
