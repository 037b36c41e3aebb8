#pragma once
// The `quibloftly` executable, run as a player or a bug report would run it: fresh player data in
// a temporary folder, standard input from a string, standard error kept for the assertions.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/runtime.h"

struct Result {
  int status = -1;
  std::string out;
};

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << binary << " is not built";
  }
  void TearDown() override { std::filesystem::remove_all(data_dir); }

  // Runs the game with `args`, `input` on its standard input and fresh player data.
  Result run(const std::string& args, const std::string& input = "") {
    const std::string in_file = data_dir + "stdin.txt";
    std::ofstream(in_file) << input;
    const std::string command = "QUIBLOFTLY_DATA_DIR='" + game_data_dir +
                                "' QUIBLOFTLY_ASSET_DIR='" + asset_dir + "' " + runner + " '" +
                                binary + "' " + args + " < '" + in_file + "' 2> '" + data_dir +
                                "stderr.txt'";
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string errors() const {
    std::ifstream in(data_dir + "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string binary = std::string(QUIB_BINARY_DIR) + "/bin/quibloftly";
  std::string data_dir = shell::make_temp_dir("quib-exe");
  // The game's data folder and asset folder; tests point them elsewhere.
  std::string game_data_dir = data_dir;
  std::string asset_dir = QUIB_TEST_ASSET_DIR;
  // A command the game runs under ("setpriv ..." to run it as another user); empty: none.
  std::string runner;
};
