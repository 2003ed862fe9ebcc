/*
 * Checks RenderPicture, which turns what a HeadlessScreen shows into RGB pixels, SavePng, which
 * writes that picture to a file, and PictureFingerprint, which hashes it. Text mode renders 80x25
 * cells of 8x16 pixels into 640x400. Graphics modes render only the visible page, through the
 * palette registers and the DAC. The boolean argument selects the blink phase in which the cursor
 * is drawn.
 */
#include "platform/screen/picture.h"

#include <gtest/gtest.h>

#include "platform/screen/headless_screen.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(Picture, TextCellsUseTheGlyphsAndTheSixteenTextColours) {
  HeadlessScreen screen;
  // An attribute's low nibble is the foreground colour and its high nibble the background, so 0x1E
  // is yellow on blue and 0x4F is white on red.
  screen.PutCell(0, 0, {0xDB, 0x1E});  // full block: all foreground (yellow)
  screen.PutCell(1, 0, {' ', 0x4F});   // blank: all background (red)
  screen.PutCell(2, 0, {'-', 0x07});
  Picture picture;
  RenderPicture(screen, false, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 400);
  EXPECT_EQ(picture.At(3, 8), (RgbColour{255, 255, 85}));
  // Cell 1 starts at x 8, one cell width to the right.
  EXPECT_EQ(picture.At(8 + 3, 8), (RgbColour{170, 0, 0}));
  // "-" has ink in its middle row (7) and none at the top.
  EXPECT_EQ(picture.At(16 + 3, 7), (RgbColour{170, 170, 170}));
  EXPECT_EQ(picture.At(16 + 3, 1), (RgbColour{0, 0, 0}));
}

TEST(Picture, TheCursorShowsOnlyWhenOnAndNotHidden) {
  HeadlessScreen screen;
  screen.PutCell(10, 5, {' ', 0x1F});
  screen.SetTextCursor(10, 5, CursorShape::kUnderline);
  Picture picture;
  RenderPicture(screen, true, picture);
  // Cell (10,5) covers x 80..87 and y 80..95. The underline is its last pixel row, y 95, drawn in
  // the white foreground of 0x1F over the blue background. The block cursor fills the whole cell.
  EXPECT_EQ(picture.At(80 + 4, 5 * 16 + 15), (RgbColour{255, 255, 255}));
  EXPECT_EQ(picture.At(80 + 4, 5 * 16 + 2), (RgbColour{0, 0, 170}));
  RenderPicture(screen, false, picture);
  EXPECT_EQ(picture.At(80 + 4, 5 * 16 + 15), (RgbColour{0, 0, 170}));
  screen.SetTextCursor(10, 5, CursorShape::kBlock);
  RenderPicture(screen, true, picture);
  EXPECT_EQ(picture.At(80 + 4, 5 * 16 + 2), (RgbColour{255, 255, 255}));
}

TEST(Picture, OnlyTheVisiblePageIsShownThroughPaletteAndDac) {
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kSvga800x600);
  screen.PagePixels(0)[0] = 5;
  screen.PagePixels(2)[0] = 9;
  Picture picture;
  RenderPicture(screen, false, picture);
  EXPECT_EQ(picture.width, 800);
  // With the default palette, pixel value 5 shows as {170,0,170} and 9 as {85,85,255}.
  EXPECT_EQ(picture.At(0, 0), (RgbColour{170, 0, 170}));
  screen.SetActivePage(3);  // drawing elsewhere changes nothing shown
  screen.SetVisiblePage(2);
  RenderPicture(screen, false, picture);
  EXPECT_EQ(picture.At(0, 0), (RgbColour{85, 85, 255}));
  screen.SetPaletteRegister(9, 2);
  screen.SetDacEntry(2, {63, 32, 0});
  RenderPicture(screen, false, picture);
  // The six-bit to eight-bit scaling rounds: 32 * 255 / 63 = 129.5 gives 130.
  EXPECT_EQ(picture.At(0, 0), (RgbColour{255, 130, 0}));
}

TEST(Picture, SavedPngHoldsWhatIsShown) {
  testing::TempDir dir;
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kVga640x350);
  std::uint8_t* page = screen.PagePixels(0);
  for (int x = 0; x < 640; ++x) page[349 * 640 + x] = 4;
  // A grey ramp in DAC 0..15 as the image display loads it.
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(4 * i);
    screen.SetDacEntry(i, {v, v, v});
  }
  const std::string path = dir.path() + "shown.png";
  ASSERT_TRUE(screen.SavePng(path));
  const auto png = testing::ReadPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 640);
  EXPECT_EQ(png->height, 350);
  EXPECT_EQ(png->At(0, 0), 0x000000u);
  EXPECT_EQ(png->At(100, 349), 0x414141u);  // DAC 16 of 63 -> 65
  // SavePng returns false when the file cannot be created, here because the directory does not
  // exist.
  EXPECT_FALSE(screen.SavePng(dir.path() + "missing/dir/shown.png"));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(PictureFingerprint, ChangesWithEverythingShownAndOnlyWithThat) {
  HeadlessScreen screen;
  const std::uint64_t text = PictureFingerprint(screen, true);
  EXPECT_EQ(PictureFingerprint(screen, true), text);
  screen.PutCell(79, 24, {'x', 0x07});
  const std::uint64_t withCell = PictureFingerprint(screen, true);
  EXPECT_NE(withCell, text);
  screen.SetTextCursor(1, 1, CursorShape::kBlock);
  EXPECT_NE(PictureFingerprint(screen, true), withCell);
  // In the dark blink phase the cursor is not drawn, so the hash returns to the value without a
  // cursor.
  EXPECT_EQ(PictureFingerprint(screen, false), withCell);  // the cursor in its dark phase

  screen.EnterGraphicsMode(GraphicsMode::kSvga1280x1024);
  const std::uint64_t blank = PictureFingerprint(screen, true);
  // Only the visible page, its palette and the DAC feed the hash, so a hidden page changes
  // nothing.
  screen.PagePixels(1)[5] = 3;  // a page not shown
  EXPECT_EQ(PictureFingerprint(screen, true), blank);
  // 1280 * 1024 - 1 is the last byte of page 0, which shows that the hash covers the whole shown
  // page.
  screen.PagePixels(0)[1280 * 1024 - 1] = 3;  // the last pixel of the shown page
  const std::uint64_t drawn = PictureFingerprint(screen, true);
  EXPECT_NE(drawn, blank);
  screen.SetDacEntry(3, {1, 2, 3});
  EXPECT_NE(PictureFingerprint(screen, true), drawn);
  screen.SetVisiblePage(1);
  EXPECT_NE(PictureFingerprint(screen, true), drawn);
}

}  // namespace
}  // namespace qv
