// The blink loop: the pages switch at the speed's interval on the scripted clock, nothing is
// drawn or loaded while blinking, the digit keys change the speed or stop on a frame, and
// the first frame comes back as it was.
#include <cstdint>
#include <vector>

#include "blink_fixture.h"
#include "platform/graph/graph.h"

namespace qv::testing {
namespace {

class BlinkLoopTest : public BlinkTest {
 protected:
  // Frame A with a star at (100, 50); frame B the same star 3 pixels right and 2 down.
  void TwoShiftedFrames() {
    AddFrame("A.FIT", {200, 100, 100, {{100, 50}}});
    AddFrame("B.FIT", {200, 100, 100, {{103, 52}}});
    LoadFirst("A.FIT");
  }
  // Started with /NOSVGA: B chosen, the star marked on both, no second point.
  void MarkOnePointEach() {
    ChooseFiles({"B.FIT"});
    ClickWhenWaiting(X + 99, Y + 49);
    KeyWhenWaiting(Esc());
    ClickWhenWaiting(X + 102, Y + 51);
  }
  // Stopped on page 1 by '0'; a key steps to page 0, where clicks read out positions; the
  // next key leaves the read-out and steps on; a digit starts the blinking again.
  void StopStepAndReadOut() {
    screen.QueueKey(CharacterKey('0'));
    screen.QueueUntilWait();
    screen.QueueAction([&] {
      EXPECT_EQ(screen.visiblePage(), 1);
      EXPECT_FALSE(screen.mouseVisible()) << "the read-out belongs to the first frame only";
    });
    screen.QueueKey(CharacterKey(' '));
    screen.QueueUntilWait();
    screen.QueueAction([&] {
      EXPECT_EQ(screen.visiblePage(), 0);
      EXPECT_TRUE(screen.mouseVisible());
    });
    screen.QueueClick(X + 9, Y + 4);
    screen.QueueUntilWait();
    screen.QueueAction([&] { EXPECT_EQ(screen.Pixel(0, X + 94, Y + 12), 8) << "the position box"; });
    screen.QueueKey(CharacterKey('q'));  // closes the box only
    KeyWhenWaiting(CharacterKey(' '));
    screen.QueueUntilWait();
    screen.QueueAction([&] { EXPECT_EQ(screen.visiblePage(), 1); });
    screen.QueueKey(CharacterKey('3'));
  }
  std::uint64_t PageHash(int page) const {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) hash = (hash ^ static_cast<std::uint64_t>(screen.Pixel(page, x, y))) * 1099511628211ull;
    return hash;
  }

