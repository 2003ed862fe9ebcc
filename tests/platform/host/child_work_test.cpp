#include "platform/host/child_work.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace qv {
namespace {

using std::chrono::milliseconds;

TEST(ChildWork, TheOutcomeFollowsWhatTheChildDid) {
  const struct { const char* what; std::function<bool()> work; ChildOutcome outcome; } cases[] = {
      {"returns true", [] { return true; }, ChildOutcome::kSucceeded},
      {"returns false", [] { return false; }, ChildOutcome::kFailed},
      {"crashes", []() -> bool { std::abort(); }, ChildOutcome::kFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(RunInChild(c.work, milliseconds(10000)), c.outcome) << c.what;
}

// A handler of the parent (here one that would turn the crash into success, as a fuzzer's
// turns it into a finding) does not run in the child.
TEST(ChildWork, TheChildCrashesWithoutTheParentsHandlers) {
  const auto previous = std::signal(SIGABRT, [](int) { _exit(0); });
  EXPECT_EQ(RunInChild([]() -> bool { std::abort(); }, milliseconds(10000)), ChildOutcome::kFailed);
  std::signal(SIGABRT, previous);
}

TEST(ChildWork, AChildThatHangsIsKilledAtTheLimit) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunInChild([]() -> bool { for (;;) pause(); }, milliseconds(100)), ChildOutcome::kTimedOut);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, milliseconds(100));
  EXPECT_LT(took, milliseconds(5000));
}

}  // namespace
}  // namespace qv
