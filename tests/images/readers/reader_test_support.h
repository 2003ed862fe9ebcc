// What the tests of the camera readers share: a fixed clock, a scripted user interface, a
// temporary directory, and the pixels of a loaded image.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "images/image.h"
#include "images/readers/byte_source_image.h"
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

// Where a reader's test takes the bytes of a file from: memory (as the fuzz targets do) or
// a file on disk (as the program does). Each reader test runs on both, which must behave the
// same, past the end of the data as well.
enum class SourceKind { Memory, Disk };

// Loads `bytes` under the name `name` from a source of `kind`; the disk file is written into
// `dir` first.
inline void LoadThrough(SourceKind kind, ByteSourceImage& image, const std::string& name,
                        const std::string& bytes, const TempDir& dir, float lo = -1,
                        float hi = -1) {
  if (kind == SourceKind::Memory) {
    MemoryByteSource source(bytes);
    image.LoadFromSource(name, source, lo, hi);
  } else {
    FileByteSource source(dir.Write("source.bin", bytes));
    ASSERT_TRUE(source.IsOpen());
    image.LoadFromSource(name, source, lo, hi);
  }
}

inline std::string SourceKindName(const ::testing::TestParamInfo<SourceKind>& info) {
  return info.param == SourceKind::Memory ? "FromMemory" : "FromDisk";
}

// Runs every TEST_P of `Fixture` on both kinds of source.
#define QV_ON_BOTH_SOURCES(Fixture)                                               \
  INSTANTIATE_TEST_SUITE_P(BothSources, Fixture,                                  \
                           ::testing::Values(::qv::testing::SourceKind::Memory,   \
                                             ::qv::testing::SourceKind::Disk),    \
                           ::qv::testing::SourceKindName)

// A ramp of `count` values from `first` in steps of `step` (wrapping at 65536).
inline std::vector<std::uint16_t> Ramp(std::size_t count, unsigned first, unsigned step) {
  std::vector<std::uint16_t> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::uint16_t>(first + i * step);
  return values;
}

}  // namespace qv::testing
