#pragma once
// The `quibloftly` executable, run as a player or a bug report would run it: fresh player data in
// a temporary folder, standard input from a string, standard error kept for the assertions.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
  void TearDown() override {
    std::filesystem::remove_all(data_dir);
    if (!own_copy.empty()) std::filesystem::remove_all(own_copy);
  }

  // Root opens every file: a test of what an ordinary user may not do runs the game as nobody,
  // from a copy of the program and its assets in a folder of its own, since the build may sit
  // where nobody cannot read (a clone in root's mode-700 home). Does nothing for another user.
  // Empty when the game can run so; otherwise why not (the test skips with it).
  std::string run_as_nobody_when_root() {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) return {};
    own_copy = shell::make_temp_dir("quib-as-nobody");
    if (own_copy.empty()) return "no temporary folder for a copy of the game";
    std::error_code error;
    fs::copy_file(binary, own_copy + "quibloftly", error);
    if (!error) fs::copy(asset_dir, own_copy + "assets", fs::copy_options::recursive, error);
    if (!error)
      fs::permissions(own_copy, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec, error);
    if (error) return "cannot copy the game for nobody to run: " + error.message();
    binary = own_copy + "quibloftly";
    asset_dir = own_copy + "assets/";
    runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    const std::string check = runner + " test -x '" + binary + "' -a -r '" + asset_dir +
                              "quibloftly.db' -a -x '" + data_dir + "'";
    if (std::system(check.c_str()) != 0)
      return "nobody cannot reach " + own_copy + " or " + data_dir +
             " (TMPDIR is private here), so the game cannot run as another user";
    return {};
  }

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
  // The copy of the game run_as_nobody_when_root() made, removed at the end.
  std::string own_copy;
};
