// What the image reader fuzz targets share: a user interface that shows nothing and answers
// every question from the input, a memory of 16 MiB for the pixel rows, and a walk over every
// pixel of a loaded frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/memory_budget.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/image.h"
#include "images/image_ui.h"
#include "images/readers/byte_source.h"

namespace qv::fuzzing {

class FuzzUi final : public ImageUi {
 public:
  // Installs itself for the life of the program. A header may ask for a frame of 16384 x
  // 16384 pixels; frames beyond 16 MiB (a frame of the old largest size, 2056 x 2056, fits)
  // take the not-enough-memory path instead of seconds of every run.
  static FuzzUi& Installed() {
    static FuzzUi ui;
    static const bool installed =
        (SetImageUi(&ui), SetFreeMemoryProbe([]() -> std::uint64_t { return 16u << 20; }), true);
    (void)installed;
    return ui;
  }

  std::size_t seed = 0;  // picks the answers; the targets set it from the input
  bool graphics = false;

  bool GraphicsActive() override { return graphics; }
  void LeaveGraphics() override { graphics = false; }
  int AskPlane(int count) override {
    return static_cast<int>(seed % (static_cast<std::size_t>(count) + 1));
  }
  bool AskYesNo(const std::string&) override { return seed % 5 != 0; }
  void Beep(int, int) override {}
};

// Reads every pixel of a loaded frame, so that a row shorter than the frame shows.
inline void TouchEveryPixel(const ImageType& image) {
  if (!image.Valid) return;
  volatile std::uint32_t sum = 0;
  for (int y = 1; y <= image.Param.rows; ++y)
    for (int x = 1; x <= image.Param.cols; ++x) sum = sum + image.GetPixel(x, y);
}

// Loads the bytes of `source` as the program loads a file `name` of camera `type`: the
// reader's questions answered by the FuzzUi, the file read again with the answers.
inline void LoadFuzzed(ImageType& image, CCDTypes type, const std::string& name,
                       ByteSource& source, const ReaderDefaults& defaults, float lo, float hi) {
  const CameraFormat& format = FormatOf(type);
  const FrameReader reader{[&](const std::string& path, const ReadChoices& choices) {
                             return format.readSource(path, source, defaults, choices);
                           },
                           format.standardScaling, format.beepWhenScaled};
  LoadFrame(image, reader, name, lo, hi);
}

// The settings' optics of the targets: 9 micrometre pixels, 1000 mm focal length.
inline ReaderDefaults FuzzDefaults(bool upsideDown = false) {
  return {0.009f, 0.009f, 1000.0f, upsideDown};
}

// Scaling for every other input, so both paths run.
inline float FuzzLo(std::size_t size) { return size % 3 == 0 ? -1.0f : 25.0f; }

}  // namespace qv::fuzzing
