// Drawing the image: scaled, binned, framed, zoomed, rotated, and stopped with Esc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/graphics_screen_fixture.h"
#include "graphics/graph_app.h"
#include "images/display/display_palette.h"
#include "images/display/image_display.h"
#include "platform/screen/keys.h"
#include "images/test_image.h"

namespace qv::testing {
namespace {

// With Bkground 0 and Range 14 a value v of 0..14 shows as colour v + 1.
constexpr Word kBkground = 0;
constexpr Word kRange = 14;

// The value of pixel (x, y) of a Numbered frame.
Word ValueAt(int x, int y) { return static_cast<Word>((x + 3 * y) % 15); }

class Numbered : public TestImage {
 public:
  Numbered(int cols, int rows) : TestImage(cols, rows) {
    for (int y = 1; y <= rows; ++y)
      for (int x = 1; x <= cols; ++x) Set(x, y, ValueAt(x, y));
    Param.Bkground = kBkground;
    Param.Range = kRange;
  }
};

class ImageDisplayTest : public GraphicsScreenTest {
 protected:
  // Every pixel of the page is `expected(x, y)`.
  template <typename F>
  void ExpectPage(F expected) {
    for (int y = 0; y < screen_.height(); ++y) {
      for (int x = 0; x < screen_.width(); ++x) {
        ASSERT_EQ(At(x, y), expected(x, y)) << "at " << x << ", " << y;
      }
    }
  }
};

// Scale 0.5 on an unbinned frame and scale 1 on a frame binned by 2 both take every second
// pixel of every second row, starting with pixel (1, 1).
TEST_F(ImageDisplayTest, HalfScaleAndBinningTwoDrawEverySecondPixelOfEverySecondRow) {
  struct Case {
    float scale;
    std::uint8_t binning;
  };
  for (const Case c : {Case{0.5f, 1}, Case{1.0f, 2}}) {
    SCOPED_TRACE(c.binning);
    Numbered image(9, 7);
    image.Binning = c.binning;
    int x = 20, y = 30;
    ASSERT_TRUE(Display(image, x, y, c.scale, false, true, ""));
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
    // Columns 1, 3, 5, 7, 9 and rows 1, 3, 5, 7.
    ExpectPage([](int sx, int sy) {
      const int i = sx - 20, j = sy - 30;
      if (i < 0 || i > 4 || j < 0 || j > 3) return 0;
      return ValueAt(1 + 2 * i, 1 + 2 * j) + 1;
    });
    GraphicsStop();
  }
}

// A frame of the largest width is binned onto the 640 x 350 screen and drawn in full: a
// block of bright columns near its right edge shows where the binning puts it.
TEST_F(ImageDisplayTest, AFrameOfTheLargestWidthIsDrawnBinned) {
  TestImage image(kLargestFrameSide, 8);
  for (int y = 1; y <= 8; ++y)
    for (int x = 16000; x <= 16040; ++x) image.Set(x, y, 14);
  image.Param.Bkground = kBkground;
  image.Param.Range = kRange;
  SetBinning(image);
  ASSERT_EQ(image.Binning, 27);  // 16384 columns on 629 pixels
  int x = 0, y = 0;
  ASSERT_TRUE(Display(image, x, y, 1.0f, false, true, ""));
  // Every 27th column from the first: column 16012 is the 594th drawn.
  EXPECT_EQ(At(593, 0), 15);
  EXPECT_EQ(At(592, 0), 1);
  EXPECT_EQ(At(606, 0), 1);  // column 16363, the last drawn
  EXPECT_EQ(At(607, 0), 0);
}

TEST_F(ImageDisplayTest, AFramedPictureMovesByTheFrameAndIsFramed) {
  Numbered image(10, 8);
  int x = 50, y = 60;
  ASSERT_TRUE(Display(image, x, y, 1.0f, FramedImg, true, "Title"));
  EXPECT_EQ(x, 53);
  EXPECT_EQ(y, 75);
  // The picture starts at the new corner; the frame lines stand 1 and 3 pixels outside the
  // area (53, 75)-(63, 83).
  EXPECT_EQ(At(53, 75), ValueAt(1, 1) + 1);
  EXPECT_EQ(At(62, 82), ValueAt(10, 8) + 1);
  EXPECT_EQ(At(52, 74), 15);
  EXPECT_EQ(At(64, 84), 15);
  EXPECT_EQ(At(50, 72), 15);
  EXPECT_EQ(At(66, 86), 15);
  EXPECT_EQ(At(51, 73), 0);
}

TEST_F(ImageDisplayTest, ThePaletteGoesToTheDacUnlessGreyIsAskedFor) {
  Numbered image(4, 4);
  image.Palette[3] = {63, 0, 10};
  int x = 0, y = 0;
  ASSERT_TRUE(Display(image, x, y, 1.0f, false, UseColorTable, ""));
  EXPECT_EQ(screen_.dacEntry(3), (DacColour{63, 0, 10}));
  EXPECT_EQ(screen_.paletteRegister(3), 3);
  ASSERT_TRUE(Display(image, x, y, 1.0f, false, !UseColorTable, ""));
  EXPECT_EQ(screen_.dacEntry(3), (DacColour{12, 12, 12}));
  EXPECT_EQ(image.Palette[3], (DacColor{63, 0, 10}));  // grey shown, palette kept
}

TEST_F(ImageDisplayTest, AnInvalidImageDrawsNothingAndStaysOnTheDesktop) {
  Numbered image(4, 4);
  image.Valid = false;
  int x = 0, y = 0;
  EXPECT_FALSE(Display(image, x, y, 1.0f, FramedImg, true, "T"));
  EXPECT_FALSE(DisplayZoomed(image, 3, x, y, 1, 1, 2, 2, false, ""));
  EXPECT_FALSE(DisplayRot(image, 1, 1, 10, 10, 0.0f));
  EXPECT_FALSE(GraphicsActive());
  EXPECT_EQ(x, 0);
}

TEST_F(ImageDisplayTest, EscStopsTheDrawingAfterTheRowItArrivedIn) {
  Numbered image(30, 40);
  screen_.QueueKey(CharacterKey(27));
  int x = 0, y = 0;
  EXPECT_FALSE(Display(image, x, y, 1.0f, false, true, ""));
  EXPECT_EQ(At(0, 0), ValueAt(1, 1) + 1);  // the first row is drawn
  EXPECT_EQ(At(29, 0), ValueAt(30, 1) + 1);
  for (int sx = 0; sx < 30; ++sx) EXPECT_EQ(At(sx, 1), 0);  // the second is not
  EXPECT_TRUE(screen_.ScriptUsedUp());
}

TEST_F(ImageDisplayTest, OtherKeysAreUsedUpAndKeysForLaterAreLeftAlone) {
  Numbered image(30, 40);
  screen_.QueueKey(CharacterKey('a'));
  screen_.QueueUntilWait();
  screen_.QueueKey(CharacterKey(27));  // meant for the loop after the picture
  int x = 0, y = 0;
  EXPECT_TRUE(Display(image, x, y, 1.0f, false, true, ""));
  EXPECT_EQ(At(29, 39), ValueAt(30, 40) + 1);
  EXPECT_EQ(screen_.ReadKey().character, 27);
}

TEST_F(ImageDisplayTest, ZoomedSectionDrawsEachPixelAsASquareAndStopsAtTheEdge) {
  Numbered image(5, 4);
  image.Palette[2] = {1, 2, 3};
  int x = 100, y = 50;
  // Columns 4..6 and rows 3..5 asked for; the frame ends at column 5 and row 4.
  ASSERT_TRUE(DisplayZoomed(image, 3, x, y, 4, 3, 3, 3, false, ""));
  EXPECT_EQ(screen_.dacEntry(2), (DacColour{1, 2, 3}));
  ExpectPage([](int sx, int sy) {
    const int i = (sx - 100) / 3, j = (sy - 50) / 3;
    if (sx < 100 || sy < 50 || i > 1 || j > 1) return 0;
    return ValueAt(4 + i, 3 + j) + 1;
  });
}

TEST_F(ImageDisplayTest, ZoomedSectionKeepsTheFillSettings) {
  Numbered image(3, 3);
  ASSERT_TRUE(GraphicsStart());
  graph::SetFillStyle(graph::FillStyle::kSolid, 9);
  int x = 0, y = 0;
  ASSERT_TRUE(DisplayZoomed(image, 2, x, y, 1, 1, 3, 3, false, ""));
  EXPECT_EQ(graph::GetFillColour(), 9);
}

// A quarter turn of a 3 x 2 frame about pixel (1, 1), placed at screen point (100, 100):
// image x runs up the screen, image y to the right. Each pixel that starts a new screen row
// is also put one column to its left, so the second image row also covers the column of the
// first, and the first image row is repeated one column further left. Worked by hand:
//   column  99: rows 100, 99, 98 = pixels (1,1) (2,1) (3,1)
//   column 100: rows 100, 99, 98 = pixels (1,2) (2,2) (3,2)
//   column 101: rows 100, 99, 98 = pixels (1,2) (2,2) (3,2)
TEST_F(ImageDisplayTest, RotationByAQuarterTurn) {
  Numbered image(3, 2);
  ASSERT_TRUE(GraphicsStart());
  ASSERT_TRUE(DisplayRot(image, 1, 1, 101, 101, static_cast<float>(std::numbers::pi / 2)));
  ExpectPage([](int sx, int sy) {
    if (sx < 99 || sx > 101 || sy < 98 || sy > 100) return 0;
    const int imageX = 101 - sy;
    const int imageY = sx == 99 ? 1 : 2;
    return ValueAt(imageX, imageY) + 1;
  });
}

// Binning 2 without turning: each 2 x 2 block becomes one pixel of its rounded mean (halves
// to even), and the start of each screen row is also put one column to the left.
TEST_F(ImageDisplayTest, RotationDrawsBlockMeansOfTheBinning) {
  TestImage image(4, 4);
  image.Param.Bkground = kBkground;
  image.Param.Range = kRange;
  const Word block[4][4] = {{1, 2, 5, 5}, {3, 4, 5, 6}, {7, 7, 0, 0}, {8, 8, 0, 1}};
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) image.Set(x, y, block[y - 1][x - 1]);
  image.Binning = 2;
  ASSERT_TRUE(GraphicsStart());
  ASSERT_TRUE(DisplayRot(image, 1, 1, 11, 21, 0.0f));
  // Means: 2.5 -> 2, 5.25 -> 5, 7.5 -> 8, 0.25 -> 0.
  ExpectPage([](int sx, int sy) {
    if (sy == 20 && (sx == 9 || sx == 10)) return 3;
    if (sy == 20 && sx == 11) return 6;
    if (sy == 21 && (sx == 9 || sx == 10)) return 9;
    if (sy == 21 && sx == 11) return 1;
    return 0;
  });
}

TEST_F(ImageDisplayTest, EscStopsTheRotatedDrawingToo) {
  Numbered image(3, 3);
  ASSERT_TRUE(GraphicsStart());
  screen_.QueueKey(CharacterKey(27));
  EXPECT_FALSE(DisplayRot(image, 1, 1, 50, 50, 0.0f));
  EXPECT_EQ(At(49, 49), ValueAt(1, 1) + 1);
  EXPECT_EQ(At(49, 50), 0);  // row 2 not drawn
}

}  // namespace
}  // namespace qv::testing
