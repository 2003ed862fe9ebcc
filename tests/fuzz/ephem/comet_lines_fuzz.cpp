// Feeds arbitrary bytes, line by line, to the CometEls.txt line decoder: every line is a
// comet's orbit with finite elements or is refused with a cause.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orbit_line_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (true) {
    const std::size_t end = input.find('\n');
    const qv::orbits::DecodedLine decoded = qv::orbits::DecodeCometLine(input.substr(0, end));
    qv::fuzz::CheckDecodedOrbit(decoded, 56);  // designation and name, cols 103-158
    if (decoded.fault == qv::orbits::LineFault::kNone && !decoded.orbit.designation.IsComet()) {
      __builtin_trap();
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
