// The worker that runs items on several threads: every item once, on any number of threads;
// the watch asked on the calling thread only, and its stop honoured; a thrown exception
// carried to the caller.
#include "core/index_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(IndexWorker, RunsEveryIndexOnceOnAnyNumberOfThreads) {
  struct Case {
    std::size_t count;
    int threads;
  };
  for (const Case c : {Case{0, 1}, Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{1000, 1}, Case{1000, 2}, Case{1000, 7}}) {
    SCOPED_TRACE(std::to_string(c.count) + " items on " + std::to_string(c.threads) + " threads");
    std::vector<std::atomic<int>> runs(c.count);
    std::size_t lastDone = 0;
    const bool finished = ForEachIndex(
        c.count, c.threads, [&](std::size_t i) { ++runs[i]; },
        [&](std::size_t done) {
          EXPECT_GE(done, lastDone);
          lastDone = done;
          return true;
        });
    EXPECT_TRUE(finished);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << "item " << i;
  }
}

TEST(IndexWorker, AsksTheWatchOnTheCallingThreadAndStopsWhenItSaysSo) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    constexpr std::size_t kItems = 2000;
    std::atomic<std::size_t> begun{0};
    int asked = 0;
    const std::thread::id caller = std::this_thread::get_id();
    const bool finished = ForEachIndex(
        kItems, threads,
        [&](std::size_t) {
          ++begun;
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        },
        [&](std::size_t done) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          // Stops once some work is done: the items not begun by then are never begun.
          return ++asked < 3 || done == 0;
        });
    EXPECT_FALSE(finished);
    EXPECT_GT(begun, 0u);
    EXPECT_LT(begun, kItems);
  }
}

TEST(IndexWorker, CarriesAnExceptionToTheCallerAndBeginsNoMoreItems) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    constexpr std::size_t kItems = 2000;
    std::atomic<std::size_t> begun{0};
    try {
      ForEachIndex(kItems, threads, [&](std::size_t i) {
        ++begun;
        if (i == 5) throw std::runtime_error("frame 5 is damaged");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "frame 5 is damaged");
    }
    EXPECT_LT(begun, kItems);
  }
}

}  // namespace
}  // namespace qv
