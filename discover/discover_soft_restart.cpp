// The soft restart (a new rack when the current one is spent), leaving the stage and destruction.
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"

namespace discover {

void Discover::soft_restart() {}
void Discover::remove_all_tiles() {}
void Discover::callback_for_remove_tiles(engine::Node*) {}
void Discover::loading_for_soft_restart() {}
void Discover::end_loading_for_soft_restart(float) {}

void Discover::end_soft_restart() {
  DiscoverState& s = discover_state();
  s.bool_dc_soft_restart = false;
  s.bool_dc_touch_disabled = false;
  if (DiscoverOverlay* o = overlay()) o->resume_timer(0.01f);
}

void Discover::on_exit() {
  engine::Layer::on_exit();
  unschedule(steps::kUpkeep);
  // A newer board already joined this board's worker and may run its own now: leave that alone.
  if (owns_state()) join_population_worker(discover_state().supply);
}

Discover::~Discover() = default;

}  // namespace discover
