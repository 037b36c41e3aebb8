#pragma once
// The application object: chooses the drawing surface, design resolution and art folder, seeds
// the settings and shows the main menu.
#include "engine/application.h"

namespace app {

// The game's name: the window title and the view's.
inline constexpr const char* kGameTitle = "Quibloftly!";

class GameApp : public engine::Application {
 public:
  GameApp();
  ~GameApp() override;
  bool application_did_finish_launching() override;
  void application_did_enter_background() override;
  void application_will_enter_foreground() override;
  void init_surface_attributes() override;
};

}  // namespace app
