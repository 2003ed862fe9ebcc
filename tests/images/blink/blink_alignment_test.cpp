// Aligning the frames on the marked stars: shifted by one point, shifted and turned by two,
// the area they all cover, and the ways out of the marking with the first frame put back.
#include <cmath>
#include <vector>

#include "blink_fixture.h"
#include "images/filters.h"

namespace qv::testing {
namespace {

struct Centroid {
  double x = 0;
  double y = 0;
  int pixels = 0;
};

class BlinkAlignmentTest : public BlinkTest {
 protected:
  // The centre of the lit pixels (colour 8 and above) of `page` within `radius` of (cx, cy).
  Centroid LitCentre(int page, int cx, int cy, int radius) const {
    Centroid c;
    for (int y = cy - radius; y <= cy + radius; ++y) {
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if (screen.Pixel(page, x, y) < 8) continue;
        c.x += x;
        c.y += y;
        ++c.pixels;
      }
    }
    if (c.pixels > 0) {
      c.x /= c.pixels;
      c.y /= c.pixels;
    }
    return c;
  }
  // Frames A, B (and C) of 200 x 100 with one star at (100, 50).
  void SimpleFrames(int count) {
    const char* names[] = {"A.FIT", "B.FIT", "C.FIT"};
    for (int i = 0; i < count; ++i) AddFrame(names[i], {200, 100, 100, {{100, 50}}});
    LoadFirst("A.FIT");
  }
  // The number of frames typed into the dialog "Blink Images" (which starts with "2").
  void AskFrames(int n) {
    screen.QueueKey(CharacterKey(8));
    screen.QueueText(std::to_string(n) + "\r");
  }
  void ClickStar() { ClickWhenWaiting(X + 99, Y + 49); }
  void ExpectFirstFrameAsBefore() {
    EXPECT_FALSE(GraphicsActive());
    EXPECT_TRUE(Image->Valid);
    EXPECT_EQ(SplitPath(Image->Path).name, "A");
    EXPECT_EQ(Image->Param.Note, "A.FIT");
    EXPECT_EQ(Image->Param.Observer, "J. Observer");
    EXPECT_EQ(Image->Param.Bkground, 100);
    EXPECT_EQ(Image->Param.Range, 900);
  }

  const int X = OriginX(200);
  const int Y = OriginY(100);
};

TEST_F(BlinkAlignmentTest, TwoMarkedStarsShiftAndTurnTheSecondFrameOntoTheFirst) {
  NoSVGA = true;
  // Frame 2 is frame 1 turned about (100, 80) by the angle whose sine is 9/41 and shifted
  // by (6, -5); the stars lie 41 pixels across and down from that centre, so that they land
  // on whole pixels in both frames and only the alignment can misplace them.
  auto moved = [](int dx, int dy) {
    return Star{100 + (40.0 * dx - 9.0 * dy) / 41 + 6, 80 + (9.0 * dx + 40.0 * dy) / 41 - 5};
  };
  const Star s1{59, 39}, s2{141, 121}, s3{141, 39};
  const Star t1 = moved(-41, -41), t2 = moved(41, 41), t3 = moved(41, -41);
  AddFrame("A.FIT", {200, 160, 100, {s1, s2, s3}});
  AddFrame("B.FIT", {200, 160, 100, {t1, t2, t3}});
  LoadFirst("A.FIT");
  const double turn = std::asin(9.0 / 41);
  const int x0 = OriginX(200);
  const int y0 = OriginY(160);
  auto click = [&](const Star& s) { ClickWhenWaiting(x0 + std::lround(s.x) - 1, y0 + std::lround(s.y) - 1); };
  ChooseFiles({"B.FIT"});
  click(s1);
  click(s2);
  click(t1);
  click(t2);
  screen.atWait = {[&] {
    for (const Star& s : {s1, s2, s3}) {
      SCOPED_TRACE(s.x);
      const int sx = x0 + static_cast<int>(s.x) - 1;
      const int sy = y0 + static_cast<int>(s.y) - 1;
      const Centroid first = LitCentre(0, sx, sy, 6);
      const Centroid second = LitCentre(1, sx, sy, 6);
      ASSERT_GT(first.pixels, 0);
      ASSERT_GT(second.pixels, 0) << "the star of frame 2 is not where frame 1 has it";
      EXPECT_NEAR(second.x, first.x, 1.0);
      EXPECT_NEAR(second.y, first.y, 1.0);
    }
    screen.QueueKey(Esc());
  }};
  Run();
  ASSERT_EQ(frames->angles.size(), 1u);
  EXPECT_NEAR(std::abs(frames->angles[0]), turn, 0.02);
  EXPECT_EQ(screen.waits.size(), 2u);
}

TEST_F(BlinkAlignmentTest, FramesOfDifferentSizesShareTheSmallestArea) {
  NoSVGA = true;
  AddFrame("A.FIT", {200, 100, 500, {{50, 40}}});
  AddFrame("B.FIT", {150, 80, 500, {{50, 40}}});
  LoadFirst("A.FIT");
  ChooseFiles({"B.FIT"});
  ClickWhenWaiting(X + 49, Y + 39);
  KeyWhenWaiting(Esc());
  ClickWhenWaiting(X + 49, Y + 39);
  screen.atWait = {[&] {
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(page);
      EXPECT_NE(screen.Pixel(page, X + 149, Y + 79), 0) << "inside the common area";
      EXPECT_EQ(screen.Pixel(page, X + 150, Y + 40), 0) << "right of it";
      EXPECT_EQ(screen.Pixel(page, X + 40, Y + 80), 0) << "below it";
    }
    screen.QueueKey(Esc());
  }};
  Run();
  // While the points were marked both frames stood at the same corner.
  ASSERT_GE(frames->shiftedAt.size(), 2u);
  EXPECT_EQ(frames->shiftedAt[0], std::make_pair(X, Y));
  EXPECT_EQ(frames->shiftedAt[1], std::make_pair(X, Y));
}

