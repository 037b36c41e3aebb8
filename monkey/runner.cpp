#include "monkey/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "common/game_overlay.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "monkey/invariants.h"
#include "menu/menu_tags.h"
#include "shell/runtime.h"
#include "shell/script_runner.h"

namespace monkey {

namespace {

// A spot worth touching: the centre of a shown node, whether it listens for touches, and how
// much likelier than others it is picked.
struct Target {
  engine::Vec2 at;
  bool touchable;
  double weight;
};

// The title screen's ways into the games and out of its submenus: among the eleven draggable
// title tiles and the submenus' switches they would be hit too rarely for the games to get their
// share of a run.
double weight_of(const engine::Node& node) {
  namespace t = menu::menu_tags;
  if (!node.parent() || node.parent()->kind() != "MainMenu") return 1;
  switch (node.tag()) {
    case t::new_game:
    case t::classic:
    case t::discover:
      return 8;
    case t::ok_options:
    case t::ok_high_scores:
      return 4;
    default:
      return 1;
  }
}

void collect_targets(engine::Node* node, engine::Rect screen, std::vector<Target>& out) {
  if (!node->is_visible() || node->opacity() == 0) return;
  const engine::Size size = node->content_size();
  if (size.width > 0 && size.height > 0) {
    const engine::Vec2 centre = node->convert_to_world_space({size.width / 2, size.height / 2});
    if (screen.contains(centre)) {
      const bool listens = engine::EventDispatcher::instance().listener_count_for_target(node) > 0;
      out.push_back({centre, listens, weight_of(*node)});
    }
  }
  for (engine::Node* child : node->children()) collect_targets(child, screen, out);
}

// The game overlay of the scene, nullptr when it has none.
const common::GameOverlay* overlay_in(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* overlay = dynamic_cast<const common::GameOverlay*>(child)) return overlay;
  return nullptr;
}

// The hundredths left of a timed game in play; 0 for anything else.
int time_left_in_play(engine::Scene* scene) {
  const common::GameOverlay* overlay = overlay_in(scene);
  if (!overlay) return 0;
  const common::RoundStats& r = overlay->round();
  const common::OverlayState& v = overlay->overlay_state();
  if (!r.game_has_started || r.game_over || v.menu_is_showing || v.disable_timer) return 0;
  return std::max(0, r.time_remaining);
}

// Slots of the running Discover word that a hint locked under a tile lying in them.
int locked_under_a_tile(engine::Scene* scene) {
  if (!scene) return 0;
  int count = 0;
  for (engine::Node* child : scene->children()) {
    auto* board = dynamic_cast<discover::Discover*>(child);
    if (!board) continue;
    const discover::DiscoverState& s = board->state();
    const int n = std::min(static_cast<int>(discover::current_hidden_word(s).size()), 16);
    for (int slot = 0; slot < n; ++slot)
      count += s.bool_hm_word_letter_revealed[slot] && s.tile_position_play_area[slot] != 0;
  }
  return count;
}

bool game_over_in(engine::Scene* scene) {
  const common::GameOverlay* overlay = overlay_in(scene);
  return overlay && overlay->round().game_over;
}

// The Hint button of a Discover board whose word has a tile lying in a blank slot: a hint may
// lock that slot under the tile.
engine::Node* hint_under_a_tile(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children()) {
    auto* board = dynamic_cast<discover::Discover*>(child);
    if (!board) continue;
    const discover::DiscoverState& s = board->state();
    const int n = std::min(static_cast<int>(discover::current_hidden_word(s).size()), 16);
    for (int slot = 0; slot < n; ++slot) {
      if (!s.bool_hm_word_letter_revealed[slot] && s.tile_position_play_area[slot] != 0)
        return board->specials().button_hint;
    }
  }
  return nullptr;
}

class Player {
 public:
  explicit Player(uint32_t seed) : rng_(seed) {}

