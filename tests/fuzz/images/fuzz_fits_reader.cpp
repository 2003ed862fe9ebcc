// Feeds arbitrary bytes to the FITS reader: whatever they hold, the reader must refuse them
// or load them without reading past the data or a buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "images/byte_source.h"
#include "images/fits_image.h"
#include "images/image_ui.h"

namespace {

// Answers the plane question with a plane picked from the input, shows nothing.
class FuzzUi final : public qv::ImageUi {
 public:
  std::size_t seed = 0;
  bool GraphicsActive() override { return false; }
  void LeaveGraphics() override {}
  void ShowError(const std::string&) override {}
  int AskPlane(int count) override {
    return static_cast<int>(seed % (static_cast<std::size_t>(count) + 1));
  }
  bool AskYesNo(const std::string&) override { return true; }
  void Beep(int, int) override {}
  void OpenProgress() override {}
  void UpdateProgress(float, const std::string&) override {}
  void CloseProgress() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzUi ui;
  static const bool installed = (qv::SetImageUi(&ui), true);
  (void)installed;
  ui.seed = size;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::FITSImageType image(9.0f, 9.0f, 1000.0f, size % 2 == 1);
  qv::MemoryByteSource source(bytes);
  // Scaling for every other input, so both paths run.
  const float percent = size % 3 == 0 ? -1.0f : 25.0f;
  image.LoadFromSource("FUZZ.FIT", source, percent, 1.0f);
  if (image.Valid) {
    // Every pixel of a loaded frame is readable.
    volatile std::uint32_t sum = 0;
    for (int y = 1; y <= image.Param.rows; ++y)
      for (int x = 1; x <= image.Param.cols; ++x) sum = sum + image.GetPixel(x, y);
  }
  return 0;
}
