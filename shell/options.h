#pragma once
// The command line of the `quibloftly` executable.
#include <optional>
#include <string>
#include <vector>

#include "shell/runtime.h"

namespace shell {

struct ShellOptions {
  RuntimeOptions runtime;
  // "-" for standard input.
  std::optional<std::string> script;
  bool print_settings = false;
  // Frame and processor figures on standard error when the game exits.
  bool stats = false;
  // The game's trace lines on standard error too.
  bool verbose = false;
  bool help = false;
};

struct ParsedOptions {
  ShellOptions options;
  // Empty when the command line is fine; otherwise what is wrong (the shell exits with status 2).
  std::string error;
  bool ok() const { return error.empty(); }
};

// `args` excludes the program name. Accepts "--option value" and "--option=value".
ParsedOptions parse_options(const std::vector<std::string>& args);

// The --help text.
std::string usage_text();

}  // namespace shell