  // The next event as a script line, chosen for the running scene.
  std::string next(engine::Scene* scene, const std::string& mode, uint64_t dwell) {
    auto& director = engine::Director::instance();
    const engine::Vec2 o = director.visible_origin();
    const engine::Size v = director.visible_size();
    const engine::Rect screen(o.x, o.y, v.width, v.height);
    std::vector<Target> targets;
    if (scene) collect_targets(scene, screen, targets);
    // Mostly what listens (buttons, tiles, menu items), so the monkey gets somewhere.
    std::vector<Target> sprites;
    for (const Target& t : targets)
      if (t.touchable) sprites.push_back(t);
    if (sprites.empty() || chance(0.2)) sprites = targets;

    const bool in_game = mode == "Classic" || mode == "Discover";
    // A game is left by its back key (then its menu's buttons); the longer the monkey has stayed,
    // the likelier it goes, so every mode gets its share of a long run.
    const double back = in_game ? std::min(10.0, static_cast<double>(dwell) / 300.0) : 0.5;
    // Keys: the Classic board takes typed letters and commands.
    const double keys = in_game ? 10 : 1;
    const double weights[] = {55, 18, 7, 12, 1.5, back, keys};
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    std::ostringstream line;
    // The last seconds of a timed game: waits that end just before the clock runs out, and
    // presses held (or dragged) across its end, where a late call-back or a release after the
    // end must find the game final.
    if (const int left = in_game ? time_left_in_play(scene) : 0; left > 0 && !sprites.empty()) {
      const int frames_left = left * 60 / 100;
      if (left > 200 && chance(0.3)) {
        line << "wait " << frames_text(std::max(1, frames_left - uniform(0, 30)));
        return line.str();
      }
      if (left <= 200 && chance(0.5)) {
        const engine::Vec2 a = jitter(pick_one(sprites).at);
        const engine::Vec2 b = chance(0.7) ? a : jitter(pick_one(sprites).at);
        line << "drag " << coord(a.x) << ' ' << coord(a.y) << ' ' << coord(b.x) << ' '
             << coord(b.y) << ' ' << frames_text(std::max(0, frames_left + uniform(-3, 12)));
        return line.str();
      }
    }
    // A lock in the way: a hint asked while a tile lies in a blank slot.
    if (mode == "Discover" && chance(0.3)) {
      if (engine::Node* hint = hint_under_a_tile(scene)) {
        const engine::Size size = hint->content_size();
        const engine::Vec2 p = hint->convert_to_world_space({size.width / 2, size.height / 2});
        line << "tap " << coord(p.x) << ' ' << coord(p.y);
        return line.str();
      }
    }
    switch (pick(rng_)) {
      case 0:
        if (!sprites.empty()) {
          const engine::Vec2 p = jitter(pick_one(sprites).at);
          line << "tap " << coord(p.x) << ' ' << coord(p.y);
          break;
        }
        [[fallthrough]];
      case 2: {
        const engine::Vec2 p = anywhere(screen);
        line << "tap " << coord(p.x) << ' ' << coord(p.y);
        break;
      }
      case 1: {
        const engine::Vec2 a = sprites.empty() ? anywhere(screen) : jitter(pick_one(sprites).at);
        const engine::Vec2 b =
            (sprites.empty() || chance(0.3)) ? anywhere(screen) : jitter(pick_one(sprites).at);
        line << "drag " << coord(a.x) << ' ' << coord(a.y) << ' ' << coord(b.x) << ' ' << coord(b.y)
             << ' ' << seconds(0, 30);
        break;
      }
      case 3:
        line << "wait " << seconds(1, 120);
        break;
      case 4:
        // Now and then long enough for a game's clock to run out.
        line << "wait " << seconds(300, 1500);
        break;
      case 5:
        line << "back";
        break;
      default: {
        static const char* const kNames[] = {"Return", "Backspace", "Delete", "Space"};
        const int k = std::uniform_int_distribution<int>(0, 25 + 4)(rng_);
        if (k < 26) {
          line << "key " << static_cast<char>('A' + k);
        } else {
          line << "key " << kNames[k - 26];
        }
        break;
      }
    }
    return line.str();
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  // Whole frames as the script writes seconds.
  static std::string frames_text(int frames) {
    std::ostringstream out;
    out.precision(17);
    out << frames / 60.0;
    return out.str();
  }
  const Target& pick_one(const std::vector<Target>& from) {
    std::vector<double> weights;
    for (const Target& t : from) weights.push_back(t.weight);
    return from[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
  }
  engine::Vec2 jitter(engine::Vec2 p) {
    std::uniform_real_distribution<float> d(-6, 6);
    return {p.x + d(rng_), p.y + d(rng_)};
  }
  engine::Vec2 anywhere(const engine::Rect& screen) {
    std::uniform_real_distribution<float> x(screen.origin.x, screen.origin.x + screen.size.width);
    std::uniform_real_distribution<float> y(screen.origin.y, screen.origin.y + screen.size.height);
    return {x(rng_), y(rng_)};
  }
  // Whole design units and whole frames, so the script repeats the run exactly.
  static long coord(float v) { return std::lround(v); }
  std::string seconds(int min_frames, int max_frames) {
    const int frames = std::uniform_int_distribution<int>(min_frames, max_frames)(rng_);
    const double s = frames / 60.0;
    std::ostringstream out;
    out.precision(17);
    out << s;
    return out.str();
  }

  std::mt19937 rng_;
};

void perform(const shell::ScriptCommand& c, shell::Runtime& runtime) {
  using Kind = shell::ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Wait:
      runtime.wait(c.seconds);
      break;
    case Kind::Tap:
      runtime.tap(c.a);
      break;
    case Kind::Drag:
      runtime.drag(c.a, c.b, c.seconds);
      break;
    case Kind::Back:
      runtime.back();
      break;
    case Kind::Key:
      runtime.key(c.key);
      break;
    default:
      break;
  }
}

}  // namespace

