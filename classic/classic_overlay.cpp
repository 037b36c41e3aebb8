// Creation of the Classic overlay: its heads-up display, the menu background, the popup stack
// and the start menu it opens on.
#include "classic/classic_overlay.h"

#include <utility>

#include "classic/classic_rules.h"
#include "common/settings_keys.h"

namespace classic {

namespace {

constexpr common::OverlayFlavour kClassicFlavour{
    .writes_log = true,
    .fader_covers_clock = false,
    .ends_at_or_below_zero = false,
    .give_up_press_sound = "sounds/give_up.ogg",
    .pause_tap_sound = true,
};

}  // namespace

// Both arguments are moved on: the round to the shared base, the date into daily_, which stays
// empty for an ordinary game and later picks the start card's last line.
ClassicOverlay::ClassicOverlay(std::shared_ptr<common::RoundStats> round, std::string daily)
    : GameOverlay(std::move(round), common::kept_plate_width(common::GameMode::Classic),
                  kClassicFlavour),
      daily_(std::move(daily)) {}

// Returns false before any display is built when the shared creation step fails.
bool ClassicOverlay::init() {
  if (!begin_creation()) return false;
  hud_.create_clock(rules::kStartingHundredths, 255);
  hud_.create_score_label(255);
  hud_.create_pause_glyph(255);

  reset_popups();

  // The menu comes up without starting the clock; the tick begins in start_game(), which also uses
  // the touch listener created next.
  show_start_menu();
  create_touch_listener(true);
  return true;
}

common::RecordKeys ClassicOverlay::record_keys() const {
  return rules::kKind.records;
}

void ClassicOverlay::time_freeze(float seconds) { counters_.add_seconds(seconds); }

int ClassicOverlay::get_time_left() const { return round_->time_remaining; }

// The argument is ignored: this makes the same start_tick() call as start_game().
void ClassicOverlay::resume_timer(float) { counters_.start_tick(); }

}  // namespace classic
