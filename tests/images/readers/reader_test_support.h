// What the tests of the camera readers share: a fixed clock, a scripted user interface, a
// temporary directory, and the pixels of a loaded image.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/image.h"
#include "images/readers/byte_source.h"
#include "images/readers/fits_image.h"
#include "platform/host/clock.h"
#include "images/scripted_ui.h"
#include "support/recording_shell.h"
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
  std::string FirstError() const { return shell.errors.empty() ? "" : shell.errors.front(); }

  ScriptedImageUi ui;
  RecordingShell shell;
  TempDir dir;
  const ImageDateTime today{2007, 8, 9, 0, 0, 0};
};

// An image loaded as the program loads the files of one camera type (LoadFrame with the
// camera's reader and its rules), from a file or from bytes.
class CameraImage : public ImageType {
 public:
  // Pixel sizes in micrometres as the settings keep them, focal length in mm.
  explicit CameraImage(CCDTypes type, float pxWide = 0, float pxHigh = 0, float focLen = 0,
                       bool upsideDown = false)
      : format(FormatOf(type)),
        defaults{pxWide / 1000.0f, pxHigh / 1000.0f, focLen, upsideDown} {}

  void LoadAndScale(const std::string& path, float lo, float hi) {
    const FrameReader reader{[&](const std::string& file, const ReadChoices& choices) {
                               return format.readFile(file, defaults, choices);
                             },
                             format.standardScaling, format.beepWhenScaled};
    warnings = LoadFrame(*this, reader, path, lo, hi);
  }
  void Load(const std::string& path) { LoadAndScale(path, -1, -1); }
  // `path` names the bytes of `source` in messages and in Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo, float hi) {
    const FrameReader reader{[&](const std::string& file, const ReadChoices& choices) {
                               return format.readSource(file, source, defaults, choices);
                             },
                             format.standardScaling, format.beepWhenScaled};
    warnings = LoadFrame(*this, reader, path, lo, hi);
  }
  bool Warned(FrameWarning::Kind kind) const {
    for (const FrameWarning& warning : warnings)
      if (warning.kind == kind) return true;
    return false;
  }

  const CameraFormat& format;
  ReaderDefaults defaults;
  std::vector<FrameWarning> warnings;  // of the last frame loaded
};

// How the header of the FITS file `path` sets up its pixels (plane: the image of a cube).
inline FitsLayout FitsLayoutOf(const std::string& path, const ReaderDefaults& defaults,
                               std::optional<std::int64_t> plane = std::nullopt) {
  FileByteSource source(path);
  ReadChoices choices;
  choices.plane = plane;
  FrameRead frame;
  FitsLayout layout;
  EXPECT_FALSE(ReadFitsHeader(path, source, defaults, choices, frame, layout).has_value());
  return layout;
}

// Where a reader's test takes the bytes of a file from: memory (as the fuzz targets do) or
// a file on disk (as the program does). Each reader test runs on both, which must behave the
// same, past the end of the data as well.
enum class SourceKind { Memory, Disk };

// Loads `bytes` under the name `name` from a source of `kind`; the disk file is written into
// `dir` first.
inline void LoadThrough(SourceKind kind, CameraImage& image, const std::string& name,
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