RunResult run(const RunOptions& options, std::ostream& log) {
  RunResult result;
  const std::string data_dir = shell::make_temp_dir("quib-monkey");
  std::ofstream script;
  if (!options.script_out.empty()) script.open(options.script_out, std::ios::trunc);

  // The game's log (the Classic overlay's diagnostic lines, say) is kept, not printed: the last
  // lines come with a failure.
  std::vector<std::string> log_tail;
  engine::LogSink previous_sink = engine::set_log_sink([&](std::string_view line) {
    if (log_tail.size() == 8) log_tail.erase(log_tail.begin());
    log_tail.emplace_back(line);
  });
  const auto began = std::chrono::steady_clock::now();
  {
    shell::RuntimeOptions runtime_options;
    runtime_options.frame = options.frame;
    runtime_options.headless = true;
    runtime_options.seed = options.seed;
    runtime_options.data_dir = data_dir;
    std::unique_ptr<shell::Runtime> runtime;
    std::vector<std::unique_ptr<Invariant>> invariants = default_invariants();
    Observation seen;
    auto observe = [&] {
      seen.scene = runtime->scene();
      seen.mode = mode_of(seen.scene);
    };
    auto fail = [&](const std::string& what) {
      if (!result.ok) return;
      result.ok = false;
      result.failed_event = seen.event;
      result.failure = what;
    };
    // The back key on the title screen ends the game, as it should; the player starts it again on
    // the same data folder, and the checks go on across the restart.
    auto launch = [&] {
      if (runtime) runtime->set_frame_observer({});
      runtime.reset();
      runtime = std::make_unique<shell::Runtime>(runtime_options);
      if (!runtime->launch()) return fail("the game could not start");
      ++result.launches;
      runtime->set_frame_observer([&] {
        ++seen.frame;
        observe();
        for (auto& inv : invariants)
          if (std::string f = inv->after_frame(seen); !f.empty()) fail(inv->name() + (": " + f));
      });
    };
    launch();

    Player player(options.seed);
    std::string last_mode;
    uint64_t dwell = 0;
    for (uint64_t e = 1; result.ok && e <= options.events; ++e) {
      observe();
      dwell = seen.mode == last_mode ? dwell + 1 : 0;
      last_mode = seen.mode;
      const std::string mode_before = seen.mode;
      ++result.events_in_mode[seen.mode.empty() ? "other" : seen.mode];
      const std::string line = player.next(seen.scene, seen.mode, dwell);
      if (script) script << line << '\n' << std::flush;
      const shell::ParsedLine parsed = shell::parse_script_line(line);
      seen.event = e;
      const bool held_in_play = parsed.command->kind == shell::ScriptCommand::Kind::Drag &&
                                time_left_in_play(seen.scene) > 0;
      const int locks_before = locked_under_a_tile(seen.scene);
      perform(*parsed.command, *runtime);
      result.events = e;
      if (runtime->ended()) {
        if (line != "back" || mode_before != "MainMenu") {
          fail("the game ended by itself");
          break;
        }
        if (script) script << "# the game ended; the monkey starts it again\n";
        launch();
        continue;
      }
      observe();
      if (held_in_play && seen.mode == mode_before && game_over_in(seen.scene))
        ++result.presses_across_the_end[mode_before];
      if (seen.mode == "Discover" && locked_under_a_tile(seen.scene) > locks_before)
        ++result.locks_in_the_way;
      for (auto& inv : invariants)
        if (std::string f = inv->after_event(seen); !f.empty()) fail(inv->name() + (": " + f));
      if (e % 100000 == 0)
        log << "monkey: " << e << " events, " << seen.frame << " frames" << std::endl;
    }
    if (runtime) runtime->set_frame_observer({});
    if (runtime && !options.dump_out.empty())
      std::ofstream(options.dump_out, std::ios::trunc) << runtime->dump() << '\n';
    result.frames = seen.frame;
  }
  engine::set_log_sink(previous_sink);
  if (!result.ok) {
    for (const std::string& line : log_tail) log << "monkey: game log: " << line << '\n';
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::error_code ignored;
  std::filesystem::remove_all(data_dir, ignored);
  return result;
}

std::string repeat_text(const RunOptions& options, const RunResult& result) {
  const std::string frame = std::to_string(static_cast<int>(options.frame.width)) + "x" +
                            std::to_string(static_cast<int>(options.frame.height));
  const std::string monkey = "quib_monkey --seed " + std::to_string(options.seed) + " --events " +
                             std::to_string(result.failed_event) + " --frame " + frame;
  std::string text = "monkey: repeat with: " + monkey + "\n";
  if (result.launches <= 1) {
    // The game's script cannot start the game again, and the player's own data would change
    // what the events do.
    text += "monkey: replay in the game with: " + monkey +
            " --script-out monkey.txt && QUIBLOFTLY_DATA_DIR=$(mktemp -d)/ quibloftly --headless "
            "--seed " +
            std::to_string(options.seed) + " --frame " + frame + " --script monkey.txt\n";
  } else {
    text += "monkey: the game's own replay (--script) covers the first launch only; this failure "
            "came after " +
            std::to_string(result.launches - 1) + " restart" + (result.launches == 2 ? "" : "s") +
            "\n";
  }
  return text;
}

}  // namespace monkey
