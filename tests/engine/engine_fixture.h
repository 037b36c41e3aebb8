#pragma once
// A running scene on a 1280x720 frame (design 960x540), no backend, advanced by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace engine_test {

inline constexpr float kFrame = 1.0f / 60;

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& d = engine::Director::instance();
    d.reset();
    d.set_backend(nullptr);
    auto view = engine::View::create("test", {1280, 720});
    view->set_design_resolution(960, 540, engine::ResolutionPolicy::NoBorder);
    d.set_view(view);
    scene = engine::Scene::create();
    d.run_with_scene(scene);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  static void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step(dt);
  }
  // A plain node of the given size, anchored at its bottom-left corner.
  static engine::NodePtr box(float x, float y, float w, float h) {
    auto n = engine::Node::create();
    n->set_position(x, y);
    n->set_content_size({w, h});
    return n;
  }

  engine::ScenePtr scene;
};

// The running scene with one plain node on it, for what runs on a node (actions, steps).
class NodeOnStageFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    node = engine::Node::create();
    scene->add_child(node);
  }
  engine::NodePtr node;
};

// A layer that writes its enter, exit and destruction into a shared log.
class ProbeLayer : public engine::Layer {
 public:
  ProbeLayer(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~ProbeLayer() override { log_->push_back(name_ + ":destroyed"); }
  std::string kind() const override { return "ProbeLayer"; }
  void on_enter() override {
    Layer::on_enter();
    log_->push_back(name_ + ":enter");
  }
  void on_exit() override {
    log_->push_back(name_ + ":exit");
    Layer::on_exit();
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace engine_test
