// Work on many independent items at once: frames of a night, bands of a stack, objects of a
// scan. The items are taken one at a time from a shared counter, so the threads share the
// work however long each item takes, and the results do not depend on the number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace qv {

// Asked on the calling thread with the number of items done; returns false to stop (Esc).
using IndexWorkWatch = std::function<bool(std::size_t itemsDone)>;

// Calls `work(i)` once for every i of 0..count-1 on up to `threads` threads. On one thread
// (or for one item) the calling thread does the work itself and asks `watch` before each
// item; on more, as many helper threads do it while the calling thread asks `watch` about
// ten times a second, so that a window's progress and Esc stay with the thread that owns it.
// Once `watch` returns false no item is begun any more; the items under way are finished.
// An exception thrown by `work` stops the others the same way and is thrown again on the
// calling thread once all have ended (the first one, when several threw).
// Returns false when `watch` stopped the work.
bool ForEachIndex(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                  const IndexWorkWatch& watch = {});

}  // namespace qv