  const int X = OriginX(200);
  const int Y = OriginY(100);
};

TEST_F(BlinkLoopTest, WithNoSvgaTwoFramesBlinkAtTheSpeedsOfTheDigitsAndNothingIsRedrawn) {
  NoSVGA = true;
  TwoShiftedFrames();
  MarkOnePointEach();
  int drawsAtStart = -1;
  std::size_t loadsAtStart = 0;
  std::uint64_t pagesAtStart[2] = {};
  screen.atWait = {
      [&] {
        drawsAtStart = frames->draws;
        loadsAtStart = frames->loads.size();
        pagesAtStart[0] = PageHash(0);
        pagesAtStart[1] = PageHash(1);
      },
      [&] { screen.QueueKey(CharacterKey('9')); },
      [] {},
      [&] { screen.QueueKey(CharacterKey('1')); },
      [] {},
      [&] {
        EXPECT_EQ(PageHash(0), pagesAtStart[0]);
        EXPECT_EQ(PageHash(1), pagesAtStart[1]);
        screen.QueueKey(Esc());
      },
  };
  Run();

  // Frames 1 and 2 drawn once to mark their points and once onto their pages.
  EXPECT_EQ(drawsAtStart, 4);
  EXPECT_EQ(frames->draws, drawsAtStart) << "drawn while blinking";
  EXPECT_EQ(frames->loads.size(), loadsAtStart) << "loaded while blinking";
  const std::vector<int> expectedMs = {200, 200, 450, 450, 50, 50, 50};
  ASSERT_EQ(screen.waits.size(), expectedMs.size());
  for (std::size_t i = 0; i < expectedMs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.waits[i].ms, expectedMs[i]);
    // Pages alternate, each shown for the wait before the switch.
    EXPECT_EQ(screen.waits[i].visiblePage, static_cast<int>(i % 2));
    if (i > 0) {
      EXPECT_NEAR(screen.waits[i].at - screen.waits[i - 1].at, expectedMs[i - 1], 10);
    }
  }
  EXPECT_FALSE(GraphicsActive());
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST_F(BlinkLoopTest, ZeroStopsOnTheFrameOtherKeysStepAndTheFirstFrameReadsOutPositions) {
  NoSVGA = true;
  TwoShiftedFrames();
  MarkOnePointEach();
  // The blink loop only polls: its keys are queued from its first wait on.
  screen.atWait = {[&] { StopStepAndReadOut(); }, [&] { screen.QueueKey(Esc()); }};
  Run();

  ASSERT_EQ(screen.waits.size(), 3u);
  EXPECT_EQ(screen.waits[0].ms, 200);
  EXPECT_EQ(screen.waits[1].ms, 150);
  EXPECT_EQ(screen.waits[1].visiblePage, 1);
  EXPECT_EQ(screen.waits[2].ms, 150);
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST_F(BlinkLoopTest, BackgroundRangeAndParametersOfTheFirstFrameComeBackWhateverTheKeysDid) {
  NoSVGA = true;
  TwoShiftedFrames();
  Image->Param.Filters.Clear();
  const ParamType before = Image->Param;
  MarkOnePointEach();
  screen.atWait = {[&] { screen.QueueKey(FunctionKey(8)); },
                   [&] {
                     EXPECT_NE(Image->Param.Range, before.Range) << "F8 lowers the contrast";
                     screen.QueueKey(Esc());
                   }};
  Run();

  EXPECT_EQ(Image->Param.Bkground, before.Bkground);
  EXPECT_EQ(Image->Param.Range, before.Range);
  EXPECT_EQ(Image->Param.Note, "A.FIT");
  EXPECT_EQ(Image->Param.Observer, "J. Observer");
  EXPECT_TRUE(Image->Valid);
  EXPECT_EQ(SplitPath(Image->Path).name, "A");
  // Both frames loaded again for the new scaling, the first one last.
  ASSERT_GE(frames->loads.size(), 3u);
  EXPECT_EQ(frames->loads.back(), "A.FIT");
  EXPECT_EQ(frames->loads[frames->loads.size() - 2], "B.FIT");
}

TEST_F(BlinkLoopTest, BrightnessKeysMoveTheLowLimitBelowZeroWithoutLimitingIt) {
  // 10 of the 100 pixels are at 50, so the background of 50 is the 10 per cent limit.
  FrameRecipe recipe{10, 10, 100, {}};
  for (int i = 0; i < 10; ++i) recipe.stars.push_back({1.0 + i, 1, 50, 0});
  AddFrame("A.FIT", recipe);
  AddFrame("B.FIT", recipe);
  LoadFirst("A.FIT", 50, 100);
  NoSVGA = true;
  ChooseFiles({"B.FIT"});
  const int x = OriginX(10);
  const int y = OriginY(10);
  ClickWhenWaiting(x + 4, y + 4);
  KeyWhenWaiting(Esc());
  ClickWhenWaiting(x + 4, y + 4);
  // One key a turn of the loop.
  screen.atWait = {[&] {
                     EXPECT_EQ(Image->Param.Bkground, 50);
                     screen.QueueKey(FunctionKey(6));
                   },
                   [&] { screen.QueueKey(FunctionKey(6)); },
                   [&] { screen.QueueKey(FunctionKey(6)); },
                   [&] {
                     // Lo = -5 scales as 0: the lowest value is the background.
                     EXPECT_EQ(Image->Param.Bkground, 0);
                     screen.QueueKey(FunctionKey(5));
                   },
                   [&] {
                     // Lo = 0, not 5 (which would give 50 again).
                     EXPECT_EQ(Image->Param.Bkground, 0);
                     screen.QueueKey(Esc());
                   }};
  Run();
  EXPECT_EQ(screen.waits.size(), 6u);
  EXPECT_EQ(Image->Param.Bkground, 50);
}

TEST_F(BlinkLoopTest, AFrameThatCannotBeLoadedForNewScalingLeavesNoImage) {
  NoSVGA = true;
  TwoShiftedFrames();
  frames->failAfter["B.FIT"] = 1;
  MarkOnePointEach();
  screen.atWait = {[&] { screen.QueueKey(FunctionKey(7)); }};
  Run();

  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(Image->Valid);
  EXPECT_EQ(shell.errors.size(), 1u);
  ASSERT_FALSE(shell.statuses.empty());
  EXPECT_EQ(shell.statuses.back(), "No Image loaded.");
  EXPECT_EQ(frames->loads.back(), "B.FIT") << "the first frame is not loaded again";
}

}  // namespace
}  // namespace qv::testing
