// What a model's outcome shows on the Discover board, in its order: the overlay's figures, popups,
// and the specials' labels and stored counts.
#include <string>

#include "common/popup_kind.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "engine/label.h"
#include "engine/settings_store.h"

namespace discover {

void Discover::apply(const Outcome& outcome) {
  DiscoverOverlay* hud = overlay();
  for (const Effect& e : outcome.effects) {
    switch (e.kind) {
      case Effect::Kind::AddScore:
        if (hud) hud->counters().add_score(e.amount);
        break;
      case Effect::Kind::AddWords:
        if (hud) hud->counters().add_to_word_count(e.amount);
        break;
      case Effect::Kind::AddSeconds:
        if (hud) hud->counters().add_seconds(e.seconds);
        break;
      case Effect::Kind::SpecialTime:
        if (hud) hud->special_time(e.seconds);
        break;
      case Effect::Kind::Popup:
        popup(e.text, common::popup_kind_name(e.popup));
        break;
      case Effect::Kind::StoreSpecial: {
        // Shown on its label and stored under the key the model names, at once.
        engine::Label* label = specials().count_label(e.special);
        if (label) label->set_string(std::to_string(e.amount));
        if (e.key) {
          auto& settings = engine::SettingsStore::instance();
          settings.set_int(e.key, e.amount);
          settings.flush();
        }
        break;
      }
    }
  }
}

}  // namespace discover
