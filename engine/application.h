#pragma once
// The application object the platform drives: launch, background and foreground.
namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* instance();

  // The application has launched; build the first scene. Returns true on success.
  virtual bool application_did_finish_launching() = 0;
  // The application went to the background (window minimised or hidden).
  virtual void application_did_enter_background() {}
  // The application is about to come back to the foreground.
  virtual void application_will_enter_foreground() {}
  // Asked by the platform before the view exists.
  virtual void init_surface_attributes() {}
};

}  // namespace engine
