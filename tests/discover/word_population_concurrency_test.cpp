// The word-population worker truly concurrent with the main thread (no frame-synchronous hold):
// lookups on the board's own connection, reads of the supply, advances, soft restarts, leaving
// and a new game's reset while a worker searches. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <set>
#include <memory>
#include <string>

#include "dictionary/fast_glob.h"
#include "dictionary/search_connection.h"
#include "discover/word_population.h"
#include "engine/background_work.h"

namespace {

using discover::WordSupply;

const std::string kPackagedDb = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";

// Racks with many words of every difficulty, and their missing letters.
struct Rack {
  const char* letters;
  const char* missing;
};
constexpr Rack kRacks[] = {
    {"aeilnorst", "bcdfghjkmpquvwxyz"},
    {"acdeimnoprst", "bfghjklquvwxyz"},
    {"abdegilmnorsu", "cfhjkpqtvwxyz"},
};

class WorkerConcurrency : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::BackgroundWork::instance().set_frame_synchronous(false);
    main_db = dictionary::open_search_connection(kPackagedDb);
    ASSERT_TRUE(main_db) << kPackagedDb;
    discover::attach_word_database(supply, kPackagedDb);
    ASSERT_TRUE(supply.worker_db);
    new_game(kRacks[0]);
  }
  void new_game(const Rack& rack) {
    discover::reset_for_new_game(supply);
    supply.str_playable_letters_unique = rack.letters;
    supply.str_missing_letters = rack.missing;
  }
  // A main-thread word lookup as the board makes it.
  bool lookup(const std::string& word) {
    bool found = false;
    const std::string sql = "SELECT word FROM words WHERE word = '" + word + "' LIMIT 1;";
    dictionary::run_statement_with(
        main_db.get(), sql,
        [](void* found_flag, int, char**, char**) {
          *static_cast<bool*>(found_flag) = true;
          return 0;
        },
        &found);
    return found;
  }

  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();

  WordSupply& supply = *owned;
  dictionary::WordDatabase main_db;
};

TEST_F(WorkerConcurrency, MainThreadPlaysWhileTheWorkerSearches) {
  for (const char* difficulty : {"easy", "medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    new_game(kRacks[0]);
    std::set<std::string> hidden;
    int racks = 0;
    // Advance through 12 hidden words, redrawing the rack whenever it is exhausted; the upkeep
    // never waits here, and the main thread looks words up all the while.
    while (supply.int_population_position < 12 && racks < 30) {
      const bool keep = discover::maintain_sustainable_word_population(owned, difficulty);
      const int population = supply.int_word_population;
      if (supply.int_population_position < population) {
        const std::string current = supply.current_word();
        ASSERT_FALSE(current.empty());
        EXPECT_TRUE(lookup(current)) << current;
        if (supply.int_population_position + 1 < population) {
          EXPECT_TRUE(hidden.insert(current).second) << current << " hidden twice";
          ++supply.int_population_position;
        }
      }
      EXPECT_FALSE(lookup("zzzzq"));
      if (!keep && supply.int_population_position + 1 >= supply.int_word_population) {
        // The soft restart: join, new letters, fresh failure record.
        discover::reset_for_new_rack(supply);
        const Rack& next = kRacks[static_cast<size_t>(++racks) % std::size(kRacks)];
        supply.str_playable_letters_unique = next.letters;
        supply.str_missing_letters = next.missing;
        if (supply.int_population_position + 1 == supply.int_word_population)
          ++supply.int_population_position;
      }
    }
    EXPECT_EQ(supply.int_population_position, 12);
    discover::join_population_worker(supply);
  }
}

TEST_F(WorkerConcurrency, SqliteKeepsNoMemoryStatisticsThatWouldMakeTheThreadsWaitForEachOther) {
  ASSERT_TRUE(lookup("stone"));
  // With the statistics on, every allocation of either thread takes one global lock.
  EXPECT_EQ(sqlite3_memory_used(), 0);
}

TEST_F(WorkerConcurrency, LeavingJoinsAWorkerStillSearching) {
  for (int round = 0; round < 10; ++round) {
    new_game(kRacks[static_cast<size_t>(round) % std::size(kRacks)]);
    ASSERT_TRUE(discover::maintain_sustainable_word_population(owned, "medium"));
    ASSERT_TRUE(supply.population_thread_active);
    discover::join_population_worker(supply);
    EXPECT_FALSE(supply.population_thread_active);
    EXPECT_FALSE(supply.population_thread.joinable());
    EXPECT_TRUE(supply.bool_dc_population_search_finished);
    EXPECT_TRUE(supply.int_word_population == 3 ||
                supply.bool_dc_max_population_for_current_letters);
    EXPECT_EQ(engine::BackgroundWork::instance().running_jobs(), 0);
  }
}

TEST_F(WorkerConcurrency, ANewGameResetsOnlyAfterTheOldWorkerEnded) {
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(discover::maintain_sustainable_word_population(owned, "hard"));
    // The new board's creation and game start, while the old board's worker searches.
    discover::reset_for_new_rack(supply);
    new_game(kRacks[static_cast<size_t>(round + 1) % std::size(kRacks)]);
    EXPECT_EQ(supply.int_word_population, 0);
    EXPECT_EQ(supply.int_hm_key_list_words_already_found, 0);
    EXPECT_EQ(supply.length_not_found_pos, 0);
    EXPECT_FALSE(supply.bool_dc_max_population_for_current_letters);
    EXPECT_TRUE(supply.words_already_found().empty());
  }
  // The new game fills as a first game does.
  while (discover::maintain_sustainable_word_population(owned, "easy") &&
         (supply.population_thread_active || supply.int_word_population < 3)) {
  }
  EXPECT_EQ(supply.int_word_population, 3);
}

}  // namespace
