#pragma once
// The automation script: one command a line, run one at a time against a Runtime.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/keyboard.h"

namespace shell {

class Runtime;

// Longer lines are refused (status 2) before they are read whole: a script is typed or generated,
// and a runaway generator must not take the memory of its whole output.
inline constexpr size_t kMaxScriptLineLength = 4096;

struct ScriptCommand {
  enum class Kind { Wait, Tap, Drag, Back, Key, Screenshot, Dump, Quit };
  Kind kind = Kind::Quit;
  engine::Vec2 a, b;                             // tap: a; drag: a to b
  double seconds = 0;                            // wait, drag
  std::string path;                              // screenshot, dump ("-": standard output)
  engine::KeyCode key = engine::KeyCode::Other;  // key
};

struct ParsedLine {
  // Empty for blank and comment lines.
  std::optional<ScriptCommand> command;
  // Empty when the line is fine.
  std::string error;
};

ParsedLine parse_script_line(const std::string& line);

enum class ReadLine { Line, End, TooLong };
// Reads one line (without its newline) of at most kMaxScriptLineLength bytes. TooLong stops
// reading at the cap; End means the input ended (or failed) with nothing read.
ReadLine read_script_line(std::istream& in, std::string& line);

// Reads and runs commands until quit (which ends the game), the end of the input, or the game
// ending. Messages go to `errors`; `dump -` writes one line to `out`. Returns the exit status: 0
// when done, 1 when a screenshot or dump could not be written, 2 at a bad line (the message names
// its line number).
int run_script(std::istream& in, Runtime& runtime, std::ostream& out, std::ostream& errors);

}  // namespace shell
