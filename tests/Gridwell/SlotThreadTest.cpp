#include "Gridwell/PuzzleCreationTask/SlotThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace Gridwell;

// One thread serves the jobs in turn, and Join returns only after the job handed over last has
// returned: the manager reads an attempt's results and hands the slot on right after joining.
TEST(SlotThread, JoinWaitsForEachJobAndTheThreadServesThemInTurn) {
  SlotThread thread;
  std::vector<std::thread::id> servedOn;
  std::atomic<bool> release{false};
  for (int job = 0; job < 3; ++job) {
    bool returned = false;
    thread.Run([&] {
      // The first job is held until the caller has had time to join too early.
      while (job == 0 && !release.load()) std::this_thread::yield();
      servedOn.push_back(std::this_thread::get_id());
      returned = true;
    });
    if (job == 0) {
      std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
      });
      thread.Join();
      releaser.join();
    } else {
      thread.Join();
    }
    EXPECT_TRUE(returned) << "job " << job;
  }
  ASSERT_EQ(servedOn.size(), 3u);
  EXPECT_NE(servedOn[0], std::this_thread::get_id());
  EXPECT_EQ(servedOn[1], servedOn[0]);
  EXPECT_EQ(servedOn[2], servedOn[0]);
}

TEST(SlotThread, EndsWithNothingInHandOrAfterItsLastJob) {
  { SlotThread idle; }
  bool ran = false;
  {
    SlotThread busy;
    busy.Run([&] { ran = true; });
  }
  EXPECT_TRUE(ran) << "the destructor waits for the job in hand";
}
