/*
 * Tests how FileUtils chooses its writable folder and how it turns asset names into paths. Both
 * fixtures work on the one shared FileUtils instance, so the asset root and search list are saved
 * before each test and put back after it. The writable-folder tests steer the choice through
 * environment variables, the asset tests through a small tree in a temporary folder. Files there
 * hold text naming their place, so a read shows which one was found.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "log_capture.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace {

using engine::FileUtils;
using engine_test::LogCapture;
using engine_test::ScopedEnv;
using engine_test::TempDir;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_root_ = files().asset_root();
    saved_paths_ = files().search_paths();
  }
  void TearDown() override {
    files().set_asset_root(saved_root_);
    files().set_search_paths(saved_paths_);
    // Cleared and not restored, so that the next test works the folder out from its own
    // environment.
    files().set_writable_path("");
  }
  static FileUtils& files() { return FileUtils::instance(); }

 private:
  std::string saved_root_;
  std::vector<std::string> saved_paths_;
};

TEST_F(FileUtilsTest, TheWritableFolderFollowsTheEnvironmentAndIsCreatedOnFirstUse) {
  TempDir tmp;
  struct Case {
    const char* what;
    // A missing value leaves the variable unset; an empty string is a case of its own, with its
    // own row below.
    std::optional<std::string> data_dir, xdg;
    std::string expected;
  };
  // Rows follow the precedence. TESTGAME_DATA_DIR is used as given, XDG_DATA_HOME gets testgame/
  // added, and the home folder gets .local/share/testgame/. Each result ends in exactly one slash.
  const Case cases[] = {
      {"TESTGAME_DATA_DIR wins", tmp.file("data/deep"), tmp.file("xdg"), tmp.file("data/deep/")},
      {"TESTGAME_DATA_DIR with its slash", tmp.file("data2/"), std::nullopt, tmp.file("data2/")},
      {"XDG_DATA_HOME", std::nullopt, tmp.file("xdg"), tmp.file("xdg/testgame/")},
      {"empty values count as unset", std::string(), std::string(),
       tmp.file("home/.local/share/testgame/")},
      {"a relative XDG_DATA_HOME counts as unset", std::nullopt, std::string("relative/xdg"),
       tmp.file("home/.local/share/testgame/")},
      {"the home folder", std::nullopt, std::nullopt, tmp.file("home/.local/share/testgame/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env;
    env.set("TESTGAME_DATA_DIR", c.data_dir);
    env.set("XDG_DATA_HOME", c.xdg);
    // Points the home folder into the temporary one, so the fallback rows create nothing in the
    // real home.
    env.set("HOME", tmp.file("home"));
    // A folder set explicitly would win over the environment, so it is cleared before each row.
    files().set_writable_path("");
    const std::string path = files().writable_path();
    EXPECT_EQ(path, c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
}

TEST_F(FileUtilsTest, AGivenWritableFolderOverridesTheEnvironment) {
  TempDir tmp;
  ScopedEnv env;
  env.set("TESTGAME_DATA_DIR", tmp.file("from-env"));
  files().set_writable_path(tmp.file("given"));
  EXPECT_EQ(files().writable_path(), tmp.file("given/"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.file("given")));
  // The folder that lost must not be created as a side effect.
  EXPECT_FALSE(std::filesystem::exists(tmp.file("from-env")));
}

// An asset folder with two art folders and files at its root.
class AssetLookupTest : public FileUtilsTest {
 protected:
  void SetUp() override {
    // Runs first, so that the root saved for TearDown is the one from before this fixture changed
    // it.
    FileUtilsTest::SetUp();
    tmp.write("assets/2048x1536/a.png", "a-2048");
    tmp.write("assets/1920x1080/a.png", "a-1920");
    tmp.write("assets/1920x1080/sub/c.png", "c-1920");
    tmp.write("assets/b.ttf", "b-root");
    tmp.write("assets/a..b.png", "dots");
    // Placed beside the asset folder, so names that climb out point at a file that exists, and an
    // empty answer cannot simply mean that nothing was there.
    tmp.write("secret.txt", "secret");
    // A folder with a picture's name, to show that only files count as found.
    std::filesystem::create_directories(tmp.file("assets/1920x1080/folder.png"));
    files().set_asset_root(tmp.file("assets"));
  }
  std::string asset(const std::string& relative) const { return tmp.file("assets/" + relative); }

  TempDir tmp;
};

TEST_F(AssetLookupTest, AssetsAreFoundInEachSearchFolderInTurnThenAtTheRoot) {
  struct Case {
    std::vector<std::string> search_paths;
    std::string name;
    std::string expected;  // relative to the asset folder; "" when not found
  };
  // A file in an art folder is found only while that folder is listed: with no search folders
  // a.png gives nothing, though b.ttf at the root still turns up. Two dots inside a name, as in
  // a..b.png, are not a step upwards.
  const Case cases[] = {
      {{"1920x1080"}, "a.png", "1920x1080/a.png"},
      {{"2048x1536"}, "a.png", "2048x1536/a.png"},
      {{"2048x1536", "1920x1080"}, "a.png", "2048x1536/a.png"},
      {{"2048x1536", "1920x1080"}, "sub/c.png", "1920x1080/sub/c.png"},
      {{"2048x1536"}, "sub/c.png", ""},
      {{"1920x1080"}, "b.ttf", "b.ttf"},
      {{}, "b.ttf", "b.ttf"},
      {{}, "a.png", ""},
      {{"1920x1080"}, "missing.png", ""},
      {{"1920x1080"}, "folder.png", ""},
      {{"1920x1080"}, "a..b.png", "a..b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " in " + std::to_string(c.search_paths.size()) + " folder(s)");
    files().set_search_paths(c.search_paths);
    EXPECT_EQ(files().full_path_for(c.name), c.expected.empty() ? "" : asset(c.expected));
  }
}

TEST_F(AssetLookupTest, SettingSearchPathsReplacesTheList) {
  files().set_search_paths({"1920x1080"});
  files().set_search_paths({"2048x1536"});
  EXPECT_EQ(files().search_paths(), std::vector<std::string>{"2048x1536"});
  // sub/c.png exists only under 1920x1080, so finding it would mean the first list was still in
  // use.
  EXPECT_EQ(files().full_path_for("sub/c.png"), "");
}

TEST_F(AssetLookupTest, TheAssetRootWorksWithOrWithoutItsSlash) {
  files().set_search_paths({"1920x1080"});
  // SetUp gave the root without a slash; this form must give the same path, with no doubled slash.
  files().set_asset_root(tmp.file("assets/"));
  EXPECT_EQ(files().full_path_for("a.png"), asset("1920x1080/a.png"));
}

TEST_F(AssetLookupTest, NamesThatLeaveTheAssetFolderAreRefused) {
  files().set_search_paths({"1920x1080"});
  // Climbing is refused from a search folder as well as from the root: from 1920x1080,
  // sub/../../../secret.txt ends at the file beside the assets. Even sub/.., which stays inside,
  // is turned away.
  for (const char* name : {"", "/etc/passwd", "../secret.txt", "../../secret.txt",
                           "sub/../../../secret.txt", "..", "sub/.."}) {
    SCOPED_TRACE(name);
    // A new capture for each name, so every refusal has to log for itself.
    LogCapture log;
    EXPECT_EQ(files().full_path_for(name), "");
    EXPECT_FALSE(files().read_asset(name));
    EXPECT_FALSE(log.lines.empty());
  }
}

TEST_F(AssetLookupTest, AssetsAreReadWholeAndMissingOnesGiveNothing) {
  files().set_search_paths({"1920x1080"});
  auto bytes = files().read_asset("sub/c.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "c-1920");
  EXPECT_FALSE(files().read_asset("missing.png"));
  // read_file takes a real path and does no asset lookup; a missing file gives no value.
  EXPECT_FALSE(FileUtils::read_file(tmp.file("nowhere")));
  EXPECT_FALSE(FileUtils::file_exists(tmp.file("assets/1920x1080/folder.png")));
  EXPECT_TRUE(FileUtils::file_exists(asset("b.ttf")));
}

}  // namespace
