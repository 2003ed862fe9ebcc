/*
 * Runs the items either on the calling thread alone or on helper threads that claim indices from
 * an atomic counter. The calling thread meanwhile polls `watch` between timed waits on a condition
 * variable. The mutex-guarded `done` count and first exception, together with the `stop` flag, are
 * shared by all threads, and every helper is joined before the exception is rethrown or the result
 * returned.
 */
#include "core/index_worker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

namespace {

// How often the calling thread asks its watch while the helpers work: Esc answered within
// a tenth of a second.
constexpr std::chrono::milliseconds kWatchInterval{100};

bool OnThisThread(std::size_t count, const std::function<void(std::size_t)>& work, const IndexWorkWatch& watch) {
  for (std::size_t i = 0; i < count; ++i) {
    if (watch && !watch(i)) return false;
    work(i);
  }
  return true;
}

}  // namespace

bool ForEachIndex(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                  const IndexWorkWatch& watch) {
  // `threads` below 1 counts as 1, and there are never more helpers than items. For example, 8
  // threads and 3 items give 3 helpers, and 0 items give 0, so the single-thread loop returns true
  // at once.
  const std::size_t helpers = std::min(static_cast<std::size_t>(std::max(threads, 1)), count);
  if (helpers <= 1) return OnThisThread(count, work, watch);

  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;  // guards `done` and `failure`
  std::condition_variable itemDone;
  std::size_t done = 0;
  std::exception_ptr failure;
  const auto help = [&] {
    while (!stop) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      std::exception_ptr thrown;
      try {
        work(i);
      } catch (...) {
        thrown = std::current_exception();
      }
      // `done` is raised under the lock even for an item that threw, before the notify, so the
      // waiting caller's predicate sees it.
      const std::lock_guard lock(mutex);
      if (thrown) {
        if (!failure) failure = thrown;
        stop = true;
      }
      ++done;
      itemDone.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(help);

  bool stopped = false;
  {
    std::unique_lock lock(mutex);
    while (done < count && !stop) {
      const std::size_t doneNow = done;
      lock.unlock();
      // `watch` is asked with the lock released, so helpers can keep finishing items while it
      // runs.
      if (watch && !watch(doneNow)) {
        stopped = true;
        stop = true;
      }
      lock.lock();
      itemDone.wait_for(lock, kWatchInterval, [&] { return done == count || stop; });
    }
  }
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
  return !stopped;
}

}  // namespace qv
