#pragma once
// The "Reduce motion" option, read where each motion starts. Only the picture changes: every
// still stand-in lasts as long as the motion it replaces, so the rules, the clock and every
// call-back at the end of a motion keep their timing.
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace common {

// True when the player asked for less motion; until the player sets the option, the platform's
// preference (below).
bool reduced_motion();

// What the option is while the player has not set it: off, unless the platform says its user
// prefers less motion (a browser's prefers-reduced-motion). Set once, before the game starts.
void set_reduced_motion_by_default(bool on);
bool reduced_motion_by_default();

// One stretch of a journey: a move to `to` lasting `seconds`.
struct Leg {
  float seconds;
  engine::Vec2 to;
};

// Waits `wait` seconds, then moves along the legs in turn. With reduced motion the node stands at
// the last leg's end from the action's first step and keeps still for the whole time.
engine::ActionPtr travel(float wait, const std::vector<Leg>& legs);

// A slide to `to` lasting `seconds` (a journey of one leg).
engine::ActionPtr slide_to(float seconds, engine::Vec2 to);

// A shake through `points`, `step_seconds` each, the last one where the node rests; with reduced
// motion the node rests there and keeps still for as long.
engine::ActionPtr shake_through(const std::vector<engine::Vec2>& points, float step_seconds);

// A change of scale that goes with a motion (a tile growing back as it slides, a title tile
// shrinking away): with reduced motion the scale is reached at once, and the time passes still.
engine::ActionPtr scale_with_motion(float seconds, float scale);

}  // namespace common
