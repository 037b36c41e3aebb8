#pragma once
// Scenes and layers: the containers every screen of the game is built from.
#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

// A layer: a full-screen node whose game subclass builds its content in init().
// Position (0, 0), anchor (0, 0), content size the design resolution.
class Layer : public Node {
 public:
  Layer();
  std::string kind() const override { return "Layer"; }
  // Creation hook: builds the layer's content. Returning false discards the layer.
  // Subclasses call Layer::init() first and fail when it fails.
  virtual bool init();
};

// Allocates a layer of type T, runs its creation hook and returns it, or nullptr when the hook
// reports failure (the layer is then discarded).
template <class T, class... Args>
std::shared_ptr<T> create_layer(Args&&... args) {
  auto layer = std::make_shared<T>(std::forward<Args>(args)...);
  if (!layer->init()) return nullptr;
  return layer;
}

class Scene : public Node {
 public:
  Scene();
  static std::shared_ptr<Scene> create();
  std::string kind() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
