// The engine has no name of its own: its tests run it under a made-up one, so that nothing here
// passes only because the engine knows the game's folder or store header.
#include <gtest/gtest.h>

#include "engine/app_names.h"

namespace {

class TestAppNames : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::AppNames names;
    names.data_folder = "testgame";
    names.data_dir_variable = "TESTGAME_DATA_DIR";
    names.settings_header = "testgame-settings 1";
    engine::set_app_names(names);
  }
};

[[maybe_unused]] ::testing::Environment* const kTestAppNames =
    ::testing::AddGlobalTestEnvironment(new TestAppNames);

}  // namespace
