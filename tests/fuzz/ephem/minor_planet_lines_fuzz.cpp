// Feeds arbitrary bytes, line by line, to the MPCORB.DAT line decoder: every line is an orbit
// that can be used (an ellipse with finite elements) or is refused with a cause.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orbit_line_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (true) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    const qv::orbits::DecodedLine decoded = qv::orbits::DecodeMinorPlanetLine(line);
    qv::fuzz::CheckDecodedOrbit(decoded, 28);  // the readable designation, cols 167-194
    if (decoded.fault == qv::orbits::LineFault::kNone &&
        (decoded.orbit.eccentricity >= 1.0 || decoded.orbit.designation.IsComet())) {
      __builtin_trap();
    }
    qv::orbits::IsMinorPlanetHeaderEnd(line);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
