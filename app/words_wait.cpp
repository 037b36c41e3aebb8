/*
 * Stands in for a board until the word database file can be found, polling on a timer and then
 * replacing itself with the scene the caller's factory builds. The timer and the back key both end
 * in leave(), which lets one of them through. The flag and the observer are process-wide, so they
 * are shared by all wait scenes.
 */
#include "app/words_wait.h"

#include <memory>
#include <string>
#include <utility>

#include "common/game_colours.h"
#include "common/scene_factory.h"
#include "dictionary/word_database.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace app {
namespace {

constexpr float kCheckSeconds = 0.1f;
constexpr float kFadeSeconds = 0.6f;

WordsWaitObserver& observer() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static auto* o = new WordsWaitObserver();
  return *o;
}

bool& come_later() {
  static bool later = false;
  return later;
}

void tell(bool waiting) {
  if (observer()) observer()(waiting);
}

class WordsWait : public engine::Layer {
 public:
  explicit WordsWait(std::function<engine::ScenePtr()> make) : make_(std::move(make)) {}

  bool init() override {
    if (!Layer::init()) return false;
    const engine::Size size = engine::Director::instance().visible_size();
    const engine::Vec2 origin = engine::Director::instance().visible_origin();
    // The boards' own background, so the wait looks like the board it leads to.
    const engine::Vec2 centre{origin.x + size.width / 2, origin.y + size.height / 2};
    auto background = engine::Sprite::create("background_ingame.png");
    background->set_position(centre);
    add_child(background);
    auto label = engine::Label::create_with_ttf("Loading the words…", "OpenSans-Semibold.ttf", 28);
    label->set_text_color(common::game_colours::hud);
    label->set_position(centre);
    add_child(label);
    schedule("wait_for_words", [this](float) { check(); }, kCheckSeconds);
    keys_ = engine::KeyListener::create();
    keys_->on_key_released = [this](engine::KeyCode key, engine::Node*) {
      if (key == engine::KeyCode::Back) leave(common::create_scene(common::SceneKind::MainMenu));
    };
    engine::EventDispatcher::instance().add_listener(keys_, this);
    // Comes after the base init has succeeded, so a failed init reports no wait.
    tell(true);
    return true;
  }

 private:
  void check() {
    // An empty factory or a null scene leaves the wait running, and the next tick tries again.
    if (!words_pending()) leave(make_ ? make_() : nullptr);
  }

  void leave(engine::ScenePtr next) {
    // A back key released during the fade would otherwise replace the scene and report false a
    // second time. A null scene returns before left_ is set, so a later call can still leave.
    if (left_ || !next) return;
    left_ = true;
    unschedule("wait_for_words");
    tell(false);
    engine::Director::instance().replace_scene(std::move(next), kFadeSeconds);
  }

  std::function<engine::ScenePtr()> make_;
  engine::KeyListenerPtr keys_;
  bool left_ = false;
};

}  // namespace

void set_words_come_later(bool later) { come_later() = later; }

bool words_pending() {
  // The flag is tested first: while it is off, nothing is looked up and a missing file does not
  // count as pending.
  return come_later() &&
         engine::FileUtils::instance().full_path_for(dictionary::kDatabaseFileName).empty();
}

engine::ScenePtr words_wait_scene(std::function<engine::ScenePtr()> make) {
  auto layer = engine::create_layer<WordsWait>(std::move(make));
  if (!layer) return nullptr;
  engine::ScenePtr scene = engine::Scene::create();
  scene->add_child(layer);
  return scene;
}

WordsWaitObserver set_words_wait_observer(WordsWaitObserver next) {
  // An empty observer turns the reports off, as tell() checks before calling.
  return std::exchange(observer(), std::move(next));
}

}  // namespace app
