// Feeds arbitrary bytes, line by line, to the element file's line parser. A line it takes
// must be written back as a line it takes again, to the same elements: the program must never
// save an element file that it cannot read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ephem/element_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (true) {
    const std::size_t end = input.find('\n');
    qv::OrbitType elements;
    if (qv::ParseElementLine(std::string(input.substr(0, end)), elements)) {
      const std::string written = qv::ElementLine(elements);
      qv::OrbitType again;
      if (!qv::ParseElementLine(written, again)) __builtin_trap();
      if (qv::ElementLine(again) != written) __builtin_trap();
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
