// Feeds arbitrary bytes behind the XISF signature to the reader of FITS cameras, which takes
// them as an XISF file: whatever the header length, the XML, the sizes and the compressed
// blocks say, the reader must refuse the file or load it without reading past the data or a
// buffer, and without taking more memory than the file can fill.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_ui.h"
#include "images/readers/byte_source.h"
#include "images/readers/xisf_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzzing::FuzzUi& ui = qv::fuzzing::FuzzUi::Installed();
  ui.seed = size;
  ui.graphics = false;

  const std::string bytes = std::string(qv::kXISFSignature) +
                            std::string(reinterpret_cast<const char*>(data), size);
  qv::ImageType image;
  qv::MemoryByteSource source(bytes);
  qv::fuzzing::LoadFuzzed(image, qv::FITSCCD, "FUZZ.XISF", source,
                          qv::fuzzing::FuzzDefaults(size % 2 == 1), qv::fuzzing::FuzzLo(size),
                          1.0f);
  qv::fuzzing::TouchEveryPixel(image);
  return 0;
}
