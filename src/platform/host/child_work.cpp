#include "platform/host/child_work.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <thread>

namespace qv {

namespace {

// The longest sleep between two looks at the child: short enough that a quick decode is not
// kept waiting noticeably.
constexpr std::chrono::milliseconds kLongestNap{10};

// The child dies of a crash or a kill as a plain process does. The handlers it inherits are
// the parent's business: a sanitizer's or a fuzzer's would report the crash as one of the
// parent (which survives it), the end signals' would only note a kill and decode on.
void RestoreDefaultSignals() {
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGINT})
    std::signal(signal, SIG_DFL);
}

ChildOutcome OutcomeOf(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::kSucceeded : ChildOutcome::kFailed;
}

}  // namespace

ChildOutcome RunInChild(const std::function<bool()>& work, std::chrono::milliseconds limit) {
  const pid_t child = fork();
  if (child < 0) return ChildOutcome::kFailed;
  if (child == 0) {
    RestoreDefaultSignals();
    _exit(work() ? 0 : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto nap = std::chrono::milliseconds(1);
  // The deadline is looked at first, so that work still running or just done when its time
  // is up counts as stopped, however quick it was.
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return OutcomeOf(status);
    if (done < 0 && errno != EINTR) return ChildOutcome::kFailed;
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, kLongestNap);
  }
  kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ChildOutcome::kTimedOut;
}

}  // namespace qv
