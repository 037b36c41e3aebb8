/*
 * Turns the words of the command line into a ShellOptions, or into an error text at the first word
 * that cannot be used. parse_options walks the words in order: it splits a name from its value,
 * asks takes_value whether one is needed, and hands both to apply, which checks and stores them. A
 * repeated option therefore overwrites the earlier one. The one rule that spans two options waits
 * until every word has been read.
 */
#include "shell/options.h"

#include <charconv>
#include <cstdint>

#include "app/daily_start.h"
#include "shell/quoted_text.h"

namespace shell {

namespace {

// The largest frame side: the texture limit of common renderers. A 16384 x 16384 frame would cost
// a gigabyte at start and three per screenshot.
constexpr long kMaxFrameSide = 8192;

// Accepts plain decimal digits only: from_chars skips no spaces and takes no sign for an unsigned
// type. `out` is written only on success.
bool parse_number(const std::string& text, uint64_t max, uint64_t* out) {
  // The largest 64-bit value has 20 digits, so a longer text is refused unread, even one padded
  // with zeros.
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // ptr stops at the first character that is no digit, so "12px" fails here although 12 was read;
  // a 20-digit text too big for 64 bits fails through ec.
  if (ec != std::errc() || ptr != end || v > max) return false;
  *out = v;
  return true;
}

bool parse_frame(const std::string& text, engine::Size* frame) {
  // "1280x720" splits at index 4 into "1280" and "720". With "1x2x3" the second part is "2x3",
  // which parse_number refuses, as it does the empty part of "x720".
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!parse_number(text.substr(0, x), kMaxFrameSide, &w) ||
      !parse_number(text.substr(x + 1), kMaxFrameSide, &h))
    return false;
  // parse_number checks only the upper limit, so zero sides are caught here.
  if (w == 0 || h == 0) return false;
  *frame = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// A new option with a value must be listed here as well as in apply; otherwise parse_options
// refuses "--name=value" before apply sees it.
bool takes_value(const std::string& name) {
  return name == "--frame" || name == "--seed" || name == "--script" || name == "--renderer" ||
         name == "--daily" || name == "--daily-kind";
}

// Applies one option; returns an error text or "".
std::string apply(const std::string& name, const std::string& value, ShellOptions& o) {
  if (name == "--frame") {
    if (!parse_frame(value, &o.runtime.frame))
      return "--frame wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxFrameSide) +
             " each), not " + quoted(value);
  } else if (name == "--seed") {
    uint64_t seed = 0;
    // The limit makes the narrowing to 32 bits below lossless.
    if (!parse_number(value, UINT32_MAX, &seed))
      return "--seed wants a whole number from 0 to " + std::to_string(UINT32_MAX) + ", not " +
             quoted(value);
    o.runtime.seed = static_cast<uint32_t>(seed);
  } else if (name == "--daily") {
    if (const std::string problem = app::daily_date_problem(value); !problem.empty())
      return "--daily " + problem + ", not " + quoted(value);
    o.runtime.daily = value;
  } else if (name == "--daily-kind") {
    if (const std::string problem = app::daily_kind_problem(value); !problem.empty())
      return "--daily-kind " + problem + ", not " + quoted(value);
    o.runtime.daily_kind = value;
  } else if (name == "--script") {
    // "--script=" gets this far with an empty value.
    if (value.empty()) return "--script wants a file name, or - for standard input";
    o.script = value;
  } else if (name == "--renderer") {
    // Stored in lower case ("GPU" becomes "gpu"), the form resolve_drawing compares with.
    o.runtime.drawing = parse_drawing(value);
    if (o.runtime.drawing.empty())
      return "--renderer wants auto, software or gpu, not " + quoted(value);
  } else if (name == "--headless") {
    o.runtime.headless = true;
  } else if (name == "--stats") {
    o.stats = true;
  } else if (name == "--verbose") {
    o.verbose = true;
  } else if (name == "--print-settings") {
    o.print_settings = true;
  } else if (name == "--help" || name == "-h") {
    // Parsing goes on after this, so a bad word later in the line still gives an error.
    o.help = true;
  } else {
    return "unknown option " + quoted(name);
  }
  return {};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  ShellOptions& o = parsed.options;
  // A window unless --headless says otherwise.
  o.runtime.headless = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool has_value = false;
    // Only the first '=' splits, so "--script=a=b" has the value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      // The value is cut out first, because the next line shortens the name that holds it.
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    // has_value, not an empty value, tells "--seed=" from a bare "--seed".
    if (takes_value(name) && !has_value) {
      // "--seed --headless" means the value was forgotten, not that it is "--headless".
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        parsed.error = name + " needs a value";
        return parsed;
      }
      // Stepping i past the value keeps the loop from reading it as an option.
      value = args[++i];
    } else if (!takes_value(name) && has_value) {
      parsed.error = name + " takes no value";
      return parsed;
    }
    parsed.error = apply(name, value, o);
    if (!parsed.ok()) return parsed;
  }
  // Checked after the loop, so the two options may come in either order.
  if (!o.runtime.daily_kind.empty() && o.runtime.daily.empty())
    parsed.error = "--daily-kind needs --daily DATE";
  return parsed;
}

std::string usage_text() {
  return "Usage: quibloftly [options]\n"
         "\n"
         "  --frame WxH       frame size in pixels (default 1280x720)\n"
         "  --headless        no window and no sound; a virtual clock of exactly 1/60 s per frame\n"
         "  --seed N          fixes every random source, so a run repeats exactly\n"
         "  --daily DATE      opens the Classic daily puzzle of DATE (YYYY-MM-DD): the same\n"
         "                    racks for every player, on the desktop and in the browser\n"
         "  --daily-kind KIND with --daily: that day's puzzle of KIND (classic, easy, medium or\n"
         "                    hard; the last three are Discover's), its board dealt\n"
         "  --script FILE     runs commands from FILE, or from standard input with -, one at a "
         "time\n"
         "  --renderer HOW    how the window draws: software (the processor paints only what\n"
         "                    changed), gpu (the renderer redraws whole frames) or auto (software\n"
         "                    unless the renderer is a graphics card; the default, or\n"
         "                    QUIBLOFTLY_RENDERER)\n"
         "  --print-settings  prints every stored setting as KEY TYPE VALUE, then exits\n"
         "  --stats           on exit, prints frame times, the longest wait for a new picture\n"
         "                    and the processor time used, on standard error\n"
         "  --verbose         also prints the game's trace lines (what it is doing) on standard\n"
         "                    error\n"
         "  --help            shows this text\n"
         "\n"
         "Script commands (design units, origin bottom-left):\n"
         "  wait S | tap X Y | drag X1 Y1 X2 Y2 S | back | key NAME | screenshot PATH |\n"
         "  dump PATH|- | quit\n"
         "  key NAME: A to Z, Return, Backspace, Delete, Space, Escape or F11 (any case)\n"
         "\n"
         "In a window: type letters to place tiles, Backspace takes the last one back, Return\n"
         "submits, Delete clears, Space shuffles; Escape is the back key; F11 or Alt+Return\n"
         "switches fullscreen.\n"
         "\n"
         "--headless without --script runs 10 seconds of game time, then exits.\n"
         "Exit status: 0 done, 1 the game could not start or a file could not be written,\n"
         "2 a bad option or script line.\n";
}

}  // namespace shell
