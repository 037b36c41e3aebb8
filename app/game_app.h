#pragma once
// The application object: chooses the drawing surface, design resolution and art folder, seeds
// the settings and shows the main menu.
#include <string>
#include <utility>

#include "engine/application.h"

namespace app {

// The game's name: the window title and the view's.
inline constexpr const char* kGameTitle = "Quibloftly!";

class GameApp : public engine::Application {
 public:
  GameApp();
  ~GameApp() override;
  bool application_did_finish_launching() override;
  // The first scene is this day's Classic daily puzzle ("2027-01-05") in place of the title; an
  // empty date (the default) or one that is no day opens the title.
  void set_daily_date(std::string date) { daily_date_ = std::move(date); }
  // With a daily date: the game kind of that day's puzzle ("easy", ...); empty: Classic.
  void set_daily_kind(std::string kind) { daily_kind_ = std::move(kind); }
  void application_did_enter_background() override;
  void application_will_enter_foreground() override;
  void init_surface_attributes() override;

 private:
  std::string daily_date_;
  std::string daily_kind_;
};

}  // namespace app
