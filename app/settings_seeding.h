#pragma once
// First-launch defaults of the persisted settings.

namespace engine {
class SettingsStore;
}

namespace app {

// Special counts absent (or holding the 99999 sentinel) become 2, the sound-effects option is made
// explicit (true when absent), and an absent games counter becomes 0. Stored values stay as they
// are, except negative counts and records, which become 0 (one log line). Does not flush.
void seed_settings(engine::SettingsStore& store);

}  // namespace app
