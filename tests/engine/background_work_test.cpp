// Background jobs: held until the frame loop lets them run in frame-synchronous mode, counted,
// and free to run at once otherwise.
#include "engine/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct BackgroundWorkTest : ::testing::Test {
  void TearDown() override { work.set_frame_synchronous(false); }
  engine::BackgroundWork& work = engine::BackgroundWork::instance();
};

// Starts a job that sets `ran` when it gets its turn.
std::thread start_job(engine::BackgroundWork& work, std::atomic<bool>& ran) {
  const uint64_t ticket = work.begin_job();
  return std::thread([&work, &ran, ticket] {
    work.wait_for_turn(ticket);
    ran = true;
    work.end_job();
  });
}

TEST_F(BackgroundWorkTest, FrameSynchronousJobsRunOnlyWhenSettledAndSettleWaitsForThem) {
  work.set_frame_synchronous(true);
  std::atomic<bool> a{false}, b{false};
  std::thread ta = start_job(work, a);
  std::thread tb = start_job(work, b);
  EXPECT_EQ(work.running_jobs(), 2);
  // Held: neither can have run, however long this thread takes.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  work.settle();
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(work.running_jobs(), 0);
  ta.join();
  tb.join();
}

TEST_F(BackgroundWorkTest, ReleasingOrLeavingTheModeLetsHeldJobsFinish) {
  struct Case {
    const char* name;
    void (*let_go)(engine::BackgroundWork&);
  };
  const Case cases[] = {
      {"release", [](engine::BackgroundWork& w) { w.release_jobs(); }},
      {"mode off", [](engine::BackgroundWork& w) { w.set_frame_synchronous(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    work.set_frame_synchronous(true);
    std::atomic<bool> ran{false};
    std::thread t = start_job(work, ran);
    c.let_go(work);
    t.join();  // would never return if the job were still held
    EXPECT_TRUE(ran);
    EXPECT_EQ(work.running_jobs(), 0);
  }
}

TEST_F(BackgroundWorkTest, FreeJobsRunAtOnceAndACancelledJobIsNotCounted) {
  work.set_frame_synchronous(false);
  std::atomic<bool> ran{false};
  std::thread t = start_job(work, ran);
  t.join();
  EXPECT_TRUE(ran);
  work.begin_job();
  EXPECT_EQ(work.running_jobs(), 1);
  work.cancel_job();
  EXPECT_EQ(work.running_jobs(), 0);
  work.settle();  // returns: nothing runs
}

}  // namespace
