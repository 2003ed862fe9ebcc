// Feeds arbitrary bytes to the CB reader as the part files of one frame: the first byte
// picks the frame (one, two or three files), the next two bytes where the input is cut
// into parts. Whatever they hold, the reader must load them without reading past a part or
// a buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_ui.h"
#include "images/readers/byte_source.h"
#include "images/readers/cb_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzzing::FuzzUi& ui = qv::fuzzing::FuzzUi::Installed();
  ui.seed = size;
  ui.graphics = size % 7 == 0;
  if (size < 3) return 0;

  static const char* const kNames[] = {"FUZZ.PIX", "FUZZ.P2", "fuzz.pb", "FUZZ.P4"};
  const std::string name = kNames[data[0] % 4];
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  // The parts in order; a part missing past the end of the input cannot be opened.
  std::vector<std::string_view> parts;
  for (const std::uint8_t cut : {data[1], data[2]}) {
    const std::size_t length = std::min<std::size_t>(rest.size(), cut * 512u);
    parts.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  parts.push_back(rest);

  std::size_t next = 0;
  const qv::PartOpener open =
      [&](const std::string&) -> std::unique_ptr<qv::ByteSource> {
    if (next >= parts.size() || (next > 0 && parts[next].empty())) return nullptr;
    return std::make_unique<qv::MemoryByteSource>(parts[next++]);
  };
  qv::ImageType image;
  const qv::FrameReader reader{[&](const std::string& path, const qv::ReadChoices& choices) {
    return qv::ReadCBParts(path, open, qv::fuzzing::FuzzDefaults(), choices);
  }};
  qv::LoadFrame(image, reader, name, qv::fuzzing::FuzzLo(size), 1.0f);
  qv::fuzzing::TouchEveryPixel(image);
  return 0;
}
