#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

namespace {
// Scenes and layers cover the design resolution from its bottom-left corner.
void fill_design(Node& node) {
  node.set_anchor_point({0, 0});
  node.set_position(0, 0);
  node.set_content_size(Director::instance().design_size());
}
}  // namespace

Layer::Layer() { fill_design(*this); }

bool Layer::init() { return true; }

Scene::Scene() { fill_design(*this); }

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

}  // namespace engine
