// Feeds arbitrary bytes as one record of the Tycho main data file (and as an index text)
// and checks that the star parsed is whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogues/tycho_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char band : {'B', 'V'}) {
    const qv::StarDataType star = qv::TycStar(bytes, band);
    if (star.Design.size() > qv::kMaxDesignLength || star.Design.rfind("TYC ", 0) != 0)
      __builtin_trap();
    if (std::isnan(star.Ra) || std::isnan(star.De) || std::isnan(star.mag) ||
        std::isnan(star.PosErr) || std::isnan(star.colIndx))
      __builtin_trap();
    if (!(star.PosErr >= 0.0f) && star.PosErr != qv::kValueAbsent) __builtin_trap();
  }
  const int region = size > 0 ? 1 + data[0] % 16 : 1;
  if (const auto records = qv::TycRegionFromIndex(bytes, region))
    if (records->first < 1 || records->count < 0) __builtin_trap();
  return 0;
}
