/*
 * Checks Smooth and MedianFilter against a direct reference. Each pixel becomes either the
 * truncated mean or the lower middle value of its 3 × 3 neighbourhood, clipped at the frame's
 * edges and taken from the unfiltered pixels. The tests also check that each filter is recorded
 * once in Param.Filters, reports progress per row, and leaves the image unchanged when the memory
 * probe reports too little.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "images/filters.h"
#include "images/image_errors.h"
#include "core/memory_budget.h"
#include "scripted_ui.h"
#include "support/recording_shell.h"
#include "test_image.h"

namespace qv {
namespace {

using testing::RecordingShell;
using testing::ScriptedImageUi;
using testing::TestImage;

// The neighbourhood of (x, y) inside the frame, straight from the definition.
std::vector<Word> NeighboursOf(const std::vector<Word>& pixels, int cols, int rows, int x, int y) {
  // Coordinates are 1-based and pixels are stored row after row, so a corner gets 4 values, an
  // edge pixel 6 and an inner pixel 9.
  std::vector<Word> values;
  for (int v = y - 1; v <= y + 1; ++v)
    for (int u = x - 1; u <= x + 1; ++u)
      if (u >= 1 && u <= cols && v >= 1 && v <= rows)
        values.push_back(pixels[(v - 1) * cols + u - 1]);
  return values;
}

std::vector<Word> ReferenceFilter(const TestImage& image, bool median) {
  const int cols = image.Param.cols, rows = image.Param.rows;
  const std::vector<Word> original = image.Pixels();
  std::vector<Word> result;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= cols; ++x) {
      std::vector<Word> n = NeighboursOf(original, cols, rows, x, y);
      if (median) {
        std::sort(n.begin(), n.end());
        // For an even count this takes the lower of the two middle values: six values give index
        // 2.
        result.push_back(n[(n.size() - 1) / 2]);
      } else {
        std::uint32_t sum = 0;
        for (Word v : n) sum += v;
        // At most nine values of 65535 are summed, well within 32 bits, and the division
        // truncates.
        result.push_back(static_cast<Word>(sum / n.size()));
      }
    }
  }
  return result;
}

TEST(Filters, AgreeWithTheDefinitionOnRandomFrames) {
  ScriptedImageUi ui;
  std::mt19937 random(3);
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 3}, {17, 9}, {64, 33}};
  for (const auto& [cols, rows] : sizes) {
    for (bool median : {false, true}) {
      TestImage image(cols, rows);
      // Small values give ties, large ones stress the 32-bit sums.
      const Word top = median ? 7 : 65535;
      for (int y = 1; y <= rows; ++y)
        for (int x = 1; x <= cols; ++x)
          image.Set(x, y, static_cast<Word>(std::uniform_int_distribution<int>(0, top)(random)));
      // The reference is computed first, from the pixels before filtering.
      const std::vector<Word> expected = ReferenceFilter(image, median);
      median ? MedianFilter(image) : Smooth(image);
      EXPECT_EQ(image.Pixels(), expected)
          << cols << " x " << rows << (median ? " median" : " mean");
    }
  }
}

TEST(Filters, MedianOfNineFullValueRange) {
  ScriptedImageUi ui;
  std::mt19937 random(11);
  TestImage image(40, 40);
  for (int y = 1; y <= 40; ++y)
    for (int x = 1; x <= 40; ++x) image.Set(x, y, static_cast<Word>(random()));
  const std::vector<Word> expected = ReferenceFilter(image, true);
  MedianFilter(image);
  EXPECT_EQ(image.Pixels(), expected);
}

TEST(Filters, CornerEdgeAndHotPixel) {
  ScriptedImageUi ui;
  // A corner of 100 with neighbours 0, 0, 0.
  TestImage corner(3, 3, 0);
  corner.Set(1, 1, 100);
  Smooth(corner);
  // The corner sees four pixels: 100 / 4 = 25.
  EXPECT_EQ(corner.GetPixel(1, 1), 25);
  TestImage corner2(3, 3, 0);
  corner2.Set(1, 1, 100);
  MedianFilter(corner2);
  // Sorted as 0, 0, 0, 100, the value at index 1 is 0.
  EXPECT_EQ(corner2.GetPixel(1, 1), 0);

  // The edge pixel (2, 1) sees the six values 1..6: the third smallest is 3.
  TestImage edge(3, 2);
  Word v = 1;
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 3; ++x) edge.Set(x, y, v++);
  MedianFilter(edge);
  EXPECT_EQ(edge.GetPixel(2, 1), 3);

  TestImage hot(5, 5, 100);
  hot.Set(3, 3, 60000);
  MedianFilter(hot);
  EXPECT_EQ(hot.GetPixel(3, 3), 100);
  TestImage hot2(5, 5, 100);
  hot2.Set(3, 3, 60000);
  Smooth(hot2);
  EXPECT_EQ(hot2.GetPixel(3, 3), 6755);  // (60000 + 8 x 100) / 9
  EXPECT_EQ(hot2.GetPixel(1, 1), 100);   // beyond its reach
}

TEST(Filters, SinglePixelStaysAndFiltersAreRecorded) {
  ScriptedImageUi ui;
  TestImage image(1, 1, 4321);
  Smooth(image);
  EXPECT_EQ(image.GetPixel(1, 1), 4321);
  // Filtering twice still records FSmooth only once.
  Smooth(image);
  FilterSet smoothed;
  smoothed.Include(FSmooth);
  EXPECT_EQ(image.Param.Filters, smoothed);
  MedianFilter(image);
  EXPECT_EQ(image.GetPixel(1, 1), 4321);
  EXPECT_TRUE(image.Param.Filters.Contains(FSmooth));
  EXPECT_TRUE(image.Param.Filters.Contains(FMedian));
}

TEST(Filters, ShowProgressPerRow) {
  ScriptedImageUi ui;
  RecordingShell shell;
  TestImage image(4, 4, 1);
  MedianFilter(image);
  // Four rows give four fractions in steps of a quarter.
  EXPECT_EQ(shell.fractions, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(shell.messages.front(), "Filtering Image...");
  shell.messages.clear();
  Smooth(image);
  EXPECT_EQ(shell.messages.front(), "Smoothing Image...");
  // Each filter call opens and closes its own window.
  EXPECT_EQ(shell.progressWindows, 2);
  EXPECT_FALSE(shell.progressOpen);
}

std::uint64_t NoMemory() { return 15; }

TEST(Filters, WithoutMemoryForTheRowBuffersTheImageStays) {
  ScriptedImageUi ui;
  RecordingShell shell;
  TestImage image(4, 4, 1);
  image.Set(2, 2, 900);
  const FreeMemoryProbe previous = SetFreeMemoryProbe(NoMemory);  // 16 bytes needed
  Smooth(image);
  SetFreeMemoryProbe(previous);
  EXPECT_EQ(image.GetPixel(2, 2), 900);
  // Neither the pixels nor the recorded filters change, and the standard out-of-memory text is the
  // only error.
  EXPECT_TRUE(image.Param.Filters.Empty());
  EXPECT_EQ(shell.errors, std::vector<std::string>{kNotEnoughMemoryText});
}

}  // namespace
}  // namespace qv
