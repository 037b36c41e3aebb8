// Where a save lasts only once the platform has copied it on (the browser's storage), the store
// tells what became of the latest save: on its way, kept, or failed; and refused storage makes
// the start-up save report failure, so the title can tell the player.
#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using State = SettingsStore::SaveState;

SettingsStore& store() { return SettingsStore::instance(); }

class SettingsKeptLater : public ::testing::Test {
 protected:
  void SetUp() override { store().load_from(dir.file("settings.txt")); }
  void TearDown() override {
    store().set_kept_later(false);
    store().reset();
  }
  engine_test::TempDir dir;
};

TEST_F(SettingsKeptLater, ASaveIsPendingUntilThePlatformReportsItAndFailsWhenItFails) {
  EXPECT_EQ(store().save_state(), State::Kept) << "nothing saved, nothing waiting";
  store().set_kept_later(true);
  store().set_int("a", 1);
  ASSERT_TRUE(store().flush_and_wait());
  EXPECT_EQ(store().save_state(), State::Pending);
  store().storage_kept(store().flush_count(), true);
  EXPECT_EQ(store().save_state(), State::Kept);
  // A failed copy: the save is told failed until a later report says it is kept after all.
  store().set_int("a", 2);
  store().flush();
  store().storage_kept(store().flush_count(), false);
  EXPECT_EQ(store().save_state(), State::Failed);
  EXPECT_FALSE(store().last_save_ok());
  EXPECT_FALSE(store().flush_and_wait()) << "a failing storage is no kept save";
  store().storage_kept(store().flush_count(), true);
  EXPECT_EQ(store().save_state(), State::Kept);
  EXPECT_TRUE(store().last_save_ok());
  // A report on an older save leaves a newer one pending.
  store().set_int("a", 3);
  store().flush();
  store().storage_kept(store().flush_count() - 1, true);
  EXPECT_EQ(store().save_state(), State::Pending);
}

TEST_F(SettingsKeptLater, RefusedStorageMakesEverySaveAFailureAcrossAReset) {
  store().set_kept_later(true);
  store().storage_refused();
  // The runtime's launch resets the store after the storage was opened.
  store().reset();
  store().load_from(dir.file("settings.txt"));
  store().set_int("a", 1);
  EXPECT_FALSE(store().flush_and_wait());
  EXPECT_EQ(store().save_state(), State::Failed);
  EXPECT_EQ(dir.read("settings.txt").empty(), false) << "the page's own copy is still written";
}

TEST_F(SettingsKeptLater, TheWriterThreadsSaveIsPendingUntilWritten) {
  store().set_background_saves(true);
  store().set_int("a", 1);
  store().flush();
  const State first = store().save_state();
  EXPECT_TRUE(first == State::Pending || first == State::Kept);
  store().wait_for_saves();
  EXPECT_EQ(store().save_state(), State::Kept);
  store().forbid_saves(SettingsStore::Forbidden::OpenElsewhere);
  EXPECT_EQ(store().save_state(), State::Failed);
  EXPECT_EQ(store().forbidden_why(), SettingsStore::Forbidden::OpenElsewhere);
  store().allow_saves();
}

}  // namespace
