// What the tests of the camera readers share: a fixed clock, a scripted user interface, a
// temporary directory, and the pixels of a loaded image.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "images/image.h"
#include "platform/host/clock.h"
#include "images/scripted_ui.h"
#include "support/temp_dir.h"

namespace qv::testing {

class ReaderTest : public ::testing::Test {
 protected:
  // "Today" is 9 August 2007 for every reader that finds no date.
  ReaderTest() { Clock::Fix({2007, 8, 9, 0, 10, 11, 12, 0}); }
  ~ReaderTest() override { Clock::UseSystemClock(); }

  static std::vector<Word> PixelsOf(const ImageType& image) {
    std::vector<Word> values;
    for (int y = 1; y <= image.Param.rows; ++y)
      for (int x = 1; x <= image.Param.cols; ++x) values.push_back(image.GetPixel(x, y));
    return values;
  }
  // The first error shown, or "" when none was.
  std::string FirstError() const { return ui.errors.empty() ? "" : ui.errors.front(); }

  ScriptedImageUi ui;
  TempDir dir;
  const ImageDateTime today{2007, 8, 9, 0, 0, 0};
};

// A ramp of `count` values from `first` in steps of `step` (wrapping at 65536).
inline std::vector<std::uint16_t> Ramp(std::size_t count, unsigned first, unsigned step) {
  std::vector<std::uint16_t> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::uint16_t>(first + i * step);
  return values;
}

}  // namespace qv::testing
