// A check queued on the headless screen that the program's run never reached fails the test,
// at the line that queued it; one the run reached leaves nothing to fail. The fixtures run
// this check at the end of every test (TuiTest and the others that queue checks).
#include "support/screen_checks.h"

#include <gtest/gtest-spi.h>

#include "tui_fixture.h"

namespace qv::tui {
namespace {

TEST(ScreenChecks, ACheckQueuedAfterTheKeyThatEndsTheRunFailsTheTestNamingIt) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  RecordingApp app;
  bool checked = false;
  screen.QueueKey(AltLetterKey('X'));
  screen.QueueAction([&] { checked = true; });
  const unsigned queuedLine = __LINE__ - 1;
  EXPECT_EQ(app.Run(), kCmQuit);
  EXPECT_FALSE(checked);
  ASSERT_EQ(screen.UnrunActions().size(), 1u);
  EXPECT_EQ(screen.UnrunActions()[0].line(), queuedLine);
  EXPECT_NONFATAL_FAILURE(::qv::testing::ExpectEveryCheckReached(screen), "never ran");
}

TEST(ScreenChecks, ACheckTheRunReachesPasses) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  RecordingApp app;
  bool checked = false;
  screen.QueueAction([&] { checked = true; });
  screen.QueueKey(AltLetterKey('X'));
  EXPECT_EQ(app.Run(), kCmQuit);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(screen.UnrunActions().empty());
  ::qv::testing::ExpectEveryCheckReached(screen);
}

}  // namespace
}  // namespace qv::tui
