// Placeholder bodies: the overlay is being built; the board can already call it.
#include "discover/discover_overlay.h"

namespace discover {

DiscoverOverlay::DiscoverOverlay() = default;
bool DiscoverOverlay::init() { return engine::Layer::init(); }
void DiscoverOverlay::start_game(const std::string&) {}
void DiscoverOverlay::pause_timer() {}
void DiscoverOverlay::resume_timer(float) {}
void DiscoverOverlay::add_seconds(float) {}
void DiscoverOverlay::special_time(float) {}
void DiscoverOverlay::remove_seconds(float) {}
void DiscoverOverlay::reset_timer_color(float) {}
void DiscoverOverlay::add_score(int) {}
void DiscoverOverlay::add_to_word_count(int) {}
void DiscoverOverlay::popup_alert(const std::string&, const std::string&, float) {}

}  // namespace discover
