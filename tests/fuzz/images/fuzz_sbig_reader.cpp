// Feeds arbitrary bytes to the SBIG reader: whatever they hold, the reader must refuse
// them or load them without reading past the data or a buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_ui.h"
#include "images/readers/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzzing::FuzzUi& ui = qv::fuzzing::FuzzUi::Installed();
  ui.seed = size;
  ui.graphics = size % 7 == 0;  // the questions and progress of blinking too

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::ImageType image;
  qv::MemoryByteSource source(bytes);
  qv::fuzzing::LoadFuzzed(image, qv::SBIGCCD, "FUZZ.ST7", source, qv::fuzzing::FuzzDefaults(),
                          qv::fuzzing::FuzzLo(size), 1.0f);
  qv::fuzzing::TouchEveryPixel(image);
  return 0;
}
