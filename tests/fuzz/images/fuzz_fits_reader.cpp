// Feeds arbitrary bytes to the FITS reader: whatever they hold, the reader must refuse them
// or load them without reading past the data or a buffer. cfitsio decodes compressed frames
// in a child process, as in the program: a crash there takes only the child (the rows stay
// black), and the child dies without the fuzzer's handlers, so it is no finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_ui.h"
#include "images/readers/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzzing::FuzzUi& ui = qv::fuzzing::FuzzUi::Installed();
  ui.seed = size;
  ui.graphics = false;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::ImageType image;
  qv::MemoryByteSource source(bytes);
  qv::fuzzing::LoadFuzzed(image, qv::FITSCCD, "FUZZ.FIT", source,
                          qv::fuzzing::FuzzDefaults(size % 2 == 1), qv::fuzzing::FuzzLo(size),
                          1.0f);
  qv::fuzzing::TouchEveryPixel(image);
  return 0;
}
