#pragma once
// What must hold after every frame and every event of a monkey run, whatever the player does.
// Each check is a plug-in: a mode adds its own by adding an Invariant to default_invariants().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace monkey {

// Where the run is.
struct Observation {
  engine::Scene* scene = nullptr;
  // The kind of the running scene's board or menu layer: "MainMenu", "Classic", "Discover", or ""
  // (a scene of none of these).
  std::string mode;
  uint64_t event = 0;
  uint64_t frame = 0;
};

class Invariant {
 public:
  virtual ~Invariant() = default;
  virtual const char* name() const = 0;
  // Each returns "" when everything holds, else what does not.
  virtual std::string after_frame(const Observation&) { return {}; }
  virtual std::string after_event(const Observation&) { return {}; }
};

// The process and scene, the settings store, Classic and Discover.
std::vector<std::unique_ptr<Invariant>> default_invariants();

// The kind of the mode layer of `scene` ("" when it has none of the known ones).
std::string mode_of(engine::Scene* scene);

}  // namespace monkey