TEST_F(BlinkAlignmentTest, EscAtTheFirstPointOfTheFirstFrameLoadsNothing) {
  NoSVGA = true;
  SimpleFrames(2);
  ChooseFiles({"B.FIT"});
  KeyWhenWaiting(Esc());
  Run();
  EXPECT_TRUE(frames->loads.empty());
  EXPECT_TRUE(shell.statuses.empty());
  ExpectFirstFrameAsBefore();
}

TEST_F(BlinkAlignmentTest, EscAtTheFirstPointOfTheThirdFrameLoadsTheFirstAgain) {
  SimpleFrames(3);
  AskFrames(3);
  ChooseFiles({"B.FIT", "C.FIT"});
  ClickStar();
  KeyWhenWaiting(Esc());
  ClickStar();
  KeyWhenWaiting(Esc());
  Run();
  EXPECT_EQ(frames->loads, (std::vector<std::string>{"B.FIT", "C.FIT", "A.FIT"}));
  EXPECT_EQ(shell.statuses, (std::vector<std::string>{"Reloading Image...", ""}));
  ExpectFirstFrameAsBefore();
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST_F(BlinkAlignmentTest, AFrameThatEndsEarlyIsToldOnTheScreenUntilAKeyIsPressed) {
  NoSVGA = true;
  AddFrame("A.FIT", {200, 100, 100, {{100, 50}}});
  AddFrame("B.FIT", {200, 100, 100, {{100, 50}}, 99});
  LoadFirst("A.FIT");
  ChooseFiles({"B.FIT"});
  ClickStar();
  KeyWhenWaiting(Esc());  // one point only
  screen.QueueUntilWait();
  screen.QueueAction([&] {
    // The warning is as wide as a line of 67 characters: far wider than the prompts.
    int lit = 0;
    for (int y = 15; y < 25; ++y)
      for (int x = 40; x < 150; ++x) lit += screen.Pixel(0, x, y) >= 8 ? 1 : 0;
    EXPECT_GT(lit, 0) << "no warning at the top of the screen";
  });
  screen.QueueKey(CharacterKey(' '));
  KeyWhenWaiting(Esc());  // the first point of frame 2: the blink ends
  Run();
  EXPECT_EQ(frames->loads, (std::vector<std::string>{"B.FIT", "A.FIT"}));
  EXPECT_TRUE(shell.warnings.empty()) << "told on the graphics screen, not in a box after it";
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST_F(BlinkAlignmentTest, AMissingFrameFileIsToldWhenItIsChosenAndAskedForAgain) {
  NoSVGA = true;
  SimpleFrames(2);
  ChooseFiles({"GONE.FIT", "B.FIT"});
  KeyWhenWaiting(Esc());
  Run();
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_NE(shell.errors[0].find("Cannot open"), std::string::npos) << shell.errors[0];
  EXPECT_NE(shell.errors[0].find("GONE.FIT"), std::string::npos) << shell.errors[0];
  EXPECT_TRUE(frames->loads.empty());
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST_F(BlinkAlignmentTest, EscAtTheSecondPointOfTheFirstFrameShiftsEveryFrameOnly) {
  SimpleFrames(3);
  AskFrames(3);
  ChooseFiles({"B.FIT", "C.FIT"});
  ClickStar();
  KeyWhenWaiting(Esc());
  ClickStar();  // one point only for frames 2 and 3: a second question would find no input
  ClickStar();
  screen.atWait = {[&] { screen.QueueKey(Esc()); }};
  Run();
  EXPECT_TRUE(frames->angles.empty());
  EXPECT_EQ(frames->draws, 6);
  // Aligned from the last frame down, so the first one ends in memory.
  EXPECT_EQ(frames->loads, (std::vector<std::string>{"B.FIT", "C.FIT", "B.FIT", "A.FIT"}));
  ExpectFirstFrameAsBefore();
}

TEST_F(BlinkAlignmentTest, TheFiltersOfTheFirstFrameAreAppliedOnceEachInTheirOrder) {
  NoSVGA = true;
  SimpleFrames(2);
  Smooth(*Image);
  Smooth(*Image);
  MedianFilter(*Image);
  frames->filtersRun.clear();
  shell.progressWindows = 0;
  ChooseFiles({"B.FIT"});
  ClickStar();
  KeyWhenWaiting(Esc());
  screen.QueueUntilWait();
  screen.QueueAction([&] {
    EXPECT_EQ(frames->filtersRun, "SM") << "frame 2 filtered as frame 1 was";
    EXPECT_EQ(shell.progressWindows, 0) << "no progress window on the graphics screen";
  });
  screen.QueueKey(Esc());
  Run();
  EXPECT_EQ(frames->filtersRun, "SMSM");
  EXPECT_GT(shell.progressWindows, 0) << "reloaded on the desktop, with the progress of the scaling";
  EXPECT_TRUE(Image->Param.Filters.Contains(FSmooth));
  EXPECT_TRUE(Image->Param.Filters.Contains(FMedian));
  ExpectFirstFrameAsBefore();
}

TEST_F(BlinkAlignmentTest, AFrameThatFailsToLoadDuringTheAlignmentPutsTheFirstBack) {
  SimpleFrames(3);
  frames->failAfter["B.FIT"] = 1;
  AskFrames(3);
  ChooseFiles({"B.FIT", "C.FIT"});
  ClickStar();
  KeyWhenWaiting(Esc());
  ClickStar();
  ClickStar();
  Run();
  EXPECT_EQ(shell.errors.size(), 1u);
  EXPECT_EQ(frames->loads, (std::vector<std::string>{"B.FIT", "C.FIT", "B.FIT", "A.FIT"}));
  ExpectFirstFrameAsBefore();
  EXPECT_TRUE(Image->Valid);  // the image commands stay enabled
}

TEST_F(BlinkAlignmentTest, TheNumberOfFramesIsTwoToFourAndCancelChangesNothing) {
  SimpleFrames(2);
  const std::string directory = CurrentDirectory();
  screen.QueueKey(CharacterKey(8));
  screen.QueueText("5\r");
  screen.QueueAction([&] { EXPECT_TRUE(RowOf("Value not in the range 2 to 4.") >= 0); });
  screen.QueueKey(CharacterKey('\r'));  // closes the message; the dialog stays
  screen.QueueKey(Esc());
  Run();
  // Two frames, then Cancel in the file dialog of the second.
  AskFrames(2);
  screen.QueueAction([&] { EXPECT_TRUE(RowOf("2nd Image") >= 0); });
  screen.QueueKey(Esc());
  BlinkImagesCommand();
  EXPECT_TRUE(frames->loads.empty());
  EXPECT_FALSE(screen.InGraphicsMode());
  EXPECT_EQ(CurrentDirectory(), directory);
  EXPECT_TRUE(screen.ScriptUsedUp());
}

}  // namespace
}  // namespace qv::testing
