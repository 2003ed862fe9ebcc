/*
 * Checks how pixel values become colours and how the scaling window is chosen and read back. LUT
 * maps a value through Param.Bkground and Param.Range. Scale sets both from the histogram, given
 * the percentages of pixels to leave below and above. ScalingParams computes those percentages
 * back. The ColorTables fixture writes colour table files for LoadPalette, whose refusals reach
 * the recording shell.
 */
#include <gtest/gtest.h>

#include "core/memory_budget.h"
#include "images/display/display_palette.h"
#include "images/display/display_scaling.h"
#include "images/scripted_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"
#include "images/test_image.h"

namespace qv {
namespace {

using testing::RecordingShell;
using testing::ScriptedImageUi;
using testing::TempDir;
using testing::TestImage;

TEST(LUT, PixelValuesToColours) {
  ImageType image;
  image.Param.Bkground = 1000;
  image.Param.Range = 100;
  // The expected colours fit 1 + (v − 1000) · 14 / 100 rounded down and capped at 15, with 0 below
  // the background: 1008 gives 1 + 1 = 2 and 1050 gives 1 + 7 = 8.
  const std::pair<Word, Word> positive[] = {{0, 0},     {999, 0},   {1000, 1},
                                            {1007, 1},  {1008, 2},  {1050, 8},
                                            {1100, 15}, {1101, 15}, {65535, 15}};
  for (const auto& [value, colour] : positive) EXPECT_EQ(LUT(image, value, 15), colour) << value;
  // A negative image gives 15 minus the positive colour, so the background becomes 14 and
  // everything below it 15.
  image.Negative = true;
  EXPECT_EQ(LUT(image, 999, 15), 15);
  EXPECT_EQ(LUT(image, 1000, 15), 14);
  EXPECT_EQ(LUT(image, 1101, 15), 0);
}

TEST(LUT, TopSummedInSixteenBitsAndZeroRange) {
  ImageType image;
  image.Param.Bkground = 65000;
  image.Param.Range = 1000;  // the top wraps to 464
  EXPECT_EQ(LUT(image, 64999, 15), 0);
  // Because the top wrapped below the background, every value from the background up lies above
  // the top and gets the brightest colour.
  EXPECT_EQ(LUT(image, 65000, 15), 15);
  image.Param.Bkground = 500;
  image.Param.Range = 0;  // only a reader can leave this; no division by zero
  EXPECT_EQ(LUT(image, 499, 15), 0);
  // With Range 0 the background itself still gets colour 1, and anything above it jumps to 15.
  EXPECT_EQ(LUT(image, 500, 15), 1);
  EXPECT_EQ(LUT(image, 501, 15), 15);
}

TEST(Scl, BackgroundAndRangeFromTheHistogram) {
  ScriptedImageUi ui;
  RecordingShell shell;
  // 100 pixels of the values 1000..1099.
  TestImage image(10, 10);
  for (int i = 0; i < 100; ++i) image.Set(i % 10 + 1, i / 10 + 1, static_cast<Word>(1000 + i));
  // The expected settings fit the value at which the running pixel count reaches each percentage:
  // 1000..1024 are 25 pixels, so Bkground is 1024, and 1099 alone is the top 1%, so Range is 1099
  // − 1024 = 75.
  Scale(image, 25, 1, false);
  EXPECT_EQ(image.Param.Bkground, 1024);
  EXPECT_EQ(image.Param.Range, 75);
  EXPECT_EQ(shell.progressWindows, 0);

  Scale(image, 0, 0, ShowProgress);  // whatever the image: the whole range
  EXPECT_EQ(image.Param.Bkground, 0);
  EXPECT_EQ(image.Param.Range, 65535);
  EXPECT_EQ(shell.progressWindows, 1);
  ASSERT_EQ(shell.fractions.size(), 10u);
  EXPECT_FLOAT_EQ(shell.fractions.back(), 1.0f);
  EXPECT_EQ(shell.messages.back(), "Scaling Image...");
  EXPECT_FALSE(shell.progressOpen);

  // Percentages beyond 99 count as 99; the top may then fall below the background.
  Scale(image, 150, 150, false);
  // Capped at 99, the count from the bottom reaches 99 pixels at 1098 and the count from the top
  // reaches it at 1001, so Range is 1001 − 1098 wrapped into a Word.
  EXPECT_EQ(image.Param.Bkground, 1098);
  EXPECT_EQ(image.Param.Range, static_cast<Word>(1001 - 1098));
}

TEST(Scl, FlatImageGetsTheSmallestRange) {
  for (Word v : {Word{2}, Word{1234}, Word{65532}}) {
    TestImage image(5, 4, v);
    Scale(image, 25, 1, false);
    EXPECT_EQ(image.Param.Bkground, v);
    EXPECT_EQ(image.Param.Range, 4);  // raised from 0
  }
}

TEST(ScalingParams, PercentagesOfTheCurrentSettings) {
  TestImage image(10, 10);
  for (int i = 0; i < 100; ++i) image.Set(i % 10 + 1, i / 10 + 1, static_cast<Word>(1000 + i));
  image.Param.Bkground = 1024;
  image.Param.Range = 75;
  float lo = -1, hi = -1;
  // Both ends count inclusively: 1000..1024 are the 25 of 100 pixels at or below the background,
  // and only 1099 is at or above the top 1024 + 75.
  ScalingParams(image, lo, hi, false);
  EXPECT_FLOAT_EQ(lo, 25.0f);
  EXPECT_FLOAT_EQ(hi, 1.0f);

  // The inverse of Scl for percentages the image can express.
  Scale(image, 40, 10, false);
  ScalingParams(image, lo, hi, false);
  EXPECT_FLOAT_EQ(lo, 40.0f);
  EXPECT_FLOAT_EQ(hi, 10.0f);

  // A row of odd width: its last pixel counts as well.
  TestImage odd(3, 1);
  odd.Set(1, 1, 10);
  odd.Set(2, 1, 20);
  odd.Set(3, 1, 30);
  odd.Param.Bkground = 10;
  odd.Param.Range = 20;
  ScalingParams(odd, lo, hi, false);
  EXPECT_FLOAT_EQ(hi, 100.0f / 3);

  // The top is summed in 16 bits: 1000 + 65000 wraps to 464, and every pixel is above it.
  image.Param.Bkground = 1000;
  image.Param.Range = 65000;
  ScalingParams(image, lo, hi, false);
  EXPECT_FLOAT_EQ(lo, 1.0f);
  EXPECT_FLOAT_EQ(hi, 100.0f);
}

std::uint64_t NoMemory() { return 1000; }

TEST(Scl, WithoutMemoryForTheHistogramNothingChanges) {
  ScriptedImageUi ui;
  RecordingShell shell;
  TestImage image(4, 4, 100);
  image.Param.Bkground = 7;
  // The probe reports too little free memory for the histogram, and it is restored right after the
  // call so that later tests see the real one.
  const FreeMemoryProbe previous = SetFreeMemoryProbe(NoMemory);
  Scale(image, 25, 1, false);
  SetFreeMemoryProbe(previous);
  EXPECT_EQ(image.Param.Bkground, 7);
  EXPECT_EQ(shell.errors.size(), 1u);
}

class ColorTables : public ::testing::Test {
 protected:
  ScriptedImageUi ui;
  RecordingShell shell;
  TempDir dir;
  ImageType image;

