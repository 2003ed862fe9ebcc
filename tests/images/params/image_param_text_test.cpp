// The read-only window of the image parameters: its lines and its width.
#include "images/params/image_param_text.h"

#include <gtest/gtest.h>

#include "images/dialogs/image_param_display.h"

namespace qv {
namespace {

// 765 x 510 pixels of 0.009 x 0.012 mm at 1000 mm, 120 s, and a date without milliseconds.
ParamType TypicalParameters() {
  ParamType p;
  p.Date.Year = 1999;
  p.Date.Month = 3;
  p.Date.Day = 5;
  p.Date.Hour = 20;
  p.Date.Min = 5;
  p.Date.Sec = 7;
  p.ExpTime = 120;
  p.FocLen = 1000;
  p.PixelWide = 0.009f;
  p.PixelHigh = 0.012f;
  p.cols = 765;
  p.rows = 510;
  p.Observer = "J. H. Smith";
  return p;
}

// Each label is right-aligned to 16 characters and followed by two blanks, so every value starts
// in column 19; the window is two columns wider than its longest line.
TEST(ImageParamText, WritesEveryLineWithItsUnit) {
  const ImageParamLines lines = ImageParamText(TypicalParameters());
  EXPECT_EQ(lines.date, "   Mid-Exposure:  1999-03-05 at 20:05:07 UT");
  EXPECT_EQ(lines.exposure, "  Exposure Time:  120sec");
  EXPECT_EQ(lines.focalLength, "   Focal Length:  1000mm");
  EXPECT_EQ(lines.imageSize, "     Image Size:  765 Pixels x 510 Pixels");
  // 206264.8" / 1000 mm: 1.856" x 2.475" a pixel, 23.7' x 21.0' the field.
  EXPECT_EQ(lines.fieldSize, "     Field Size:  23.7' x 21.0'");
  EXPECT_EQ(lines.pixelSize, "     Pixel Size:  1.9\" x 2.5\"");
  EXPECT_EQ(lines.observer, "       Observer:  J. H. Smith");
  EXPECT_EQ(ImageParamWindowWidth(lines), 46);
}

// A focal length of 0 gives field and pixel sizes of 0.0, and an exposure of 0 is shown as unknown
// instead of 0sec.
TEST(ImageParamText, WithoutFocalLengthOrExposureTime) {
  ParamType p = TypicalParameters();
  p.FocLen = 0;
  p.ExpTime = 0;
  const ImageParamLines lines = ImageParamText(p);
  EXPECT_EQ(lines.focalLength, "   Focal Length:  0mm");
  EXPECT_EQ(lines.fieldSize, "     Field Size:  0.0' x 0.0'");
  EXPECT_EQ(lines.pixelSize, "     Pixel Size:  0.0\" x 0.0\"");
  EXPECT_EQ(lines.exposure, "  Exposure Time:  unknown");
}

// ".250" adds four characters: the date line grows to 47, and the window to 49.
TEST(ImageParamText, MillisecondsWidenTheWindowForTheDateLine) {
  ParamType p = TypicalParameters();
  p.Date = {1999, 3, 5, 20, 59, 7, 250};
  const ImageParamLines lines = ImageParamText(p);
  EXPECT_EQ(lines.date, "   Mid-Exposure:  1999-03-05 at 20:59:07.250 UT");
  EXPECT_EQ(ImageParamWindowWidth(lines), 49);
}

TEST(ImageParamText, ALongObserverNameWidensTheWindow) {
  ParamType p = TypicalParameters();
  // 18 + 26 characters fill the 44 columns inside the narrowest window.
  p.Observer = std::string(26, 'x');
  EXPECT_EQ(ImageParamWindowWidth(ImageParamText(p)), 46);
  p.Observer = std::string(27, 'x');
  EXPECT_EQ(ImageParamWindowWidth(ImageParamText(p)), 47);
  p.Observer = std::string(40, 'x');
  EXPECT_EQ(ImageParamWindowWidth(ImageParamText(p)), 60);

  // DisplayImageParam sizes its window from the same lines: 40 observer characters give width 60.
  ImageType image;
  image.Param = p;
  const auto window = DisplayImageParam(image);
  EXPECT_EQ(window->width(), 60);
  EXPECT_EQ(window->height(), 19);
}

}  // namespace
}  // namespace qv
