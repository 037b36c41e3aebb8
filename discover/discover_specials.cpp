// The five buttons below the play area: the time, hint and pass specials, Shuffle and Sort.
#include "discover/discover.h"

namespace discover {

bool Discover::on_special_touch_began(const engine::Touch&, engine::Node*) { return false; }
void Discover::on_special_touch_moved(const engine::Touch&, engine::Node*) {}
void Discover::on_special_touch_ended(const engine::Touch&, engine::Node*) {}
void Discover::get_hint() {}

}  // namespace discover
