// Work that must not take the program with it when it fails: done in a child process, which
// may crash or hang without harm, with a time limit after which the child is killed.
#pragma once

#include <chrono>
#include <functional>

namespace qv {

enum class ChildOutcome { kSucceeded, kFailed, kTimedOut };

// Runs `work` in a forked child and waits for it at most `limit`: kSucceeded when it returned
// true, kFailed when it returned false, crashed or could not start, kTimedOut when it was
// still running at the limit (it is killed then). The child dies of a crash with the default
// actions, whatever handlers the parent installed. What the work produces must go through
// memory shared before the call (mmap MAP_SHARED) or a file.
ChildOutcome RunInChild(const std::function<bool()>& work, std::chrono::milliseconds limit);

}  // namespace qv
