/*
 * Runs a text script against a Runtime, one line at a time. run_script takes a line from
 * read_script_line, hands it to parse_script_line and passes the resulting command to execute
 * before it reads the next line, so a bad line is found after the commands above it have already
 * run. Parsing is driven by kGrammar: the row found by the first word says how many arguments to
 * expect and how check_argument tests each one, and build then fills the command without testing
 * again. Errors travel as strings, where an empty one means success.
 */
#include "shell/script_runner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "shell/quoted_text.h"
#include "shell/runtime.h"

namespace shell {

namespace {

// A day of game time: longer waits are surely mistakes and would run for hours.
constexpr double kMaxSeconds = 86400;
// Design coordinates far outside any screen are mistakes too.
constexpr double kMaxCoordinate = 100000;

// One command of the script language. The length of args is the exact argument count, so "xxxxs"
// makes drag take four coordinates and then a duration, five words after its name.
struct Grammar {
  const char* word;
  ScriptCommand::Kind kind;
  // Argument letters: 'x' coordinate, 's' seconds, 'p' path, 'k' key name.
  const char* args;
  const char* usage;
};

// A new command needs a row here, a case in both build and execute, and its name in the
// unknown-command message, which is written out by hand.
constexpr Grammar kGrammar[] = {
    {"wait", ScriptCommand::Kind::Wait, "s", "wait S"},
    {"tap", ScriptCommand::Kind::Tap, "xx", "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, "xxxxs", "drag X1 Y1 X2 Y2 S"},
    {"back", ScriptCommand::Kind::Back, "", "back"},
    {"key", ScriptCommand::Kind::Key, "k",
     "key NAME (A to Z, Return, Backspace, Delete, Space, Escape, F11, Up, Down, Left, Right, Tab, "
     "Shift+Tab, PageUp, PageDown)"},
    {"screenshot", ScriptCommand::Kind::Screenshot, "p", "screenshot PATH"},
    {"dump", ScriptCommand::Kind::Dump, "p", "dump PATH (or - for standard output)"},
    {"quit", ScriptCommand::Kind::Quit, "", "quit"},
};

bool parse_real(const std::string& text, double* out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // No digits leave end at begin, and trailing text such as "12px" leaves it on the 'p'. A number
  // too large for a double comes back as infinity and fails the finite test together with "nan".
  if (end == begin || *end != '\0' || !std::isfinite(v)) return false;
  // strtod also reads hexadecimal and "infinity"; a script wants plain decimals.
  if (text.find_first_of("xXpP") != std::string::npos) return false;
  *out = v;
  return true;
}

// Returns an error message, or an empty string when the word fits its letter. Only number letters
// write to value; for paths and key names the caller's 0 stays.
std::string check_argument(char type, const std::string& text, double* value) {
  if (type == 'p') return {};
  if (type == 'k') {
    if (!engine::key_from_name(text)) return shell::quoted(text) + " is not a key name";
    return {};
  }
  if (!parse_real(text, value)) return shell::quoted(text) + " is not a number";
  // Both ends of the range are allowed: 0 and 86400 pass, while -1 and 86401 are refused.
  if (type == 's' && (*value < 0 || *value > kMaxSeconds))
    return "seconds must be from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", not " +
           shell::quoted(text);
  if (type == 'x' && std::fabs(*value) > kMaxCoordinate)
    return "coordinate " + shell::quoted(text) + " is out of range";
  return {};
}

// Expects words and numbers that have passed the count check and check_argument. numbers has one
// entry per argument, so numbers[i] belongs to words[i + 1], and drag's duration is numbers[4],
// taken from words[5].
ScriptCommand build(const Grammar& g, const std::vector<std::string>& words,
                    const std::vector<double>& numbers) {
  ScriptCommand c;
  c.kind = g.kind;
  auto f = [&](size_t i) { return static_cast<float>(numbers[i]); };
  switch (g.kind) {
    case ScriptCommand::Kind::Wait:
      c.seconds = numbers[0];
      break;
    case ScriptCommand::Kind::Tap:
      c.a = {f(0), f(1)};
      break;
    case ScriptCommand::Kind::Drag:
      c.a = {f(0), f(1)};
      c.b = {f(2), f(3)};
      c.seconds = numbers[4];
      break;
    case ScriptCommand::Kind::Screenshot:
    case ScriptCommand::Kind::Dump:
      c.path = words[1];
      break;
    case ScriptCommand::Kind::Key:
      // The optional is dereferenced unchecked because check_argument has already refused names
      // that key_from_name does not know.
      c.key = *engine::key_from_name(words[1]);
      break;
    case ScriptCommand::Kind::Back:
    case ScriptCommand::Kind::Quit:
      break;
  }
  return c;
}

bool write_text_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text << '\n';
  // Closing flushes the buffer, so a full disk can show up only here. The stream state has to be
  // read after the close; a failed open also leaves it failed.
  file.close();
  return !file.fail();
}

// Runs one command; returns an error message, or "" when it worked.
std::string execute(const ScriptCommand& c, Runtime& runtime, std::ostream& out) {
  switch (c.kind) {
    case ScriptCommand::Kind::Wait:
      runtime.wait(c.seconds);
      break;
    case ScriptCommand::Kind::Tap:
      runtime.tap(c.a);
      break;
    case ScriptCommand::Kind::Drag:
      runtime.drag(c.a, c.b, c.seconds);
      break;
    case ScriptCommand::Kind::Back:
      runtime.back();
      break;
    case ScriptCommand::Kind::Key:
      runtime.key(c.key);
      break;
    case ScriptCommand::Kind::Screenshot:
      if (!runtime.screenshot(c.path)) return "cannot write the screenshot " + c.path;
      break;
    case ScriptCommand::Kind::Dump:
      if (c.path == "-") {
        // endl flushes, so a program reading the other end of a pipe gets the dump before the next
        // command runs.
        out << runtime.dump() << std::endl;
      } else if (!write_text_file(c.path, runtime.dump())) {
        return "cannot write the dump " + c.path;
      }
      break;
    case ScriptCommand::Kind::Quit:
      runtime.quit();
      break;
  }
  return {};
}

}  // namespace

ParsedLine parse_script_line(const std::string& line) {
  ParsedLine parsed;
  // A NUL would end the text where the number parser stops reading, so "tap 480\0junk 270" would
  // pass as "tap 480 ...": no script has a reason to hold one.
  if (line.find('\0') != std::string::npos) {
    parsed.error = "the line holds a NUL byte";
    return parsed;
  }
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    // A comment starts at a word that begins with '#': "tap 10 20 # start" keeps three words, but
    // the '#' inside "shot#1.png" is part of the path. Words split at whitespace, so a path cannot
    // contain a space.
    if (w.front() == '#') break;
    words.push_back(w);
  }
  if (words.empty()) return parsed;

