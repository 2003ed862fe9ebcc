// Feeds arbitrary bytes as one line of an ACT strip file and checks that the star parsed is
// whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogues/act_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (qv::IsBlankActLine(line)) return 0;
  for (const char band : {'B', 'V'}) {
    const qv::StarDataType star = qv::ActStar(line, band);
    if (star.Design.size() > qv::kMaxDesignLength || star.Design.rfind("TYC ", 0) != 0)
      __builtin_trap();
    if (!std::isfinite(star.Ra) || !std::isfinite(star.De) || std::isnan(star.mag) ||
        std::isnan(star.PosErr))
      __builtin_trap();
    if (!(star.PosErr >= 0.0f) && star.PosErr != qv::kValueAbsent) __builtin_trap();
    if (star.magErr != qv::kValueAbsent) __builtin_trap();
  }
  return 0;
}
