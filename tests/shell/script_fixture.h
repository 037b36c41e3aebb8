#pragma once
// A bare headless runtime (seed 1, fresh player data in a temporary folder) that scripts are run
// on, with their output and errors kept for the assertions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "shell/runtime.h"

class ScriptRuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = data_dir;
    options.seed = 1;
    runtime = std::make_unique<shell::Runtime>(options);
    ASSERT_TRUE(runtime->launch());
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(data_dir);
  }

  std::string data_dir = shell::make_temp_dir("quib-script");
  std::unique_ptr<shell::Runtime> runtime;
  std::ostringstream out, errors;
};