  std::string Table(int count, int lines) {
    // The first line is exactly 20 characters long, the most the loader looks at for "Color
    // Table", and lines end in CR LF.
    std::string text =
        "Quelvara Color Table\r\nVGA 16 colours\r\n" + std::to_string(count) + "\r\n";
    for (int i = 0; i < lines; ++i)
      text +=
          std::to_string(i) + " " + std::to_string(2 * i) + " " + std::to_string(3 * i) + "\r\n";
    return text;
  }
};

TEST_F(ColorTables, TwentyColoursLoadSixteen) {
  const std::string path = dir.Write("RAINBOW.TBL", Table(20, 20));
  ASSERT_TRUE(LoadPalette(image, path));
  EXPECT_EQ(image.TBLPath, path);
  EXPECT_EQ(image.Palette[0], (DacColor{0, 0, 0}));
  EXPECT_EQ(image.Palette[15], (DacColor{15, 30, 45}));
  EXPECT_TRUE(shell.errors.empty());
  SetStdPalette(image);
  EXPECT_TRUE(image.TBLPath.empty());
  EXPECT_EQ(image.Palette[15], (DacColor{60, 60, 60}));
}

TEST_F(ColorTables, ThreeColoursChangeOnlyThree) {
  ASSERT_TRUE(LoadPalette(image, dir.Write("THREE.TBL", Table(3, 3))));
  EXPECT_EQ(image.Palette[2], (DacColor{2, 4, 6}));
  EXPECT_EQ(image.Palette[3], (DacColor{12, 12, 12}));  // grey as before
}

TEST_F(ColorTables, LenientNumbers) {
  // Levels that do not convert count as 0, larger numbers keep their low byte, a count that
  // does not convert counts as 1, and a table that ends early keeps the rest.
  ASSERT_TRUE(LoadPalette(image, dir.Write("A.TBL", "Color Table\nVGA\n2\nx 300 7\n")));
  // 300 keeps its low byte 44 and the unconvertible x counts as 0. Entry 1 stays grey because the
  // second promised line never comes.
  EXPECT_EQ(image.Palette[0], (DacColor{0, 44, 7}));
  EXPECT_EQ(image.Palette[1], (DacColor{4, 4, 4}));
  ASSERT_TRUE(LoadPalette(image, dir.Write("B.TBL", "Color Table\nVGA\nmany\n1 2 3\n4 5 6\n")));
  EXPECT_EQ(image.Palette[0], (DacColor{1, 2, 3}));
  EXPECT_EQ(image.Palette[1], (DacColor{4, 4, 4}));
}

TEST_F(ColorTables, WrongFilesAreRefused) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  // Each case fails on its first two lines: "Color Table" must appear within a line's first 20
  // characters, and a second line of "EGA VGA" is refused even though it holds VGA.
  const Case cases[] = {
      {"NOTAB.TBL", "Colour Table\nVGA\n1\n1 2 3\n", " is no Color Table file."},
      {"EMPTY.TBL", "", " is no Color Table file."},
      // Only the first 20 characters of a line count.
      {"LATE.TBL", "....................Color Table\nVGA\n1\n1 2 3\n", " is no Color Table file."},
      {"EGA.TBL", "Color Table\nEGA VGA\n1\n1 2 3\n", " is no VGA-Color Table."},
  };
  for (const Case& c : cases) {
    shell.errors.clear();
    const std::string path = dir.Write(c.name, c.text);
    EXPECT_FALSE(LoadPalette(image, path)) << c.name;
    EXPECT_EQ(shell.errors, std::vector<std::string>{path + c.message}) << c.name;
    EXPECT_EQ(image.Palette[0], (DacColor{0, 0, 0})) << "palette untouched: " << c.name;
    EXPECT_TRUE(image.TBLPath.empty());
  }
  shell.errors.clear();
  // With graphics on, a file that cannot be opened makes LoadPalette leave the graphics screen
  // once before it reports the error.
  ui.graphics = true;
  EXPECT_FALSE(LoadPalette(image, dir.path() + "MISSING.TBL"));
  EXPECT_EQ(ui.graphicsLeft, 1);
  EXPECT_EQ(shell.errors, std::vector<std::string>{"Cannot open " + dir.path() + "MISSING.TBL."});
}

}  // namespace
}  // namespace qv
