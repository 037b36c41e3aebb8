#include "common/reduced_motion.h"

#include "common/settings_keys.h"
#include "engine/settings_store.h"

namespace common {

namespace {
// A fact of the platform the game runs on, not of any game.
bool& platform_default() {
  static bool on = false;
  return on;
}
}  // namespace

void set_reduced_motion_by_default(bool on) { platform_default() = on; }
bool reduced_motion_by_default() { return platform_default(); }

bool reduced_motion() {
  return engine::SettingsStore::instance().get_bool(keys::options_reduce_motion,
                                                    reduced_motion_by_default());
}

engine::ActionPtr travel(float wait, const std::vector<Leg>& legs) {
  const bool still = reduced_motion();
  std::vector<engine::ActionPtr> steps;
  // A move of no length takes full effect on its first step and hands on all of the time.
  if (still && !legs.empty()) steps.push_back(engine::act::move_to(0, legs.back().to));
  if (wait > 0) steps.push_back(engine::act::delay(wait));
  // One step per leg either way, so the still journey ends in the very frame the moving one does.
  for (const Leg& leg : legs)
    steps.push_back(still ? engine::act::delay(leg.seconds)
                          : engine::act::move_to(leg.seconds, leg.to));
  return engine::act::sequence(std::move(steps));
}

engine::ActionPtr slide_to(float seconds, engine::Vec2 to) { return travel(0, {{seconds, to}}); }

engine::ActionPtr shake_through(const std::vector<engine::Vec2>& points, float step_seconds) {
  std::vector<Leg> legs;
  legs.reserve(points.size());
  for (const engine::Vec2& p : points) legs.push_back({step_seconds, p});
  return travel(0, legs);
}

engine::ActionPtr scale_with_motion(float seconds, float scale) {
  if (!reduced_motion()) return engine::act::scale_to(seconds, scale);
  return engine::act::sequence({engine::act::scale_to(0, scale), engine::act::delay(seconds)});
}

}  // namespace common
