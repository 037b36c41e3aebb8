#include "engine/application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

// The newest application object is the one the platform drives.
Application::Application() { g_application = this; }

Application::~Application() {
  if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

}  // namespace engine
