/*
 * Checks how the graphics library picks modes and pages, saves and restores screen areas, and
 * turns palette registers and DAC entries into the colours shown and saved. Each test drives the
 * library and then reads the headless screen directly, through RenderPicture or from a saved PNG.
 */
#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "platform/screen/picture.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using testing::GraphTest;

// Needs its own screen and scope, because it calls Init several times with different drivers and
// modes.
TEST(GraphModes, DriversAcceptOnlyTheirModes) {
  HeadlessScreen screen;
  ScreenScope scope(screen);
  // A refused Init leaves the screen out of graphics mode, and SetMode before any successful Init
  // is refused.
  EXPECT_EQ(graph::Init(graph::Driver::kVga, 2), graph::Result::kInvalidMode);
  EXPECT_FALSE(screen.InGraphicsMode());
  EXPECT_EQ(graph::Init(graph::Driver::kSvga16, 3), graph::Result::kInvalidMode);
  EXPECT_EQ(graph::SetMode(4), graph::Result::kNotInitialised);
  struct Case {
    graph::Driver driver;
    int mode, maxX, maxY, pages;
  };
  for (const Case& c : {Case{graph::Driver::kVga, 1, 639, 349, 2}, Case{graph::Driver::kSvga16, 2, 639, 349, 4},
                        Case{graph::Driver::kSvga16, 4, 799, 599, 4}, Case{graph::Driver::kSvga16, 6, 1279, 1023, 4}}) {
    // Init is called again for each case without Close in between.
    ASSERT_EQ(graph::Init(c.driver, c.mode), graph::Result::kOk);
    EXPECT_EQ(graph::MaxX(), c.maxX);
    EXPECT_EQ(graph::MaxY(), c.maxY);
    EXPECT_EQ(screen.geometry().pages, c.pages);
    // Each Init resets the drawing colour.
    EXPECT_EQ(graph::GetColour(), graph::kMaxColour);
  }
  graph::Close();
}

TEST_F(GraphTest, TextModeAndBackKeepsTheDriver) {
  graph::SetColour(3);
  graph::RestoreTextMode();
  EXPECT_FALSE(graph::IsGraphicsMode());
  // SetMode after RestoreTextMode reuses the driver chosen by Init, with settings reset as after
  // Init.
  ASSERT_EQ(graph::SetMode(graph::kSvgaMode800x600), graph::Result::kOk);
  EXPECT_TRUE(graph::IsGraphicsMode());
  EXPECT_EQ(graph::MaxX(), 799);
  EXPECT_EQ(graph::CurrentDriver(), graph::Driver::kSvga16);
  EXPECT_EQ(graph::GetColour(), graph::kMaxColour);  // settings start afresh
}

TEST_F(GraphTest, SavedAreaComesBackPixelForPixel) {
  for (int y = 0; y < 60; ++y) {
    // The pattern changes from one pixel to the next, so a restore shifted by one pixel would fail
    // the comparison.
    for (int x = 0; x < 80; ++x) graph::PutPixel(x, y, (x * 7 + y * 3) % 16);
  }
  const auto before = Page(0);
  // A 40 by 30 area takes one byte per pixel plus 8 bytes: 1208.
  EXPECT_EQ(graph::ImageSize(10, 5, 49, 34), 8u + 40u * 30u);
  const graph::SavedArea saved = graph::GetImage(10, 5, 49, 34);
  graph::SetFillStyle(graph::FillStyle::kSolid, 1);
  graph::Bar(0, 0, 70, 50);  // a box drawn over it
  graph::PutImage(10, 5, saved);
  graph::SetFillStyle(graph::FillStyle::kSolid, 0);
  // Everything but the area itself stays as the box left it; the area is as before.
  for (int y = 5; y <= 34; ++y) {
    // The page is 640 pixels wide, so before[y * 640 + x] is pixel (x, y).
    for (int x = 10; x <= 49; ++x) ASSERT_EQ(screen_.Pixel(0, x, y), before[y * 640 + x]) << x << "," << y;
  }
  // Just left of the area, the box colour 1 remains.
  EXPECT_EQ(screen_.Pixel(0, 9, 5), 1);
  // Put elsewhere, it lands there, cut at the screen's edge.
  graph::PutImage(620, 340, saved);
  EXPECT_EQ(screen_.Pixel(0, 620, 340), before[5 * 640 + 10]);
  // Only 20 by 10 pixels fit at (620,340), so (639,349) takes the saved pixel at offset (19,9),
  // which is screen (29,14).
  EXPECT_EQ(screen_.Pixel(0, 639, 349), before[14 * 640 + 29]);
}

TEST_F(GraphTest, PagesAreIndependentAndOnlyTheVisibleOneIsShown) {
  graph::SetFillStyle(graph::FillStyle::kSolid, 4);
  graph::Bar(0, 0, 639, 349);
  graph::SetActivePage(1);
  graph::ClearDevice();
  graph::SetFillStyle(graph::FillStyle::kSolid, 2);
  graph::Bar(0, 0, 9, 9);
  EXPECT_EQ(screen_.Pixel(0, 5, 5), 4);
  EXPECT_EQ(screen_.Pixel(1, 5, 5), 2);
  EXPECT_EQ(screen_.Pixel(1, 50, 50), 0);

  Picture shown;
  RenderPicture(screen_, false, shown);
  // Drawing goes to the active page while the picture shows the visual page, which is still 0.
  EXPECT_EQ(shown.At(50, 50), DacToRgb(StandardColour(4)));  // page 0, although page 1 is active
  graph::SetVisualPage(1);
  RenderPicture(screen_, false, shown);
  EXPECT_EQ(shown.At(5, 5), DacToRgb(StandardColour(2)));
  EXPECT_EQ(shown.At(50, 50), (RgbColour{0, 0, 0}));
}

TEST_F(GraphTest, PaletteAndDacChangesShowInThePng) {
  testing::TempDir dir;
  for (int i = 0; i < 16; ++i) {
    graph::SetFillStyle(graph::FillStyle::kSolid, i);
    // Sixteen stripes 40 pixels wide, stripe i in colour i.
    graph::Bar(i * 40, 0, i * 40 + 39, 349);
  }
  // The image display: registers 0..15 to DAC 0..15, then a grey ramp into the DAC.
  std::vector<DacColour> ramp;
  for (int i = 0; i < 16; ++i) {
    graph::SetPalette(i, i);
    ramp.push_back({static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(4 * i)});
  }
  graph::SetDacBlock(0, ramp);
  // Stripes 3 and 15 now both show DAC 15, so after the next line both read as pure red.
  graph::SetPalette(3, 15);  // colour 3 shows DAC 15
  graph::SetDacEntry(15, {63, 0, 0});
  const std::string path = dir.path() + "palette.png";
  ASSERT_TRUE(screen_.SavePng(path));
  const auto png = testing::ReadPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->At(0 * 40 + 5, 100), 0x000000u);
  EXPECT_EQ(png->At(1 * 40 + 5, 100), 0x101010u);  // 4 of 63 -> 16 of 255
  // 32 * 255 / 63 is 129.5, which rounds to 130 (0x82).
  EXPECT_EQ(png->At(8 * 40 + 5, 100), 0x828282u);  // 32 of 63 -> 130
  EXPECT_EQ(png->At(3 * 40 + 5, 100), 0xFF0000u);
  EXPECT_EQ(png->At(15 * 40 + 5, 100), 0xFF0000u);
  // GetPalette returns the DAC index assigned to the register.
  EXPECT_EQ(graph::GetPalette(3), 15);
}

}  // namespace
}  // namespace qv