  for (const Grammar& g : kGrammar) {
    if (words[0] != g.word) continue;
    const std::string args = g.args;
    if (words.size() != args.size() + 1) {
      parsed.error = std::string("\"") + g.word + "\" takes " + std::to_string(args.size()) +
                     " argument(s): " + g.usage;
      return parsed;
    }
    std::vector<double> numbers;
    for (size_t i = 0; i < args.size(); ++i) {
      double value = 0;
      parsed.error = check_argument(args[i], words[i + 1], &value);
      if (!parsed.error.empty()) {
        parsed.error += " (" + std::string(g.usage) + ")";
        return parsed;
      }
      // Pushed for paths and key names too, as 0, to keep the indexes in step with the arguments.
      numbers.push_back(value);
    }
    parsed.command = build(g, words, numbers);
    return parsed;
  }
  parsed.error = "unknown command " + shell::quoted(words[0]) +
                 " (wait, tap, drag, back, key, screenshot, dump, quit)";
  return parsed;
}

// Reads the stream buffer directly, byte by byte, so the cap applies while the line is still
// arriving. A last line without a newline is still returned as a Line, and the call after it gives
// End.
ReadLine read_script_line(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return ReadLine::End;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return line.empty() ? ReadLine::End : ReadLine::Line;
    }
    if (c == '\n') return ReadLine::Line;
    // Tested after the newline check, so a line of exactly 4096 bytes passes and the 4097th byte
    // makes it too long.
    if (line.size() == kMaxScriptLineLength) return ReadLine::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// ended() is tested before each read, so a quit returns at once instead of waiting for another
// line of input.
int run_script(std::istream& in, Runtime& runtime, std::ostream& out, std::ostream& errors) {
  std::string line;
  // One line at a time, so a script can be typed in (or piped by another program) interactively.
  for (int number = 1; !runtime.ended(); ++number) {
    const ReadLine read = read_script_line(in, line);
    if (read == ReadLine::End) break;
    if (read == ReadLine::TooLong) {
      errors << "script line " << number << ": longer than " << kMaxScriptLineLength << " bytes"
             << std::endl;
      return 2;
    }
    const ParsedLine parsed = parse_script_line(line);
    if (!parsed.error.empty()) {
      errors << "script line " << number << ": " << parsed.error << std::endl;
      return 2;
    }
    // Blank and comment lines run nothing but still advance number, which keeps messages in step
    // with the lines of the script.
    if (!parsed.command) continue;
    // After quit the game has ended, and so does the loop.
    if (const std::string error = execute(*parsed.command, runtime, out); !error.empty()) {
      errors << "script line " << number << ": " << error << std::endl;
      return 1;
    }
  }
  return 0;
}

}  // namespace shell
