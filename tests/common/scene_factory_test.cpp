// The scene factory behind common::create_scene: what the game installs at start-up, and what
// callers get when nothing is installed.
#include "common/scene_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "support/game_fixture.h"

namespace {

using common::SceneKind;
using engine_test::LogCapture;

using SceneFactoryTest = GameFixture;

// The kinds of the scene's children, in child order.
std::vector<std::string> child_kinds(const engine::ScenePtr& scene) {
  std::vector<std::string> kinds;
  for (engine::Node* child : scene->children()) kinds.push_back(child->kind());
  return kinds;
}

TEST_F(SceneFactoryTest, TheGameInstallsAFactoryForEveryMode) {
  start();
  struct Case {
    SceneKind kind;
    std::vector<std::string> children;
  };
  const Case cases[] = {
      {SceneKind::MainMenu, {"MainMenu"}},
      {SceneKind::Classic, {"Classic", "ClassicOverlay"}},
      {SceneKind::Discover, {"Discover", "DiscoverOverlay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::ScenePtr scene = common::create_scene(c.kind);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(child_kinds(scene), c.children);
  }
}

TEST_F(SceneFactoryTest, WithoutAFactoryThereIsNoSceneAndOneLogLine) {
  start();
  common::SceneFactory game = common::set_scene_factory({});
  ASSERT_TRUE(game);
  {
    LogCapture log;
    EXPECT_EQ(common::create_scene(SceneKind::Classic), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"create_scene: no scene factory installed"});
  }
  // A factory installed later is the one asked, and the previous one is handed back.
  std::vector<SceneKind> asked;
  common::set_scene_factory([&](SceneKind kind) {
    asked.push_back(kind);
    return engine::Scene::create();
  });
  EXPECT_NE(common::create_scene(SceneKind::MainMenu), nullptr);
  EXPECT_EQ(asked, std::vector<SceneKind>{SceneKind::MainMenu});
  EXPECT_FALSE(common::set_scene_factory(game) == nullptr);
  EXPECT_NE(common::create_scene(SceneKind::MainMenu), nullptr);
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
